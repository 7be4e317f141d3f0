/*
 * Runs the card rules against a recording table, with no display. A test usually loads layouts,
 * starts a level, forces ranks with setRank, makes moves, and then compares the play state with
 * what the table and the sound list received. Game data, play state and prices are global objects
 * shared by the rules and the tests, so values such as the seed, the level or the serial counter
 * are set before the call that reads them. A dealt card takes taps only after a cover test has
 * freed it and its back has faded, so tests of moves begin from a started and settled level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "RulesFixture.h"
#include "game/gameData/CardCover.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/SystemData.h"

namespace {

using CardRulesTest = RulesFixture;

// The counter in GameData holds the last serial handed out, not the next one. Starting from 100,
// the 54 cards take 101 to 154 and the counter stops at 154.
TEST_F(CardRulesTest, TheDeckHoldsFourOfEachRankAndTwoJokersWithTheirSerials) {
  GameData::instance().keyID = 100;
  GameData::instance().level = 2;
  rules().init();
  const auto& deck = rules().list;
  ASSERT_EQ(deck.size(), 54u);
  std::map<int, int> ranks;
  std::set<int> serials;
  for (const auto& card : deck) {
    ++ranks[card->id];
    EXPECT_EQ(card->name, std::to_string(card->id));
    EXPECT_EQ(card->hp, 0);
    serials.insert(card->keyID);
  }
  for (int rank = 1; rank <= 13; ++rank) EXPECT_EQ(ranks[rank], 4) << rank;
  EXPECT_EQ(ranks[14], 2);
  // One serial a card: 101..154, the jokers too.
  EXPECT_EQ(GameData::instance().keyID, 154);
  // 54 different values whose smallest is 101 and largest 154 leave no room for a gap or a repeat,
  // so these three checks together prove one serial a card.
  EXPECT_EQ(serials.size(), 54u);
  EXPECT_EQ(*serials.begin(), 101);
  EXPECT_EQ(*serials.rbegin(), 154);
}

TEST_F(CardRulesTest, TheShuffleDependsOnlyOnTheSeed) {
  // Resets everything the deck is built from, so that two calls differ only by the seed. The keys
  // can show the order because the cards are numbered before the shuffle; numbered afterwards,
  // they would read 1 to 54 for any seed.
  auto order = [](std::uint64_t seed) {
    pf::Runtime::get().random().reseed(seed);
    GameData::instance().keyID = 0;
    GameData::instance().level = 2;
    rules().init();
    std::vector<int> keys;
    for (const auto& card : rules().list) keys.push_back(card->keyID);
    return keys;
  };
  auto first = order(7);
  EXPECT_EQ(order(7), first);
  EXPECT_NE(order(8), first);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(sorted, first) << "the deck must be shuffled";
}

TEST_F(CardRulesTest, TheDeckCyclesAndHandsOutCopies) {
  GameData::instance().level = 2;
  rules().init();
  auto first = rules().getCard();
  // Together with the call above, these 53 calls use up the 54 cards, so the next call is the 55th
  // and has to start the cycle again.
  for (int i = 1; i < 54; ++i) rules().getCard();
  auto again = rules().getCard();
  EXPECT_EQ(again->keyID, first->keyID);
  EXPECT_EQ(again->id, first->id);
  again->id = 99;
  EXPECT_NE(rules().list.back()->id, 99) << "a card taken from the deck is a card of its own";
}

TEST_F(CardRulesTest, TheDealPlacesEveryCardCoveredInLayoutOrderAndTheOpeningDrawUsesNoDraw) {
  loadLayouts({apart(10)});
  // One counter numbers both the deck and the placed cards. From 0, the deck's 54 cards take 1 to
  // 54 as their keyID, and the ten dealt cards then get 55 to 64 as their serials.
  GameData::instance().keyID = 0;
  pf::Runtime::get().random().reseed(1);
  GameData::instance().level = 1;
  rules().startLevel();
  const auto& dealt = state().cardList;
  ASSERT_EQ(dealt.size(), 10u);
  std::vector<int> ranks;
  for (const auto& card : dealt) {
    ranks.push_back(card->id);
    EXPECT_TRUE(card->covered) << "dealt with its back, until the first cover test";
    EXPECT_EQ(card->type, CardData::Type::table);
  }
  // Level 1's own deck first; a longer layout goes on with the deck cycle.
  EXPECT_EQ(std::vector<int>(ranks.begin(), ranks.begin() + 8), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
  // Index 8 is the ninth card, the first one past the eight of level 1's own deck, so it has to
  // carry the keyID of a card in the 54-card deck.
  EXPECT_EQ(dealt[8]->keyID, rules().list[50]->keyID);
  EXPECT_EQ(dealt[1]->x, 90);
  EXPECT_EQ(dealt[5]->y, 120);
  // Serials follow the deck's 54, one a card, in the order of placing.
  EXPECT_EQ(serials(dealt), (std::vector<int>{55, 56, 57, 58, 59, 60, 61, 62, 63, 64}));

  const auto& row = state().userCardList;
  ASSERT_EQ(row.size(), 2u);
  EXPECT_EQ((std::vector<int>{row[0]->x, row[1]->x}), (std::vector<int>{200, 300}));
  EXPECT_EQ(row[0]->y, FakeCardTable::rowY);
  EXPECT_EQ(row[0]->type, CardData::Type::placed);
  EXPECT_NE(row[0]->keyID, 0) << "the opening draw comes from the full deck";
  // A level begins with ten draws. The opening draw leaves that number alone and makes no record,
  // so an undo cannot take it back.
  EXPECT_EQ(state().moreCardNum, 10);
  EXPECT_TRUE(state().recordListData.empty());
  // The table is told after how many milliseconds to run the cover test. The deal asks for 300, as
  // an undo does, while a pair asks for 1000.
  EXPECT_EQ(table->hitTests, std::vector<int>{300});
  EXPECT_GE(state().awardCardNum, 1);
  EXPECT_LE(state().awardCardNum, 3);
}

TEST_F(CardRulesTest, LivesAreCappedByLevelInDealOrder) {
  loadLayouts(std::vector<Layout>(20, apart(40)));
  // The cap is the level less five, held between 0 and 10: level 7 allows 2 lives, level 15 allows
  // 10, and level 20 still allows 10.
  struct Case {
    int level;
    int cap;
  } cases[] = {{1, 0}, {5, 0}, {6, 1}, {7, 2}, {15, 10}, {20, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    // The largest number of lives seen over the hundred seeds. Checking it against the cap shows
    // that the cap is really reached; the check on each card alone would also pass if the decks
    // held too few lives to test it.
    int most = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      start(c.level, seed);
      // The first cards whose deck card has a life keep it; every later one loses it.
      int kept = 0;
      for (const auto& dealt : state().tempCardList) {
        int before = 0;
        for (const auto& deck : rules().list)
          if (dealt->keyID != 0 && deck->keyID == dealt->keyID) before = deck->hp;
        // With a cap of 2 and deck lives of 1, 0, 1, 1 in deal order, the dealt cards must have 1,
        // 0, 1, 0. The count is raised only after the comparison, so the card that fills the cap
        // still keeps its life.
        EXPECT_EQ(dealt->hp, before && kept < c.cap ? 1 : 0);
        kept += dealt->hp;
      }
      most = std::max(most, kept);
    }
    EXPECT_EQ(most, c.cap);
  }
}

TEST_F(CardRulesTest, TheCoverTestComparesEachCardWithTheCardsPlacedAfterIt) {
  auto card = [](int x, int y, int rotation) {
    auto c = std::make_shared<CardData>();
    c->x = x;
    c->y = y;
    c->rotation = rotation;
    return c;
  };
  // A card is 80 wide and 110 high, and shared edges do not count as covering. At x 85, a turn of
  // 30 swings the lower left corner 110 × sin 30 = 55 to the left, to x 30, inside the first
  // card's 0 to 80. A turn of -30 swings it to the right, and the leftmost point stays at 85.
  struct Case {
    const char* what;
    CardPosition above;
    bool covered;
  } cases[] = {
      {"apart", {200, 0, 0}, false},
      {"overlapping", {40, 50, 0}, true},
      {"touching edges", {80, 0, 0}, false},
      {"touching below", {0, 110, 0}, false},
      {"turned into it", {85, 0, 30}, true},
      {"turned away", {85, 0, -30}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<CardData>> cards = {card(0, 0, 0), card(c.above.x, c.above.y, c.above.rotation)};
    // The second entry is false in each case because the last card in the list has nothing placed
    // after it. List order is therefore stacking order, and whoever inserts a card decides what it
    // covers.
    EXPECT_EQ(CardCover::covered(cards), (std::vector<bool>{c.covered, false}));
  }
  EXPECT_EQ(CardCover::bounds(*card(10, 20, 0)).y, 70) << "a table card lies 50 below its layout position";
}

TEST_F(CardRulesTest, TapsSelectDeselectMoveTheSelectionAndPair) {
  // The first layout belongs to level 1 and stays empty here. Level 1 deals from a deck of its
  // own, so tests of ordinary play use level 2 and the second layout.
  loadLayouts({{}, apart(4)});
  start(2);
  auto a = tableCard(0), b = tableCard(1), c = tableCard(2);
  setRank(a, 1);
  setRank(b, 2);
  setRank(c, 2);
  using H = CardHighlight;
  EXPECT_TRUE(rules().onClick(a->serial));
  EXPECT_EQ(state().myCardIcon, a->serial);
  EXPECT_TRUE(rules().onClick(a->serial));
  EXPECT_EQ(state().myCardIcon, 0);
  rules().onClick(a->serial);
  rules().onClick(b->serial);  // another rank: the selection moves
  EXPECT_EQ(state().myCardIcon, b->serial);
  rules().onClick(c->serial);  // the same rank: a pair
  EXPECT_EQ(state().myCardIcon, 0);
  // Five taps give six highlights, because moving the selection sends an Off and an On. The pair
  // sends only the On of the second card: the first is still lit when both leave, and no Off
  // follows.
  EXPECT_EQ(table->highlights, (std::vector<std::pair<int, H>>{{a->serial, H::On},
                                                                {a->serial, H::Off},
                                                                {a->serial, H::On},
                                                                {a->serial, H::Off},
                                                                {b->serial, H::On},
                                                                {c->serial, H::On}}));
  EXPECT_EQ(table->left, (std::vector<int>{b->serial, c->serial}));
  // tableCard counts by the deal and not by what is still on the table, so index 3 finds the
  // fourth dealt card although only two are left.
  EXPECT_EQ(serials(state().cardList), (std::vector<int>{a->serial, tableCard(3)->serial})) << "both leave at once";
  EXPECT_EQ(state().ljNum, 1);
  ASSERT_EQ(state().recordListData.size(), 1u);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "selectCard"), 5);
}

// At most one card is selected, and it is a free card: every way a selection ends sends its
// highlight off. Roles: A a table card, B one of another rank, C the pair of A, J a joker on the
// table, T the top of the second pile (a bottom-row card).
TEST_F(CardRulesTest, OneSelectedFreeCardWhateverEndsTheSelection) {
  using H = CardHighlight;
  using Step = std::function<void(std::map<char, int>&)>;
  // Returns a step that looks up the serial when it runs. The cases are built before a level
  // starts, and each start deals cards with new serials, so a role is all that a case can name in
  // advance.
  auto tap = [](char role) { return [role](std::map<char, int>& card) { rules().onClick(card.at(role)); }; };
  struct Case {
    const char* what;
    Step before;  // brings the selection about; its highlights are not counted
    Step event;
    std::vector<std::pair<char, H>> highlights;
    char selected;  // the role selected afterwards, or 0
    std::string left;  // the roles that left the table
  } cases[] = {
      {"nothing selected, tap a card", {}, tap('A'), {{'A', H::On}}, 'A', ""},
      {"tap the selected card", tap('A'), tap('A'), {{'A', H::Off}}, 0, ""},
      {"tap another rank", tap('A'), tap('B'), {{'A', H::Off}, {'B', H::On}}, 'B', ""},
      {"tap its pair", tap('A'), tap('C'), {{'C', H::On}}, 0, "AC"},
      {"a joker tapped second", tap('A'), tap('J'), {{'J', H::On}}, 0, "AJ"},
      {"a joker tapped first", tap('J'), tap('B'), {{'B', H::On}}, 0, "JB"},
      {"a cover test leaves a free selection", tap('A'), [](auto&) { rules().onAllHitCard(); }, {}, 'A', ""},
      {"a draw lands on the selected pile top",
       [&](std::map<char, int>& card) {
         rules().addBuyMoreCard();  // in flight, the card below is still free
         tap('T')(card);
       },
       [&](auto&) { land(); }, {{'T', H::Off}}, 0, ""},
      {"an undo takes the selection",
       [&](std::map<char, int>& card) {
         // The draw gives the undo something to take back. The opening draw leaves no record, and
         // an undo with an empty stack would return without touching the selection.
         draw();
         tap('A')(card);
       },
       [](auto&) { rules().addBackData(); }, {{'A', H::Off}}, 0, ""},
  };
  loadLayouts({{}, apart(6)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(2);
    table->highlights.clear();
    table->left.clear();
    std::map<char, int> card = {{'A', tableCard(0)->serial}, {'B', tableCard(1)->serial}, {'C', tableCard(2)->serial},
                                {'J', tableCard(3)->serial}, {'T', state().userCardList.at(1)->serial}};
    for (auto [role, rank] : {std::pair{'A', 1}, {'B', 2}, {'C', 1}, {'J', CardData::jokerId}})
      setRank(state().card(card[role]), rank);
    // The two spare cards get a rank that no role is given, so they cannot be mistaken for the
    // pair of A or B.
    for (std::size_t i = 4; i < 6; ++i) setRank(tableCard(i), 9);
    if (c.before) c.before(card);
    table->highlights.clear();
    c.event(card);
    std::vector<std::pair<int, H>> expected;
    for (auto [role, highlight] : c.highlights) expected.emplace_back(card[role], highlight);
    EXPECT_EQ(table->highlights, expected);
    EXPECT_EQ(state().myCardIcon, c.selected ? card[c.selected] : 0);
    if (state().myCardIcon != 0) {
      EXPECT_TRUE(state().isFree(state().myCardIcon));
    }
    std::vector<int> left;
    for (char role : c.left) left.push_back(card[role]);
    EXPECT_EQ(table->left, left);
  }
}

TEST_F(CardRulesTest, CoveredAndTurningCardsTakeNoTaps) {
  loadLayouts({{}, stacked(3)});
  // Starts the level by hand, because start already runs the cover test and lets the backs fade.
  // The test needs the stages one by one: covered from the deal, uncovered but still fading, and
  // ready for taps.
  pf::Runtime::get().random().reseed(1);
  GameData::instance().level = 2;
  rules().startLevel();
  auto top = tableCard(2);
  EXPECT_FALSE(rules().onClick(top->serial)) << "dealt with its back";
  rules().onAllHitCard();
  EXPECT_FALSE(rules().onClick(top->serial)) << "its back is still fading";
  land();
  EXPECT_FALSE(rules().onClick(tableCard(1)->serial)) << "covered by the card above it";
  EXPECT_TRUE(rules().onClick(top->serial));
  EXPECT_TRUE(sounds.size() == 1 && sounds[0] == "selectCard") << "refused taps are silent";
}

TEST_F(CardRulesTest, AJokerPairsWithAnyCardAndWithAJoker) {
  loadLayouts({{}, apart(4)});
  start(2);
  setRank(tableCard(0), 14);
  setRank(tableCard(1), 14);
  setRank(tableCard(2), 5);
  pair(tableCard(0), tableCard(1));
  EXPECT_EQ(state().cardList.size(), 2u);
  auto bought = joker();
  EXPECT_TRUE(bought->isJoker());
  EXPECT_EQ(bought->x, 200) << "a joker joins the first pile";
  pair(bought, tableCard(2));
  EXPECT_EQ(state().cardList.size(), 1u);
  EXPECT_EQ(state().userCardList.size(), 2u) << "the opening draw is left";
}

TEST_F(CardRulesTest, OnlyTheLandedTopCardOfAPileTakesTaps) {
  loadLayouts({{}, apart(2)});
  start(2);
  // A copy of the list, so it goes on naming the two opening cards after the draw appends its own
  // to the play state.
  auto opening = state().userCardList;
  rules().addBuyMoreCard();
  auto flying = state().userCardList.back();
  EXPECT_FALSE(state().isFree(flying->serial)) << "a card in flight is not a card to take yet";
  EXPECT_TRUE(state().isFree(opening[1]->serial)) << "the card below stays free until the new one lands";
  EXPECT_FALSE(rules().onClick(flying->serial));
  land();
  EXPECT_TRUE(state().isFree(flying->serial));
  EXPECT_FALSE(state().isFree(opening[1]->serial));
  EXPECT_FALSE(rules().onClick(opening[0]->serial)) << "under the drawn card of its pile";
}

TEST_F(CardRulesTest, ACardWithALifeStaysOnceAndLeavesOnItsSecondPair) {
  // A pair spends the life instead of removing the card. The first pair takes hp from 1 to 0 and
  // only the partner leaves; the second finds hp at 0 and removes both, so a card with one life
  // uses up two partners.
  loadLayouts({{}, apart(3)});
  start(2);
  auto life = tableCard(0);
  for (std::size_t i = 0; i < 3; ++i) setRank(tableCard(i), 7);
  life->hp = 1;
  pair(life, tableCard(1));
  EXPECT_EQ(life->hp, 0);
  EXPECT_EQ(table->left, std::vector<int>{tableCard(1)->serial});
  EXPECT_EQ(table->changed, std::vector<int>{life->serial}) << "the life marker goes";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "boLi"), 1);
  EXPECT_TRUE(state().isFree(life->serial)) << "it stays, free, unselected";
  pair(life, tableCard(2));
  EXPECT_TRUE(state().cardList.empty());
}

TEST_F(CardRulesTest, TheFourthPairOfAComboPaysTheBonusAndADrawEndsTheCombo) {
  loadLayouts({{}, apart(12)});
  start(2);
  // Ten of the twelve cards become five pairs of ranks 1 to 5. The last two stay on the table, so
  // the fifth pair does not clear the level and the draw at the end is still accepted.
  for (std::size_t i = 0; i < 10; ++i) setRank(tableCard(i), static_cast<int>(i / 2) + 1);
  GameData::instance().setTJNumList(4, 3);
  EventCounter changes(EventCore::UI_STATE_CHANGE);
  // The bonus differs from level to level, between 1 and 3, so the expected draws are worked out
  // from it. With a bonus of 2 there are 12 draws after the fourth pair and 11 after the draw
  // below.
  const int award = state().awardCardNum;
  table->hitTests.clear();
  for (std::size_t i = 0; i < 10; i += 2) pair(tableCard(i), tableCard(i + 1));
  EXPECT_EQ(table->awards, 1);
  EXPECT_EQ(state().moreCardNum, 10 + award);
  // The fourth pair pays the bonus and sets the running count back to 0, so the fifth makes it 1.
  // The longest run is kept apart in ljNumMax and goes on to 5.
  EXPECT_EQ(state().ljNum, 1) << "the fifth pair starts a new combo";
  EXPECT_EQ(state().ljNumMax, 5);
  EXPECT_EQ(GameData::instance().getTJNum(4), 5);
  EXPECT_EQ(GameData::instance().getTJNum(2), 5);
  EXPECT_EQ(table->hitTests, std::vector<int>(5, 1000));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "selectFinish"), 5);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lianJi"), 1);
  EXPECT_EQ(changes.count, 5);
  draw();
  EXPECT_EQ(state().ljNum, 0);
  EXPECT_EQ(state().moreCardNum, 10 + award - 1);
}

TEST_F(CardRulesTest, MostPairsInOneLevelIsNeverLowered) {
  loadLayouts({{}, apart(2)});
  start(2);
  setRank(tableCard(1), tableCard(0)->id);
  GameData::instance().setTJNumList(4, 9);
  pair(tableCard(0), tableCard(1));
  EXPECT_EQ(GameData::instance().getTJNum(4), 9);
}

TEST_F(CardRulesTest, TheGuaranteedMatchComesOnTheThirdToSeventhDraw) {
  // Stacked cards leave only the top one free, so a guaranteed match can take no other rank than
  // the one set on it.
  loadLayouts({{}, stacked(6)});
  std::set<int> firstGaps;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    start(2, seed);
    auto top = state().cardList.back();  // the only free card
    setRank(top, 13);
    // The loop makes 29 draws and a level begins with only 10, so the number is raised to keep the
    // draws from running out.
    state().moreCardNum = 100;
    int previous = 0;  // draws counted from the level start, the opening one being the first
    for (int n = 2; n <= 30; ++n) {
      table->changed.clear();
      auto drawn = draw();
      // A guaranteed match rewrites the first drawn card after it was placed, and the table hears
      // of that as a change. An empty list therefore means an ordinary draw, even if its rank
      // happens to be 13.
      if (table->changed.empty()) continue;
      EXPECT_EQ(table->changed, std::vector<int>{drawn[0]->serial}) << "seed " << seed;
      EXPECT_GE(n - previous, 3) << "seed " << seed;
      EXPECT_LE(n - previous, 7) << "seed " << seed;
      if (previous == 0) firstGaps.insert(n);
      previous = n;
      EXPECT_EQ(drawn[0]->id, 13);
      EXPECT_EQ(drawn[0]->name, "13");
      EXPECT_EQ(drawn[0]->type, CardData::Type::drawn);
      EXPECT_EQ(drawn[0]->x, 200);
      EXPECT_EQ(drawn[0]->hp, 0);
    }
    EXPECT_GT(previous, 0) << "seed " << seed;
  }
  // Over the 300 seeds, each first gap from 3 to 7 has to turn up. A fixed gap of 5 would pass the
  // range checks above but fail here.
  EXPECT_EQ(firstGaps, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST_F(CardRulesTest, TheGuaranteedMatchTakesNoCardThatStillShowsItsBack) {
  loadLayouts({{}, apart(6)});
  pf::Runtime::get().random().reseed(1);
  GameData::instance().level = 2;
  rules().startLevel();
  state().moreCardNum = 100;
  // With the opening draw these make nine, past the seventh by which a match is due. The first
  // four meet covered cards and the last four fading ones, so a match that ignored either state
  // would show up as a change.
  for (int n = 0; n < 8; ++n) {
    if (n == 4) rules().onAllHitCard();  // free from now on, but their backs are still fading
    rules().addBuyMoreCard();
  }
  EXPECT_TRUE(table->changed.empty());
}

TEST_F(CardRulesTest, ExactThresholdsEarnTheirStars) {
  // The score is 70 × (pairs + left-over draws) / positions, held at 100. For 14 positions, 17
  // pairs give 85 and two stars, and 16 give 80 and one star. For 17 positions, 40 pairs would
  // give about 164 and stop at 100. A left-over draw counts as much as a pair, so 9 and 9 on 18
  // positions make 70.
  struct Case {
    int positions;
    int pairs;
    int leftOver;  // draws counted at the level end
    double exp;    // exactly, where it meets a threshold; -1 unchecked
    int stars;
  } cases[] = {
      {10, 10, 0, 70, 1},  {18, 18, 0, 70, 1},  {18, 17, 0, -1, 0}, {14, 17, 0, 85, 2}, {14, 16, 0, 80, 1},
      {21, 30, 0, 100, 3}, {21, 29, 0, -1, 2},  {18, 9, 9, 70, 1},  {68, 68, 0, 70, 1}, {17, 40, 0, 100, 3},
  };
  std::vector<Layout> layouts;
  for (const auto& c : cases) layouts.push_back(apart(c.positions));
  loadLayouts(layouts);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << c.positions << " positions, " << c.pairs << " pairs, " << c.leftOver
                                      << " left-over draws");
    start(static_cast<int>(i) + 1);
    // Credits a pair without touching a card, which lets a case count more pairs than its layout
    // could supply.
    for (int p = 0; p < c.pairs; ++p) rules().addRightClick();
    for (int d = 0; d < c.leftOver; ++d) rules().addMoreCardToScore();
    if (c.exp >= 0) {
      // Compared exactly on purpose: a sum of 18 rounded steps of 70/18 could end just below 70
      // and cost the star at the threshold.
      EXPECT_EQ(GameData::instance().exp, c.exp);
    }
    EXPECT_EQ(rules().getStarLevel(), c.stars);
  }
}

TEST_F(CardRulesTest, StarsLightAtSeventyEightyFiveAndAHundredPercent) {
  struct {
    double exp;
    int stars;
  } cases[] = {{0, 0}, {69.99, 0}, {70, 1}, {84.99, 1}, {85, 2}, {99.99, 2}, {100, 3}};
  for (const auto& c : cases) {
    GameData::instance().exp = c.exp;
    EXPECT_EQ(rules().getStarLevel(), c.stars) << c.exp;
  }
}

TEST_F(CardRulesTest, PricesGrowByHalfWithTheCutAtEveryStep) {
  struct Case {
    const char* name;
    // A pointer to the price's member, so that one loop can raise three different fields of
    // LevelManage.
    int LevelManage::*price;
    std::vector<int> sequence;
  } cases[] = {
      {"undo", &LevelManage::backPrice, {200, 300, 450, 675, 1012, 1518, 2277}},
      {"joker", &LevelManage::kingPrice, {800, 1200, 1800, 2700}},
      {"more draws", &LevelManage::morePrice, {1000, 1500, 2250, 3375}},
  };
  for (const auto& c : cases) {
    LevelManage& prices = LevelManage::init();
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
      seen.push_back(prices.*c.price);
      prices.*c.price = LevelManage::raise(prices.*c.price);
    }
    EXPECT_EQ(seen, c.sequence) << c.name;
  }
  loadLayouts({{}, apart(2)});
  start(2);
  rules().onBuyMoreCard();
  rules().onBuyProp1();
  rules().onBuyProp2();
  const LevelManage& prices = LevelManage::instance();
  EXPECT_EQ((std::vector<int>{prices.morePrice, prices.kingPrice, prices.backPrice}),
            (std::vector<int>{1500, 1200, 300}));
  // The purchase adds five draws to the ten. The undo bought last takes back the joker, the latest
  // record, and neither the draws nor the raised joker price.
  EXPECT_EQ(state().moreCardNum, 15);
  start(2);
  EXPECT_EQ(LevelManage::instance().kingPrice, 800) << "every level starts at the start prices";
}

TEST_F(CardRulesTest, LeftOverDrawsPayGoldUntilTheLevelHasThreeStars) {
  loadLayouts({{}, apart(4)});
  start(2);
  auto level = GameData::instance().levelData[0]->getLevelData(2);
  GameData::instance().myNextLevelDataParameter = level;
  GameData::instance().gold = 0;
  LevelManage::instance().addAwardGold();
  LevelManage::instance().addAwardGold();
  EXPECT_EQ(LevelManage::instance().awardGold, 100);
  EXPECT_EQ(GameData::instance().gold, 100);
  // Each of the first two calls paid 50. With starLevelNum at 1, the third still plays its first
  // sound but pays nothing, hence three of that sound, two of the other, and gold staying at 100.
  level->starLevelNum = 1;
  LevelManage::instance().addAwardGold();
  EXPECT_EQ(GameData::instance().gold, 100);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "addNextLevelCard1"), 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "getGold"), 2);
}

TEST_F(CardRulesTest, DrawsNeverExceedAHundred) {
  SystemData& s = SystemData::init();
  // From the ten draws of a new state, 85 more make 95 and 5 more exactly 100. The last 3 are
  // dropped.
  s.addMoreCardNum(85);
  EXPECT_EQ(s.moreCardNum, 95);
  s.addMoreCardNum(5);
  s.addMoreCardNum(3);
  EXPECT_EQ(s.moreCardNum, 100);
}

TEST_F(CardRulesTest, TheLevelIsOverWithItsLastPairAndEndsOnce) {
  loadLayouts({{}, apart(2)});
  start(2);
  setRank(tableCard(1), tableCard(0)->id);
  // The bottom row need not be emptied for the level to be over: these two cards are still there
  // after the clear, and a tap on them is refused.
  auto bottom = state().userCardList;
  pair(tableCard(0), tableCard(1));
  EXPECT_TRUE(state().cleared);
  EXPECT_EQ(table->cleared, 1);
  EXPECT_TRUE(GameData::instance().isReady) << "the level end waits for the cover test";

  // Nothing more is taken: taps, draws and purchases change nothing.
  const auto records = state().recordListData.size();
  const int draws = state().moreCardNum;
  EXPECT_FALSE(rules().onClick(bottom[1]->serial));
  rules().addBuyMoreCard();
  rules().onBuyMoreCard();
  rules().onBuyProp1();
  rules().onBuyProp2();
  EXPECT_EQ(state().moreCardNum, draws);
  EXPECT_EQ(state().recordListData.size(), records);
  EXPECT_EQ(state().userCardList.size(), 2u);
  EXPECT_EQ(LevelManage::instance().backPrice, 200);

  // The first cover test after the clear reports the level end and resets isReady. The second must
  // find it already reported, or the left-over draws would be counted twice.
  rules().onAllHitCard();
  rules().onAllHitCard();
  EXPECT_EQ(table->levelEnds, std::vector<int>{draws}) << "once, with the draws left to count";
  EXPECT_FALSE(GameData::instance().isReady);
}

// An undo of each kind of move gives back the whole play state as it was before the move: all
// that a level in progress keeps. Only what an undo never takes back differs: the pairs made in
// the level, the prices paid, serials and random numbers used, and the match an undone draw
// keeps for the draw that repeats it; a card put back lies on top of its layer.
TEST_F(CardRulesTest, AnUndoOfEachKindOfMoveGivesBackTheWholePlayState) {
  auto comparable = [] {
    nlohmann::json s = LevelInProgress::playState();
    for (const char* never : {"ljNumMax", "prices", "keyID", "drawn", "redo"}) s.erase(never);
    for (const char* layer : {"table", "bottom"})
      std::sort(s[layer].begin(), s[layer].end(),
                [](const nlohmann::json& a, const nlohmann::json& b) { return a["serial"] < b["serial"]; });
    return s;
  };
  struct Case {
    const char* what;
    std::function<void()> move;
  } cases[] = {
      {"a pair", [&] { pair(tableCard(0), tableCard(1)); }},
      {"a pair taking a life", [&] { pair(tableCard(2), tableCard(3)); }},
      {"a player draw", [&] { draw(); }},
      {"a joker", [&] { joker(); }},
  };
  loadLayouts({{}, apart(6)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(2);
    for (std::size_t i = 0; i < 6; ++i) setRank(tableCard(i), static_cast<int>(i / 2) + 1);
    // The third card gets a life, so the second case has to give back both the life and the
    // partner that left.
    tableCard(2)->hp = 1;
    // A level under way: a draw made, then a pair that runs a combo.
    draw();
    pair(tableCard(4), tableCard(5));
    ASSERT_EQ(state().comboRun, 1);
    // Drops the records of the preparation, leaving the move of the case as the only one that the
    // undo can reach.
    state().recordListData.clear();
    settle();
    const auto before = comparable();
    c.move();
    // Without this check, a move that was refused would pass the test, since nothing would have
    // changed before or after the undo.
    ASSERT_NE(comparable(), before);
    rules().addBackData();
    EXPECT_EQ(comparable(), before);
  }
}

TEST_F(CardRulesTest, UndoingADrawBringsTheSameTwoCardsAgain) {
  loadLayouts({{}, stacked(4)});
  start(2);
  auto first = draw();
  EXPECT_EQ(state().moreCardNum, 9);
  table->hitTests.clear();
  rules().onBuyProp2();
  EXPECT_EQ(state().moreCardNum, 10);
  EXPECT_EQ(table->sentBack, serials(first));
  EXPECT_EQ(state().userCardList.size(), 2u);
  EXPECT_EQ(table->hitTests, std::vector<int>{300});
  auto second = draw();
  for (int i = 0; i < 2; ++i) {
    // The keyID tells which deck card was copied, while the serial belongs to one placement. An
    // undo does not give serials back, so the cards drawn again are compared by keyID.
    EXPECT_EQ(second[i]->keyID, first[i]->keyID);
    EXPECT_EQ(second[i]->id, first[i]->id);
  }
}

// Six face-up cards of six ranks: a fresh pick would mostly take another rank.
TEST_F(CardRulesTest, AnUndoneMatchDrawDrawnAgainGivesTheSameRankWhileItIsOnTheTable) {
  loadLayouts({{}, apart(6)});
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    start(2, seed);
    for (std::size_t i = 0; i < 6; ++i) setRank(tableCard(i), static_cast<int>(i) + 1);
    state().moreCardNum = 100;
    auto names = [](const std::vector<std::shared_ptr<CardData>>& d) { return d[0]->name + "," + d[1]->name; };
    std::vector<std::string> made;  // every draw up to the match
    // Ends by itself, because a match comes by the seventh draw. The earliest is the third, the
    // opening one included, so the list has at least two entries and the one before the match can
    // be read below.
    do {
      table->changed.clear();
      made.push_back(names(draw()));
    } while (table->changed.empty());
    // The draws until the next match are chosen when a match is made. Choosing them anew for a
    // repeated draw would let an undo change what the player gets later.
    const int nextMax = rules().userOpenCardNumMax;

    // Undo the match draw and the one before it, then draw both again.
    rules().addBackData();
    rules().addBackData();
    EXPECT_EQ(names(draw()), made[made.size() - 2]);
    EXPECT_EQ(names(draw()), made.back());
    EXPECT_EQ(rules().userOpenCardNumMax, nextMax) << "the draws after it come as before";

    // With the rank gone from the table, the draw made again picks among the cards still there.
    rules().addBackData();
    const std::string rank = made.back().substr(0, made.back().find(','));
    // A joker pairs with any rank, so this clears the remembered rank from the table whatever else
    // was drawn. It also puts other moves between the undo and the repeated draw, and the kept
    // match has to outlast them.
    for (const auto& card : state().tempCardList)
      if (card->name == rank) pair(joker(), card);
    table->changed.clear();
    auto other = draw();
    EXPECT_NE(other[0]->name, rank);
    // The draw is still a guaranteed match, only with another rank, so the table must again hear
    // of one changed card.
    EXPECT_EQ(table->changed, std::vector<int>{other[0]->serial});
  }
}

TEST_F(CardRulesTest, UndoingAPairPutsItsCardsBackOnTopAndRestoresTheState) {
  loadLayouts({{}, stacked(3)});
  start(2);
  auto low = tableCard(0), middle = tableCard(1), top = tableCard(2);
  auto j = joker();
  pair(j, top);
  settle();  // the middle card is free now
  pair(joker(), middle);
  auto selected = state().userCardList.back();
  rules().onClick(selected->serial);
  table->highlights.clear();
  table->hitTests.clear();

  rules().addBackData();  // the second pair
  EXPECT_EQ(state().ljNum, 1);
  // One pair of three positions is left after the undo, which is worth 70 / 3.
  EXPECT_EQ(GameData::instance().exp, 70.0 / 3);
  EXPECT_EQ(state().myCardIcon, 0);
  EXPECT_EQ(table->highlights, (std::vector<std::pair<int, CardHighlight>>{{selected->serial, CardHighlight::Off}}));
  EXPECT_EQ(table->hitTests, std::vector<int>{300});
  // The middle card comes back at the end of the list, above the low one. It had left after the
  // top card, so taking the moves back in reverse order rebuilds the stack.
  EXPECT_EQ(serials(state().cardList), (std::vector<int>{low->serial, middle->serial}));
  EXPECT_TRUE(state().cardList.back()->covered) << "put back with its back, until the cover test";

  // A joker purchase has a record of its own beneath the pair made with it, so two jokers and two
  // pairs take four undos.
  rules().addBackData();  // the second joker
  rules().addBackData();  // the first pair: the top card comes back above the middle one
  EXPECT_EQ(serials(state().cardList), (std::vector<int>{low->serial, middle->serial, top->serial}));
  rules().addBackData();  // the first joker
  settle();
  EXPECT_EQ(CardCover::covered(state().cardList), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(serials(state().userCardList).size(), 2u);
  EXPECT_EQ(GameData::instance().exp, 0);
}

TEST_F(CardRulesTest, UndoingThePairsOfACardWithALife) {
  loadLayouts({{}, apart(4)});
  start(2);
  for (std::size_t i = 0; i < 4; ++i) setRank(tableCard(i), 9);
  auto life = tableCard(0);
  life->hp = 1;
  pair(life, tableCard(1));  // the life goes, the card stays
  pair(life, tableCard(2));  // now it leaves
  EXPECT_EQ(state().cardList.size(), 1u);

  rules().addBackData();
  // Looked up anew by its serial, because a card put back must be found under the number that the
  // older records use. The undo of the first pair below relies on it to return the life to this
  // card.
  auto back = state().card(life->serial);
  ASSERT_NE(back, nullptr) << "put back under its own serial";
  EXPECT_EQ(back->hp, 0) << "undoing the second pair brings the card back without a life";
  EXPECT_NE(state().card(tableCard(2)->serial), nullptr);
  settle();

  table->changed.clear();
  table->placed.clear();
  rules().addBackData();
  EXPECT_EQ(back->hp, 1) << "undoing the first pair gives the life back";
  EXPECT_EQ(table->changed, std::vector<int>{life->serial});
  EXPECT_EQ(table->placed, std::vector<int>{tableCard(1)->serial}) << "only the partner that left is put back";
}

TEST_F(CardRulesTest, UndoingAJokerOrADrawTakesAwayWhatItPlacedAlsoAfterAPairUndo) {
  loadLayouts({{}, apart(2)});
  start(2);
  auto drawn = draw();
  auto j = joker();
  pair(j, drawn[1]);
  rules().addBackData();  // the pair: both come back into the bottom row
  // Two opening cards, two drawn ones and the joker. The pair had taken the row down to three.
  EXPECT_EQ(state().userCardList.size(), 5u);
  rules().addBackData();  // the joker
  rules().addBackData();  // the draw, with the drawn card the pair undo put back
  // The draw's record still finds drawn[1] after it had left and come back, because the pair undo
  // restores it under its old serial.
  EXPECT_EQ(table->sentBack, (std::vector<int>{j->serial, drawn[0]->serial, drawn[1]->serial}));
  EXPECT_EQ(state().userCardList.size(), 2u) << "only the opening draw is left";
}

TEST_F(CardRulesTest, UndoWithAnEmptyStackDoesNothing) {
  loadLayouts({{}, apart(2)});
  start(2);
  EventCounter changes(EventCore::UI_STATE_CHANGE);
  table->hitTests.clear();
  // Right after the start the stack is empty, as the opening draw is not recorded. The undo must
  // then announce no change and ask for no cover test.
  rules().addBackData();
  EXPECT_EQ(changes.count, 0);
  EXPECT_TRUE(table->hitTests.empty());
}

TEST_F(CardRulesTest, TheRulesRunWithoutATable) {
  loadLayouts({{}, apart(2)});
  rules().setTable({}, {});
  start(2);
  setRank(tableCard(1), tableCard(0)->id);
  pair(tableCard(0), tableCard(1));
  EXPECT_TRUE(state().cleared);
  // The level is cleared, yet this undo works: the refusal after a clear applies to the purchase
  // in onBuyProp2, and addBackData itself does not make it.
  rules().addBackData();
  EXPECT_EQ(state().cardList.size(), 2u);
  EXPECT_EQ(state().ljNum, 0);
}

TEST_F(CardRulesTest, TheLayoutIsTheFrameOfTheLevelWithPositionsCutTowardZero) {
  auto error = pf::Runtime::get().symbols().loadText(
      "symbol LevelDataUI clip\n"
      "  rect _ x=1 y=2 w=1 h=1\n"
      "frame\n"
      "  rect a x=10.7 y=-20.9 rotation=-15.9 w=1 h=1\n"
      "  rect b x=300 y=400.5 rotation=45.5 w=1 h=1\n"
      "end\n",
      "layout.lib", ".");
  ASSERT_FALSE(error) << error->describe();
  GameData::instance().level = 2;
  // Cut toward zero, -20.9 becomes -20 and -15.9 becomes -15, where rounding down would give -21
  // and -16. The frame number is the level, so level 2 reads the second frame.
  EXPECT_EQ(rules().getLevelDataArray(), (std::vector<CardPosition>{{10, -20, -15}, {300, 400, 45}}));
  GameData::instance().level = 1;
  EXPECT_EQ(rules().getLevelDataArray(), (std::vector<CardPosition>{{1, 2, 0}}));
  // The clip has only two frames, and a level past the last one gets an empty layout instead of
  // the last frame's.
  GameData::instance().level = 3;
  EXPECT_TRUE(rules().getLevelDataArray().empty());
}

TEST_F(CardRulesTest, ALayoutWithoutPositionsIsOverAtOnce) {
  loadLayouts({{}, {}});
  start(2);
  EXPECT_TRUE(state().cleared);
  // With no card to pair, the level is cleared from the start, and the first cover test ends it
  // with the ten opening draws still unused.
  EXPECT_EQ(table->levelEnds, std::vector<int>{10});
}

}  // namespace
