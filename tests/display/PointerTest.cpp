/*
 * Drives a stage with pointer, wheel and text input and checks which object receives it. A hit
 * test picks the target, the event goes to that object and then climbs through its parents to the
 * stage, and the stage remembers between calls what was pressed, what is hovered and what has the
 * focus. The tests therefore depend on call order: a click needs a down and an up, and hover
 * events depend on the previous position. Several listeners change the tree in the middle of an
 * event, which the dispatch has to survive.
 */
#include <gtest/gtest.h>

#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

using namespace pf;

namespace {

std::shared_ptr<FilledRect> box(double x, double y, double w, double h, const char* name) {
  auto r = std::make_shared<FilledRect>(w, h, 0, 0);  // invisible fill still takes the pointer
  r->x = x;
  r->y = y;
  r->name = name;
  return r;
}

std::shared_ptr<DisplayObjectContainer> group(const char* name) {
  auto c = std::make_shared<DisplayObjectContainer>();
  c->name = name;
  return c;
}

// The stage is recognised by its address. The returned text belongs to the object, so it is valid
// only while that object lives and keeps its name; o must not be null.
const char* nameOf(DisplayObject* o, Stage& s) { return o == &s ? "stage" : o->name.c_str(); }

}  // namespace

TEST(HitTest, TopmostVisibleTargetHonouringMouseFlags) {
  auto stage = std::make_shared<Stage>();
  auto back = box(0, 0, 100, 100, "back");
  auto g = group("g");
  auto front = box(50, 50, 100, 100, "front");
  auto turned = box(300, 300, 100, 20, "turned");
  turned->rotation = 90;  // covers x 280..300, y 300..400
  stage->addChild(back);
  stage->addChild(g);
  g->addChild(front);
  stage->addChild(turned);

  struct Case {
    Point p;
    const char* want;
  };
  auto check = [&](std::initializer_list<Case> cases, const char* label) {
    for (const auto& c : cases)
      EXPECT_STREQ(nameOf(stage->hitTest(c.p), *stage), c.want) << label << " at " << c.p.x << "," << c.p.y;
  };
  // (60, 60) lies in both back and front, and the one added later wins. (290, 350) is outside the
  // unturned rectangle and hits only if the point is taken through the inverse rotation.
  check({{{10, 10}, "back"}, {{60, 60}, "front"}, {{290, 350}, "turned"}, {{310, 350}, "stage"}, {{400, 400}, "stage"}},
        "plain");

  front->mouseEnabled = false;  // lets the pointer through to what lies below
  // At (120, 120) only front has any area, so with front switched off the hit falls through to the
  // stage.
  check({{{60, 60}, "back"}, {{120, 120}, "stage"}}, "front disabled");
  front->mouseEnabled = true;

  g->mouseChildren = false;  // the group takes its children's hits as itself
  // The group answers only where a child would have been hit: at (10, 10) it has nothing, and back
  // still gets the pointer.
  check({{{60, 60}, "g"}, {{10, 10}, "back"}}, "group takes hits");
  g->mouseEnabled = false;  // ... unless it takes none itself
  check({{{60, 60}, "back"}}, "group disabled");
  g->mouseEnabled = true;
  g->mouseChildren = true;

  g->visible = false;  // an invisible ancestor hides its children from the pointer
  check({{{60, 60}, "back"}}, "group hidden");
  g->visible = true;
  // With a scale of 0 the transform has no inverse, so the point cannot be taken into the group's
  // space and the group has to be passed over.
  g->scaleX = 0;  // a flattened object takes nothing
  check({{{60, 60}, "back"}}, "group flattened");
}

TEST(HitTest, OverlayWithVisibleChildTakesEveryHit) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(box(0, 0, 480, 960, "game"));
  auto panel = box(100, 100, 50, 50, "panel");
  stage->overlay().addChild(panel);
  EXPECT_EQ(stage->hitTest({120, 120}), panel.get());
  // With no child at this point the overlay itself is the target, although the game's rectangle
  // covers it too.
  EXPECT_EQ(stage->hitTest({10, 10}), &stage->overlay());  // modal: the game below gets nothing
  EXPECT_TRUE(panel->onStage());
  // Without a visible child the overlay stops blocking, and the same point reaches the game.
  panel->visible = false;
  EXPECT_EQ(stage->hitTest({120, 120})->name, "game");
}

