#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LoadedGameFixture.h"
#include "framework/display/WorldManage.h"
#include "game/layer/GameLayer.h"
#include "game/layer/SelectLevel.h"
#include "game/layer/WindowsLayer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"

// A fresh headless game with the game's libraries loaded, the display roots on the 480 × 960
// stage, a new player record and an empty window layer in the game root.
class ScreenFixture : public LoadedGameFixture {
 protected:
  void SetUp() override {
    LoadedGameFixture::SetUp();
    WorldManage::state().stageWidth = 480;
    WorldManage::state().stageHeight = 960;
    loadLibraries(extraSymbols(), "test.lib");
    startWorld();
    windows = View::create<WindowsLayer>();
    WorldManage::game()->addChild(windows);
  }
  void TearDown() override {
    if (windows) windows->removeAllChild(true);
    windows.reset();
    LoadedGameFixture::TearDown();
  }

  // Symbols of the test's own, loaded before the game's.
  virtual std::string extraSymbols() const { return {}; }

  // The level select as the screen controller stacks it: background layer, the screen, its
  // window layer on top.
  std::shared_ptr<SelectLevel> openSelect() {
    windows->removeAllChild(true);
    GameLayer& layer = GameLayer::instance();
    if (!layer.parent()) WorldManage::game()->addChild(GameLayer::instancePtr());
    layer.removeAllChild(false);
    layer.layer1 = View::create<ViewBody>();
    layer.addChild(layer.layer1);
    auto select = View::create<SelectLevel>();
    layer.addChild(select);
    windows = View::create<WindowsLayer>();
    layer.myWindowsLayer = windows;
    layer.addChild(windows);
    return select;
  }

  static pf::Stage& stage() { return pf::Runtime::get().stage(); }
  static void tap(double x, double y) {
    stage().pointerDown({x, y});
    stage().pointerUp({x, y});
  }
  // Taps the centre of an object's stage bounds.
  static void tapObject(const std::shared_ptr<pf::DisplayObject>& object) {
    ASSERT_TRUE(object);
    auto b = object->stageBounds();
    tap(b.x + b.w / 2, b.y + b.h / 2);
  }

  std::shared_ptr<WindowsLayer> windows;
};
