#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "content/ContentLibraries.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "support/Catalogue.h"

// The help window shows its text plainly in a fixed box with no scrolling, so the help text
// must fit that box as the window lays it out, in every language.

namespace {

// The help text as the window shows it in a language ("" for the text as written): the file
// translated line by line.
std::string readHelp(const std::string& language) {
  auto text = pf::readTextFile(content::sourcePath("assets/data/help1.txt"));
  EXPECT_TRUE(text) << "cannot read the help text";
  openBuildCatalogue();
  pf::MessageCatalogue::setLanguage(language);
  std::string shown = text ? pf::MessageCatalogue::translateLines(*text) : std::string();
  pf::MessageCatalogue::setLanguage({});
  return shown;
}

const char* const kLanguages[] = {"", "en"};

// The numbers of a text; a comma between digits groups thousands ("2,000" is 2000).
std::set<std::string> numbersIn(const std::string& text) {
  std::set<std::string> out;
  std::string digits;
  const std::string padded = text + ' ';
  for (std::size_t i = 0; i < padded.size(); ++i) {
    const char c = padded[i];
    const bool grouping = c == ',' && !digits.empty() && std::isdigit(static_cast<unsigned char>(padded[i + 1]));
    if (grouping) continue;
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (!digits.empty()) {
      out.insert(digits);
      digits.clear();
    }
  }
  return out;
}

TEST(HelpText, EachTextFitsTheHelpWindowField) {
  pf::SymbolLibrary lib;
  ASSERT_EQ(content::loadGameLibraries(lib), "");
  for (const char* language : kLanguages) {
    auto win = lib.createClip("HelpWinUI2");
    ASSERT_TRUE(win);
    auto field = win->findAs<pf::TextField>("infoTxt");
    ASSERT_TRUE(field);
    SCOPED_TRACE(std::string("language '") + language + "'");
    std::string text = readHelp(language);
    ASSERT_FALSE(text.empty());
    field->setText(text);
    EXPECT_GT(field->textHeight(), field->lineHeight() * 10) << "not laid out";
    EXPECT_LE(field->textHeight() + 2 * pf::TextField::kGutter, field->boxHeight()) << "runs past the bottom of the field";
    EXPECT_LE(field->textWidth(), field->boxWidth() - 2 * pf::TextField::kGutter);
  }
}

// Every language states the same counts, prices and thresholds.
TEST(HelpText, EveryLanguageGivesTheSameNumbers) {
  for (const char* language : kLanguages) {
    if (!*language) continue;
    EXPECT_EQ(numbersIn(readHelp(language)), numbersIn(readHelp(""))) << language;
  }
}

}  // namespace
