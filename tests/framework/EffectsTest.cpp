/*
 * Checks the display helpers on a 480 by 960 stage, with a manually advanced clock and simulated
 * pointer input. The fixture puts the game world on the stage; tests then build views, call a
 * helper and read the resulting display objects directly. Effects progress only when a test calls
 * advance, so the expected alpha values and child counts belong to exact moments on the timeline.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/display/ButtonClip.h"
#include "framework/display/EffectLayer.h"
#include "framework/display/ScreenPosition.h"
#include "framework/display/ScreenTransition.h"
#include "framework/display/TextView.h"
#include "framework/display/WorldManage.h"
#include "platform/display/FilledRect.h"

namespace {

class Effects : public FrameworkTest {
 protected:
  // The base set-up replaces the runtime and resets the framework, so it must run before the stage
  // is fetched and filled. The world becomes the stage's first child, which is why the fade is
  // later found at index 1.
  void SetUp() override {
    FrameworkTest::SetUp();
    WorldManage::state().stageWidth = 480;
    WorldManage::state().stageHeight = 960;
    WorldManage::init();
    stage().addChild(WorldManage::state().myWorld);
  }
  static pf::Stage& stage() { return pf::Runtime::get().stage(); }
};

TEST_F(Effects, ScreenFadeCoversEverythingLetsTapsThroughAndGoes) {
  auto button = std::make_shared<pf::FilledRect>(480, 960, 0xFFFFFF);
  int taps = 0;
  button->addListener(pf::DisplayEventType::Click, [&](pf::DisplayEvent&) { ++taps; });
  WorldManage::game()->body()->addChild(button);

  int done = 0;
  ScreenTransition::instance().addBackGroundAlpha([&] { ++done; });
  ASSERT_EQ(stage().numChildren(), 2);
  auto fade = std::dynamic_pointer_cast<pf::FilledRect>(stage().getChildAt(1));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->w, 480);
  EXPECT_EQ(fade->h, 960);
  EXPECT_EQ(fade->color, 0x000000u);
  EXPECT_EQ(fade->alpha, 0);

  pf::Runtime::get().advance(250);
  EXPECT_GT(fade->alpha, 0);
  // The point lies inside both the fade and the button below it, so one counted tap shows that the
  // fade does not take the press.
  stage().pointerDown({100, 100});
  stage().pointerUp({100, 100});
  EXPECT_EQ(taps, 1);

  pf::Runtime::get().advance(300);  // 0.55 s: fully dark, now fading out
  EXPECT_GT(fade->alpha, 0.9);
  pf::Runtime::get().advance(1000);  // 1.55 s
  EXPECT_GT(fade->alpha, 0);
  EXPECT_LT(fade->alpha, 0.9);
  EXPECT_EQ(done, 0);
  // The callback marks the end of the fade-out: 250 + 300 + 1000 + 600 = 2150 ms have passed, and
  // it had not run at 1550 ms.
  pf::Runtime::get().advance(600);  // 2.15 s
  EXPECT_EQ(done, 1);
  EXPECT_EQ(stage().numChildren(), 1);
  EXPECT_EQ(fade->parent(), nullptr);
}

TEST_F(Effects, CentringUsesTheLogicalStage) {
  auto message = View::create<ViewContainer>();
  message->body()->addChild(std::make_shared<pf::FilledRect>(200, 100, 0));
  ScreenPosition::instance().setToScreenCenter(*message);
  // (480 - 200) / 2 = 140 across and (960 - 100) / 2 = 430 down.
  EXPECT_EQ(message->x(), 140);
  EXPECT_EQ(message->y(), 430);
}

TEST_F(Effects, DisabledButtonTurnsWhiteAndIgnoresTaps) {
  auto icon = View::create<ViewContainer>();
  auto face = std::make_shared<pf::FilledRect>(50, 50, 0x336699);
  icon->body()->addChild(face);
  WorldManage::game()->addChild(icon);
  int taps = 0;
  icon->body()->addListener(pf::DisplayEventType::Click, [&](pf::DisplayEvent&) { ++taps; });
  ButtonClip::instance().disable(*icon);
  // The tint is compared at full strength, so the clock moves on before the filters are read.
  pf::Runtime::get().advance(250);
  std::shared_ptr<pf::ColorMatrixFilter> tint;
  for (auto& f : icon->body()->filters)
    if (auto m = std::dynamic_pointer_cast<pf::ColorMatrixFilter>(f)) tint = m;
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->m, pf::ColorMatrixFilter::tint(0xFFFFFF, 1));
  stage().pointerDown({10, 10});
  stage().pointerUp({10, 10});
  EXPECT_EQ(taps, 0);
}

TEST_F(Effects, TextViewUsesTheLibraryFieldOrAPlainOne) {
  loadTestSymbols();
  auto embedded = View::create<TextView>();
  ASSERT_NE(embedded->txt, nullptr);
  // With the library loaded, txt is the very field named "txt" inside the symbol, not a copy.
  EXPECT_EQ(embedded->txt, embedded->getTxt("txt"));
  embedded->setSize(30);
  embedded->toBlackColor();
  embedded->onCenter();
  EXPECT_EQ(embedded->txt->format().size, 30);
  EXPECT_EQ(embedded->txt->format().align, pf::TextAlign::Center);
  EXPECT_EQ(embedded->txt->autoSize(), pf::AutoSize::Center);

  // With this switch off the view gets no library clip, so bodyMc is null and the field sits
  // directly in the body.
  TextView::state().isEmbedFonts = false;
  auto plain = View::create<TextView>();
  ASSERT_NE(plain->txt, nullptr);
  EXPECT_EQ(plain->bodyMc(), nullptr);
  EXPECT_EQ(plain->txt->parent(), plain->body().get());

  auto layer = View::create<EffectLayer>();
  EXPECT_EQ(layer->numChildren(), 0);
}

}  // namespace
