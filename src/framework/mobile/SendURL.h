#pragma once

#include <string>

// Opens documents outside the game, in the system's browser.
class SendURL {
 public:
  // Only web addresses are opened; whether the page then shows is the browser's concern.
  static void openURL(const std::string& url);
};
