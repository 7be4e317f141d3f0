/*
 * Tests Workbook::open and the sheets it returns on a small workbook made by a Python script. The
 * suite's setup runs the script once and keeps the file's bytes in memory, where the tests share
 * them. One test compares names, sizes and cells with what the script wrote; the others pass in
 * data that is no workbook, cut short or randomly overwritten. For the last two,
 * expectCleanOutcome accepts either a refusal with a reason or a book whose cells can all be read.
 */
#include "platform/workbook/Workbook.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace pf {
namespace {

using Kind = CellValue::Kind;

// Two small sheets written with xlwt, the tool the game's own workbook is made with.
const char* kMakeWorkbook = R"PY(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
first = book.add_sheet("成就")
first.write(0, 0, "编号"); first.write(0, 1, "名称"); first.write(0, 2, "奖励")
first.write(1, 0, 1);      first.write(1, 1, "初出茅庐"); first.write(1, 2, 150.7)
first.write(2, 0, -42);                              first.write(2, 2, 0.25)
first.write(3, 3, "最后一格")
second = book.add_sheet("second")
second.write(0, 0, "only")
second.write(1, 0, 7)
book.save(sys.argv[1])
)PY";

class WorkbookTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pf-workbook-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "make.py";
    const auto xls = dir / "book.xls";
    std::ofstream(script) << kMakeWorkbook;
    const std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + xls.string() + "'";
    const int rc = std::system(cmd.c_str());
    // A failure returns from here with bytes_ still empty, which is why tests that depend on the
    // contents first assert that it is not.
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
    std::ifstream in(xls, std::ios::binary);
    bytes_ = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
  }
  // Static because the setup is, and because each test gets a new fixture object. Tests that need
  // damaged bytes change a copy, so the order of the tests does not matter.
  static std::vector<std::uint8_t> bytes_;
};
std::vector<std::uint8_t> WorkbookTest::bytes_;

TEST_F(WorkbookTest, ReadsEverySheetInOrderWithItsCells) {
  ASSERT_FALSE(bytes_.empty());
  std::string error;
  auto book = Workbook::open(bytes_.data(), bytes_.size(), error);
  ASSERT_TRUE(book) << error;
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(book->sheetCount(), 2);

  const WorkbookSheet* first = book->sheet(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "成就");
  // The size is the highest used index plus one: the lone cell at row 3, column 3 makes the sheet
  // 4 by 4, though nothing else is in column 3.
  EXPECT_EQ(first->rowCount(), 4);
  EXPECT_EQ(first->columnCount(), 4);

  struct Expect {
    int row, col;
    Kind kind;
    double number;
    const char* text;
  };
  // Cells never written, such as 2,1 and 3,0, and positions outside the sheet, such as 4,0 and
  // -1,0, must both read as Empty. The field that does not fit a cell's kind stays at 0 or the
  // empty string.
  const Expect cells[] = {
      {0, 0, Kind::Text, 0, "编号"},         {0, 2, Kind::Text, 0, "奖励"},
      {1, 0, Kind::Number, 1, ""},           {1, 1, Kind::Text, 0, "初出茅庐"},
      {1, 2, Kind::Number, 150.7, ""},       {2, 0, Kind::Number, -42, ""},
      {2, 1, Kind::Empty, 0, ""},            {2, 2, Kind::Number, 0.25, ""},
      {3, 3, Kind::Text, 0, "最后一格"},     {3, 0, Kind::Empty, 0, ""},
      {4, 0, Kind::Empty, 0, ""},            {0, 4, Kind::Empty, 0, ""},
      {-1, 0, Kind::Empty, 0, ""},           {0, -1, Kind::Empty, 0, ""},
  };
  for (const auto& e : cells) {
    SCOPED_TRACE(testing::Message() << "row " << e.row << " col " << e.col);
    const CellValue v = first->cell(e.row, e.col);
    EXPECT_EQ(v.kind, e.kind);
    EXPECT_DOUBLE_EQ(v.number, e.number);
    EXPECT_EQ(v.text, e.text);
  }

  const WorkbookSheet* second = book->sheet(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name(), "second");
  EXPECT_EQ(second->rowCount(), 2);
  EXPECT_EQ(second->columnCount(), 1);
  EXPECT_EQ(second->cell(0, 0).text, "only");
  EXPECT_DOUBLE_EQ(second->cell(1, 0).number, 7);
  // An index outside 0 to 1 gives null, not a failure.
  EXPECT_FALSE(book->sheet(2));
  EXPECT_FALSE(book->sheet(-1));
}

