#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "LoadedGameFixture.h"
#include "framework/display/WorldManage.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/SystemData.h"
#include "game/layer/CardLayer.h"
#include "game/layer/WindowsLayer.h"
#include "platform/runtime/Runtime.h"

// A real card table on a fresh headless game: the game's libraries and pictures, a new player
// record, the table and a window layer on the stage. Time moves only through advance().
class TableFixture : public LoadedGameFixture {
 protected:
  void SetUp() override {
    LoadedGameFixture::SetUp();
    loadLibraries(layouts(), "layouts.lib");
    startWorld();
  }
  void TearDown() override {
    if (table) table->removeAllChild(true);
    if (windows) windows->removeAllChild(true);
    table.reset();
    windows.reset();
    LoadedGameFixture::TearDown();
  }

  // Layouts of the test's own ("symbol LevelDataUI clip ..."), loaded before the game's so that
  // they win; empty for the game's layouts.
  virtual std::string layouts() const { return {}; }

  // Starts level `id` (1..100) with the random generator at `seed`, as the play screen does.
  void startLevel(int id, std::uint64_t seed = 7) {
    pf::Runtime::get().random().reseed(seed);
    GameData& data = GameData::instance();
    data.level = id;
    data.bigLevel = (id - 1) / 20 + 1;
    data.setBigLevelData();
    if (data.myBigLevelDataParameter) data.myNextLevelDataParameter = data.myBigLevelDataParameter->getLevelData((id - 1) % 20 + 1);
    if (!windows) {
      windows = View::create<WindowsLayer>();
      WorldManage::game()->addChild(windows);
    }
    table = View::create<CardLayer>();
    WorldManage::game()->addChildAt(table, 0);
    table->onInit();
  }

  static void tapAt(pf::Point p) {
    auto& stage = pf::Runtime::get().stage();
    stage.pointerMove(p);
    stage.pointerDown(p);
    stage.pointerUp(p);
    pf::Runtime::get().runFrame();
  }
  void tapCard(int key) {
    auto centre = pf::Runtime::get().hooks().cardCenter(key);
    ASSERT_TRUE(centre.has_value()) << "no card " << key;
    tapAt(*centre);
  }
  void tapCard(const std::shared_ptr<CardIcon>& card) { tapCard(card->serial()); }

  // The views of the table cards and of the bottom-row cards, bottom to top, as the rules list
  // their cards.
  std::vector<std::shared_ptr<CardIcon>> cards() const { return viewsOf(SystemData::instance().cardList); }
  std::vector<std::shared_ptr<CardIcon>> bottomCards() const { return viewsOf(SystemData::instance().userCardList); }
  std::vector<std::shared_ptr<CardIcon>> viewsOf(const std::vector<std::shared_ptr<CardData>>& list) const {
    std::vector<std::shared_ptr<CardIcon>> out;
    for (const auto& card : list) out.push_back(table->cardIcon(card->serial));
    return out;
  }

  // The centre of the topmost visible object named `name` that the pointer reaches there.
  static std::optional<pf::Point> findButton(const std::string& name) {
    std::optional<pf::Point> found;
    std::function<void(const pf::DisplayObject&)> walk = [&](const pf::DisplayObject& o) {
      if (!o.visible) return;
      if (o.name == name) {
        pf::Rect r = o.stageBounds();
        found = pf::Point{r.x + r.w / 2, r.y + r.h / 2};
      }
      if (o.isContainer())
        for (const auto& c : static_cast<const pf::DisplayObjectContainer&>(o).children()) walk(*c);
    };
    walk(pf::Runtime::get().stage());
    return found;
  }
  void tapButton(const std::string& name) {
    auto p = findButton(name);
    ASSERT_TRUE(p.has_value()) << "no button " << name;
    tapAt(*p);
  }

  std::shared_ptr<WindowsLayer> windows;
  std::shared_ptr<CardLayer> table;
};
