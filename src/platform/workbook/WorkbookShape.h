#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pf {

// The shape of an Excel 97-2003 workbook, checked from its bytes before the workbook library
// reads them. The library trusts the lengths and indexes a file gives (a directory name of
// 65535 bytes, a string longer than its record, a chain of sectors that loops, a date that is
// two billion days away) and reads past its buffers or runs for minutes on such files. Only the
// plain shape that the game's tools write gets through: a compound file whose sector chains,
// directory names and workbook stream lie inside the file; a BIFF8 stream whose records lie
// inside the stream; every text inside its record; the shared strings in one record; each
// sheet's size declared before its cells, all within Workbook::kMaxCells; no password, no date.
class WorkbookShape {
 public:
  // Far beyond any table of the game, far within memory.
  static constexpr std::size_t kMaxBytes = 16 << 20;

  // Why the bytes cannot be handed to the workbook library; empty when they can.
  static std::string problem(const std::uint8_t* data, std::size_t size);
};

}  // namespace pf
