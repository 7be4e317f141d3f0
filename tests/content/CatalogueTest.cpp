#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentLibraries.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/workbook/Workbook.h"
#include "support/Catalogue.h"
#include "support/Process.h"
#include "support/TempDir.h"

// Every text a player reads has its English entry in the catalogue the build compiled: the
// texts of the libraries, the achievement names of the workbook, the help text and the texts
// the code writes. An entry the catalogue lacks, or one left fuzzy (msgfmt leaves those out),
// shows the Chinese text.

namespace {

namespace fs = std::filesystem;

class EnglishCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { openBuildCatalogue(); }
  void SetUp() override { pf::MessageCatalogue::setLanguage("en"); }
  void TearDown() override { pf::MessageCatalogue::setLanguage({}); }

  static void expectEnglish(const std::string& text, const std::string& where) {
    const std::string english = pf::MessageCatalogue::translate(text);
    EXPECT_FALSE(hasChinese(english)) << where << ": no English entry for \"" << text << "\"";
  }
};

// A text field made as the library makes it, showing `text`.
std::shared_ptr<pf::TextField> fieldOf(const pf::ChildSpec& spec, const std::string& text) {
  auto field = std::make_shared<pf::TextField>();
  field->setFormat(spec.format);
  field->setBox(spec.w, spec.h);
  field->setWordWrap(spec.wordWrap);
  field->multiline = spec.multiline;
  field->setAutoSize(spec.autoSize);
  if (spec.html) field->setHtmlText(text);
  else field->setText(text);
  return field;
}

TEST_F(EnglishCatalogue, EveryLibraryTextHasAnEntryThatFitsItsBox) {
  pf::SymbolLibrary lib;
  ASSERT_EQ(content::loadGameLibraries(lib), "");
  std::set<std::pair<std::string, int>> seen;  // a frame copied with `same` repeats its lines
  int checked = 0;
  for (const auto& name : lib.clipNames()) {
    for (const auto& frame : lib.clipDefinition(name)->frames) {
      for (const auto& spec : frame) {
        const bool field = spec.kind == pf::ChildSpec::Kind::Text || spec.kind == pf::ChildSpec::Kind::Input;
        if (!field || !hasChinese(spec.text) || !seen.emplace(lib.clipDefinition(name)->file, spec.line).second)
          continue;
        ++checked;
        const std::string where = lib.clipDefinition(name)->file + ":" + std::to_string(spec.line);
        expectEnglish(spec.text, where);
        // The box, or what the Chinese text takes where that is more (a line of small type is
        // a little taller than some boxes drawn for it).
        const std::string english = pf::MessageCatalogue::translate(spec.text);
        auto shown = fieldOf(spec, english);
        auto chinese = fieldOf(spec, spec.text);
        const double width = std::max(shown->boxWidth() - 2 * pf::TextField::kGutter, chinese->textWidth());
        const double height = std::max(shown->boxHeight() - 2 * pf::TextField::kGutter, chinese->textHeight());
        EXPECT_LE(shown->textWidth(), width) << where << ": \"" << english << "\" is wider than its box";
        EXPECT_LE(shown->textHeight(), height) << where << ": \"" << english << "\" runs past the bottom of its box";
      }
    }
  }
  EXPECT_GT(checked, 50) << "the libraries' texts were not found";
}

TEST_F(EnglishCatalogue, EveryAchievementNameAndHelpLineHasAnEntry) {
  auto bytes = pf::readTextFile(content::sourcePath("resources/gameDataXLS.xls"));
  ASSERT_TRUE(bytes);
  std::string error;
  auto book = pf::Workbook::open(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), error);
  ASSERT_TRUE(book) << error;
  const pf::WorkbookSheet* achievements = book->sheet(0);
  ASSERT_TRUE(achievements);
  for (int row = 1; row < achievements->rowCount(); ++row)
    expectEnglish(achievements->cell(row, 2).text, "achievement " + std::to_string(row));

  for (const auto& entry : fs::directory_iterator(content::sourcePath("assets/data"))) {
    auto help = pf::readTextFile(entry.path().string());
    ASSERT_TRUE(help) << entry.path();
    std::istringstream lines(*help);
    int number = 0;
    // A line's condition ("{login}") is no part of its text.
    static const std::regex condition(R"(^\{\w+\})");
    for (std::string line; std::getline(lines, line);)
      expectEnglish(std::regex_replace(line, condition, ""), entry.path().filename().string() + ":" + std::to_string(++number));
  }
}

// The texts xgettext finds in the sources, as the catalogue tools do: the msgids of its output,
// each with where it stands.
struct Found {
  std::string text;
  std::string where;
};

// The C escapes of a PO string, undone.
std::string unescape(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      out += quoted[i];
      continue;
    }
    const char c = quoted[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
  }
  return out;
}

