/*
 * Drives the game's windows, prompts, floating messages and scrolling list on a test stage, moving
 * time by hand with advance() and pointers through stage(). Windows enter through the shared
 * windows layer, slide in over simulated time, and leave its childList when closed, so an empty
 * list is the usual sign that a close has finished. GameData is a singleton that outlives a single
 * prompt, so tests set the gold they rely on before opening one. Prompts report through three
 * channels checked side by side: their action, the errors list and the named events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/display/BlackBackground.h"
#include "game/gameData/GameData.h"
#include "game/layer/ErrorInfo.h"
#include "game/layer/InfoWin.h"
#include "game/layer/Win1.h"
#include "game/layer/WinCore.h"
#include "game/layer/YesNoInfo.h"
#include "game/layer/YesNoWin.h"

namespace {

// A sliding window that counts its hooks.
class CountingWin : public WinCore {
 public:
  CountingWin() : WinCore("YesNoUI2") {}
  void onMoveComplete() override { ++moved; }
  void onExitOKComplete() override { ++exited; }
  int moved = 0;
  int exited = 0;
};

// Its symbol name must match the one extraSymbols() defines. That clip is 100 high, which the
// scroll distances below are worked out from.
class Row : public ItemCore {
 public:
  Row() : ItemCore("TestRowUI") {}
};

class WindowsTest : public ScreenFixture {
 protected:
  std::string extraSymbols() const override {
    return "symbol TestRowUI clip\n  rect _ w=400 h=100 color=#336699\nend\n";
  }

  // Returns only after the slide-in has had time to end, so pointer positions in the tests refer
  // to a window at rest.
  std::shared_ptr<Win1> listWindow(int rows) {
    auto win = View::create<Win1>();
    windows->addWin(win);
    std::vector<std::shared_ptr<ItemCore>> list;
    for (int i = 0; i < rows; ++i) list.push_back(View::create<Row>());
    win->setItemDataListX(list);
    advance(1000);  // slid in
    return win;
  }

  // Scroll offset of the rows: 0 shows the top of the list, and negative values show rows further
  // down.
  static double contentY(const Win1& win) { return win.myList->myItemLayer->y(); }
};

// Hooks fire when a slide ends, not when it is asked for: 300 ms into the exit nothing has been
// counted, and by 600 ms the window has left the layer.
TEST_F(WindowsTest, SlidingWindowOpensClosesAndTurnsRoundDuringItsSlideIn) {
  auto win = View::create<CountingWin>();
  windows->addWin(win);
  EXPECT_DOUBLE_EQ(win->y(), -900);
  EXPECT_EQ(BlackBackground::state().type, 1);
  advance(700);
  EXPECT_DOUBLE_EQ(win->y(), 0);
  EXPECT_EQ(win->moved, 1);
  EXPECT_NEAR(win->myBG->alpha(), 0.8, 1e-9);

  win->onExit();
  advance(300);
  EXPECT_GT(win->myBG->alpha(), 0);  // fading out with the slide
  EXPECT_LT(win->myBG->alpha(), 0.8);
  EXPECT_EQ(win->exited, 0);
  advance(300);
  EXPECT_EQ(win->exited, 1);
  EXPECT_TRUE(windows->childList.empty());

  auto early = View::create<CountingWin>();
  windows->addWin(early);
  advance(300);
  // The window must have left its start position, or the exit below would not be a turn in
  // mid-slide.
  ASSERT_GT(early->y(), -900);
  early->onExit();
  advance(600);
  EXPECT_EQ(early->moved, 0);  // turned round: the slide-in never finished
  EXPECT_EQ(early->exited, 1);
  EXPECT_TRUE(windows->childList.empty());
}

// The exit is 200 ms old when the layer goes, and the 1000 ms after it would have been enough to
// finish the slide. The test's own pointer keeps the window alive so its counters can still be
// read.
TEST_F(WindowsTest, RemovingTheLayerDropsItsWindowsWithoutTheirClosingHook) {
  auto win = View::create<CountingWin>();
  windows->addWin(win);
  advance(700);
  win->onExit();
  advance(200);
  windows->removeAllChild(true);
  windows.reset();
  advance(1000);
  EXPECT_EQ(win->exited, 0);
  EXPECT_TRUE(win->cleanedUp());
}

TEST_F(WindowsTest, TwoWindowsStackWithTheSecondOnTop) {
  auto first = windows->addYesNoWin("first");
  auto second = windows->addYesNoWin("second");
  advance(700);
  ASSERT_EQ(windows->childList.size(), 2u);
  EXPECT_EQ(windows->childList[1], second);
  // The first window's OK lies under the second window: a tap there reaches the second.
  auto ok = first->getBtn("onOK");
  // Both windows come from the same symbol, so the centre of the first one's button is covered by
  // the second.
  auto b = ok->stageBounds();
  auto* hit = stage().hitTest({b.x + b.w / 2, b.y + b.h / 2});
  EXPECT_TRUE(second->body()->contains(hit));
  EXPECT_EQ(WindowsLayer::windowNames(), nlohmann::json({"YesNoUI2", "YesNoUI2"}));
  EXPECT_EQ(WindowsLayer::windowTexts()[1][0], "second");
}

TEST_F(WindowsTest, YesNoWindowOkRemovesItAtOnceThenRunsItsAction) {
  EventCounter ok("ok");
  int ran = 0;
  auto win = windows->addYesNoWin("清空数据重新开始！", [&] {
    // Checked inside the action itself, because after the tap returns the order of removal and
    // action could no longer be told apart.
    ++ran;
    EXPECT_TRUE(windows->childList.empty());  // gone before the action runs
  });
  advance(700);
  tapObject(win->getBtn("onOK"));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ok.count, 1);

  EventCounter no("no");
  // Shares the counter with the first window, so a count still at 1 shows that declining did not
  // run this action.
  auto other = windows->addYesNoWin("?", [&] { ++ran; });
  advance(700);
  tapObject(other->getBtn("onNO"));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(no.count, 1);
  EXPECT_TRUE(windows->childList.empty());
}

struct PriceCase {
  int price;
  std::string shown;
};

// Prices from 10000 up are written in units of 万 with the remainder after it: 15000 gives 1万5000,
// and 10000 has no remainder to show. The gold covers every price here, so no shortage is flagged.
TEST_F(WindowsTest, PricePromptShowsTheTitleAndTheRedPriceInLargeNumbers) {
  GameData::instance().gold = 100000;
  for (const PriceCase& c : std::vector<PriceCase>{{1000, "1000"}, {10000, "1万"}, {15000, "1万5000"}}) {
    auto prompt = windows->addYesNoUseProp("增加5组牌", 0, Purchase(c.price));
    EXPECT_EQ(prompt->bgMcTxt2()->htmlText(), "增加5组牌\r<font color='#FF0000'>消耗金币" + c.shown + "</font>");
    EXPECT_EQ(prompt->isNoGold, 0);
    prompt->onNO();
  }
  EXPECT_TRUE(errors.empty());
}

// 1500 less the price of 1000 leaves 500; the action runs once and the prompt is gone.
TEST_F(WindowsTest, PricePromptPaidTakesTheGoldAndRunsItsAction) {
  GameData& data = GameData::instance();
  data.gold = 1500;
  int ran = 0;
  auto prompt = windows->addYesNoUseProp("增加5组牌", 0, Purchase(1000, [&] { ++ran; }));
  tapObject(prompt->getBtn("onOK"));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(data.gold, 500);
  EXPECT_TRUE(windows->childList.empty());
  EXPECT_TRUE(errors.empty());
}

// With 700 gold against a price of 800, the shortage is reported as soon as the prompt opens, and
// the advert is offered because levelADNum is still 0.
TEST_F(WindowsTest, PricePromptShortOffersAnAdvertOncePerLevel) {
  GameData& data = GameData::instance();
  data.gold = 700;
  data.levelADNum = 0;
  int ran = 0;
  auto prompt = windows->addYesNoUseProp("获得一个万能牌", 0, Purchase(800, [&] { ++ran; }));
  EXPECT_EQ(errors, std::vector<std::string>{"金币不足！需：800"});  // at once
  EXPECT_EQ(prompt->isNoGold, 1);
  EXPECT_NE(prompt->bgMcTxt2()->text().find("金币不足：可用一次金币小憩代替"), std::string::npos);
  prompt->onOK();  // asks for the advert and stays open
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(windows->childList.size(), 1u);
  // The first call fetches the callback, the second runs it as a watched advert would. It stands
  // in for payment: the action runs, the gold stays at 700 and the level's advert count rises to
  // 1.
  prompt->advertWatchedAction()();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(data.gold, 700);
  EXPECT_EQ(data.levelADNum, 1);
  EXPECT_TRUE(windows->childList.empty());

  // The advert allowance of this level is used: no advert line, OK only reports the shortage.
  errors.clear();
  // This time opening reports nothing; the shortage appears only on OK, which leaves the prompt
  // open and the action not run again.
  auto again = windows->addYesNoUseProp("获得一个万能牌", 0, Purchase(800, [&] { ++ran; }));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(again->isNoGold, 0);
  EXPECT_EQ(again->bgMcTxt2()->text().find("金币小憩"), std::string::npos);
  again->onOK();
  EXPECT_EQ(errors, std::vector<std::string>{"金币不足！需：800"});
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(data.gold, 700);
  EXPECT_EQ(windows->childList.size(), 1u);
}

TEST_F(WindowsTest, PricePromptNoTakesNothingAndAnAdvertAfterItsCloseDoesNothing) {
  GameData& data = GameData::instance();
  data.gold = 100;
  EventCounter no("no_info");
  int ran = 0;
  auto prompt = windows->addYesNoUseProp("", 0, Purchase(800, [&] { ++ran; }));
  // Taken while the prompt is open and called after it has closed, like an advert that ends late.
  // It must neither run the action nor use up the level's advert.
  auto late = prompt->advertWatchedAction();
  tapObject(prompt->getBtn("onNO"));
  EXPECT_EQ(no.count, 1);
  EXPECT_TRUE(windows->childList.empty());
  late();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(data.gold, 100);
  EXPECT_EQ(data.levelADNum, 0);
}

TEST_F(WindowsTest, ErrorMessagesFloatCentredTogetherAndTakeNoPointer) {
  // Emptied first, so that the shortage message can only arrive through what connectOutlets()
  // installs.
  GameOutlets::showError = nullptr;
  WindowsLayer::connectOutlets();
  GameData::instance().gold = 0;
  // Called for its side effect: 0 gold against 100 raises the first message.
  GameData::instance().isGold(100);
  windows->addErrorInfo("撤销");
  const auto& root = WindowsLayer::windowsRoot();
  ASSERT_EQ(root->childList.size(), 2u);
  auto first = root->childList[0];
  EXPECT_DOUBLE_EQ(first->x(), 140);
  EXPECT_DOUBLE_EQ(first->y(), 430);
  EXPECT_EQ(WindowsLayer::messageTexts(), nlohmann::json({"金币不足！需：100", "撤销"}));
  EXPECT_EQ(WindowsLayer::windowNames(), nlohmann::json::array());
  // The point lies 100 right of and 50 below the message's corner, yet the hit test does not land
  // on the message.
  EXPECT_FALSE(first->body()->contains(stage().hitTest({240, 480})));
  advance(1200);
  EXPECT_TRUE(root->childList.empty());
}

// The notice rises about 10 units from 400 in 780 ms and is gone by 1180 ms.
TEST_F(WindowsTest, NoticeFloatsUpFromItsPlaceAndGoes) {
  auto info = windows->addInfo("金币+50");
  EXPECT_DOUBLE_EQ(info->y(), 400);
  advance(780);
  EXPECT_NEAR(info->y(), 390, 1);
  EXPECT_EQ(WindowsLayer::messageTexts(), nlohmann::json({"金币+50"}));
  advance(400);
  EXPECT_TRUE(windows->childList.empty());
}

// Three rows are 300 high in a 560 viewport, so the usual end position, -(300 - 560), would be
// +260 and push them down. The offset has to settle at 0 whichever way the list was dragged.
TEST_F(WindowsTest, ListShorterThanItsViewportSettlesAtTheTop) {
  auto win = listWindow(3);
  for (double to : {50.0, 450.0}) {  // dragged up, then dragged down
    stage().pointerDown({200, 250});
    stage().pointerMove({200, to});
    stage().pointerUp({200, to});
    advance(1200);
    EXPECT_DOUBLE_EQ(contentY(*win), 0) << "released at " << to;
  }
}

TEST_F(WindowsTest, FlingPastTheEndSettlesWithTheLastRowAtTheBottomEdge) {
  auto win = listWindow(10);  // 1000 high in a 560 viewport
  const double viewport = win->myList->maskHeightMax;
  ASSERT_DOUBLE_EQ(viewport, 560);
  stage().pointerDown({200, 700});
  for (double y : {650.0, 600.0, 550.0}) stage().pointerMove({200, y});
  stage().pointerUp({200, 550});
  advance(100);
  // The finger travelled 150 upwards, from 700 to 550, so an offset beyond -150 can only come from
  // the glide.
  EXPECT_LT(contentY(*win), -150);  // glides on after the release
  advance(1200);
  EXPECT_DOUBLE_EQ(contentY(*win), -(1000 - viewport));
  const auto& last = win->myList->dataList.back();
  EXPECT_EQ(last->id, 9);
  // The last row starts at 900 and ends at 1000; with the offset at -440 its lower edge meets the
  // viewport's at 560.
  EXPECT_DOUBLE_EQ(last->y() + 100 + contentY(*win), viewport);

  // Pulled down from the top, it returns to the top.
  win->myList->myItemLayer->setY(0);
  stage().pointerDown({200, 300});
  stage().pointerMove({200, 500});
  stage().pointerUp({200, 500});
  advance(1200);
  EXPECT_DOUBLE_EQ(contentY(*win), 0);
}

}  // namespace
