/*
 * Exercises the framework's long-lived services: the second timer, the frame list, the object
 * pool, the world layers and the common reset. Time moves only through advance() and frames(), so
 * tick counts and call orders are exact. Several cases replace the runtime or reset the framework
 * halfway, because the services are shared and must attach to whichever runtime is current.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/DataProxy.h"
#include "framework/core/EventCore.h"
#include "framework/display/ViewContainer.h"
#include "framework/display/WorldManage.h"
#include "framework/manager/EnterFrameManage.h"
#include "framework/manager/ObjectPoolingManage.h"
#include "framework/manager/TimeManage.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/MobileStage.h"
#include "framework/openPlatform/OpenPlatformInterface.h"

namespace {

class TickCounter : public EventCore {
 public:
  TickCounter() { addEventListener(TIME_EVENT); }
  int ticks = 0;
  void onEvnet(const std::string&) override { ++ticks; }
};

using Services = FrameworkTest;

TEST_F(Services, SecondTimerSendsTimeEventEverySecondUntilItGoes) {
  TickCounter counter;
  TimeManage::instance();
  // Two full seconds give two ticks. The next 990 ms bring the total to 2990, just short of the
  // third, and the reset then stops the timer before 3000 is reached.
  pf::Runtime::get().advance(2000);
  EXPECT_EQ(counter.ticks, 2);
  pf::Runtime::get().advance(990);
  EXPECT_EQ(counter.ticks, 2);
  TimeManage::reset();
  pf::Runtime::get().advance(3000);
  EXPECT_EQ(counter.ticks, 2);
}

TEST_F(Services, FrameListRunsInOrderAndAFunctionMayRemoveItself) {
  std::vector<std::string> log;
  pf::Connection a, b, c;
  // The lambda refers to the variable a, which is assigned before the first frame runs. Its
  // removal in the middle of the pass must not make b or c miss their turn: frame one gives a, b,
  // c and frame two gives b, c.
  a = EnterFrameManage::connect([&] {
    log.push_back("a");
    a.disconnect();
  });
  b = EnterFrameManage::connect([&] { log.push_back("b"); });
  c = EnterFrameManage::connect([&] { log.push_back("c"); });
  FrameworkTest::frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "b", "c"}));
}

TEST_F(Services, ServicesFollowARuntimeThatWasReplaced) {
  TimeManage::instance();
  pf::Runtime::reset();  // without resetting the framework
  int frames = 0;
  pf::Connection counting = EnterFrameManage::connect([&] { ++frames; });
  TickCounter counter;
  // Asking for the instance again is what ties the timer to the new runtime.
  TimeManage::instance();
  pf::Runtime::get().advance(1000);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(counter.ticks, 1);
}

// One reset puts back everything the framework keeps between calls, the launcher's hold on the
// game root included; the bus and the platform channels stay the same dispatchers.
TEST_F(Services, OneResetPutsBackAllFrameworkStateAndKeepsTheDispatchers) {
  auto root = std::make_shared<pf::DisplayObject>();
  std::weak_ptr<pf::DisplayObject> weakRoot = root;
  // Moved and not copied, so the state holds the only strong reference and weakRoot expires as
  // soon as the reset lets go.
  MobileStage::state().myDisplayObject = std::move(root);
  MobileInterface::state().store = MobileInterface::TAP_TAP;
  DataProxy* dispatchers[] = {&EventCore::myDataProxy(), &MobileInterface::myDataProxy(),
                              &OpenPlatformInterface::myDataProxy()};

  FrameworkReset::resetAll();
  EXPECT_TRUE(weakRoot.expired());
  EXPECT_EQ(MobileInterface::state().store, MobileInterface::PC);
  EXPECT_EQ(dispatchers[0], &EventCore::myDataProxy());
  EXPECT_EQ(dispatchers[1], &MobileInterface::myDataProxy());
  EXPECT_EQ(dispatchers[2], &OpenPlatformInterface::myDataProxy());
}

TEST_F(Services, PoolGivesAListOnlyToKeysItWasAskedFor) {
  auto obj = std::make_shared<int>(5);
  // No getObj("never") came before, so the object is dropped. For "k" the first lookup returns
  // null but opens the list, and the later addObj calls are kept.
  ObjectPoolingManage::addObj("never", obj);
  EXPECT_EQ(ObjectPoolingManage::getObj("never"), nullptr);

  EXPECT_EQ(ObjectPoolingManage::getObj("k"), nullptr);
  ObjectPoolingManage::addObj("k", obj);
  EXPECT_EQ(ObjectPoolingManage::getObj("k"), obj);
  EXPECT_EQ(ObjectPoolingManage::getObj("k"), nullptr);

  auto second = std::make_shared<int>(6);
  ObjectPoolingManage::addObj("k", obj);
  ObjectPoolingManage::addObj("k", second);
  EXPECT_EQ(ObjectPoolingManage::getObj("k"), obj);  // first in, first out
  EXPECT_EQ(ObjectPoolingManage::getObj("k"), second);
}

TEST_F(Services, WorldStacksTheFiveLayerRootsBottomToTop) {
  WorldManage::init();
  ASSERT_NE(WorldManage::state().myWorld, nullptr);
  const auto& world = *WorldManage::state().myWorld;
  ASSERT_EQ(world.numChildren(), 5);
  // A higher child index is drawn later, so the system layer at 4 covers the others.
  EXPECT_EQ(world.getChildAt(0), WorldManage::game()->body());
  EXPECT_EQ(world.getChildAt(1), WorldManage::windows()->body());
  EXPECT_EQ(world.getChildAt(2), WorldManage::effect()->body());
  EXPECT_EQ(world.getChildAt(3), WorldManage::ui()->body());
  EXPECT_EQ(world.getChildAt(4), WorldManage::system()->body());
  EXPECT_EQ(WorldManage::state().stageWidth, 700);
  EXPECT_EQ(WorldManage::state().stageHeight, 500);
}

}  // namespace

// The list registers one function with the runtime while it has entries and withdraws it with the
// last one. Minus infinity from nextWorkAt() means work is due at once, plus infinity that nothing
// is waiting, so a leftover registration would keep an idle loop busy.
TEST_F(Services, FrameListKeepsTheLoopRunningFramesOnlyWhileItHoldsFunctions) {
  auto& rt = pf::Runtime::get();
  EXPECT_EQ(rt.frames().size(), 0u);
  pf::Connection fn = EnterFrameManage::connect([] {});
  EXPECT_EQ(rt.frames().size(), 1u);
  EXPECT_EQ(rt.nextWorkAt(), -std::numeric_limits<double>::infinity());
  fn.disconnect();
  EXPECT_EQ(rt.frames().size(), 0u);
  EXPECT_EQ(rt.nextWorkAt(), std::numeric_limits<double>::infinity());
}
