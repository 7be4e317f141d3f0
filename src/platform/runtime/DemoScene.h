#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace pf {

class Runtime;

// A small scene that exercises every piece of the platform in the window and headless:
// rotated card pictures, Chinese text with markup, a button that counts its clicks (the button
// and the counter change colour with every click) and a picture turning for ever on a tween.
// Instance names: demo.title, demo.card0 … demo.card4, demo.spinner, demo.button (its face is
// demo.button.face), demo.counter.
class DemoScene {
 public:
  static constexpr std::uint32_t kPalette[4] = {0x2F6FD0, 0xD04A2F, 0x2FA050, 0xD0A020};
  static constexpr double kButtonX = 140, kButtonY = 700, kButtonW = 200, kButtonH = 80;

  // Builds the scene on the runtime's stage.
  static std::shared_ptr<DisplayObjectContainer> show(Runtime& runtime);
};

}  // namespace pf
