/*
 * Checks the display tree without rendering: the geometry of bounds, the rules for parents and
 * children, lookup by path, and the events sent on entering and leaving the stage. The bounds
 * tests place plain rectangles and compare the results with values worked out by hand. The tree
 * and event tests move objects between containers and look at parents, indexes and recorded calls.
 * Objects are held by shared pointers, while a child's link to its parent is a plain pointer that
 * the tree has to keep correct.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"

using namespace pf;

namespace {

// Allows a small error because rotated bounds come from sines and cosines and are rarely exact.
void expectRect(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-6);
  EXPECT_NEAR(r.y, y, 1e-6);
  EXPECT_NEAR(r.w, w, 1e-6);
  EXPECT_NEAR(r.h, h, 1e-6);
}

std::shared_ptr<FilledRect> box(double w, double h) { return std::make_shared<FilledRect>(w, h, 0xFF0000); }

}  // namespace

TEST(Bounds, RotatedAndScaledObjectInStageSpace) {
  auto stage = std::make_shared<Stage>();
  auto r = box(100, 50);
  r->x = 200;
  r->y = 100;
  r->rotation = 90;  // clockwise: the box hangs to the left of its origin
  stage->addChild(r);
  // A quarter turn sends (x, y) to (-y, x), so the 100 × 50 box covers -50..0 across and 0..100
  // down before the move to (200, 100).
  expectRect(r->stageBounds(), 150, 100, 50, 100);

  r->rotation = 45;
  double s = std::sqrt(0.5);
  // Corner (0, 50) lands 50s to the left and (100, 0) lands 100s to the right, which makes 150s,
  // about 106, in width; the far corner reaches 150s down.
  expectRect(r->stageBounds(), 200 - 50 * s, 100, 150 * s, 150 * s);
  // width() measures the turned object as its parent sees it, not the 100 it was made with.
  EXPECT_NEAR(r->width(), 150 * s, 1e-6);

  r->rotation = 0;
  r->scaleX = -2;  // a mirrored object extends to the left
  expectRect(r->stageBounds(), 0, 100, 200, 50);
}

TEST(Bounds, NestedRotationsAreTightAroundTheDrawing) {
  auto stage = std::make_shared<Stage>();
  auto outer = std::make_shared<DisplayObjectContainer>();
  auto inner = std::make_shared<DisplayObjectContainer>();
  auto leaf = box(100, 10);
  outer->x = 100;
  outer->y = 100;
  outer->rotation = 30;
  inner->rotation = 60;  // 30 + 60: the bar stands upright
  inner->scaleX = 0.5;   // scales along the bar before the rotations
  stage->addChild(outer);
  outer->addChild(inner);
  inner->addChild(leaf);
  // Boxes around boxes would give a square far larger than the 10 × 50 upright bar.
  expectRect(leaf->stageBounds(), 90, 100, 10, 50);
  // The container must build its bounds from the leaf's real corners, not from the already
  // enlarged box of inner.
  expectRect(outer->stageBounds(), 90, 100, 10, 50);
  double s60 = std::sin(M_PI / 3);
  // Only inner's own transform applies here: a 50 × 10 bar turned by 60 degrees. It reaches 10·sin
  // 60 to the left, 50·cos 60 = 25 to the right, and 50·sin 60 + 10·cos 60 down.
  expectRect(leaf->boundsIn(outer.get()), -10 * s60, 0, 10 * s60 + 25, 50 * s60 + 5);
  Point back = leaf->globalToLocal(leaf->localToGlobal({7, 3}));
  EXPECT_NEAR(back.x, 7, 1e-9);
  EXPECT_NEAR(back.y, 3, 1e-9);
}

TEST(Bounds, InvisibleChildrenAndEmptyObjectsDoNotCount) {
  auto c = std::make_shared<DisplayObjectContainer>();
  auto a = box(10, 10);
  auto b = box(10, 10);
  b->x = 100;
  c->addChild(a);
  c->addChild(b);
  c->addChild(std::make_shared<Bitmap>());  // no picture: empty, and it must not stretch the bounds to 0,0
  c->x = 5;
  // b ends at 100 + 10 = 110. The container's own x of 5 plays no part in its local bounds.
  expectRect(c->localBounds(), 0, 0, 110, 10);
  b->visible = false;
  expectRect(c->localBounds(), 0, 0, 10, 10);
  EXPECT_NEAR(c->width(), 10, 1e-9);
  // Setting the width changes the scale: the visible content is 10 wide, so 30 needs a scale of 3.
  // Had the hidden box counted, the scale would differ.
  c->setWidth(30);
  EXPECT_NEAR(c->scaleX, 3, 1e-9);
  EXPECT_TRUE(std::make_shared<DisplayObjectContainer>()->localBounds().empty());
}

TEST(Bounds, IntersectionOfTurnedCards) {
  struct Case {
    double x, rotation;
    bool overlap;
  };
  // Two 80 × 110 cards at the same height: one at x = 0, the other placed and turned.
  const Case cases[] = {
      {80, 0, false},   // sharing an edge only
      {79, 0, true},
      {100, 0, false},
      {130, 30, true},  // turned about its top-left corner, it swings back over the first card
      {200, 30, false},
  };
  for (const auto& c : cases) {
    auto stage = std::make_shared<Stage>();
    auto a = box(80, 110), b = box(80, 110);
    b->x = c.x;
    b->rotation = c.rotation;
    stage->addChild(a);
    stage->addChild(b);
    // The case at 130 turned by 30 overlaps because its lower left corner swings 110·sin 30 = 55
    // to the left, to x = 75, inside the first card's 80. From 200 it reaches only 145.
    EXPECT_EQ(a->stageBounds().intersects(b->stageBounds()), c.overlap) << "x=" << c.x << " rot=" << c.rotation;
  }
  Rect i = Rect{0, 0, 10, 10}.intersection({5, 5, 10, 10});
  expectRect(i, 5, 5, 5, 5);
  // Rectangles that merely touch share no area, in line with the edge case in the table above.
  EXPECT_TRUE(Rect({0, 0, 10, 10}).intersection({10, 0, 5, 5}).empty());
}

TEST(Tree, AddMovesRemoveDetachesAndIndexesClamp) {
  auto a = std::make_shared<DisplayObjectContainer>();
  auto b = std::make_shared<DisplayObjectContainer>();
  auto x = box(1, 1), y = box(1, 1), z = box(1, 1);
  x->name = "x";
  y->name = "y";
  z->name = "z";
  a->addChild(x);
  a->addChild(y);
  // Inserting at 0 pushes the others up, giving z, x, y.
  a->addChildAt(z, 0);
  EXPECT_EQ(a->getChildAt(0), z);
  EXPECT_EQ(a->getChildIndex(y.get()), 2);
  // The child leaves its old place before it is appended, so the order becomes x, y, z and there
  // is no second entry.
  a->addChild(z);  // re-adding brings it to the top
  EXPECT_EQ(a->getChildIndex(z.get()), 2);
  a->setChildIndex(z.get(), -5);
  EXPECT_EQ(a->getChildIndex(z.get()), 0);
  // Index 99 is cut to the end of the empty container. The add also takes x out of a, which keeps
  // two children.
  b->addChildAt(x, 99);
  EXPECT_EQ(x->parent(), b.get());
  EXPECT_EQ(a->numChildren(), 2);
  EXPECT_EQ(a->getChildByName("x"), nullptr);
  // Only the actual parent can remove a child; for any other container the call reports false and
  // changes nothing.
  EXPECT_FALSE(a->removeChild(x.get()));
  EXPECT_TRUE(b->removeChild(x.get()));
  EXPECT_EQ(x->parent(), nullptr);
  EXPECT_EQ(a->removeChildAt(7), nullptr);
  // No cycles: a container never takes its ancestor.
  a->addChild(b);
  // The add is refused, so a stays without a parent. Shared pointers in a ring would keep both
  // containers alive for good.
  b->addChild(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(a->contains(b.get()));
  EXPECT_FALSE(b->contains(a.get()));
}

TEST(Tree, ChildrenOutliveTheirParentSafely) {
  auto child = box(1, 1);
  {
    auto parent = std::make_shared<DisplayObjectContainer>();
    parent->addChild(child);
  }
  // The test's own pointer keeps the child alive, so the dying parent has to clear the child's
  // back link or it would dangle.
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(Tree, FindByDottedPathAndNamePath) {
  auto stage = std::make_shared<Stage>();
  auto win = std::make_shared<DisplayObjectContainer>();
  auto btn = std::make_shared<DisplayObjectContainer>();
  auto ok = std::make_shared<DisplayObjectContainer>();
  auto txt = box(1, 1);
  btn->name = "btn";
  ok->name = "onOK";
  txt->name = "txt";
  stage->addChild(win);
  win->addChild(btn);
  btn->addChild(ok);
  ok->addChild(txt);
  EXPECT_EQ(win->find("btn.onOK.txt"), txt);
  EXPECT_EQ(win->findAs<FilledRect>("btn.onOK.txt"), txt);
  EXPECT_EQ(win->findAs<Bitmap>("btn.onOK.txt"), nullptr);
  // A path that runs past the leaf, holds an empty segment or uses an unknown name gives null,
  // never the nearest match.
  for (const char* bad : {"btn.onOK.txt.more", "btn..txt", "", "btn.nope", ".btn"}) EXPECT_EQ(win->find(bad), nullptr) << bad;
  // Neither win nor the stage was given a name, and a single underscore is all that comes before
  // btn.
  EXPECT_EQ(txt->namePath(), "_.btn.onOK.txt");
}

TEST(StageEvents, RemovedAndAddedReachEveryDescendantOnlyOnStage) {
  auto stage = std::make_shared<Stage>();
  auto parent = std::make_shared<DisplayObjectContainer>();
  auto child = box(1, 1);
  parent->addChild(child);
  std::vector<std::string> log;
  // Builds a listener that logs its owner's letter with + for added and - for removed. The log is
  // held by reference, so it must outlive the dispatches.
  auto record = [&](const char* who) { return [&log, who](DisplayEvent& e) {
      log.push_back(std::string(who) + (e.type == DisplayEventType::AddedToStage ? "+" : "-"));
    }; };
  for (auto t : {DisplayEventType::AddedToStage, DisplayEventType::RemovedFromStage}) {
    parent->addListener(t, record("p"));
    child->addListener(t, record("c"));
  }
  auto offStage = std::make_shared<DisplayObjectContainer>();
  offStage->addChild(parent);
  EXPECT_TRUE(log.empty());
  // Leaving the off-stage parent logs no removal, and the container hears of the arrival before
  // its child.
  stage->addChild(parent);  // moved from an off-stage parent onto the stage
  EXPECT_EQ(log, (std::vector<std::string>{"p+", "c+"}));
  log.clear();
  stage->removeAllChildren();
  EXPECT_EQ(log, (std::vector<std::string>{"p-", "c-"}));
  EXPECT_FALSE(child->onStage());
  log.clear();
  parent->removeChild(child.get());  // off the stage already: nothing to tell
  EXPECT_TRUE(log.empty());
}

TEST(StageEvents, ListenersMayRemoveObjectsAndListenersDuringDispatch) {
  auto stage = std::make_shared<Stage>();
  auto a = box(1, 1), b = box(1, 1);
  auto holder = std::make_shared<DisplayObjectContainer>();
  holder->addChild(a);
  holder->addChild(b);
  stage->addChild(holder);
  int bCalls = 0, aCalls = 0;
  // The first listener captures these by reference because they are filled in only after it is
  // registered. It reads them during dispatch, when both ids are set.
  ListenerId second = 0, ofB = 0;
  // a's listener drops a's second listener and b's before they run.
  a->addListener(DisplayEventType::RemovedFromStage, [&](DisplayEvent&) {
    ++aCalls;
    a->removeListener(second);
    b->removeListener(ofB);
  });
  second = a->addListener(DisplayEventType::RemovedFromStage, [&](DisplayEvent&) { ++aCalls; });
  ofB = b->addListener(DisplayEventType::RemovedFromStage, [&](DisplayEvent&) { ++bCalls; });
  stage->removeChild(holder.get());
  // Only a's first listener ran: removal takes effect within the same dispatch, both for the
  // object being served and for one still waiting its turn.
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
}
