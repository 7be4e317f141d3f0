#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

// Where a desktop window sits, in desktop coordinates: the top left corner of its frame (the
// title bar and borders the desktop draws round it; the inside itself where there is none),
// the size of its inside, and whether it fills its screen. While fullscreen, position and size
// are those it goes back to.
struct WindowPlacement {
  // A screen's usable area, in desktop coordinates.
  struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;

  nlohmann::json toJson() const;
  // Nothing unless every field is there with a whole number (a sensible desktop coordinate)
  // or a truth value, and the size is positive.
  static std::optional<WindowPlacement> fromJson(const nlohmann::json& value);

  // This placement on the screens there are now (the first one is the main screen): it stays
  // on the screen that holds its centre, moved inside it where it sticks out; a window whose
  // screen is gone is centred on the main screen. Its size is kept within
  // minWidth × minHeight and the screen's area.
  WindowPlacement fittedTo(const std::vector<Area>& screens, int minWidth, int minHeight) const;
};

}  // namespace pf