std::vector<Found> extractFromSources(const std::vector<std::string>& how) {
  TempDir tmp;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(content::sourcePath("src"))) {
    const std::string ext = entry.path().extension();
    if (ext == ".cpp" || ext == ".h") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> argv = {"/usr/bin/env", "xgettext",      "--from-code=UTF-8", "--language=C++",
                                   "--no-wrap",    "--output-dir=/", "-o",                tmp / "found.pot"};
  argv.insert(argv.end(), how.begin(), how.end());
  argv.insert(argv.end(), files.begin(), files.end());
  const ProcessResult run = runProcess(argv);
  EXPECT_EQ(run.status, 0) << run.err;
  auto pot = pf::readTextFile(tmp / "found.pot");
  std::vector<Found> out;
  if (!pot) return out;
  std::istringstream lines(*pot);
  std::string where;
  Found* current = nullptr;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("#: ", 0) == 0) {
      where = line.substr(3);
    } else if (line.rfind("msgid ", 0) == 0) {
      out.push_back({unescape(line.substr(6)), where});
      current = &out.back();
    } else if (!line.empty() && line[0] == '"' && current) {
      current->text += unescape(line);
    } else {
      current = nullptr;
    }
  }
  std::erase_if(out, [](const Found& f) { return f.text.empty(); });  // the header
  return out;
}

TEST_F(EnglishCatalogue, EveryTextOfTheCodeHasAnEntry) {
  const auto marked = extractFromSources({"--keyword=tr", "--keyword=N_"});
  EXPECT_GT(marked.size(), 20u) << "the code's texts were not found";
  for (const auto& f : marked)
    if (hasChinese(f.text)) expectEnglish(f.text, f.where);
}

// The English says "click" on the desktop; each such text has a version for a touch screen that
// says "tap" (update_po.sh adds them to the template, the translator fills them).
TEST_F(EnglishCatalogue, EveryClickHasATouchVersionThatTaps) {
  auto po = pf::readTextFile(content::sourcePath("po/en.po"));
  ASSERT_TRUE(po);
  std::istringstream lines(*po);
  std::string context, id, str, *current = nullptr;
  std::vector<std::pair<std::string, std::string>> clicks;  // msgid, English
  auto entryEnds = [&] {
    if (context.empty() && !id.empty() && std::regex_search(str, std::regex("\\bclick", std::regex::icase)))
      clicks.emplace_back(id, str);
    context.clear(), id.clear(), str.clear(), current = nullptr;
  };
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("msgctxt ", 0) == 0) {
      entryEnds();
      context = unescape(line.substr(8));
    } else if (line.rfind("msgid ", 0) == 0) {
      if (!str.empty() || (current == &str)) entryEnds();
      id = unescape(line.substr(6));
      current = &id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      str = unescape(line.substr(7));
      current = &str;
    } else if (!line.empty() && line[0] == '"' && current) {
      *current += unescape(line);
    }
  }
  entryEnds();
  ASSERT_FALSE(clicks.empty()) << "the desktop's texts say click";
  pf::MessageCatalogue::setVariant("touch");
  for (const auto& [chinese, english] : clicks) {
    const std::string touch = pf::MessageCatalogue::translate(chinese);
    EXPECT_NE(touch, english) << "no touch version of \"" << english << "\"";
    EXPECT_FALSE(std::regex_search(touch, std::regex("\\bclick", std::regex::icase))) << touch;
    EXPECT_TRUE(std::regex_search(touch, std::regex("\\btap", std::regex::icase))) << touch;
  }
  pf::MessageCatalogue::setVariant({});
}

// A Chinese text in the code that is not marked is one the catalogue never hears of: the
// English game would show it in Chinese.
TEST(CodeTexts, EveryChineseTextIsMarkedForTheCatalogue) {
  // Chinese that is not a text of the game's own: the platform's demo scene shows Chinese
  // typesetting on purpose, the launcher's loading clip is library text (translated when its
  // field is made), the Chinese number form writes its units, and the help text marks its
  // headings with 【】.
  const std::vector<std::string> exempt = {"src/platform/runtime/DemoScene.cpp", "src/launcher/MobileDocumentLoaderCore.cpp",
                                           "src/framework/math/NumberTool.cpp", "src/game/layer/HelpText.cpp"};
  std::set<std::string> marked;
  for (const auto& f : extractFromSources({"--keyword=tr", "--keyword=N_"})) marked.insert(f.text);
  for (const auto& f : extractFromSources({"--extract-all"})) {
    if (!hasChinese(f.text) || marked.count(f.text)) continue;
    const bool isExempt = std::any_of(exempt.begin(), exempt.end(),
                                      [&](const std::string& file) { return f.where.find(file) != std::string::npos; });
    EXPECT_TRUE(isExempt) << f.where << ": \"" << f.text << "\" is not marked with tr() or N_()";
  }
}

}  // namespace