TEST(Pointer, PressReleaseClickBubbleFromTargetToStage) {
  auto stage = std::make_shared<Stage>();
  auto win = group("win");
  auto btn = box(10, 10, 50, 50, "btn");
  auto other = box(100, 10, 50, 50, "other");
  stage->addChild(win);
  win->addChild(btn);
  win->addChild(other);
  std::vector<std::string> log;
  // A plain pointer, because a listener stored in the stage and holding its shared_ptr would keep
  // the stage alive for good.
  Stage* sp = stage.get();
  auto listen = [&](DisplayObject& o, const char* who) {
    for (auto [t, tag] : {std::pair{DisplayEventType::Press, "press"}, {DisplayEventType::Release, "release"},
                          {DisplayEventType::Click, "click"}}) {
      // An entry reads event:listener/target@x. In press:win/btn@20 the window hears the event
      // while the target is still the button.
      o.addListener(t, [&log, who, tag = std::string(tag), sp](DisplayEvent& e) {
        log.push_back(tag + ":" + who + "/" + (e.target == sp ? "stage" : e.target->name) + "@" +
                      std::to_string(static_cast<int>(e.stage.x)));
      });
    }
  };
  listen(*btn, "btn");
  listen(*win, "win");
  listen(*stage, "stage");

  stage->pointerDown({20, 20});
  // Both points lie inside btn, so a click follows the release and carries the release position.
  // Each event climbs all the way before the next one starts.
  stage->pointerUp({30, 30});
  EXPECT_EQ(log, (std::vector<std::string>{"press:btn/btn@20", "press:win/btn@20", "press:stage/btn@20",
                                            "release:btn/btn@30", "release:win/btn@30", "release:stage/btn@30",
                                            "click:btn/btn@30", "click:win/btn@30", "click:stage/btn@30"}));
  log.clear();
  // Pressed on one object, released on another: no click anywhere.
  stage->pointerDown({20, 20});
  // The release goes to what is under the pointer now, not to what was pressed.
  stage->pointerUp({110, 20});
  EXPECT_EQ(log.back(), "release:stage/other@110");
  for (const auto& l : log) EXPECT_EQ(l.find("click"), std::string::npos) << l;

  // Stopping propagation keeps the event from the ancestors; a Release listener that closes the
  // window stops the click.
  log.clear();
  btn->addListener(DisplayEventType::Press, [](DisplayEvent& e) { e.stopPropagation(); });
  // The release still reaches win and the stage after win has been taken off, so the way up is
  // fixed before the first listener runs. The click is decided afterwards, when btn is no longer
  // on the stage.
  btn->addListener(DisplayEventType::Release, [&](DisplayEvent&) { stage->removeChild(win.get()); });
  stage->pointerDown({20, 20});
  stage->pointerUp({20, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"press:btn/btn@20", "release:btn/btn@20", "release:win/btn@20",
                                            "release:stage/btn@20"}));
  // Removing the pressed object must not leave the pointer stuck in the down state.
  EXPECT_FALSE(stage->pointerIsDown());
}

TEST(Pointer, TheWheelGoesToTheObjectUnderThePointerAndBubblesWithItsNotches) {
  auto stage = std::make_shared<Stage>();
  auto list = group("list");
  auto row = box(0, 0, 50, 50, "row");
  stage->addChild(list);
  list->addChild(row);
  std::vector<std::string> log;
  // The casts give both pointers one type, which the braced list needs.
  for (DisplayObject* o : {static_cast<DisplayObject*>(row.get()), static_cast<DisplayObject*>(list.get())})
    o->addListener(DisplayEventType::Wheel, [&log, o](DisplayEvent& e) {
      log.push_back(o->name + ":" + e.target->name + ":" + std::to_string(static_cast<int>(e.wheel)));
    });
  stage->pointerWheel({20, 20}, -2);
  stage->pointerWheel({200, 200}, 1);  // over nothing: only the stage hears it
  EXPECT_EQ(log, (std::vector<std::string>{"row:row:-2", "list:row:-2"}));
  // A wheel turn also updates the stored pointer position, even where it hits no object.
  EXPECT_EQ(stage->pointer().x, 200);
}

