/*
 * Builds small view trees on a live runtime and checks ownership, cleanup, layering, messages and
 * the background. Most cleanup tests use a view that starts several kinds of activity in its
 * constructor and counts them in a shared record. They take the view down, let time pass and send
 * a bus event, then expect the record to stay at zero. Parents own their children through
 * childList, while a display body hangs in the parent's body alongside.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FrameworkFixture.h"
#include "framework/display/BlackBackground.h"
#include "framework/display/ViewContainer.h"
#include "framework/effect/TweenManage.h"
#include "platform/display/FilledRect.h"

namespace {

// The total leaves out cleanups, because it measures activity that must be zero after a teardown
// in which cleanups are expected.
struct Counts {
  int bus = 0, frame = 0, tween = 0, timer = 0, cleanups = 0;
  int total() const { return bus + frame + tween + timer; }
};

// A view that is busy with everything a screen does: a bus subscription, a per-frame handler,
// a running tween with a completion, a pending timer.
class BusyView : public ViewContainer {
 public:
  // The callbacks capture the shared counter and not the view, so one that outlives its view can
  // still count and be noticed. The tween ends after 1 s and the timer after 500 ms, so an advance
  // of 2000 ms passes both.
  BusyView(std::shared_ptr<Counts> counts, const std::string& symbol = "") : ViewContainer(symbol), counts_(counts) {
    addEventListener("ping");
    addEnterFrameHeadler();
    pf::TweenSpec spec;
    spec.x = 300;
    addTweenTo(1.0, spec, [c = counts_] { ++c->tween; });
    setTimeout(500, [c = counts_] { ++c->timer; });
  }
  void onEvnet(const std::string&) override { ++counts_->bus; }
  void onEnterFrameHeadler() override { ++counts_->frame; }
  void cleanup() override {
    // Asks before the base class runs, so a repeated call on a view already cleaned up is not
    // counted.
    if (!cleanedUp()) ++counts_->cleanups;
    ViewContainer::cleanup();
  }

 private:
  std::shared_ptr<Counts> counts_;
};

using Views = FrameworkTest;

TEST_F(Views, TearingAScreenDownMidAnimationSilencesEveryDescendant) {
  auto counts = std::make_shared<Counts>();
  auto screen = View::create<ViewContainer>();
  pf::Runtime::get().stage().addChild(screen->body());
  auto panel = View::create<BusyView>(counts);
  auto leaf = View::create<BusyView>(counts);
  auto plain = View::create<BusyView>(counts);
  panel->addChild(leaf);
  screen->addChild(panel);
  screen->addChild(plain);
  // Watches the leaf without owning it. Once the local pointers below are reset, the test no
  // longer keeps any of the three views alive, and expiry shows that the tree let go.
  std::weak_ptr<View> weakLeaf = leaf;
  panel.reset();
  leaf.reset();
  plain.reset();

  frames(3);
  EventCore::instance().sendEvent("ping");
  // One delivery for each of the three busy views, nested or not, which proves they were active
  // before the teardown.
  ASSERT_EQ(counts->bus, 3);
  ASSERT_GT(counts->frame, 0);
  *counts = {};

  // With false the screen loses its children but stays usable itself: its body is still there and
  // it is not marked as cleaned up.
  screen->removeAllChild(false);
  EXPECT_EQ(counts->cleanups, 3);
  EXPECT_TRUE(screen->childList.empty());
  EXPECT_EQ(screen->body()->numChildren(), 0);
  EXPECT_FALSE(screen->cleanedUp());
  EXPECT_TRUE(weakLeaf.expired());

  pf::Runtime::get().advance(2000);
  EventCore::instance().sendEvent("ping");
  EXPECT_EQ(counts->total(), 0);
}

TEST_F(Views, CleanupRunsOnceAndSilencesEvenWhileTheViewIsStillHeld) {
  auto counts = std::make_shared<Counts>();
  auto parent = View::create<ViewContainer>();
  auto view = View::create<BusyView>(counts);
  parent->addChild(view);
  parent->removeView(view.get());
  // removeView has already cleaned the view, so this call and the next are repeats and must leave
  // the count at 1.
  view->cleanup();
  view->removeAllChild();
  EXPECT_EQ(counts->cleanups, 1);
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_EQ(view->body(), nullptr);
  pf::Runtime::get().advance(2000);
  EventCore::instance().sendEvent("ping");
  EXPECT_EQ(counts->total(), 0);
}

TEST_F(Views, RemovingAContainerCleansItsChildrenToo) {
  auto counts = std::make_shared<Counts>();
  auto root = View::create<ViewContainer>();
  auto box = View::create<ViewContainer>();
  auto inner = View::create<BusyView>(counts);
  box->addChild(inner);
  root->addChild(box);
  root->removeView(box.get());
  EXPECT_EQ(counts->cleanups, 1);
  // The test still holds the box, so its list is empty because of the cleanup and not because the
  // box was destroyed.
  EXPECT_TRUE(box->childList.empty());
  pf::Runtime::get().advance(2000);
  EXPECT_EQ(counts->total(), 0);
}

// Somebody still holds the stage of a runtime that was thrown away, and a view of that runtime
// is cleaned up only now: the next runtime's timers must not notice.
TEST_F(Views, AViewOfAReplacedRuntimeCancelsNothingOfTheNextOne) {
  auto counts = std::make_shared<Counts>();
  auto old = View::create<BusyView>(counts);
  // Keeps the old stage alive across the reset, so the old view's cleanup runs while both stages
  // exist.
  auto heldStage = pf::Runtime::get().stagePtr();
  pf::Runtime::reset();
  pf::Runtime& next = pf::Runtime::get();
  int fired = 0;
  // The old view started a timer in the previous runtime. Its cleanup must not cancel one of these
  // four by mistake, so the count has to reach 4.
  for (int i = 0; i < 4; ++i) next.timers().after(100, [&] { ++fired; });
  old->cleanup();
  next.advance(200);
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(counts->total(), 0);
}

// A view's tweens of clips inside it are its own: its cleanup stops them, and so does its end
// without a cleanup; tweens of the same clip that others started run on.
TEST_F(Views, TweensOfAViewsInnerClipsGoWithTheView) {
  loadTestSymbols();
  for (bool cleaned : {true, false}) {
    SCOPED_TRACE(cleaned ? "cleaned up" : "dropped");
    auto view = View::create<ViewContainer>("CardUI");
    auto face = view->getChild("face");
    ASSERT_TRUE(face);
    int completions = 0;
    pf::TweenSpec grow;
    grow.scaleX = 2;
    grow.onComplete = [&] { ++completions; };
    // Started through the view, this tween belongs to it. The fade below goes straight to
    // TweenManage and has no tie to the view, though both act on the same clip.
    view->addChildTween(face, 1, grow);
    pf::TweenSpec fade;
    fade.alpha = 0;
    TweenManage::instance().addTween(face, 1, fade);
    frames(3);
    if (cleaned) {
      view->cleanup();
    } else {
      view.reset();
    }
    // The clip outlives the view because the test holds it. A tween left running would carry the
    // scale on to 2 and raise the completion count.
    const double scale = face->scaleX;
    pf::Runtime::get().advance(2000);
    EXPECT_EQ(face->scaleX, scale);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(face->alpha, 0) << "another's tween of the same clip";
  }
}

TEST_F(Views, FrameHandlerRunsOncePerFrameUntilItIsTurnedOff) {
  auto counts = std::make_shared<Counts>();
  auto view = View::create<BusyView>(counts);
  view->addEnterFrameHeadler();  // a second switch-on changes nothing
  // Two frames must give 2; a handler registered twice would give 4.
  frames(2);
  EXPECT_EQ(counts->frame, 2);
  view->removeEnterFrameHeadler();
  frames(2);
  EXPECT_EQ(counts->frame, 2);
}

TEST_F(Views, AViewOnASymbolHasAClipOfItsOwnAndOneWithoutIsAnEmptyContainer) {
  loadTestSymbols();
  auto root = View::create<ViewContainer>();
  auto first = View::create<ViewContainer>("CardUI");
  auto second = View::create<ViewContainer>("CardUI");
  root->addChild(first);
  root->addChild(second);
  ASSERT_NE(first->bodyMc(), nullptr);
  EXPECT_NE(first->bodyMc(), second->bodyMc());
  // Without an argument the call also takes the view itself out of its parent, so the root keeps
  // only the second one.
  first->removeAllChild();
  EXPECT_EQ(root->childList, std::vector<std::shared_ptr<View>>{second});
  EXPECT_EQ(root->numChildren(), 1);

  auto empty = View::create<ViewContainer>();
  EXPECT_EQ(empty->bodyMc(), nullptr);
  EXPECT_EQ(empty->body()->numChildren(), 0);
}

TEST_F(Views, AddChildAtDefaultsToTheBottomAndChildrenMoveBetweenParents) {
  auto a = View::create<ViewContainer>();
  auto b = View::create<ViewContainer>();
  auto top = View::create<ViewContainer>();
  auto bottom = View::create<ViewContainer>();
  a->addChild(top);
  a->addChildAt(bottom);
  // Index 0 is the lowest layer, so the view added later lies beneath the earlier one.
  EXPECT_EQ(a->body()->getChildAt(0), bottom->body());
  EXPECT_EQ(a->body()->getChildAt(1), top->body());
  EXPECT_EQ(top->parent(), a.get());

  // Adding to a new parent takes the view out of the old one without cleaning it up, so it can be
  // used further.
  b->addChild(top);
  EXPECT_EQ(a->childList.size(), 1u);
  EXPECT_EQ(top->parent(), b.get());
  EXPECT_EQ(a->numChildren(), 1);
  EXPECT_FALSE(top->cleanedUp());
}

TEST_F(Views, PropertiesLookupsAndTexts) {
  loadTestSymbols();
  auto view = View::create<ViewContainer>("ButtonsUI");
  view->setX(12);
  view->setAlpha(0.5);
  EXPECT_EQ(view->body()->x, 12);
  EXPECT_EQ(view->alpha(), 0.5);
  EXPECT_NE(view->btnButton(), nullptr);
  EXPECT_NE(view->getBtn("onPlay"), nullptr);
  EXPECT_EQ(view->getBtn("missing"), nullptr);
  EXPECT_EQ(view->getMc("nothing"), nullptr);
  ASSERT_NE(view->titleTxt(), nullptr);
  // The markup is parsed: text() returns only the visible characters.
  view->setTxt("titleTxt", "<font color='#FF0000'>hi</font>");
  EXPECT_EQ(view->titleTxt()->text(), "hi");
  view->setTxt("missing", "x");  // nothing to set, nothing happens
  ViewContainer::setTxtHeight(view->titleTxt(), "a<br>b<br>c");
  // The box is made 20 taller than the three lines of text it holds.
  EXPECT_DOUBLE_EQ(view->titleTxt()->boxHeight(), view->titleTxt()->textHeight() + 20);
}

TEST_F(Views, MessagesBubbleUpWhileTheFlagIsSet) {
  struct Catcher : ViewContainer {
    std::vector<std::string> got;
    void onMessage(const std::string& name, const std::any& data) override {
      got.push_back(name);
      ViewContainer::onMessage(name, data);
    }
  };
  auto top = View::create<Catcher>();
  auto middle = View::create<Catcher>();
  auto leaf = View::create<ViewContainer>();
  top->addChild(middle);
  middle->addChild(leaf);
  leaf->sendMessage("quiet");
  // Without the flag a message reaches the direct parent and stops there. The flag is set on the
  // sender, and the middle view's own flag is left alone.
  EXPECT_EQ(middle->got.size(), 1u);
  EXPECT_TRUE(top->got.empty());
  leaf->bubble = true;
  leaf->sendMessage("loud");
  EXPECT_EQ(top->got, (std::vector<std::string>{"loud"}));
}

TEST_F(Views, BackgroundSitsAtTheBottomAndFadesIn) {
  auto window = View::create<ViewContainer>();
  // A child has to be there first, otherwise the background would be at the bottom wherever it was
  // inserted.
  window->addChild(View::create<ViewContainer>());
  window->addBackGround(0.8, 1);
  ASSERT_NE(window->myBG1, nullptr);
  EXPECT_EQ(window->body()->getChildAt(0), window->myBG1->body());
  // With these arguments the background starts invisible and reaches 0.8 within 600 ms. The call
  // without arguments further down shows 0.5 at once.
  EXPECT_EQ(window->myBG1->alpha(), 0);
  pf::Runtime::get().advance(600);
  EXPECT_NEAR(window->myBG1->alpha(), 0.8, 1e-9);

  window->addBackGround();
  EXPECT_EQ(window->myBG1->alpha(), 0.5);
}

TEST_F(Views, BackgroundSizeFollowsTheSharedSwitch) {
  struct Case {
    int type;
    pf::Rect rect;
  };
  // Type 1 starts 1000 above and to the left and is 3000 larger each way. It ends at 2700 by 2500,
  // which is 2000 beyond type 0's right and lower edges.
  for (const Case& c : {Case{0, {0, 0, 700, 500}}, Case{1, {-1000, -1000, 3700, 3500}}}) {
    // The type is shared state, so it has to be set before the background is created.
    BlackBackground::state().type = c.type;
    auto bg = View::create<BlackBackground>();
    auto rect = std::dynamic_pointer_cast<pf::FilledRect>(bg->body()->getChildAt(0));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->x, c.rect.x);
    EXPECT_EQ(rect->y, c.rect.y);
    EXPECT_EQ(rect->w, c.rect.w);
    EXPECT_EQ(rect->h, c.rect.h);
  }
}

}  // namespace
