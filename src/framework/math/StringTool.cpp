/*
 * Cleans copies of the text; deleteAll() trims first, so blanks exposed by a removal stay.
 */
#include "framework/math/StringTool.h"

std::string StringTool::trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string StringTool::deleteAll(const std::string& part, const std::string& text) {
  std::string out = trim(text);
  // An empty part matches everywhere and erases nothing, so the loop below would not end.
  if (part.empty()) return out;
  for (auto pos = out.find(part); pos != std::string::npos; pos = out.find(part, pos)) out.erase(pos, part.size());
  return out;
}