TEST(Pointer, HoverOverAndOutOnlyWhenTheTargetChanges) {
  auto stage = std::make_shared<Stage>();
  auto a = box(0, 0, 50, 50, "a");
  auto b = box(100, 0, 50, 50, "b");
  stage->addChild(a);
  stage->addChild(b);
  std::vector<std::string> log;
  for (auto* o : {a.get(), b.get()}) {
    o->addListener(DisplayEventType::Over, [&log, o](DisplayEvent&) { log.push_back("over:" + o->name); });
    o->addListener(DisplayEventType::Out, [&log, o](DisplayEvent&) { log.push_back("out:" + o->name); });
  }
  int moves = 0;
  stage->addListener(DisplayEventType::Move, [&](DisplayEvent&) { ++moves; });
  stage->pointerMove({10, 10});
  stage->pointerMove({20, 20});
  // Going straight from a to b reports a's Out before b's Over; the earlier move inside a reported
  // nothing.
  stage->pointerMove({110, 10});
  stage->pointerMove({300, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"over:a", "out:a", "over:b", "out:b"}));
  EXPECT_EQ(moves, 4);  // moves bubble to the stage
  log.clear();
  stage->hoverEnabled = false;  // touch: no hover
  stage->pointerMove({10, 10});
  EXPECT_TRUE(log.empty());
  // Switching hover off silences Over and Out but not the tracking of the position.
  EXPECT_NEAR(stage->pointer().x, 10, 1e-9);
}

TEST(Pointer, InputFieldTakesFocusAndKeyboardText) {
  auto stage = std::make_shared<Stage>();
  auto field = std::make_shared<TextField>();
  field->input = true;
  field->maxChars = 3;
  field->setBox(100, 30);
  stage->addChild(field);
  stage->textInput("x");
  EXPECT_EQ(field->text(), "");  // nothing focused yet
  stage->pointerDown({5, 5});
  stage->pointerUp({5, 5});
  EXPECT_TRUE(field->focused());
  stage->textInput("中a");
  // Two characters are in and the limit is three, so the first new one fits and the second is
  // dropped.
  stage->textInput("文字");
  EXPECT_EQ(field->text(), "中a文");  // three characters, not three bytes
  stage->backspace();
  stage->backspace();
  EXPECT_EQ(field->text(), "中");
  // Focus has to go with the field, or later typing would still be sent to an object that is off
  // the stage.
  stage->removeChild(field.get());
  EXPECT_EQ(stage->focus(), nullptr);
}

TEST(Pointer, ListenersMayDestroyTheTargetWhileTheEventBubbles) {
  auto stage = std::make_shared<Stage>();
  int stageSaw = 0;
  stage->addListener(DisplayEventType::Press, [&](DisplayEvent&) { ++stageSaw; });
  {
    auto win = group("win");
    auto btn = box(0, 0, 50, 50, "btn");
    win->addChild(btn);
    // When this block ends the local pointers are gone and the stage alone keeps the window, and
    // through it the button, alive. The listener holds plain pointers so that it adds no owner.
    stage->addChild(win);
    // The only owner of the window lets go of it while its button's press is running.
    btn->addListener(DisplayEventType::Press, [s = stage.get(), w = win.get()](DisplayEvent&) { s->removeChild(w); });
  }
  // The dispatch must hold on to the objects on its way up; otherwise it would continue through a
  // destroyed button and window before reaching the stage.
  stage->pointerDown({10, 10});
  stage->pointerUp({10, 10});
  EXPECT_EQ(stageSaw, 1);
  EXPECT_EQ(stage->numChildren(), 0);
}
