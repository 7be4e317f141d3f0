#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "content/ContentLibraries.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

// The help window shows its text plainly in a fixed box with no scrolling, so each help text
// must fit that box as the window lays it out.

namespace {

const char* const kHelpTexts[] = {"assets/data/help1.txt", "assets/data/EN/help1.txt"};

std::string readHelp(const std::string& relative) {
  auto text = pf::readTextFile(content::sourcePath(relative));
  EXPECT_TRUE(text) << "cannot read " << relative;
  return text ? *text : std::string();
}

std::set<std::string> numbersIn(const std::string& text) {
  std::set<std::string> out;
  std::string digits;
  for (char c : text + ' ') {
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
  for (const char* path : kHelpTexts) {
    auto win = lib.createClip("HelpWinUI2");
    ASSERT_TRUE(win);
    auto field = win->findAs<pf::TextField>("infoTxt");
    ASSERT_TRUE(field);
    std::string text = readHelp(path);
    ASSERT_FALSE(text.empty()) << path;
    field->setText(text);
    EXPECT_GT(field->textHeight(), field->lineHeight() * 10) << path << " was not laid out";
    EXPECT_LE(field->textHeight() + 2 * pf::TextField::kGutter, field->boxHeight())
        << path << " runs past the bottom of the field";
    EXPECT_LE(field->textWidth(), field->boxWidth() - 2 * pf::TextField::kGutter) << path;
  }
}

// The two languages state the same counts, prices and thresholds.
TEST(HelpText, BothLanguagesGiveTheSameNumbers) {
  EXPECT_EQ(numbersIn(readHelp(kHelpTexts[0])), numbersIn(readHelp(kHelpTexts[1])));
}

}  // namespace
