#pragma once

#include <cstddef>
#include <cstdint>

// The game workbook built into the program (generated at build time from the workbook file;
// linked from pairfall_embedded).
namespace pf {
extern const std::uint8_t kEmbeddedWorkbook[];
extern const std::size_t kEmbeddedWorkbookSize;
}  // namespace pf
