#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "StartUpFixture.h"
#include "game/gameData/ChengjiuParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/UserData.h"
#include "game/layer/CJWin.h"
#include "game/layer/ChengjiuItem.h"
#include "game/layer/GameLayer.h"
#include "game/layer/WindowsLayer.h"
#include "platform/app/AppEvents.h"

namespace {

// The whole game, started as the launcher starts it, on the level select.
class AchievementWindow : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    bootToLevelSelect();
  }
  static void advance(double ms) { pf::Runtime::get().advance(ms); }
  static pf::Stage& stage() { return pf::Runtime::get().stage(); }

  // The topmost visible object of that instance name, searched from the stage.
  static std::shared_ptr<pf::DisplayObject> find(const std::string& name) {
    std::function<std::shared_ptr<pf::DisplayObject>(const std::shared_ptr<pf::DisplayObject>&)> walk =
        [&](const std::shared_ptr<pf::DisplayObject>& o) -> std::shared_ptr<pf::DisplayObject> {
      if (!o || !o->visible) return nullptr;
      if (auto c = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(o)) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
          if (auto hit = walk(*it)) return hit;
      }
      return o->name == name ? o : nullptr;
    };
    return walk(pf::Runtime::get().stagePtr());
  }
  static void tap(const std::shared_ptr<pf::DisplayObject>& o) {
    ASSERT_TRUE(o);
    pf::Rect b = o->stageBounds();
    pf::Point p{b.x + b.w / 2, b.y + b.h / 2};
    stage().pointerDown(p);
    stage().pointerUp(p);
  }
  // Opens the window from the level select's trophy button and waits for its slide-in.
  static std::shared_ptr<CJWin> open() {
    tap(find("onCJ"));
    advance(700);
    auto layer = WindowsLayer::current();
    if (!layer || layer->childList.empty()) return nullptr;
    return std::dynamic_pointer_cast<CJWin>(layer->childList.back());
  }
  static std::shared_ptr<ChengjiuItem> row(const CJWin& win, int index) {
    return std::dynamic_pointer_cast<ChengjiuItem>(win.myList->dataList.at(index));
  }
  // A quick upward swipe across the list, released while still moving.
  static void fling(const pf::Rect& viewport) {
    const double x = viewport.x + viewport.w / 2;
    double y = viewport.y + viewport.h - 20;
    stage().pointerDown({x, y});
    for (int i = 0; i < 8; ++i) {
      y -= 60;
      stage().pointerMove({x, y});
    }
    stage().pointerUp({x, y});
    advance(1500);
  }
};

TEST_F(AchievementWindow, ListsEveryAchievementAndSettlesWithTheLastRowAtTheBottomAfterAFling) {
  auto win = open();
  ASSERT_TRUE(win);
  ASSERT_EQ(win->myList->dataList.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    auto r = row(*win, i);
    ASSERT_TRUE(r && r->myData);
    EXPECT_EQ(r->myData->id, i + 1);
    if (i > 0) {
      EXPECT_GT(r->y(), row(*win, i - 1)->y());
    }
  }
  auto mask = win->getChild("maskMc");
  ASSERT_TRUE(mask);
  mask->visible = true;
  const pf::Rect viewport = mask->stageBounds();
  mask->visible = false;

  for (int i = 0; i < 6; ++i) fling(viewport);  // far more than the list is long
  auto last = row(*win, 39)->body();
  last->visible = true;
  const pf::Rect lastBounds = last->stageBounds();
  EXPECT_NEAR(lastBounds.y + lastBounds.h, viewport.y + viewport.h, 1.0);
  EXPECT_TRUE(row(*win, 39)->body()->visible);
  EXPECT_FALSE(row(*win, 0)->body()->visible);  // scrolled out of the viewport
}

TEST_F(AchievementWindow, CollectingPaysTheRewardOnceAndChangesOnlyThatRow) {
  // Finish the first two achievements before the window opens; the second was collected in an
  // earlier run.
  GameData& data = GameData::instance();
  for (int id : {1, 2}) {
    auto record = ChengjiuParameter::getData(id);
    data.setTJNumList(record->getTJID(), static_cast<int>(record->getTotal()) + 1);
  }
  GameData::setEntry(data.chengData, 2, 1);
  auto win = open();
  ASSERT_TRUE(win);
  auto first = row(*win, 0);
  auto get = first->getBtn("onGet");
  ASSERT_TRUE(get);
  EXPECT_TRUE(get->visible);
  EXPECT_FALSE(row(*win, 1)->getBtn("onGet")->visible);
  const std::string secondText = row(*win, 1)->bgMcTxt1()->htmlText();

  const int reward = first->myData->getGold();
  ASSERT_GT(reward, 0);
  const int gold = data.gold;
  tap(get);
  EXPECT_EQ(data.gold, gold + reward);
  EXPECT_FALSE(get->visible);
  EXPECT_NE(first->bgMcTxt1()->htmlText().find("已领取"), std::string::npos);
  EXPECT_EQ(row(*win, 1)->bgMcTxt1()->htmlText(), secondText);

  first->onGet();  // a second press claims nothing
  EXPECT_EQ(data.gold, gold + reward);

  win->onExitGame();
  advance(1000);
  EXPECT_TRUE(win->cleanedUp());
  EXPECT_EQ(GameLayer::currentScreen(), GameLayer::SELECT);
  auto again = open();
  ASSERT_TRUE(again);
  EXPECT_FALSE(row(*again, 0)->getBtn("onGet")->visible);
}

// The back key closes the list window as its back message does, and says so on the bus once.
TEST_F(AchievementWindow, TheBackKeyClosesTheListWindowAndSendsUiBack) {
  auto win = open();
  ASSERT_TRUE(win);
  EventCounter back(EventCore::UI_BACK);
  pf::Runtime::get().app().post(pf::AppEvent::Back);
  advance(20);
  EXPECT_EQ(back.count, 1);
  pf::Runtime::get().app().post(pf::AppEvent::Back);  // no second window to close: level select goes home
  advance(1000);
  EXPECT_TRUE(win->cleanedUp());
  EXPECT_EQ(back.count, 1);
}

// Rows of every state and of many lengths, finished and collected ones. No word of a
// row is split and no line starts with a colon or closing punctuation.
TEST_F(AchievementWindow, RowsBreakTheirLinesWhereAReaderExpects) {
  GameData& data = GameData::instance();
  const int values[] = {100, 12345, 600, 3000, 1234567};  // one per counter: rows of many lengths
  for (int counter = 1; counter <= 5; ++counter) data.setTJNumList(counter, values[counter - 1]);
  for (int id = 1; id <= 40; id += 3) GameData::setEntry(data.chengData, id, 1);
  auto win = open();
  ASSERT_TRUE(win);
  for (int i = 0; i < 40; ++i) {
    auto field = row(*win, i)->bgMcTxt1();
    std::map<double, std::string> lines;
    for (const auto& run : field->runs()) lines[run.y] += run.text;
    std::string all;
    for (const auto& [y, line] : lines) {
      EXPECT_TRUE(line.empty() || (line[0] != ':' && line[0] != ']')) << "row " << i + 1 << ": " << line;
      all += line + "|";
    }
    for (const std::string& word : {row(*win, i)->myData->getName(), std::string("已领取"),
                                    std::string("奖励"), std::string("金币")}) {
      const bool inRow = field->text().find(word) != std::string::npos;
      EXPECT_EQ(all.find(word) != std::string::npos, inRow) << "row " << i + 1 << " splits " << word << ": " << all;
    }
  }
}

}  // namespace
