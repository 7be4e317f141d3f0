// Checks a workbook the way the program will read it, before the build embeds it: a workbook
// the reader refuses, or that holds no cells, stops the build with the reason.
//
//   pairfall_check_workbook FILE.xls

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/workbook/Workbook.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.xls\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  auto book = pf::Workbook::open(bytes.data(), bytes.size(), error);
  if (!book) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const pf::WorkbookSheet* first = book->sheet(0);
  if (first->rowCount() == 0 || first->columnCount() == 0) {
    std::fprintf(stderr, "%s: the first sheet holds no cells\n", argv[1]);
    return 1;
  }
  return 0;
}
