/*
 * Converts a window placement to and from JSON and fits a placement to the screens at hand.
 * Reading is all or nothing: one bad field rejects the whole value. Fitting works on a copy and
 * leaves the fullscreen flag as it was.
 */
#include "platform/runtime/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace pf {

namespace {

// Far beyond any desktop, and small enough that position plus size cannot overflow.
constexpr std::int64_t kLimit = 1 << 20;

bool readInt(const nlohmann::json& value, const char* key, int& out) {
  auto it = value.find(key);
  if (it == value.end() || !it->is_number_integer()) return false;
  const auto n = it->get<std::int64_t>();
  // The range is checked in 64 bits, before the narrowing to int; on failure `out` keeps its
  // value.
  if (n < -kLimit || n > kLimit) return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

nlohmann::json WindowPlacement::toJson() const {
  return {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
}

std::optional<WindowPlacement> WindowPlacement::fromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  WindowPlacement p;
  if (!readInt(value, "x", p.x) || !readInt(value, "y", p.y) || !readInt(value, "width", p.width) ||
      !readInt(value, "height", p.height))
    return std::nullopt;
  auto fullscreen = value.find("fullscreen");
  if (fullscreen == value.end() || !fullscreen->is_boolean()) return std::nullopt;
  p.fullscreen = fullscreen->get<bool>();
  if (p.width <= 0 || p.height <= 0) return std::nullopt;
  return p;
}

WindowPlacement WindowPlacement::fittedTo(const std::vector<Area>& screens, int minWidth, int minHeight) const {
  if (screens.empty()) return *this;
  const int cx = x + width / 2, cy = y + height / 2;
  // Right and bottom edges are exclusive, so with screens at 0 and 1920, each 1920 wide, a centre
  // at x 1920 belongs to the second alone.
  auto holds = [&](const Area& a) { return cx >= a.x && cx < a.x + a.width && cy >= a.y && cy < a.y + a.height; };
  auto home = std::find_if(screens.begin(), screens.end(), holds);
  const bool stays = home != screens.end();
  const Area& s = stays ? *home : screens.front();

  WindowPlacement p = *this;
  // The inner max keeps clamp's upper bound from falling below its lower one, so the minimum wins
  // on a smaller screen. Size comes first because the position below depends on it.
  p.width = std::clamp(width, minWidth, std::max(minWidth, s.width));
  p.height = std::clamp(height, minHeight, std::max(minHeight, s.height));
  if (stays) {
    // A window larger than its screen keeps its top left corner on the screen.
    p.x = std::max(s.x, std::min(x, s.x + s.width - p.width));
    p.y = std::max(s.y, std::min(y, s.y + s.height - p.height));
  } else {
    // A width of 800 on a 1920 screen leaves 560 on each side; an oversized window starts at the
    // screen's corner.
    p.x = s.x + std::max(0, (s.width - p.width) / 2);
    p.y = s.y + std::max(0, (s.height - p.height) / 2);
  }
  return p;
}

}  // namespace pf
