#pragma once

#include <string>

#include "game/layer/ViewBody.h"

// A short message on "ErrorInfoUI" (its text field "infoTxt") that rises a little over 0.8 s,
// then leaves upwards to −300 over 0.3 s and removes itself. Subclasses place it and choose
// how far it rises.
class RisingNotice : public ViewBody {
 public:
  static constexpr const char* symbolName = "ErrorInfoUI";
  static constexpr double kRiseSeconds = 0.8;
  static constexpr double kLeaveY = -300;
  static constexpr double kLeaveSeconds = 0.3;

  std::string text() const;

 protected:
  // Shows `html` in the message's text field.
  explicit RisingNotice(const std::string& html);
  // Rises to y = `toY`, then leaves.
  void rise(double toY);

 private:
  void leave();
};
