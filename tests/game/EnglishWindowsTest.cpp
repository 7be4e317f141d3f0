#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StartUpFixture.h"
#include "framework/mobile/PlatformAttribute.h"
#include "game/gameData/AdAwardManage.h"
#include "game/gameData/ChengjiuParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/UserData.h"
#include "game/layer/ChengjiuItem.h"
#include "game/layer/GoldBreakWin.h"
#include "game/layer/Home.h"
#include "game/layer/SetWin.h"
#include "game/layer/TJWin.h"
#include "game/layer/UserPrivacyV1.h"
#include "game/layer/WindowsLayer.h"
#include "game/layer/YesNoWin.h"
#include "game/layer/YesNoInfo.h"
#include "platform/display/TextField.h"
#include "support/Catalogue.h"

// The texts the code writes, in English, in the windows that show them: each must stay inside
// its field's box, as the Chinese ones do (the library texts are checked with the libraries).
namespace {

class EnglishWindows : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    // The catalogue has to be open before the language is switched, and the switch has to come
    // before the boot, so that the windows are built with English texts.
    openBuildCatalogue();
    ASSERT_TRUE(PlatformAttribute::setLanguage(PlatformAttribute::EN));
    bootToLevelSelect();
  }

  // A missing field ends this helper alone, not the calling test. The gutter counts twice because
  // it lies on both sides of the text. Width is checked just for fields without word wrap: wrapped
  // text grows downwards, so an overlong one shows up in the height check.
  static void expectInside(const std::shared_ptr<pf::TextField>& field, const std::string& what) {
    ASSERT_TRUE(field) << what;
    EXPECT_FALSE(hasChinese(field->text())) << what << ": " << field->text();
    EXPECT_LE(field->textHeight() + 2 * pf::TextField::kGutter, field->boxHeight())
        << what << ": \"" << field->text() << "\" runs past the bottom of its box";
    if (!field->wordWrap()) {
      EXPECT_LE(field->textWidth() + 2 * pf::TextField::kGutter, field->boxWidth())
          << what << ": \"" << field->text() << "\" is wider than its box";
    }
  }
  // Each window of the windows root and the screen's window layer, by the path of its text.
  static void expectEveryWindowInside(const std::string& fieldPath) {
    // A copy of the child list, so adding the screen layer's windows does not alter the root.
    std::vector<std::shared_ptr<View>> open = WindowsLayer::windowsRoot()->childList;
    if (auto layer = WindowsLayer::current()) open.insert(open.end(), layer->childList.begin(), layer->childList.end());
    int shown = 0;
    for (const auto& w : open) {
      auto view = std::dynamic_pointer_cast<ViewContainer>(w);
      // Windows without this field are passed over. The count at the end keeps the sweep from
      // succeeding when no window matched at all.
      if (!view || !view->getTxt(fieldPath)) continue;
      expectInside(view->getTxt(fieldPath), fieldPath);
      ++shown;
    }
    EXPECT_GT(shown, 0) << "no window shows " << fieldPath;
  }
  static void closeAll() {
    WindowsLayer::windowsRoot()->removeAllChild(false);
    if (auto layer = WindowsLayer::current()) layer->removeAllChild(false);
  }
};

TEST_F(EnglishWindows, MessagesAndNotices) {
  GameData& data = GameData::instance();
  data.gold = 0;
  data.isGold(1234567);
  GameOutlets::writeFailed(pf::tr(LocalStoreManage::writeFailedText));
  data.gold = 100000;
  ChengjiuParameter::getData(40)->getAward();  // the largest reward's notice
  expectEveryWindowInside("infoTxt");
  closeAll();

  AdAwardManage& adverts = AdAwardManage::instance();
  adverts.time = 0;
  adverts.onYes();  // the wait before the next advert
  adverts.onAward();
  expectEveryWindowInside("txt");
}

