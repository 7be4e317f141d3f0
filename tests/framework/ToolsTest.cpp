/*
 * Compares the number, shuffle, markup, string and symbol helpers with literal results. Number
 * texts depend on the language held in PlatformAttribute's shared state, so a switch to English
 * changes what later calls in the same test return. The shuffle draws from the runtime's random
 * generator, which is why those tests reset the runtime or replay its seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/math/ArrayTool.h"
#include "framework/math/NumberTool.h"
#include "framework/math/StringTool.h"
#include "framework/math/Tool.h"
#include "framework/math/TxtColor.h"
#include "framework/mobile/PlatformAttribute.h"

namespace {

using Tools = FrameworkTest;

TEST_F(Tools, LargeNumberTexts) {
  struct Case {
    double value;
    const char* text;
  };
  // Digits are split in fours from the right: 123456789 becomes 1, 2345 and 6789. An empty group
  // leaves no filler, so 100000001 reads 1亿1. Fractions are cut off, and a negative value gives an
  // empty text.
  for (const Case& c : {Case{0, "0"}, Case{100, "100"}, Case{9999, "9999"}, Case{10000, "1万"},
                        Case{15000, "1万5000"}, Case{12345, "1万2345"}, Case{100005, "10万5"},
                        Case{100000000, "1亿"}, Case{123456789, "1亿2345万6789"}, Case{100000001, "1亿1"},
                        Case{9999.5, "9999"}, Case{-20, ""}, Case{2000000000, "20亿"}}) {
    EXPECT_EQ(NumberTool::getNumToWString(c.value), c.text) << c.value;
  }
  // The same function now writes plain digits without grouping and keeps the fraction.
  PlatformAttribute::state().language = PlatformAttribute::EN;
  EXPECT_EQ(NumberTool::getNumToWString(123456789), "123456789");
  EXPECT_EQ(NumberTool::getNumToWString(0), "0");
  EXPECT_EQ(NumberTool::getNumToWString(2.5), "2.5");
}

// Chinese writes gold as it always has; English groups its thousands.
TEST_F(Tools, GoldTexts) {
  struct Case {
    double value;
    const char* chinese;
    const char* chinesePrice;
    const char* english;
  };
  // Negative values tell the two Chinese forms apart: gold keeps "-1500", while the price is
  // empty.
  for (const Case& c : {Case{0, "0", "0", "0"}, Case{999, "999", "999", "999"}, Case{1000, "1000", "1000", "1,000"},
                        Case{12500, "12500", "1万2500", "12,500"}, Case{100000, "100000", "10万", "100,000"},
                        Case{2147483647, "2147483647", "21亿4748万3647", "2,147,483,647"},
                        Case{-1500, "-1500", "", "-1,500"}, Case{1999.9, "1999", "1999", "1,999"}}) {
    // The previous case ended in English, so the state has to go back before the Chinese texts are
    // compared.
    PlatformAttribute::reset();
    EXPECT_EQ(NumberTool::getGoldString(c.value), c.chinese) << c.value;
    EXPECT_EQ(NumberTool::getPriceString(c.value), c.chinesePrice) << c.value;
    ASSERT_TRUE(PlatformAttribute::setLanguage(PlatformAttribute::EN));
    EXPECT_EQ(NumberTool::getGoldString(c.value), c.english) << c.value;
    EXPECT_EQ(NumberTool::getPriceString(c.value), c.english) << c.value;
  }
}

TEST_F(Tools, ShuffleKeepsEveryEntryAndFollowsTheSeed) {
  std::vector<int> deck(54);
  for (int i = 0; i < 54; ++i) deck[i] = i;
  auto shuffled = deck;
  EXPECT_EQ(&ArrayTool::setRandomArr(shuffled), &shuffled);
  EXPECT_NE(shuffled, deck);
  // The deck is already ascending, so a sorted copy equals it only if no entry was lost or
  // doubled.
  auto sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, deck);

  // The same seed gives the same order.
  pf::Runtime::reset();
  // Starts from the unshuffled deck, because the same draws applied to the shuffled one would give
  // another order.
  auto again = deck;
  ArrayTool::setRandomArr(again);
  EXPECT_EQ(again, shuffled);

  std::vector<int> one{7}, none;
  EXPECT_EQ(ArrayTool::setRandomArr(one), std::vector<int>{7});
  EXPECT_TRUE(ArrayTool::setRandomArr(none).empty());
}

TEST_F(Tools, ShuffleSwapsEachPositionWithOneDrawnFromTheWholeList) {
  // Replays the draws: position i is swapped with floor(r * n) for the i-th draw r.
  std::vector<int> list{0, 1, 2, 3, 4};
  // A separate generator with the same seed leaves the runtime's own draws unused for the real
  // call below.
  pf::Random replay(pf::Runtime::get().random().seed());
  auto expected = list;
  // A draw of 0.5 picks index floor(0.5 * 5) = 2. Positions already visited can be picked again.
  for (std::size_t i = 0; i < expected.size(); ++i)
    std::swap(expected[i], expected[static_cast<std::size_t>(replay.next() * 5)]);
  EXPECT_EQ(ArrayTool::setRandomArr(list), expected);
}

TEST_F(Tools, ColourMarkup) {
  EXPECT_EQ(TxtColor::getR("消耗金币100"), "<font color='#FF0000'>消耗金币100</font>");
  EXPECT_EQ(TxtColor::getG("完成"), "<font color='#00FF00'>完成</font>");
  EXPECT_EQ(TxtColor::getT(25), "<font color='#00FFFF'>25</font>");
  EXPECT_EQ(TxtColor::getR(2.5), "<font color='#FF0000'>2.5</font>");
}

TEST_F(Tools, DeleteAllTrimsThenRemovesEveryOccurrence) {
  struct Case {
    const char* part;
    const char* text;
    const char* out;
  };
  // Trimming shows alone in the "zz" case, where the part does not occur. In "./a/./b" both "./"
  // go, leaving "a/b".
  for (const Case& c : {Case{"./", " ./assets/ui2 ", "assets/ui2"}, Case{"assets/", "assets/ui2", "ui2"},
                        Case{"zz", "\t abc \n", "abc"}, Case{"./", "./a/./b", "a/b"}}) {
    EXPECT_EQ(StringTool::deleteAll(c.part, c.text), c.out) << c.text;
  }
}

TEST_F(Tools, SymbolsByName) {
  loadTestSymbols();
  auto a = Tool::instance().getDisplayObject("CardUI");
  auto b = Tool::instance().getDisplayObject("CardUI");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);  // every request makes a new instance
  EXPECT_EQ(Tool::instance().getDisplayObject("NoSuchUI"), nullptr);
}

}  // namespace
