// The asset library parser: any text either fails with a line inside the file, or gives clips
// whose numbers all lie within the format's limits.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/LibraryParser.h"

namespace {

bool within(double v) { return std::abs(v) <= pf::LibraryParser::kMaxCoordinate; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pf::LibraryParser parser("fuzz.lib", "/assets/swf");
  if (auto error = parser.parse(text)) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error->line < 1 || error->line > lines || !parser.clips().empty() || !parser.sounds().empty())
      __builtin_trap();
    return 0;
  }
  for (const auto& clip : parser.clips()) {
    if (clip->frames.empty() || clip->frames.size() > static_cast<std::size_t>(pf::LibraryParser::kMaxFrames))
      __builtin_trap();
    for (const auto& frame : clip->frames)
      for (const auto& child : frame)
        if (!within(child.x) || !within(child.y) || !within(child.rotation) || !within(child.w) || !within(child.h))
          __builtin_trap();
  }
  return 0;
}