// The gold break in both of its kinds, and its question.
TEST_F(EnglishWindows, TheGoldBreakAndItsQuestion) {
  for (bool paysGold : {true, false}) {
    auto win = View::create<GoldBreakWin>(15, paysGold, 1234567, [] {});
    WindowsLayer::windowsRoot()->addChild(win);
    win->onLeave();
    for (const char* field : {"rewardTxt", "timeTxt"}) expectInside(win->getTxt(field), field);
    expectEveryWindowInside("bgMc.txt2");
    expectInside(win->question()->getBtnTxt("onOK"), "leave");
    expectInside(win->question()->getBtnTxt("onNO"), "stay");
    closeAll();
  }
}

TEST_F(EnglishWindows, QuestionsAndPricePrompts) {
  auto layer = WindowsLayer::current();
  ASSERT_TRUE(layer);
  layer->addYesNoWin(pf::tr(Home::resetText));
  layer->addYesNoWin(SetWin::leaveQuestion());
  AdAwardManage::instance().onAD();
  GameData::instance().gold = 0;
  GameData::instance().levelADNum = 0;
  // Short of gold, so each prompt also offers its advert: the longest it gets.
  for (const char* title : {"增加5组牌", "获得一个万能牌", "撤销上次操作", "重新开始本关"})
    layer->addYesNoUseProp(pf::tr(title), 0, Purchase(1234567));
  expectEveryWindowInside("bgMc.txt2");
}

TEST_F(EnglishWindows, EveryAchievementRowInEveryState) {
  for (int id = ChengjiuParameter::firstId; id <= ChengjiuParameter::lastId; ++id) {
    auto record = ChengjiuParameter::getData(id);
    auto row = View::create<ChengjiuItem>();
    row->myData = record;
    for (int state : {0, 1, 2}) {
      // The three passes are: one short of the goal (state 0, total - 1), goal reached (state 0,
      // total) and state 1 with the full total. One row object is reused, and onStatus() rewrites
      // its text from the record each time.
      record->state = state == 2 ? 1 : 0;
      record->progress = state == 0 ? record->getTotal() - 1 : record->getTotal();
      row->onStatus();
      expectInside(row->bgMcTxt1(), "achievement " + std::to_string(id) + " state " + std::to_string(state));
    }
  }
}

// Gold amounts keep their thousands readable there too, and the largest figures fit.
TEST_F(EnglishWindows, StatisticsWindowFigures) {
  GameData& data = GameData::instance();
  data.setTJNumList(GameData::goldEarnedIndex, 1234567);
  data.setTJNumList(GameData::goldSpentIndex, 12500);
  data.setTJNumList(2, 10092);
  data.time = 123 * 3600 + 7 * 60;
  auto win = View::create<TJWin>();
  ASSERT_TRUE(win->getTxt("goldInTxt") && win->getTxt("goldOutTxt"));
  EXPECT_EQ(win->getTxt("goldInTxt")->text(), "1,234,567");
  EXPECT_EQ(win->getTxt("goldOutTxt")->text(), "12,500");
  // Every count is written one way: thousands by commas, progress with spaces round its slash.
  EXPECT_EQ(win->getTxt("pairTxt")->text(), "10,092");
  EXPECT_EQ(win->getTxt("clearTxt1")->text(), "0 / 20");
  EXPECT_EQ(win->getTxt("starTxt")->text(), "0 / 300");
  for (const char* field : {"goldInTxt", "goldOutTxt", "timeTxt", "clearTxt1", "starTxt", "pairTxt"})
    expectInside(win->getTxt(field), field);
  data.setTJNumList(5, 10092);
  auto gold = ChengjiuParameter::getData(31);
  gold->upData();
  EXPECT_NE(gold->getItemInfo1().find("Gold: "), std::string::npos) << "the row names what it counts";
  EXPECT_NE(gold->getItemInfo1().find("10,092 / 120,000"), std::string::npos) << gold->getItemInfo1();
}

TEST_F(EnglishWindows, PrivacyWindowLoginLine) {
  auto privacy = View::create<UserPrivacyV1>();
  // The line differs with the login flag. onTapLogin() writes it anew, so one window serves for
  // both texts.
  for (int loggedIn : {0, 1}) {
    UserData::instance().isTaptapLogin = loggedIn;
    privacy->onTapLogin();
    expectInside(privacy->getTxt("txt2"), "privacy window");
  }
}

}  // namespace
