#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace pf {

class Runtime;

// One message and an OK button on a plain stage: what the program must tell the player instead
// of starting the game (a copy of the game already running on the same data folder). Instance
// names: message.text, message.ok.
class MessageScene {
 public:
  static constexpr double kButtonX = 140, kButtonY = 560, kButtonW = 200, kButtonH = 80;

  // Builds the scene on the runtime's stage; the button, labelled `button`, calls `onOk`.
  static std::shared_ptr<DisplayObjectContainer> show(Runtime& runtime, const std::string& message,
                                                      const std::string& button, std::function<void()> onOk);
};

}  // namespace pf
