/*
 * Pins down what happens to a clip's children when its frame changes and how they are found by
 * path. Small definitions are written by hand and given to Clip together with a factory that
 * builds simple objects and counts its calls. The tests then switch frames and compare names,
 * object identity and that count, which shows whether a child was kept or built anew.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"

using namespace pf;

namespace {

// The name also serves as the text, so a text child can be recognised by what it shows.
ChildSpec spec(ChildSpec::Kind kind, const char* name, double x = 0) {
  ChildSpec s;
  s.kind = kind;
  s.name = name;
  s.x = x;
  s.text = name;
  return s;
}

// Frame 1: a titled panel with a button; frame 2 keeps the title, turns the button into a
// picture of the same name, and adds a badge; frame 3 is empty.
std::shared_ptr<ClipDefinition> panelDef() {
  auto d = std::make_shared<ClipDefinition>();
  d->name = "PanelUI";
  d->frames = {
      {spec(ChildSpec::Kind::Rect, "bg"), spec(ChildSpec::Kind::Text, "title", 5), spec(ChildSpec::Kind::Rect, "btn", 10),
       spec(ChildSpec::Kind::Rect, "", 1)},
      {spec(ChildSpec::Kind::Text, "title", 50), spec(ChildSpec::Kind::Bitmap, "btn"), spec(ChildSpec::Kind::Rect, "badge"),
       spec(ChildSpec::Kind::Rect, "", 2)},
      {},
  };
  return d;
}

// Counts each call in made. It sets neither name nor x on the object, so the names and positions
// seen in the tests are put there by Clip.
DisplayObjectPtr make(const ChildSpec& s, int& made) {
  ++made;
  switch (s.kind) {
    case ChildSpec::Kind::Text: {
      auto t = std::make_shared<TextField>();
      t->setText(s.text);
      return t;
    }
    case ChildSpec::Kind::Bitmap: return std::make_shared<Bitmap>();
    default: return std::make_shared<FilledRect>(10, 10, 0);
  }
}

// Child names in drawing order, with "_" for an unnamed child so that it still shows in the list.
std::vector<std::string> names(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (const auto& k : c.children()) out.push_back(k->name.empty() ? "_" : k->name);
  return out;
}

}  // namespace

TEST(Clip, FrameSwitchKeepsSameNameAndKindReplacesTheRest) {
  int made = 0;
  auto stage = std::make_shared<Stage>();
  auto clip = std::make_shared<Clip>(panelDef(), [&](const ChildSpec& s) { return make(s, made); });
  // The clip has to be on a stage, or the removed child could not report RemovedFromStage below.
  stage->addChild(clip);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(clip->totalFrames(), 3);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"bg", "title", "btn", "_"}));

  auto title = clip->findAs<TextField>("title");
  auto oldBtn = clip->find("btn");
  title->setText("changed");  // state of a kept child survives the switch
  int removed = 0;
  oldBtn->addListener(DisplayEventType::RemovedFromStage, [&](DisplayEvent&) { ++removed; });
  // A child added by code belongs to no frame. It must survive each switch and stay above the
  // frame's children, even on the empty third frame.
  auto extra = std::make_shared<FilledRect>(1, 1, 0);
  extra->name = "fromCode";
  clip->addChild(extra);

  // Reset so that only objects built by the switch are counted, not the four from the constructor.
  made = 0;
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"title", "btn", "badge", "_", "fromCode"}));
  EXPECT_EQ(clip->find("title"), title);
  EXPECT_EQ(title->text(), "changed");
  EXPECT_DOUBLE_EQ(title->x, 50);  // moved to the new frame's placement
  EXPECT_NE(clip->find("btn"), oldBtn);  // same name, other kind: replaced
  EXPECT_NE(clip->findAs<Bitmap>("btn"), nullptr);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(made, 3);  // btn, badge and the unnamed rect (unnamed children are never kept)

  clip->gotoAndStop(99);  // clamped
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"fromCode"}));
  // Numbers below 1 go to the first frame. Coming from the empty frame, all four of its children
  // are built again.
  clip->gotoAndStop(-4);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(names(*clip), (std::vector<std::string>{"bg", "title", "btn", "_", "fromCode"}));
}

TEST(Clip, AChildOfAnotherSymbolOrPictureIsReplaced) {
  // Copied before the symbol and file are set, so the pairs share name and kind and differ only in
  // what they refer to.
  ChildSpec a = spec(ChildSpec::Kind::Clip, "icon"), b = a, pa = spec(ChildSpec::Kind::Bitmap, "pic"), pb = pa;
  a.symbol = "StarUI";
  b.symbol = "LockUI";
  pa.file = "a.png";
  pb.file = "b.png";
  auto def = std::make_shared<ClipDefinition>();
  // Frames 2 and 3 are equal on purpose: the step from 1 to 2 must replace both children, the step
  // to 3 neither. The count goes from 2 to 4 and stays there.
  def->frames = {{a, pa}, {b, pb}, {b, pb}};
  int made = 0;
  Clip clip(def, [&](const ChildSpec& s) -> DisplayObjectPtr {
    ++made;
    return s.kind == ChildSpec::Kind::Clip ? DisplayObjectPtr(std::make_shared<DisplayObjectContainer>())
                                           : std::make_shared<Bitmap>();
  });
  // Holding the old object keeps it alive, so a new one cannot get the same address and the
  // comparison is reliable.
  auto icon = clip.find("icon");
  clip.gotoAndStop(2);
  EXPECT_NE(clip.find("icon"), icon);
  EXPECT_EQ(made, 4);
  icon = clip.find("icon");
  clip.gotoAndStop(3);
  EXPECT_EQ(clip.find("icon"), icon);
  EXPECT_EQ(made, 4);
}

TEST(Clip, NestedClipsFoundByDottedPath) {
  auto inner = std::make_shared<ClipDefinition>();
  inner->name = "ButtonUI";
  inner->frames = {{spec(ChildSpec::Kind::Text, "txt")}};
  auto outer = std::make_shared<ClipDefinition>();
  outer->name = "WinUI";
  ChildSpec ok = spec(ChildSpec::Kind::Clip, "onOK");
  ok.symbol = "ButtonUI";
  ChildSpec btn = spec(ChildSpec::Kind::Clip, "btn");
  btn.symbol = "Holder";
  auto holder = std::make_shared<ClipDefinition>();
  holder->frames = {{ok}};
  outer->frames = {{btn}};
  int made = 0;
  // Declared before it is assigned because the lambda passes the factory on to nested clips. It
  // holds references to these locals, so they must outlive win, which is declared last and
  // destroyed first.
  ChildFactory factory;
  factory = [&](const ChildSpec& s) -> DisplayObjectPtr {
    if (s.kind != ChildSpec::Kind::Clip) return make(s, made);
    // Gives "btn" the holder definition and "onOK" inside it the button, making three levels of
    // clips.
    return std::make_shared<Clip>(s.symbol == "ButtonUI" ? inner : holder, factory);
  };
  Clip win(outer, factory);
  auto txt = win.findAs<TextField>("btn.onOK.txt");
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(txt->text(), "txt");
  EXPECT_EQ(win.find("btn.onOK.nothing"), nullptr);
}

TEST(Clip, EmptyDefinitionAndMissingFactoryResultsAreHarmless) {
  auto def = std::make_shared<ClipDefinition>();
  // A definition without frames has no child to build, so even an empty factory is accepted.
  Clip empty(def, nullptr);
  empty.gotoAndStop(3);
  EXPECT_EQ(empty.numChildren(), 0);
  auto d = panelDef();
  // A factory that returns null leaves the child out, but the clip still moves to the frame asked
  // for.
  Clip nulls(d, [](const ChildSpec&) { return DisplayObjectPtr(); });
  EXPECT_EQ(nulls.numChildren(), 0);
  nulls.gotoAndStop(2);
  EXPECT_EQ(nulls.currentFrame(), 2);
}
