#pragma once

#include <string>

// Path and text cleaning.
class StringTool {
 public:
  // `text` with the white space at both ends removed, then every occurrence of `part` removed.
  static std::string deleteAll(const std::string& part, const std::string& text);
  static std::string trim(const std::string& text);
};
