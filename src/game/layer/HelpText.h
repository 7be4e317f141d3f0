#pragma once

#include <functional>
#include <string>
#include <vector>

// One section of the help: the lines under one heading.
struct HelpSection {
  std::string heading;  // the heading as the file writes it ("【玩法】"), the key to open it by
  std::string title;    // the heading as the player reads it, without its 【】 ("玩法", "Rules")
  std::vector<std::string> lines;  // translated
};

// The help text of a file: a heading in 【】 on a line of its own opens a section, and every
// line that is not blank belongs to the section above it (lines before the first heading to
// one without a heading). A line may begin with a condition in braces ("{login}·是否登录…"):
// it shows only where the condition holds, and the condition is no part of its text. Headings
// and lines are translated one by one, as the catalogue has them.
class HelpText {
 public:
  // Whether a condition holds here: "login" where the platform offers a login, "identity"
  // where the identity check runs; any other name never holds.
  using Conditions = std::function<bool(const std::string& condition)>;
  static bool holds(const std::string& condition);
  static const std::vector<std::string>& conditionNames();

  static std::vector<HelpSection> sections(const std::string& text, const Conditions& conditions = holds);

  // A line of the file without its condition ("·是否登录…"), and the condition (empty for none).
  static std::string lineText(const std::string& line);
  static std::string condition(const std::string& line);
};
