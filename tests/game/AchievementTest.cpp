/*
 * Feeds small generated workbooks to the achievement records and checks progress, claims, cell
 * conversion and the start-up table check. Python writes each workbook, its bytes go into
 * GameAssetsManage, and init parses them. Records then combine two sources: table cells, and the
 * counters and claim flags in GameData. A test therefore loads a workbook, changes GameData, and
 * refreshes the record before reading its progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "GameFixture.h"
#include "framework/FrameworkReset.h"
#include "framework/loader/GameAssetsManage.h"
#include "game/gameData/ChengjiuParameter.h"
#include "game/gameData/GameData.h"

namespace {

namespace fs = std::filesystem;

const std::string green = "<font color='#00FF00'>";
const std::string cyan = "<font color='#00FFFF'>";
const std::string end = "</font>";

// Rows of the achievements sheet as Python literals: id, kind, name, counter, target, reward;
// None leaves the cell empty.
const char* const smallSheet = R"([
  (1, 1, u"配对新手", 2, 10, 200),
  (2, 1, 12, 2, None, 150.7),
  (3, 1, u"富翁", u"5", 1000, 50),
  (4, 1, u"无人计数", 9, 5, 10),
  (5, 1, u"坏目标", 2, u"很多", 10),
])";

class AchievementTest : public GameFixture {
 protected:
  void TearDown() override {
    FrameworkReset::resetAll();
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    fs::remove_all(fs::temp_directory_path() / ("pairfall-achievements-" + std::to_string(::getpid())));
    GameFixture::TearDown();
  }

  // Writes a workbook with xlwt and hands its bytes to the game as the built-in workbook.
  static void useWorkbook(const std::string& rows, int fillTo = 0) {
    fs::path dir = fs::temp_directory_path() / ("pairfall-achievements-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path book = dir / "book.xls";
    fs::path script = dir / "make.py";
    // The stream is a temporary, so the script is flushed and closed when the statement ends,
    // before Python runs it. fillTo adds rows up to that id: five rows and 40 give ids 6 to 40 as
    // extras, while the default 0 adds none.
    std::ofstream(script) << "import xlwt\n"
                             "book = xlwt.Workbook(encoding='utf-8')\n"
                             "sheet = book.add_sheet('cj')\n"
                             "book.add_sheet('other').write(0, 0, 'x')\n"
                             "for c, h in enumerate(['id', 'kind', 'name', 'counter', 'target', 'reward']):\n"
                             "    sheet.write(0, c, h)\n"
                             "rows = " << rows << "\n"
                             "for i in range(len(rows) + 1, " << fillTo << " + 1):\n"
                             "    rows.append((i, 1, 'a%d' % i, 1, i, i))\n"
                             "for r, row in enumerate(rows, 1):\n"
                             "    for c, v in enumerate(row):\n"
                             "        if v is not None:\n"
                             "            sheet.write(r, c, v)\n"
                             "book.save(r'" << book.string() << "')\n";
    std::string cmd = "/usr/bin/python3 '" + script.string() + "'";
    // Fatal assertions need a function that returns void, so the helper reports failure this way
    // and not through a result.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "could not write the test workbook";
    std::ifstream in(book, std::ios::binary);
    GameAssetsManage::instance().xls.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // init works on the bytes assigned above, so the order matters. On failure the reason is in
    // myXLSData's error.
    ASSERT_TRUE(GameAssetsManage::instance().init()) << GameAssetsManage::state().myXLSData->error;
  }

  static std::shared_ptr<ChengjiuParameter> refreshed(int id) {
    auto record = ChengjiuParameter::getData(id);
    // upData brings the record's progress and claim state in line with GameData.
    record->upData();
    return record;
  }
};

TEST_F(AchievementTest, TheLineShowsProgressThenCompletionThenTheClaim) {
  useWorkbook(smallSheet);
  GameData& data = GameData::instance();
  data.onNewGame();
  // Row 1 names counter 2 and target 10, so 7 is shown as 7/10 in cyan, the colour of an
  // unfinished line.
  data.setTJNumList(2, 7);
  auto first = refreshed(1);
  EXPECT_EQ(first->getItemInfo1(), "1. 配对新手\r" + cyan + "配对：7/10" + end + "\r奖励：" + green + "200" + end + "金币");
  EXPECT_FALSE(first->isFinish());
  EXPECT_FALSE(first->isGetAward());

  data.setTJNumList(2, 12);
  first = refreshed(1);
  EXPECT_EQ(first->getItemInfo1(),
            "1. 配对新手\r" + green + "配对：10/10" + end + "\r奖励：" + green + "200" + end + "金币")
      << "the progress stops at the target";
  // The reward can be collected now: the target is reached and nothing has been claimed yet.
  EXPECT_TRUE(first->isGetAward());

  first->getAward();
  // A new game starts with 10000 gold, and row 1 pays 200.
  EXPECT_EQ(data.gold, 10200);
  EXPECT_EQ(infos, std::vector<std::string>{"金币+200"});
  EXPECT_EQ(sounds, std::vector<std::string>{"getGold"});
  EXPECT_EQ(first->getItemInfo1(), "1. 配对新手\r" + green + "配对：10/10" + end + "\r已领取" + green + "200" + end + "金币");
  EXPECT_FALSE(first->isGetAward());
  EXPECT_TRUE(first->isFinish());

  first->getAward();
  // The line before repeats the claim on the same record, this one on a refreshed record. Neither
  // may pay again.
  refreshed(1)->getAward();
  EXPECT_EQ(data.gold, 10200) << "a reward is paid once";
  EXPECT_EQ(refreshed(1)->state, 1);
  // The claim is kept in chengData under the achievement's id, which is how a refreshed record
  // knows of it.
  EXPECT_EQ(GameData::entry(data.chengData, 1), 1);
}

TEST_F(AchievementTest, CellsConvertAsTheirFieldsAsk) {
  useWorkbook(smallSheet);
  GameData::instance().onNewGame();
  auto second = refreshed(2);
  EXPECT_EQ(second->getName(), "12");
  EXPECT_EQ(second->getTotal(), 0);
  // The cell holds 150.7. The fraction is cut, not rounded, so the claim below brings 10000 to
  // 10150.
  EXPECT_EQ(second->getGold(), 150);
  EXPECT_TRUE(second->isGetAward()) << "an empty target is reached from the start";
  second->getAward();
  EXPECT_EQ(GameData::instance().gold, 10150);
  EXPECT_EQ(refreshed(3)->getTJID(), 5) << "a counter index written as text";
  // NaN compares false with every number, so no progress can count as having reached it.
  EXPECT_TRUE(std::isnan(refreshed(5)->getTotal()));
  EXPECT_FALSE(refreshed(5)->isFinish()) << "a target that is no number is never reached";
}

TEST_F(AchievementTest, TheMostGoldHeldKeepsAnAchievementCompleteAfterSpending) {
  useWorkbook(smallSheet);
  GameData& data = GameData::instance();
  data.gold = 0;
  data.addGold(1500);
  ASSERT_TRUE(data.isGold(1200));
  auto rich = refreshed(3);
  // Row 3 needs 1000. The current balance after 1200 is spent would be 300 and would fall short,
  // so the counter must hold the highest amount.
  EXPECT_EQ(rich->progress, 1500);
  EXPECT_TRUE(rich->isGetAward());
}

TEST_F(AchievementTest, ACounterThatNothingRaisesStaysAtZero) {
  useWorkbook(smallSheet);
  // Writes the entry directly, since the point is only that the record reads index 9 because its
  // row says so.
  GameData::instance().setEntry(GameData::instance().tjNumList, 9, 50);
  EXPECT_EQ(refreshed(4)->progress, 50) << "the record reads whatever index its row names";
  GameData::instance().onNewGame();
  EXPECT_EQ(refreshed(4)->progress, 0);
}

TEST_F(AchievementTest, ANewGameRestartsEveryAchievement) {
  useWorkbook(smallSheet);
  GameData& data = GameData::instance();
  data.onNewGame();
  data.setTJNumList(2, 12);
  refreshed(1)->getAward();
  refreshed(2)->getAward();
  data.onNewGame();
  // Row 2 is left out because its empty target counts as 0, which a progress of 0 already meets.
  // It is checked separately below.
  for (int id : {1, 3}) {
    auto record = refreshed(id);
    EXPECT_EQ(record->state, 0) << id;
    EXPECT_EQ(record->progress, 0) << id;
    EXPECT_FALSE(record->isFinish()) << id;
  }
  EXPECT_TRUE(refreshed(2)->isGetAward()) << "the empty target is complete again, and unclaimed";
}

TEST_F(AchievementTest, TableValuesAreReadFromTheCellEveryTime) {
  useWorkbook(smallSheet);
  auto first = ChengjiuParameter::getData(1);
  EXPECT_EQ(first->getName(), "配对新手");
  // The record from the first workbook is kept and not refreshed, yet its name and reward come
  // from the new cells.
  useWorkbook(R"([(1, 1, u"换了", 3, 4, 5)])");
  EXPECT_EQ(first->getName(), "换了");
  EXPECT_EQ(first->getGold(), 5);
}

TEST_F(AchievementTest, TheStartUpCheckNamesTheFileAndTheMissingRow) {
  useWorkbook(smallSheet, 40);
  EXPECT_EQ(ChengjiuParameter::checkTable(), std::nullopt);
  // Ids 1 to 37 exist here, so 38 is the first gap and the one the message must name.
  useWorkbook(smallSheet, 37);
  EXPECT_EQ(ChengjiuParameter::checkTable(), "gameDataXLS.xls: the achievements sheet has no row 38");
  // Four bytes that are no workbook make init fail, and the check must then report the file and
  // not a missing row.
  GameAssetsManage::instance().xls = {'n', 'o', 'p', 'e'};
  EXPECT_FALSE(GameAssetsManage::instance().init());
  auto message = ChengjiuParameter::checkTable();
  ASSERT_TRUE(message);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(message->rfind("gameDataXLS.xls: the workbook could not be read", 0), 0u) << *message;
}

struct CellCase {
  pf::CellValue cell;
  int asInt;
  double asReal;  // NaN: not a number
  std::string asText;
};

pf::CellValue number(double v) { return {pf::CellValue::Kind::Number, v, ""}; }
pf::CellValue text(const std::string& t) { return {pf::CellValue::Kind::Text, 0, t}; }

TEST(CellConversionTest, NumbersTextsAndEmptyCells) {
  const double nan = std::nan("");
  // Integers are cut towards zero, so -2.9 gives -2, and 1e10 is held at the largest int. " 3.9 "
  // converts as a number but keeps its spaces as text. "abc" is 0 as an integer and NaN as a real,
  // while empty cells are 0 in both.
  const CellCase cases[] = {
      {number(150.7), 150, 150.7, "150.7"},
      {number(-2.9), -2, -2.9, "-2.9"},
      {number(5), 5, 5, "5"},
      {number(2.5), 2, 2.5, "2.5"},
      {number(1e10), 2147483647, 1e10, "10000000000"},
      {number(0.1 + 0.2), 0, 0.1 + 0.2, "0.30000000000000004"},
      {number(1e-7), 0, 1e-7, "1e-07"},
      {text("42"), 42, 42, "42"},
      {text(" 3.9 "), 3, 3.9, " 3.9 "},
      {text("abc"), 0, nan, "abc"},
      {text(""), 0, 0, ""},
      {pf::CellValue{}, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asText);
    EXPECT_EQ(ParameterBody::toInt(c.cell), c.asInt);
    // NaN is not equal to itself, so an equality check would fail even on the right result.
    if (std::isnan(c.asReal)) {
      EXPECT_TRUE(std::isnan(ParameterBody::toReal(c.cell)));
    } else {
      EXPECT_EQ(ParameterBody::toReal(c.cell), c.asReal);
    }
    EXPECT_EQ(ParameterBody::toText(c.cell), c.asText);
  }
}

}  // namespace
