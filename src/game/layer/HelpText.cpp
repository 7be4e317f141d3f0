/*
 * Splits the help text into sections in one pass over its lines. Each line is trimmed, tested as a
 * heading, then checked for a condition, and only what remains is translated. Headings and
 * conditions are therefore recognised in the file's own wording, whatever the language shown.
 */
#include "game/layer/HelpText.h"

#include <sstream>

#include "game/layer/UserManage.h"
#include "platform/assets/MessageCatalogue.h"

namespace {

const std::string kOpen = "【";
const std::string kClose = "】";

bool isHeading(const std::string& line) {
  // The strict size test keeps a bare pair of brackets from counting as a heading with an empty
  // title.
  return line.size() > kOpen.size() + kClose.size() && line.rfind(kOpen, 0) == 0 &&
         line.compare(line.size() - kClose.size(), kClose.size(), kClose) == 0;
}

std::string withoutBrackets(std::string title) {
  // A translated heading may come without the brackets; it is then used whole.
  if (isHeading(title)) title = title.substr(kOpen.size(), title.size() - kOpen.size() - kClose.size());
  return title;
}

std::string trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool HelpText::holds(const std::string& condition) {
  if (condition == "login") return UserManage::offersLogin();
  if (condition == "identity") return UserManage::checksIdentity();
  // An unknown name hides its line.
  return false;
}

const std::vector<std::string>& HelpText::conditionNames() {
  static const std::vector<std::string> names = {"login", "identity"};
  return names;
}

std::string HelpText::condition(const std::string& line) {
  if (line.empty() || line[0] != '{') return {};
  const auto close = line.find('}');
  // For "{login}abc" the brace is at 6, so substr(1, 5) gives "login". "{}" gives an empty
  // condition, and lineText() then leaves the braces in the text.
  return close == std::string::npos ? std::string() : line.substr(1, close - 1);
}

std::string HelpText::lineText(const std::string& line) {
  if (condition(line).empty()) return line;
  return line.substr(line.find('}') + 1);
}

std::vector<HelpSection> HelpText::sections(const std::string& text, const Conditions& conditions) {
  std::vector<HelpSection> out;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    const std::string line = trimmed(raw);
    if (line.empty()) continue;
    if (isHeading(line)) {
      out.push_back({line, withoutBrackets(pf::tr(line)), {}});
      continue;
    }
    const std::string when = condition(line);
    if (!when.empty() && !conditions(when)) continue;
    if (out.empty()) out.push_back({});
    out.back().lines.push_back(pf::tr(lineText(line)));
  }
  return out;
}
