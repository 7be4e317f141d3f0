/*
 * Plays short games on a card table built from three small layouts and checks views, counters and
 * windows as time is moved forward by hand. Input comes in as taps on cards and buttons or as
 * direct calls to the rules, which update the shared SystemData, GameData and LevelManage state
 * that the table shows. A level has to be started first, and about a second has to pass before the
 * free cards have lost their backs and take taps. Changes to the state come at once, while
 * flights, fades and the level end follow later, so many checks come in pairs, before and after an
 * advance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "game/gameData/CardManage.h"
#include "game/layer/NextLevel.h"
#include "game/layer/YesNoInfo.h"
#include "platform/display/Clip.h"

namespace {

// Card pictures are 80 × 110. Level 1 deals the ranks 1, 1, 2, 2, 3, 3, 4, 4 in order.
//  frame 1: 0 (rank 1) is overlapped by 1 (rank 1, dealt after); 2 and 3 (rank 2) lie apart.
//  frame 2: a stack of three, each overlapping the one before.
//  frame 3: two cards apart (a level of one pair).
const char* kLayouts = R"(
symbol LevelDataUI clip
  clip _ symbol=CardSlot x=20 y=100
  clip _ symbol=CardSlot x=60 y=100
  clip _ symbol=CardSlot x=300 y=100
  clip _ symbol=CardSlot x=300 y=400
frame
  clip _ symbol=CardSlot x=20 y=100
  clip _ symbol=CardSlot x=60 y=120
  clip _ symbol=CardSlot x=100 y=140 rotation=30
frame
  clip _ symbol=CardSlot x=20 y=100
  clip _ symbol=CardSlot x=300 y=100
end
)";

// The frame number in the layouts is the level number: level 1 deals four cards, level 2 the stack
// of three, level 3 the single pair.
class CardTableTest : public TableFixture {
 protected:
  std::string layouts() const override { return kLayouts; }

  static CardManage& rules() { return CardManage::instance(); }
  // One flag for each table card, in deal order. A back that is still fading counts as covered, so
  // a flag drops only when the fade is over.
  std::vector<bool> covered() const {
    std::vector<bool> out;
    for (const auto& c : cards()) out.push_back(c->hasBack());
    return out;
  }
  // A joker bought and landed on the first pile.
  std::shared_ptr<CardIcon> joker() {
    // The card is fetched before time moves, while it is surely the newest one in the bottom row.
    // The 1050 ms let it land, since a card in flight takes no tap. Each purchase also leaves its
    // own record on the undo stack.
    rules().onBuyProp1();
    auto card = bottomCards().back();
    advance(1050);
    return card;
  }
  // Null when nothing is selected. The state holds only a key, and the table turns it into the
  // view.
  std::shared_ptr<CardIcon> selected() const { return table->cardIcon(SystemData::instance().myCardIcon); }
  static bool windowOpen(const std::string& name) {
    auto names = WindowsLayer::windowNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(CardTableTest, DealShowsEveryBackAtItsPositionThenTheFreeCardsTurn) {
  startLevel(1);
  auto dealt = cards();
  ASSERT_EQ(dealt.size(), 4u);
  // The table sets the cards 50 lower than the layout says: y=100 becomes 150 and y=400 becomes
  // 450, while x stays as given.
  const double xs[] = {20, 60, 300, 300}, ys[] = {150, 150, 150, 450};
  for (std::size_t i = 0; i < dealt.size(); ++i) {
    EXPECT_TRUE(dealt[i]->hasBack());
    EXPECT_EQ(dealt[i]->x(), xs[i]);
    EXPECT_EQ(dealt[i]->y(), ys[i]);
  }
  EXPECT_EQ((std::vector<int>{dealt[0]->id, dealt[1]->id, dealt[2]->id, dealt[3]->id}), (std::vector<int>{1, 1, 2, 2}));
  // The first cover test falls between 290 and 310 ms after the deal, and the fades it starts are
  // over by 910 ms.
  advance(290);
  EXPECT_EQ(covered(), (std::vector<bool>{true, true, true, true})) << "nothing turns before the first test";
  advance(20);
  // Card 0 lies under card 1, dealt after it; card 1 lies over card 0 only, so it is free.
  EXPECT_EQ(covered(), (std::vector<bool>{true, true, true, true})) << "backs fade, they still count";
  advance(600);
  EXPECT_EQ(covered(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(table->layer2->childList.size(), 2u) << "the opening draw";
}

TEST_F(CardTableTest, CardsPutBackByAnUndoLieOnTop) {
  startLevel(2);
  advance(1000);
  EXPECT_EQ(covered(), (std::vector<bool>{true, true, false}));
  auto top = cards()[2], middle = cards()[1];
  // The top card has to go first, because the middle one keeps its back until then. The 1600 ms
  // span the cover test about 1000 ms after a pair and the fade that follows. The undo stack then
  // holds joker, pair, joker, pair, and is taken back from the end.
  for (auto& c : {top, middle}) {
    tapCard(joker());
    tapCard(c);
    advance(1600);
  }
  ASSERT_EQ(cards().size(), 1u);
  EXPECT_FALSE(cards()[0]->hasBack()) << "the last card is free once the others left";
  rules().onBuyProp2();  // the middle card comes back, with its back, and covers the first again
  advance(900);
  ASSERT_EQ(cards().size(), 2u);
  EXPECT_EQ(covered(), (std::vector<bool>{true, false}));
  auto back = cards()[1];
  // The serial outlives the view, so a card that returns from an undo has to be looked up again
  // and not reached through an old pointer.
  EXPECT_EQ(back->serial(), middle->serial()) << "the same card";
  EXPECT_NE(back, middle) << "in a new view";
  EXPECT_EQ(table->layer1->myClip->getChildIndex(back->myClip.get()), table->layer1->myClip->numChildren() - 1)
      << "on top of the table";
  rules().onBuyProp2();  // the second joker
  rules().onBuyProp2();  // the top card
  advance(900);
  // The returned top card covers the middle one again, and the middle one still covers the first.
  EXPECT_EQ(covered(), (std::vector<bool>{true, true, false}));
}

TEST_F(CardTableTest, TapsOnAFadingBackAreIgnored) {
  startLevel(1);
  advance(320);  // the first test ran: the free cards' backs are fading
  auto free = cards()[2];
  ASSERT_TRUE(free->hasBack());
  tapCard(free);
  EXPECT_EQ(selected(), nullptr);
  advance(600);
  // Had the first tap been counted, this one would deselect the card and the check below would
  // fail.
  tapCard(free);
  EXPECT_EQ(selected(), free);
}

TEST_F(CardTableTest, TappingSelectsDeselectsAndMovesTheSelection) {
  startLevel(1);
  advance(1000);
  // Card 0 is still covered by card 1, so only cards 1, 2 and 3 can be tapped here: one of rank 1
  // and two of rank 2.
  auto one = cards()[1], two = cards()[2];
  tapCard(one);
  EXPECT_EQ(selected(), one);
  ASSERT_FALSE(one->myClip->filters.empty());
  tapCard(one);
  EXPECT_EQ(selected(), nullptr);
  tapCard(one);
  tapCard(two);  // another rank: the selection moves
  EXPECT_EQ(selected(), two);
  tapCard(cards()[3]);  // the same rank as the selected card: a pair
  EXPECT_EQ(selected(), nullptr);
  // The list shrinks at once, but the views live on until their flight ends. The pointer held in
  // the test makes it possible to watch that.
  EXPECT_EQ(cards().size(), 2u) << "both leave the table at once";
  EXPECT_TRUE(two->leaving());
  advance(1100);
  EXPECT_TRUE(two->cleanedUp()) << "flown off the screen and removed";
}

TEST_F(CardTableTest, ABoughtJokerFliesInFromItsButtonAndPairsWithATableCard) {
  startLevel(1);
  advance(1000);
  rules().onBuyProp1();
  // Time must not move before this check, as the small starting size lasts only until the flight
  // begins.
  auto flying = bottomCards().back();
  EXPECT_DOUBLE_EQ(flying->scaleX(), 0.6) << "it starts small at the joker button";
  advance(1050);
  EXPECT_GT(flying->scaleX(), 1) << "it lands with a swell, seen even on a joker";
  advance(400);
  EXPECT_EQ(flying->x(), 200);
  EXPECT_DOUBLE_EQ(flying->scaleX(), 1);
  tapCard(flying);
  tapCard(cards()[2]);
  // A joker pairs with a card of another kind, here one of rank 2, and only that card leaves the
  // four on the table.
  EXPECT_EQ(cards().size(), 3u);
  advance(1200);
  EXPECT_EQ(table->layer2->childList.size(), 2u) << "only the opening draw is left";
}

TEST_F(CardTableTest, ACardWithALifeStaysWithoutItsMarker) {
  startLevel(3);
  advance(1000);
  auto card = cards()[0];
  // The life is set in the state's own record first, then handed to the view so that it builds the
  // marker. A pair then costs the card its life instead of its place.
  auto data = SystemData::instance().card(card->serial());
  data->hp = 1;
  card->addCard(*data);
  ASSERT_NE(card->myLife, nullptr);
  tapCard(joker());
  tapCard(card);
  EXPECT_EQ(card->myLife, nullptr);
  EXPECT_FALSE(card->leaving());
  EXPECT_EQ(cards().size(), 2u);
  rules().onBuyProp2();  // the undo gives the life back to the card that stayed
  EXPECT_NE(card->myLife, nullptr);
  EXPECT_EQ(cards()[0], card) << "it is not dealt again";
}

TEST_F(CardTableTest, TheAwardCardsFlyToTheDrawButtonAndANewAwardFollows) {
  startLevel(3);
  advance(3000);
  SystemData& state = SystemData::instance();
  // Kept in a local because the state's number is overwritten when the next award is dealt.
  const int award = state.awardCardNum;
  ASSERT_EQ(static_cast<int>(table->layer3->childList.size()), award);
  // They wait whole in the top bar, beside their label, above the progress bar.
  EXPECT_TRUE(table->getChild("awardTxt")->visible);
  for (const auto& card : table->layer3->childList) {
    const pf::Rect r = card->body()->stageBounds();
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.bottom(), table->getChild("expMc")->stageBounds().y);
    EXPECT_GE(r.x, table->getChild("awardTxt")->stageBounds().right());
  }
  // The fourth right answer in a row releases the award. The draws are added at once, not when the
  // cards land, so with an award of 3 the count would read 13 straight away.
  for (int i = 0; i < 4; ++i) rules().addRightClick();
  EXPECT_FALSE(table->getChild("awardTxt")->visible) << "on their way to the pile";
  EXPECT_EQ(state.moreCardNum, 10 + award);
  advance(1950);
  EXPECT_EQ(table->layer3->childList.front()->x(), 40) << "the first one landed on the draw button";
  advance(150);
  EXPECT_EQ(static_cast<int>(table->layer3->childList.size()), state.awardCardNum) << "the new award replaces them";
  // The chain starts afresh after an award, so a single right answer brings the combo clip to
  // frame 1.
  rules().addRightClick();
  EXPECT_EQ(table->getMc("ljMc")->currentFrame(), 1);
  table->onMoreCard();
  EXPECT_EQ(table->getMc("ljMc")->currentFrame(), 5) << "a draw ends the combo";
}

TEST_F(CardTableTest, WithNoDrawsLeftTheDrawButtonOffersFiveAtAGrowingPrice) {
  startLevel(1);
  advance(1000);
  SystemData::instance().moreCardNum = 0;
  // Writing the state alone does not redraw the table, so the refresh is called by hand.
  table->onInfo();
  // An empty place where the pile was, its button still taking the tap.
  EXPECT_TRUE(table->getChild("emptyPileMc")->visible);
  EXPECT_FALSE(table->getChild("countMc")->visible) << "no x0";
  EXPECT_EQ(table->getBtn("onMoreCard")->alpha, 0);
  GameData& data = GameData::instance();
  int gold = data.gold;
  // Each purchase raises the price by half: 1000, then 1500, then 2250. The gold is compared with
  // the amount left by the round before.
  for (int price : {1000, 1500, 2250}) {
    SCOPED_TRACE(price);
    EXPECT_EQ(LevelManage::instance().morePrice, price);
    tapButton("onMoreCard");
    ASSERT_TRUE(windowOpen(YesNoInfo::symbolName));
    tapButton("onOK");
    EXPECT_FALSE(windowOpen(YesNoInfo::symbolName));
    EXPECT_EQ(SystemData::instance().moreCardNum, 5);
    EXPECT_EQ(data.gold, gold - price);
    gold = data.gold;
    // Emptied again so that the next tap offers a purchase instead of drawing a card.
    SystemData::instance().moreCardNum = 0;
  }
  // The purchased cards fly in the same layer as the four dealt ones, so a count above four here
  // would mean that some were left behind.
  advance(1100);
  EXPECT_EQ(table->layer1->childList.size(), 4u) << "the five purchase cards are gone on arrival";
}

TEST_F(CardTableTest, ADrawnCardInFlightTakesNoTapAndTheDrawButtonBelowItDrawsAgain) {
  startLevel(1);
  advance(1000);
  // The count goes from 10 to 9 with this draw, to 8 with the tap that passes through the flying
  // card, and to 7 with the next one.
  tapButton("onMoreCard");
  auto flying = bottomCards().back();
  advance(50);
  tapCard(flying);
  EXPECT_EQ(selected(), nullptr) << "a card in flight is not selected";
  EXPECT_EQ(SystemData::instance().moreCardNum, 8) << "the tap went on to the draw button below it";
  tapButton("onMoreCard");
  EXPECT_EQ(SystemData::instance().moreCardNum, 7);
  advance(1100);
  auto top = bottomCards().back();
  tapCard(top);
  EXPECT_EQ(selected(), top) << "landed, the top card of a pile is taken";
}

TEST_F(CardTableTest, UndoRightAfterADrawBringsTheSameTwoCardsAgain) {
  startLevel(3);
  advance(1000);
  SystemData& state = SystemData::instance();
  table->onMoreCard();
  auto drawn = bottomCards();
  // Two cards from the opening draw and two from this one, so the drawn pair sits at indexes 2 and
  // 3.
  ASSERT_EQ(drawn.size(), 4u);
  std::vector<std::string> names = {drawn[2]->id_name, drawn[3]->id_name};
  EXPECT_EQ(state.moreCardNum, 9);
  tapButton("onProp2");
  ASSERT_TRUE(windowOpen(YesNoInfo::symbolName));
  tapButton("onOK");
  EXPECT_EQ(state.moreCardNum, 10);
  EXPECT_TRUE(drawn[2]->leaving() && drawn[3]->leaving());
  advance(1100);
  EXPECT_TRUE(drawn[2]->cleanedUp()) << "flown back to the draw button and removed";
  table->onMoreCard();
  auto again = bottomCards();
  ASSERT_EQ(again.size(), 4u);
  // Undo has to bring back the coming cards as well as the count, or a player could undo until a
  // better pair turned up.
  EXPECT_EQ((std::vector<std::string>{again[2]->id_name, again[3]->id_name}), names);
  EXPECT_EQ(LevelManage::instance().backPrice, 300);
}

TEST_F(CardTableTest, AnUndoneDrawDrawnAgainIsTheSameAlsoAcrossTheGuaranteedMatch) {
  startLevel(3);
  advance(1000);
  // Eight draws reach the match threshold (2 to 6) at least once; each is undone and redrawn.
  int matches = 0;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // The match comes when the next draw would pass the threshold: with a threshold of 4, a
    // counter of 3 gives 4 > 4 and no match, a counter of 4 gives 5 > 4 and a match. Read before
    // the draw, which may change both numbers.
    bool match = rules().userOpenCardNum + 1 > rules().userOpenCardNumMax;
    matches += match;
    table->onMoreCard();
    auto drawn = bottomCards();
    // The row grows with each round, so the newest pair is taken from its end and not by fixed
    // indexes.
    std::vector<std::string> names = {drawn[drawn.size() - 2]->id_name, drawn.back()->id_name};
    rules().onBuyProp2();
    table->onMoreCard();
    auto again = bottomCards();
    EXPECT_EQ((std::vector<std::string>{again[again.size() - 2]->id_name, again.back()->id_name}), names);
    advance(1100);
  }
  EXPECT_GT(matches, 0);
}

TEST_F(CardTableTest, UndoWithAnEmptyStackShowsTheMessage) {
  startLevel(1);
  advance(1000);
  // The opening draw leaves no record, so right after the deal there is nothing to take back and
  // no price is asked.
  tapButton("onProp2");
  EXPECT_FALSE(windowOpen(YesNoInfo::symbolName));
  auto messages = WindowsLayer::messageTexts();
  EXPECT_NE(messages.dump().find("没有可撤销的牌！"), std::string::npos) << messages.dump();
}

TEST_F(CardTableTest, AnUndoneDrawTakesAwayTheCardsAPairUndoPutBack) {
  startLevel(3);
  advance(1000);
  table->onMoreCard();  // draw; then pair its second card with a joker, undo the pair, undo the draw
  advance(1050);
  auto drawn = bottomCards().back();
  auto j = joker();
  tapCard(j);
  tapCard(drawn);
  // The drawn card has left and come back by the time the draw is undone, so that undo must also
  // find the card put back by the pair's undo.
  rules().onBuyProp2();  // the pair
  rules().onBuyProp2();  // the joker
  rules().onBuyProp2();  // the draw
  advance(1200);
  EXPECT_EQ(table->layer2->childList.size(), 2u) << "only the opening draw is left";
}

TEST_F(CardTableTest, TheLevelEndsOnceCountsTheDrawsAndOpensTheResultLate) {
  startLevel(3);
  advance(1000);
  GameData& data = GameData::instance();
  // A copy, because the live list shrinks with each pair and index 1 would no longer exist for the
  // second one.
  auto before = cards();
  tapCard(joker());
  tapCard(before[0]);
  tapCard(joker());
  tapCard(before[1]);
  EXPECT_TRUE(table->ended()) << "over with its last pair";
  double expAfterPairs = data.exp;
  ASSERT_EQ(SystemData::instance().moreCardNum, 10);
  auto& runtime = pf::Runtime::get();
  double pairedAt = runtime.clock().now();
  advance(960);
  EXPECT_TRUE(data.isReady) << "the cover test 1000 ms after the last pair ends the level";
  while (data.isReady && runtime.clock().now() < pairedAt + 1100) runtime.runFrame();
  ASSERT_FALSE(data.isReady);
  double endedAt = runtime.clock().now();
  advance(950);  // one draw counted every 100 ms from the end: 0, 100, ..., 900
  EXPECT_EQ(SystemData::instance().moreCardNum, 0);
  // Each unused draw is worth 35 progress, capped at 100: ten draws give 350, so the cap decides
  // here.
  EXPECT_DOUBLE_EQ(data.exp, std::min(100.0, expAfterPairs + 10 * 35.0));
  EXPECT_EQ(LevelManage::instance().awardGold, 500);
  rules().onAllHitCard();  // the level ends once
  // Advances only by what is left up to 2950 ms after the end, since 950 ms were already spent on
  // the count.
  advance(endedAt + 2950 - runtime.clock().now());
  EXPECT_FALSE(windowOpen(NextLevel::symbolName)) << "the window opens 10 × 200 + 1000 ms after the end";
  advance(100);
  EXPECT_TRUE(windowOpen(NextLevel::symbolName));
  auto names = WindowsLayer::windowNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), NextLevel::symbolName), 1);
}

TEST_F(CardTableTest, AfterTheLastPairNoButtonActsAndAnOpenPromptClosesWithoutActing) {
  startLevel(3);
  advance(1000);
  GameData& data = GameData::instance();
  auto last = cards();
  tapCard(joker());
  tapCard(last[0]);
  auto j = joker();
  tapButton("onProp2");
  ASSERT_TRUE(windowOpen(YesNoInfo::symbolName));
  // Taken after the joker was bought, so its cost and its record are already included in both
  // numbers.
  const int gold = data.gold;
  const auto records = SystemData::instance().recordListData.size();
  // The last pair, made while the undo prompt is open.
  rules().onClick(j->serial());
  rules().onClick(last[1]->serial());
  EXPECT_FALSE(windowOpen(YesNoInfo::symbolName)) << "the prompt closed";
  EXPECT_FALSE(table->getChild("awardTxt")->visible) << "the bonus that waited for a chain goes with it";
  for (const char* button : {"onProp2", "onProp1", "onMoreCard", "onExit"}) {
    SCOPED_TRACE(button);
    tapButton(button);
    EXPECT_TRUE(WindowsLayer::windowNames().empty());
  }
  EXPECT_EQ(data.gold, gold);
  EXPECT_EQ(SystemData::instance().recordListData.size(), records + 1) << "only the last pair's record";
  EXPECT_TRUE(cards().empty());
  // Spans the cover test about 1000 ms after the pair and the 10 × 200 + 1000 ms until the window
  // opens.
  advance(4000);
  EXPECT_TRUE(windowOpen(NextLevel::symbolName));
}

TEST_F(CardTableTest, AScreenSwitchLeavesNothingThatFiresLater) {
  startLevel(3);
  advance(1000);
  auto& runtime = pf::Runtime::get();
  std::size_t timersBefore = runtime.timers().size();
  table->onMoreCard();
  rules().onBuyMoreCard();
  tapCard(joker());
  // Index 0 serves both pairs, because the first card has left the list by the time of the second.
  tapCard(cards()[0]);
  tapCard(joker());
  tapCard(cards()[0]);  // the last pair: flights and a pending cover test
  EXPECT_GT(table->pendingTimeouts(), 0u);
  EXPECT_GT(runtime.tweens().size(), 0u);
  // Clearing the children stops the table's timers and tweens; the reset then drops the reference
  // held here. The 6000 ms that follow are longer than the whole way to the result window.
  table->removeAllChild(true);
  table.reset();
  advance(6000);
  EXPECT_TRUE(GameData::instance().isReady) << "no level end after the switch";
  EXPECT_FALSE(windowOpen(NextLevel::symbolName));
  EXPECT_LE(runtime.timers().size(), timersBefore);
  EXPECT_FALSE(runtime.hooks().cardCenter(1).has_value());
}

TEST_F(CardTableTest, AScreenSwitchDuringTheLevelEndCountStopsIt) {
  startLevel(3);
  advance(1000);
  tapCard(joker());
  tapCard(cards()[0]);
  tapCard(joker());
  tapCard(cards()[0]);
  // The end comes about 1000 ms after the pair, so some 250 ms of counting have passed: a few of
  // the ten draws are gone and the rest are still waiting.
  advance(1250);  // the count runs
  ASSERT_FALSE(GameData::instance().isReady);
  int left = SystemData::instance().moreCardNum;
  ASSERT_GT(left, 0);
  table->removeAllChild(true);
  table.reset();
  advance(4000);
  EXPECT_EQ(SystemData::instance().moreCardNum, left);
  EXPECT_FALSE(windowOpen(NextLevel::symbolName));
}

TEST_F(CardTableTest, CountersFollowTheState) {
  startLevel(1);
  advance(1000);
  GameData& data = GameData::instance();
  table->onMoreCard();
  EXPECT_EQ(table->getTxt("countMc.txt2")->text(), "x9");
  EXPECT_FALSE(table->getChild("emptyPileMc")->visible);
  EXPECT_EQ(table->getBtn("onMoreCard")->alpha, 1);
  data.addGold(5);
  // The gold text follows the event, not the change of the data itself.
  table->sendEvent(EventCore::UI_STATE_CHANGE);
  EXPECT_EQ(table->getTxt("goldMc.txt3")->text(), std::to_string(data.gold));
  data.exp = 85;
  table->onInfo();
  advance(1100);
  // The bar is a mask scaled to progress / 100, so 85 gives 0.85. That value lies between the
  // marks of star2 and star3, which therefore show different frames.
  EXPECT_DOUBLE_EQ(table->getChild("expMc.maskMc")->scaleX, 0.85);
  EXPECT_EQ(table->getMc("star2")->currentFrame(), 1);
  EXPECT_EQ(table->getMc("star3")->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(table->getMc("star1")->rotation, 721);
  // The progress is still past the first star's mark, so a refresh that ignored earlier spins
  // would turn it again.
  table->onInfo();
  advance(1100);
  EXPECT_DOUBLE_EQ(table->getMc("star1")->rotation, 721) << "a star spins once";

  // The state changes every second; the bar moves only when the progress does.
  auto& tweens = pf::Runtime::get().tweens();
  auto bar = table->getChild("expMc.maskMc");
  table->sendEvent(EventCore::UI_STATE_CHANGE);
  EXPECT_FALSE(tweens.isTweening(bar.get()));
  // The counters' tweens go with the table, though they move clips inside it.
  data.exp = 95;
  table->onInfo();
  ASSERT_TRUE(tweens.isTweening(bar.get()));
  table->removeAllChild(true);
  EXPECT_FALSE(tweens.isTweening(bar.get()));
}

}  // namespace
