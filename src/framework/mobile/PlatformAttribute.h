#pragma once

#include <string>

// The build's platform settings. Only the interface language lives here so far; number texts
// and help texts follow it.
class PlatformAttribute {
 public:
  static inline const std::string CN = "CN";
  static inline const std::string EN = "EN";
  static inline std::string language = CN;
};
