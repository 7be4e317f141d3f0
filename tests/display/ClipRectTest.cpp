#include <gtest/gtest.h>

#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"

using namespace pf;

namespace {

std::shared_ptr<FilledRect> box(double x, double y, double w, double h, const char* name) {
  auto r = std::make_shared<FilledRect>(w, h, 0xFF0000);
  r->x = x;
  r->y = y;
  r->name = name;
  return r;
}

std::shared_ptr<DisplayObjectContainer> window(double x, double y, Rect clip, const char* name) {
  auto c = std::make_shared<DisplayObjectContainer>();
  c->x = x;
  c->y = y;
  c->clipRect = clip;
  c->name = name;
  return c;
}

void expectRect(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-6);
  EXPECT_NEAR(r.y, y, 1e-6);
  EXPECT_NEAR(r.w, w, 1e-6);
  EXPECT_NEAR(r.h, h, 1e-6);
}

const char* nameOf(DisplayObject* o, Stage& s) { return o == &s ? "stage" : o->name.c_str(); }

}  // namespace

// A list: a 100 × 100 window at (100, 100) onto a tall row that crosses its bottom edge, over a
// backdrop; inside it a second window (clip 50..150 across, in its own space) crosses the right edge.
class ClippedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    stage->addChild(box(0, 0, 480, 960, "backdrop"));
    stage->addChild(list);
    list->addChild(box(0, 60, 100, 300, "row"));
    list->addChild(inner);
    inner->addChild(box(0, 0, 200, 20, "bar"));
  }
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<DisplayObjectContainer> list = window(100, 100, {0, 0, 100, 100}, "list");
  std::shared_ptr<DisplayObjectContainer> inner = window(0, 0, {50, 0, 100, 20}, "inner");
};

TEST_F(ClippedTree, PointerHitsChildrenOnlyInsideEveryEnclosingClip) {
  struct Case {
    Point p;
    const char* expected;
  };
  const Case cases[] = {
      {{150, 199.5}, "row"},        // just inside the bottom edge
      {{150, 200}, "backdrop"},     // just outside: the row is there but clipped away
      {{99.5, 170}, "backdrop"},    // left of the window
      {{170, 110}, "bar"},          // inside both clips
      {{140, 110}, "backdrop"},     // in the outer clip, left of the inner one
      {{260, 110}, "backdrop"},     // in the inner clip's rectangle, beyond the outer one
  };
  for (const auto& c : cases)
    EXPECT_STREQ(nameOf(stage->hitTest(c.p), *stage), c.expected) << c.p.x << "," << c.p.y;

  // A container taking its children's hits takes them only where they show.
  list->mouseChildren = false;
  EXPECT_STREQ(nameOf(stage->hitTest({150, 190}), *stage), "list");
  EXPECT_STREQ(nameOf(stage->hitTest({150, 250}), *stage), "backdrop");

  // Turned, the clip is tested in the container's own space, not by its box on the stage.
  list->mouseChildren = true;
  list->rotation = 45;
  EXPECT_STREQ(nameOf(stage->hitTest({64.6, 177.8}), *stage), "row");       // local (30, 80)
  EXPECT_STREQ(nameOf(stage->hitTest({95.5, 238.5}), *stage), "backdrop");  // local (95, 101): on the row
}

TEST_F(ClippedTree, BoundsEndAtTheClipAndNestedClipsIntersect) {
  // The row runs to y 360 and the bar to x 200, both cut to the window.
  expectRect(list->localBounds(), 0, 0, 100, 100);
  expectRect(list->stageBounds(), 100, 100, 100, 100);
  EXPECT_DOUBLE_EQ(list->height(), 100);
  // The inner window: bar 0..200 cut to 50..150 there, then to the outer 0..100.
  expectRect(inner->localBounds(), 50, 0, 100, 20);
  expectRect(inner->boundsIn(list.get()), 50, 0, 100, 20);

  // A clip larger than the drawing does not grow the bounds; an ancestor without a clip sees
  // only what its clipped children show.
  inner->visible = false;
  auto holder = std::make_shared<DisplayObjectContainer>();
  stage->addChild(holder);
  holder->addChild(list);
  list->clipRect = Rect{-50, -50, 1000, 1000};
  expectRect(holder->localBounds(), 100, 160, 100, 300);
  list->clipRect = Rect{0, 0, 100, 100};
  expectRect(holder->localBounds(), 100, 160, 100, 40);
  // Children themselves keep their whole bounds.
  expectRect(list->getChildByName("row")->stageBounds(), 100, 160, 100, 300);
  // Nothing left in sight: no bounds at all.
  list->clipRect = Rect{0, 0, 100, 50};
  EXPECT_TRUE(list->localBounds().empty());
}
