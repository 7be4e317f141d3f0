/*
 * Tests message translation from gettext catalogues, the filling of % conversions in texts, and
 * the locale name taken from the environment. The catalogue tests compile small po files with
 * msgfmt into a temporary folder, open that folder as a text domain, then switch language and
 * variant and compare the lookups. Language and variant are static state of MessageCatalogue, so
 * the fixture clears them after each test. The locale test changes the process's environment and
 * relies on a guard object to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/MessageCatalogue.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using pf::MessageCatalogue;

// Two small catalogues of a domain of their own, compiled as the build compiles po files.
class Catalogues : public ::testing::Test {
 protected:
  // Both languages are compiled before the domain is opened on their common folder. "de" gets no
  // catalogue, which a test below depends on.
  void SetUp() override {
    // The entries cover separate rules: a conversion, markup as a key, a fuzzy entry, which msgfmt
    // leaves out by default, and one msgid twice, told apart only by its msgctxt "touch".
    compile("en", "msgid \"开始\"\nmsgstr \"Start\"\n\nmsgid \"第%d关\"\nmsgstr \"Level %d\"\n\n"
                  "msgid \"【玩法】\"\nmsgstr \"HOW TO PLAY\"\n\nmsgid \"·配对\"\nmsgstr \"- Pair\"\n\n"
                  "msgid \"<font color='#FF0000'>开始</font>\"\nmsgstr \"<font color='#FF0000'>Start</font>\"\n\n"
                  "#, fuzzy\nmsgid \"旧的\"\nmsgstr \"Old\"\n\n"
                  "msgid \"点两张牌\"\nmsgstr \"Click two cards\"\n\n"
                  "msgctxt \"touch\"\nmsgid \"点两张牌\"\nmsgstr \"Tap two cards\"\n");
    compile("fr", "msgid \"开始\"\nmsgstr \"Jouer\"\n");
    MessageCatalogue::open("pf-test", tmp.path());
  }
  void TearDown() override {
    MessageCatalogue::setLanguage({});
    MessageCatalogue::setVariant({});
  }

  // Writes one po file and compiles it to <language>/LC_MESSAGES/pf-test.mo, the layout gettext
  // expects for the domain "pf-test".
  void compile(const std::string& language, const std::string& entries) {
    const fs::path folder = tmp.path() / language / "LC_MESSAGES";
    fs::create_directories(folder);
    // The entry with the empty msgid is the po header, which gives the charset. The stream is a
    // temporary, so the file is flushed and closed before msgfmt reads it; the next call
    // overwrites it.
    std::ofstream(tmp / "in.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" << entries;
    ProcessResult r = runProcess({"/usr/bin/env", "msgfmt", "-o", (folder / "pf-test.mo").string(), tmp / "in.po"});
    ASSERT_EQ(r.status, 0) << r.err;
  }

  TempDir tmp;
};

TEST_F(Catalogues, TextsAreTranslatedInTheChosenLanguageOnly) {
  EXPECT_EQ(MessageCatalogue::translate("开始"), "开始") << "no language: the texts as written";
  MessageCatalogue::setLanguage("en");
  EXPECT_EQ(MessageCatalogue::translate("开始"), "Start");
  // The pattern is looked up before it is filled: "第%d关" gives "Level %d", then 12 makes "Level
  // 12".
  EXPECT_EQ(pf::tr("第%d关", 12), "Level 12");
  EXPECT_EQ(MessageCatalogue::translate("没有"), "没有") << "a text the catalogue lacks";
  EXPECT_EQ(MessageCatalogue::translate("旧的"), "旧的") << "a fuzzy entry is no translation";
  // In gettext the empty msgid is the key of the header entry, so a plain lookup would return the
  // header text.
  EXPECT_EQ(MessageCatalogue::translate(""), "") << "not the catalogue's header";
  MessageCatalogue::setLanguage("fr");
  // The same text was looked up in English just before, so a remembered "Start" would show up
  // here.
  EXPECT_EQ(MessageCatalogue::translate("开始"), "Jouer") << "switching forgets the earlier lookups";
  MessageCatalogue::setLanguage("de");
  EXPECT_EQ(MessageCatalogue::translate("开始"), "开始") << "a language without a catalogue";
  MessageCatalogue::setLanguage({});
  EXPECT_EQ(pf::tr("第%d关", 3), "第3关");
}

// On a touch screen a text with a touch version shows it; the rest as on the desktop.
TEST_F(Catalogues, ATouchScreenShowsTheTouchVersionOfATextThatHasOne) {
  MessageCatalogue::setLanguage("en");
  EXPECT_EQ(MessageCatalogue::translate("点两张牌"), "Click two cards");
  MessageCatalogue::setVariant("touch");
  EXPECT_EQ(MessageCatalogue::translate("点两张牌"), "Tap two cards");
  EXPECT_EQ(MessageCatalogue::translate("开始"), "Start") << "a text without one";
  EXPECT_EQ(MessageCatalogue::translate("没有"), "没有") << "a text the catalogue lacks";
  // The variant is still "touch" here; with no language set it has no effect.
  MessageCatalogue::setLanguage({});
  EXPECT_EQ(MessageCatalogue::translate("点两张牌"), "点两张牌") << "the texts as written need no version";
  MessageCatalogue::setLanguage("en");
  MessageCatalogue::setVariant({});
  EXPECT_EQ(MessageCatalogue::translate("点两张牌"), "Click two cards");
}

TEST_F(Catalogues, TextFilesAreTranslatedLineByLine) {
  // The sample mixes CRLF and LF endings, an empty line, a line of spaces and a line without a
  // translation. The msgids contain no line ends, so "【玩法】\r\n" matches only if its ending is set
  // aside for the lookup and put back after.
  const std::string help = "【玩法】\r\n·配对\n\n  \n·没有\n";
  EXPECT_EQ(MessageCatalogue::translateLines(help), help);
  MessageCatalogue::setLanguage("en");
  EXPECT_EQ(MessageCatalogue::translateLines(help), "HOW TO PLAY\r\n- Pair\n\n  \n·没有\n");
}

TEST_F(Catalogues, LibraryTextFieldsShowTheLanguageOfWhenTheyAreMade) {
  pf::SymbolLibrary lib;
  ASSERT_FALSE(lib.loadText("symbol Button clip\n  text label text=\"开始\"\n  text note html=\"<font color='#FF0000'>开始</font>\"\nend\n",
                            "ui.lib", ""));
  // Builds a new clip on each call, because a text field takes its language when it is created.
  auto label = [&] { return lib.createClip("Button")->findAs<pf::TextField>("label")->text(); };
  EXPECT_EQ(label(), "开始");
  MessageCatalogue::setLanguage("en");
  auto english = lib.createClip("Button");
  EXPECT_EQ(english->findAs<pf::TextField>("label")->text(), "Start");
  EXPECT_EQ(english->findAs<pf::TextField>("note")->htmlText(), "<font color='#FF0000'>Start</font>")
      << "markup is looked up whole";
  // The definition counts frames and children from 0, so this is the label on the first frame.
  EXPECT_EQ(lib.clipDefinition("Button")->frames[0][0].text, "开始") << "the library keeps its own text";
}

TEST(MessageCatalogueFill, ConversionsTakeTheirValues) {
  struct Case {
    const char* pattern;
    std::vector<std::string> values;
    const char* filled;
  };
  // Besides plain and numbered conversions, the cases fix the edges: a conversion without a value
  // becomes empty, %% becomes one percent sign, and a lone % at the end or an unknown conversion
  // such as %x stays as written.
  for (const Case& c : {
           Case{"再过%d秒", {"12"}, "再过12秒"},
           Case{"%s of %s", {"3", "10"}, "3 of 10"},
           Case{"%2$s, then %1$s", {"a", "b"}, "b, then a"},
           Case{"70%% done", {}, "70% done"},
           Case{"%s and %s", {"only"}, "only and "},
           Case{"100%", {"x"}, "100%"},
           Case{"%x stays", {"x"}, "%x stays"},
       }) {
    EXPECT_EQ(MessageCatalogue::fill(c.pattern, c.values), c.filled) << c.pattern;
  }
}

// The variables are set for one case and put back as they were.
class LocaleVariables {
 public:
  LocaleVariables() {
    // The values are copied into strings, since a later setenv may invalidate the pointers getenv
    // returns. A variable that is not set is not recorded.
    for (const char* name : kNames)
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
  }
  // Clearing the three names first leaves those that were unset at the start unset again; the
  // recorded ones are then restored.
  ~LocaleVariables() {
    for (const char* name : kNames) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  // Null removes a variable, while "" sets it to an empty value; the cases need both. The
  // arguments follow the order of kNames.
  void set(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(kNames[i], values[i], 1);
      else unsetenv(kNames[i]);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(MessageCatalogueLocale, TheFirstSetVariableNamesTheLocale) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* name;
  };
  LocaleVariables variables;
  // An empty value counts as not set, and the part from "." or "@" on is dropped, so "de_DE@euro"
  // gives "de_DE". C and POSIX give an empty name, and POSIX in LC_ALL still wins over en_US in
  // LANG.
  for (const Case& c : {
           Case{"zh_CN.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "zh_CN"},
           Case{nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", "en_GB"},
           Case{"", "", "en_US.UTF-8", "en_US"},
           Case{nullptr, nullptr, "de_DE@euro", "de_DE"},
           Case{nullptr, nullptr, "C.UTF-8", ""},
           Case{"POSIX", nullptr, "en_US.UTF-8", ""},
           Case{nullptr, nullptr, nullptr, ""},
       }) {
    variables.set(c.all, c.messages, c.lang);
    EXPECT_EQ(MessageCatalogue::localeName(), c.name)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
