/*
 * Checks that WorkbookShape refuses workbooks the reading library cannot take. Each damaged
 * workbook is the game's own file, read into memory and altered at a few known offsets; records
 * finds the offsets inside the stream by walking it record by record. The result goes both to
 * WorkbookShape::problem and to Workbook::open, which must give the same reason, and one damaged
 * copy also goes through the build's check program. The edits rely on this file's sector layout,
 * so a workbook saved differently can break them.
 */
#include "platform/workbook/WorkbookShape.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/workbook/Workbook.h"
#include "support/TempDir.h"

namespace pf {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes gameWorkbook() {
  std::ifstream in(std::filesystem::path(PAIRFALL_SOURCE_DIR) / "resources/gameDataXLS.xls", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, as the file stores it: 0x0500 becomes the bytes 00 05. at() throws on an offset
// outside the file instead of writing past the buffer.
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
// The low half goes first: 90000 is 0x00015F90 and is written as 90 5F 01 00.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, static_cast<std::uint16_t>(v));
  put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
std::uint16_t get16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8); }

// The game's workbook keeps its stream in sectors 0..15 in order, so stream byte n is file byte
// 512 + n; its directory is sector 17 and its allocation table sector 16.
constexpr std::size_t kStream = 512, kDirectory = 18 * 512, kTable = 17 * 512;

// The file offsets of the records of one type, in stream order.
std::vector<std::size_t> records(const Bytes& b, std::uint16_t type) {
  std::vector<std::size_t> found;
  for (std::size_t at = kStream; at + 4 <= kStream + 8192;) {
    const std::uint16_t t = get16(b, at), length = get16(b, at + 2);
    // A zero type with a zero length is the padding after the last record.
    if (t == 0 && length == 0) break;
    if (t == type) found.push_back(at);
    // The length leaves out the four header bytes, so a record at 512 with 16 bytes of data puts
    // the next one at 532.
    at += 4 + length;
  }
  return found;
}

// The shapes that made the workbook library read past its buffers, loop or run for minutes,
// each made from the game's own workbook by one change: all are refused before the library
// sees them, with the reason.
TEST(WorkbookShape, ShapesTheLibraryCannotTakeAreRefusedWithTheReason) {
  const Bytes good = gameWorkbook();
  // The unchanged file must pass, or the refusals below would prove nothing about the damage.
  ASSERT_EQ(WorkbookShape::problem(good.data(), good.size()), "");
  ASSERT_EQ(records(good, 0x0809).size(), 2u) << "the layout this test relies on changed";
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* reason;
  };
  // The table's entry n names the sector after n, so pointing 7 back to 3 makes 3 to 7 a ring.
  // Record edits count from the record's start: +2 is its length, +4 its first data byte. Turning
  // type 0x0200 into 0x0201 takes the sheet's size away but keeps the length, so the walk stays in
  // step.
  const Case cases[] = {
      {"a directory name of 65535 bytes", [](Bytes& b) { put16(b, kDirectory + 128 + 64, 0xFFFF); },
       "directory name longer than its field"},
      {"an Excel 5 workbook",
       [](Bytes& b) {
         const char16_t book[] = u"Book";
         for (int i = 0; i < 5; ++i) put16(b, kDirectory + 128 + 2 * i, book[i]);
         // The length is in bytes and counts the terminator: 5 units of 2 bytes. What is left of
         // the longer old name lies beyond it.
         put16(b, kDirectory + 128 + 64, 10);
       },
       "Excel 5"},
      {"a stream chain in a loop", [](Bytes& b) { put32(b, kTable + 4 * 7, 3); }, "in a loop"},
      {"a stream chain outside the file", [](Bytes& b) { put32(b, kTable + 4 * 2, 90000); }, "outside the file"},
      {"a record past the end of the stream", [](Bytes& b) { put16(b, records(b, 0x00FC)[0] + 2, 8000); },
       "past the end of the stream"},
      {"not BIFF8", [](Bytes& b) { put16(b, records(b, 0x0809)[0] + 4, 0x0500); }, "not a BIFF8"},
      {"a shared string longer than its record", [](Bytes& b) { put16(b, records(b, 0x00FC)[0] + 12, 0x7FFF); },
       "longer than its record"},
      {"a sheet of 65536 x 256",
       [](Bytes& b) {
         const std::size_t dim = records(b, 0x0200)[0];
         // These fields hold the last row and column plus one, so the sheet claims 16,777,216
         // cells without storing them.
         put32(b, dim + 8, 65536);
         put16(b, dim + 14, 256);
       },
       "more cells than a workbook may have"},
      {"cells before the sheet's size", [](Bytes& b) { put16(b, records(b, 0x0200)[0], 0x0201); },
       "a cell before its sheet's size"},
      {"a cell in a date format (counted out day by day)",
       [](Bytes& b) {
         // Every format record is changed, so it does not matter which one a cell refers to.
         for (std::size_t xf : records(b, 0x00E0)) put16(b, xf + 6, 14);
       },
       "a date or time cell"},
      {"a password", [](Bytes& b) { put16(b, records(b, 0x0042)[0], 0x002F); }, "password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = good;
    c.damage(bytes);
    const std::string why = WorkbookShape::problem(bytes.data(), bytes.size());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    std::string error;
    EXPECT_FALSE(Workbook::open(bytes.data(), bytes.size(), error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(WorkbookShape, SizesNoWorkbookHasAreRefused) {
  const Bytes huge(WorkbookShape::kMaxBytes + 1, 0);
  EXPECT_NE(WorkbookShape::problem(huge.data(), huge.size()).find("larger than"), std::string::npos);
  EXPECT_EQ(WorkbookShape::problem(nullptr, 0), "no data");
  const Bytes good = gameWorkbook();
  // 1000 bytes end inside the first sector, long before the table at 8704 and the directory at
  // 9216.
  EXPECT_NE(WorkbookShape::problem(good.data(), 1000), "");
}

// The build reads the workbook before it embeds it, and stops on one the program would refuse.
TEST(WorkbookShape, TheBuildsCheckStopsOnADamagedWorkbook) {
  TempDir dir;
  auto check = [&](const Bytes& bytes) {
    const std::string file = dir / "book.xls";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
    const int rc = std::system((std::string("'") + PAIRFALL_CHECK_WORKBOOK + "' '" + file + "' 2>/dev/null").c_str());
    // -1 matches neither expected status, so an abnormal end is not taken for a refusal, which is
    // 1.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  Bytes bytes = gameWorkbook();
  EXPECT_EQ(check(bytes), 0);
  put16(bytes, kDirectory + 128 + 64, 0xFFFF);
  EXPECT_EQ(check(bytes), 1);
}

}  // namespace
}  // namespace pf
