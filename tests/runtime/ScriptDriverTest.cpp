/*
 * Runs the script driver's text commands against a fresh runtime and checks their effect on the
 * stage, the clock and the output. A test puts objects on the stage, passes one line to `execute`
 * or a whole script to `run`, then reads click counts, field text, JSON answers or the frame
 * number. A command that cannot be carried out throws ScriptError from `execute`, while `run`
 * turns that into an exit status and a message. The runtime is one shared instance, so it is reset
 * around each test.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/native/ExtensionHost.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptDriver.h"

namespace {

using pf::DisplayEventType;
using pf::DisplayObjectContainer;
using pf::FilledRect;
using pf::Runtime;
using pf::ScriptDriver;
using pf::ScriptError;

std::shared_ptr<FilledRect> rect(const std::string& name, double x, double y, double w, double h) {
  auto r = std::make_shared<FilledRect>(w, h, 0x808080);
  r->name = name;
  r->x = x;
  r->y = y;
  return r;
}

class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come before `get()`, so that `rt` and the driver refer to the fresh
    // runtime. The frame counts expected below rely on its clock starting at 0.
    Runtime::reset();
    rt = &Runtime::get();
    driver = std::make_unique<ScriptDriver>(*rt);
  }
  void TearDown() override { Runtime::reset(); }

  // Counts the clicks that reach `o`.
  std::shared_ptr<int> clicks(pf::DisplayObject& o) {
    // The listener holds its own share of the counter, so the count stays valid whichever goes
    // first, the object or the test's copy.
    auto n = std::make_shared<int>(0);
    o.addListener(DisplayEventType::Click, [n](pf::DisplayEvent&) { ++*n; });
    return n;
  }

  Runtime* rt = nullptr;
  std::unique_ptr<ScriptDriver> driver;
};

// A suffix has to begin at a dot or at the start of the path. "n.onOK" is the tail of "btn.onOK"
// as plain text, but it cuts a component in two and is refused. An empty suffix matches nothing.
TEST_F(ScriptDriverTest, PathSuffixesCompareWholeComponents) {
  struct Case {
    const char* path;
    const char* suffix;
    bool matches;
  };
  const Case cases[] = {
      {"_._.btn.onOK", "btn.onOK", true}, {"_._.btn.onOK", "onOK", true},   {"btn.onOK", "btn.onOK", true},
      {"_._.btn.onOK", "n.onOK", false},  {"_._.btn.onOK", "btn", false},   {"onOK", "btn.onOK", false},
      {"a.b", "", false},                 {"_.x", "_.x", true},             {"mybtn.onOK", "btn.onOK", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScriptDriver::pathEndsWith(c.path, c.suffix), c.matches) << c.path << " / " << c.suffix;
}

TEST_F(ScriptDriverTest, FindListsVisibleMatchesTopmostFirstWithStageBounds) {
  auto panel = std::make_shared<DisplayObjectContainer>();
  panel->name = "panel";
  panel->x = 100;
  // Bounds are reported in stage coordinates: the panel's x of 100 plus 10 gives 110, while y
  // stays 20 because the panel is not moved down.
  panel->addChild(rect("ok", 10, 20, 30, 40));
  auto lower = rect("ok", 0, 0, 50, 50);
  rt->stage().addChild(lower);
  rt->stage().addChild(panel);
  auto hidden = std::make_shared<DisplayObjectContainer>();
  // The rect inside is visible itself, so it is the hidden parent that keeps it out of the list: 2
  // entries, not 3.
  hidden->visible = false;
  hidden->addChild(rect("ok", 0, 0, 5, 5));
  rt->stage().addChild(hidden);

  auto out = driver->execute("find ok");
  ASSERT_TRUE(out);
  auto list = nlohmann::json::parse(*out);
  ASSERT_EQ(list.size(), 2u);
  // The panel was added after `lower`, so it lies above it and is listed first.
  EXPECT_EQ(list[0]["path"], "panel.ok");
  EXPECT_EQ(list[0]["x"], 110);
  EXPECT_EQ(list[0]["y"], 20);
  EXPECT_EQ(list[0]["w"], 30);
  EXPECT_EQ(list[0]["h"], 40);
  EXPECT_EQ(list[1]["path"], "ok");
  EXPECT_EQ(nlohmann::json::parse(*driver->execute("find panel.ok")).size(), 1u);
  // Finding nothing is an empty list and not an error, unlike `tapname` with an unknown name.
  EXPECT_EQ(*driver->execute("find nothing"), "[]");
}

TEST_F(ScriptDriverTest, TapnameTapsTheTopmostMatchThatTakesThePointer) {
  auto below = rect("btn", 0, 0, 100, 100);
  auto above = rect("btn", 0, 0, 100, 100);
  above->mouseEnabled = false;  // does not take the pointer: the tap goes to the one below
  rt->stage().addChild(below);
  rt->stage().addChild(above);
  auto belowClicks = clicks(*below), aboveClicks = clicks(*above);
  EXPECT_FALSE(driver->execute("tapname btn"));
  EXPECT_EQ(*belowClicks, 1);
  EXPECT_EQ(*aboveClicks, 0);
  EXPECT_EQ(rt->clock().frame(), 1u);  // a tap runs one frame

  // A container that keeps its children from the pointer takes their taps itself.
  auto button = std::make_shared<DisplayObjectContainer>();
  button->name = "button";
  button->mouseChildren = false;
  // The container draws nothing itself, so the face gives the tap a place to land, clear of the
  // two "btn" rects that end at 100.
  button->addChild(rect("face", 200, 200, 50, 50));
  rt->stage().addChild(button);
  auto buttonClicks = clicks(*button);
  driver->execute("tapname button");
  EXPECT_EQ(*buttonClicks, 1);
  // A tap at the face would be taken by `button`, so naming the face fails instead of clicking
  // something else.
  EXPECT_THROW(driver->execute("tapname button.face"), ScriptError);
}

// "cover" has the same box as "covered" and is added later, so it would take the tap. The names do
// not get mixed up, because components compare whole.
TEST_F(ScriptDriverTest, TapnameFailsForMissingHiddenOrCoveredObjects) {
  auto hidden = rect("hidden", 0, 0, 10, 10);
  hidden->visible = false;
  rt->stage().addChild(hidden);
  rt->stage().addChild(rect("covered", 0, 0, 10, 10));
  rt->stage().addChild(rect("cover", 0, 0, 10, 10));
  for (const char* line : {"tapname missing", "tapname hidden", "tapname covered"})
    EXPECT_THROW(driver->execute(line), ScriptError) << line;
}

// Press and release happen at different points of the same box, so a click still follows the
// release. Each entry is the event type's number, "@" and the stage x: "0@10" for the press, then
// "1@90" and "2@90".
TEST_F(ScriptDriverTest, PressMoveReleaseMakeADrag) {
  auto box = rect("box", 0, 0, 100, 100);
  rt->stage().addChild(box);
  std::vector<std::string> seen;
  for (auto type : {DisplayEventType::Press, DisplayEventType::Release, DisplayEventType::Click})
    box->addListener(type, [&seen, type](pf::DisplayEvent& e) {
      seen.push_back(std::to_string(static_cast<int>(type)) + "@" + std::to_string(int(e.stage.x)));
    });
  driver->execute("press 10 10");
  driver->execute("move 60 10");
  driver->execute("release 90 10");
  EXPECT_EQ(seen, (std::vector<std::string>{"0@10", "1@90", "2@90"}));
  EXPECT_EQ(rt->clock().frame(), 3u);
}

TEST_F(ScriptDriverTest, TypeGoesIntoTheFocusedInputField) {
  auto field = std::make_shared<pf::TextField>();
  field->name = "nick";
  field->input = true;
  rt->stage().addChild(field);
  EXPECT_THROW(driver->execute("type hello"), ScriptError);  // nothing focused yet
  driver->execute("focus nick");
  // The "#" is part of the typed text here, whereas in "wait 10 # comment" it starts a comment.
  driver->execute("type 你好 #1 world");
  EXPECT_EQ(field->text(), "你好 #1 world");
  EXPECT_THROW(driver->execute("focus missing"), ScriptError);
}

TEST_F(ScriptDriverTest, StateMergesTheGameFieldsAndTapcardUsesTheHook) {
  // Without a game hook the answer holds the clock alone. JSON numbers compare by value, so the
  // integer 0 equals the 0.0 that is printed.
  EXPECT_EQ(nlohmann::json::parse(*driver->execute("state")), (nlohmann::json{{"t", 0}}));
  EXPECT_THROW(driver->execute("tapcard 3"), ScriptError);  // no cards before the game has them

  auto card = rect("card", 100, 100, 80, 110);
  rt->stage().addChild(card);
  auto cardClicks = clicks(*card);
  rt->hooks().state = [] { return nlohmann::json{{"screen", "play"}, {"t", -1}}; };
  // Key 7 gives the card's centre: 100 + 80/2 = 140 and 100 + 110/2 = 155. For another key the
  // empty result becomes a ScriptError in `tapcard`.
  rt->hooks().cardCenter = [](long key) -> std::optional<pf::Point> {
    if (key == 7) return pf::Point{140, 155};
    return std::nullopt;
  };
  driver->execute("wait 1000");
  driver->execute("tapcard 7");
  EXPECT_EQ(*cardClicks, 1);
  EXPECT_THROW(driver->execute("tapcard 8"), ScriptError);
  auto state = nlohmann::json::parse(*driver->execute("state"));
  EXPECT_EQ(state["screen"], "play");
  // 60 frames of waiting and one for the tap make 61 * 1000/60 = 1016.667 ms; the failed `tapcard`
  // commands add none. The tolerance is this tight because the answer is rounded to three
  // decimals.
  EXPECT_NEAR(state["t"].get<double>(), 1016.667, 1e-9);  // the clock wins over the game's "t"
}

TEST_F(ScriptDriverTest, AdvertAnswersTheAdvertThatRuns) {
  rt->extensions().standIn("ads", {"init", "serve", 1, 3, 4, "watched", "closed", "loggedIn"});
  auto* ext = rt->extensions().open("ads");
  ASSERT_NE(ext, nullptr);
  std::vector<std::string> statuses;
  ext->onStatus([&](const pf::NativeStatus& s) { statuses.push_back(s.code); });
  EXPECT_THROW(driver->execute("advert complete"), ScriptError);  // none running yet

  ext->call("serve", {1});  // a rewarded advert
  driver->execute("advert complete");
  EXPECT_EQ(statuses, (std::vector<std::string>{"watched"}));  // delivered in the advert's frame
  // Completing the advert ended it, so there is nothing left to close until `serve` is called
  // again.
  EXPECT_THROW(driver->execute("advert close"), ScriptError);
  ext->call("serve", {1});
  driver->execute("advert close");
  EXPECT_EQ(statuses, (std::vector<std::string>{"watched", "closed"}));
}

// Covers missing, surplus and non-numeric arguments, a negative wait, and unknown commands and
// keys. "advert close" is well formed but fails too, since no advert runs here.
TEST_F(ScriptDriverTest, MalformedCommandsAreErrors) {
  for (const char* line : {"jump 1", "wait", "wait ten", "wait -5", "tap 1", "tap 1 2 3", "tap x 2", "key space",
                           "key", "advert", "advert maybe", "advert close", "shot", "state now", "find",
                           "tapcard x", "type", "quit now"})
    EXPECT_THROW(driver->execute(line), ScriptError) << line;
  for (const char* line : {"", "   ", "# a comment", "wait 10 # comment"}) EXPECT_NO_THROW(driver->execute(line)) << line;
}

TEST_F(ScriptDriverTest, RunReportsTheFailingLineAndStopsThere) {
  std::istringstream script("# set-up\nwait 100\n\ntap 1 2 3\nwait 1000\n");
  std::ostringstream out, err;
  EXPECT_EQ(driver->run(script, out, err, false), 2);
  EXPECT_EQ(err.str(), "script:4: usage: tap X Y\n");
  // 100 ms at 60 frames a second is 6 frames; the failed tap adds none.
  EXPECT_EQ(rt->clock().frame(), 6u);  // wait 100 ran, wait 1000 did not
}

TEST_F(ScriptDriverTest, RunAnswersEveryCommandWhenAskedAndStopsAtQuit) {
  std::istringstream script("wait 10\n\n# note\nstate\nquit\nwait 1000\n");
  std::ostringstream out, err;
  EXPECT_EQ(driver->run(script, out, err, true), 0);
  // One answer each for `wait`, `state` and `quit`; the blank line and the note get none. The 10
  // ms wait is shorter than a frame, so the clock still reads 0.0.
  EXPECT_EQ(out.str(), "ok\n{\"t\":0.0}\nok\n");
  EXPECT_TRUE(err.str().empty());
}

TEST_F(ScriptDriverTest, RunEndsWithTheGamesStatusWhenTheGameQuits) {
  // The timer fires within the wait of 1000 ms. Its status 1 becomes the result of `run`, and the
  // `state` line is not reached, so nothing is printed.
  rt->timers().after(50, [this] { rt->quit(1); });
  std::istringstream script("wait 1000\nstate\n");
  std::ostringstream out, err;
  EXPECT_EQ(driver->run(script, out, err, false), 1);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