TEST_F(WorkbookTest, NonWorkbooksAreRefusedWithAReason) {
  const std::string text = "name,level\nfirst,1\n";
  const std::vector<std::uint8_t> zeros(4096, 0);
  struct Case {
    const char* what;
    const std::uint8_t* data;
    std::size_t size;
  };
  // The last case has a genuine header with nothing after it, so a reader that looked only at the
  // start of the file would take it for a workbook.
  const Case cases[] = {
      {"nothing", nullptr, 0},
      {"text", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
      {"zeros", zeros.data(), zeros.size()},
      {"header only", bytes_.data(), 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Workbook::open(c.data, c.size, error));
    EXPECT_NE(error.find("workbook"), std::string::npos) << error;
  }
}

// A parse either fails with a reason or gives a whole workbook; it never crashes.
void expectCleanOutcome(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  auto book = Workbook::open(bytes.data(), bytes.size(), error);
  // The error text and the book exclude each other: no book needs a reason, and a book needs an
  // empty error.
  if (!book) {
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_TRUE(error.empty());
  EXPECT_GT(book->sheetCount(), 0);
  for (int s = 0; s < book->sheetCount(); ++s) {
    const WorkbookSheet* sheet = book->sheet(s);
    ASSERT_TRUE(sheet);
    // The values are thrown away, since damage may have changed them to anything; the point is
    // that reading every cell the sheet claims to have does not crash.
    for (int r = 0; r < sheet->rowCount(); ++r)
      for (int c = 0; c < sheet->columnCount(); ++c) (void)sheet->cell(r, c);
  }
}

TEST_F(WorkbookTest, TruncatedFilesFailCleanly) {
  ASSERT_FALSE(bytes_.empty());
  int refused = 0;
  // Gives about 97 cuts whatever the size: 5632 bytes make a step of 58 and 98 prefixes, from 0 to
  // 5626 bytes. The lower limit of 1 keeps the loop moving when the file is shorter than 97 bytes.
  const std::size_t step = std::max<std::size_t>(1, bytes_.size() / 97);
  for (std::size_t n = 0; n < bytes_.size(); n += step) {
    SCOPED_TRACE(testing::Message() << "first " << n << " bytes");
    std::vector<std::uint8_t> prefix(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
    std::string error;
    if (!Workbook::open(prefix.data(), prefix.size(), error)) ++refused;
    expectCleanOutcome(prefix);
  }
  // A prefix that still opens is allowed, so only one refusal is required; zero would mean the
  // cuts tested nothing.
  EXPECT_GT(refused, 0);
}

TEST_F(WorkbookTest, GarbledFilesFailCleanly) {
  ASSERT_FALSE(bytes_.empty());
  // The fixed seed repeats the same damage on each run with the same standard library, so the
  // round number in a failure is enough to find it again.
  std::mt19937 rng(4242);
  // Both ends are included, hence the - 1; with no bytes it would wrap round to a huge index,
  // which the assertion above prevents.
  std::uniform_int_distribution<std::size_t> at(0, bytes_.size() - 1);
  std::uniform_int_distribution<int> flips(1, 16);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::vector<std::uint8_t> garbled = bytes_;
    // The count is drawn once, at the start of the loop. A position may come up twice or receive
    // the value it already had, so a round can change fewer bytes than drawn, even none.
    for (int i = flips(rng); i > 0; --i) garbled[at(rng)] = static_cast<std::uint8_t>(byte(rng));
    expectCleanOutcome(garbled);
  }
}

}  // namespace
}  // namespace pf
