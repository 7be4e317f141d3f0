#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StartUpFixture.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/PlatformAttribute.h"
#include "game/layer/HelpLine.h"
#include "game/layer/HelpText.h"
#include "game/layer/TxtHelpWin.h"
#include "game/layer/UserManage.h"
#include "game/layer/UserPrivacyV1.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "support/Catalogue.h"

// The help: its text in sections under headings, each behind a tab, and what it says of a login
// and of the identity check only where the store settings run them.
namespace {

TEST(HelpSections, HeadingsOpenSectionsAndConditionsPickLines) {
  const std::string text =
      "·前言\n"
      "【一】\n"
      "·甲\r\n"
      "\n"
      "  {login}·登录\n"
      "【二】\n"
      "{identity}·实名\n"
      "{nobody}·从不\n"
      "·乙\n";
  struct Case {
    std::set<std::string> holding;
    std::vector<std::string> second;  // the lines of section 一
    std::vector<std::string> third;   // of section 二
  };
  const std::vector<Case> cases = {
      {{}, {"·甲"}, {"·乙"}},
      {{"login"}, {"·甲", "·登录"}, {"·乙"}},
      {{"identity", "login"}, {"·甲", "·登录"}, {"·实名", "·乙"}},
  };
  for (const Case& c : cases) {
    const auto sections =
        HelpText::sections(text, [&](const std::string& name) { return c.holding.count(name) > 0; });
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].heading, "") << "lines before the first heading";
    EXPECT_EQ(sections[0].lines, std::vector<std::string>{"·前言"});
    EXPECT_EQ(sections[1].heading, "【一】");
    EXPECT_EQ(sections[1].title, "一");
    EXPECT_EQ(sections[1].lines, c.second);
    EXPECT_EQ(sections[2].lines, c.third);
  }
}

class HelpWindow : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    openBuildCatalogue();
    bootToLevelSelect();
  }
  void TearDown() override {
    PlatformAttribute::setLanguage(PlatformAttribute::CN);
    StartUpFixture::TearDown();
  }
  static std::shared_ptr<TxtHelpWin> openHelp(const std::string& heading = TxtHelpWin::rulesHeading) {
    WindowsLayer::windowsRoot()->removeAllChild(false);
    auto win = TxtHelpWin::open(1, heading);
    pf::Runtime::get().advance(100);
    return win;
  }
  static std::vector<std::shared_ptr<pf::TextField>> rows(const TxtHelpWin& win) {
    std::vector<std::shared_ptr<pf::TextField>> out;
    if (!win.list()) return out;
    for (const auto& row : win.list()->dataList) out.push_back(row->getTxt("txt"));
    return out;
  }
  static std::vector<std::string> texts(const TxtHelpWin& win) {
    std::vector<std::string> out;
    for (const auto& field : rows(win)) out.push_back(field->text());
    return out;
  }
  // The numbers of a text; a comma between digits groups thousands ("2,000" is 2000).
  static std::multiset<std::string> numbersIn(const std::string& text) {
    std::multiset<std::string> out;
    std::string digits;
    const std::string padded = text + ' ';
    for (std::size_t i = 0; i < padded.size(); ++i) {
      const char c = padded[i];
      if (c == ',' && !digits.empty() && std::isdigit(static_cast<unsigned char>(padded[i + 1]))) continue;
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits += c;
      } else if (!digits.empty()) {
        out.insert(digits);
        digits.clear();
      }
    }
    return out;
  }
};

TEST_F(HelpWindow, OpensOnASectionAndTurnsThroughItsTabs) {
  auto win = openHelp();
  const auto& sections = win->sections();
  ASSERT_EQ(sections.size(), 5u) << "rules, prices, stars, keys, privacy";
  for (int i = 1; i <= 5; ++i) {
    auto tab = win->getBtn("onSection" + std::to_string(i));
    ASSERT_TRUE(tab && tab->visible);
    EXPECT_EQ(win->getBtnTxt("onSection" + std::to_string(i))->text(), sections[i - 1].title);
  }
  EXPECT_EQ(sections[0].title, "玩法");
  EXPECT_EQ(win->section(), 1);
  EXPECT_EQ(texts(*win), sections[0].lines);

  win->btnClick("onSection5");
  EXPECT_EQ(win->section(), 5);
  EXPECT_EQ(texts(*win), sections[4].lines);
  EXPECT_EQ(win->getChild("tabMark")->x, win->getBtn("onSection5")->x) << "the open tab is marked";
  win->onSection(6);
  EXPECT_EQ(win->section(), 5) << "no such tab";

  // The policy's buttons turn an open help to its privacy section, and open no second one.
  win->onSection(2);
  EXPECT_EQ(TxtHelpWin::open(1, TxtHelpWin::privacyHeading), win);
  EXPECT_EQ(win->section(), 5);
  EXPECT_EQ(sections[4].heading, TxtHelpWin::privacyHeading);

  // The lines scroll inside the clip's viewport (a list of the achievements' kind), and a new
  // tab starts at its top.
  auto list = win->list();
  auto mask = win->getChild("maskMc");
  EXPECT_EQ(list->x(), mask->x);
  EXPECT_EQ(list->y(), mask->y);
  list->myDragRectangle->scrollBy(-100);
  win->onSection(2);
  EXPECT_EQ(win->list()->myItemLayer->y(), 0);

  win->onExit();
  EXPECT_TRUE(win->cleanedUp());
  auto missing = TxtHelpWin::open(99);  // no such text: no tabs, and the window still closes
  pf::Runtime::get().advance(100);
  EXPECT_FALSE(missing->getBtn("onSection1")->visible);
  EXPECT_TRUE(rows(*missing).empty());
  missing->btnClick("onExit");
  EXPECT_TRUE(missing->cleanedUp());
}

// Both languages: every heading fits its tab, every line its row, and a line gives the same
// counts, prices and thresholds in each.
TEST_F(HelpWindow, EveryLanguageFitsItsTabsAndItsLinesAndKeepsItsNumbers) {
  std::vector<std::vector<HelpSection>> shown;
  for (const std::string& language : {PlatformAttribute::CN, PlatformAttribute::EN}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(PlatformAttribute::setLanguage(language));
    auto win = openHelp();
    shown.push_back(win->sections());
    for (int i = 1; i <= static_cast<int>(win->sections().size()); ++i) {
      auto caption = win->getBtnTxt("onSection" + std::to_string(i));
      EXPECT_FALSE(language == PlatformAttribute::EN && hasChinese(caption->text())) << caption->text();
      EXPECT_LE(caption->textWidth() + 2 * pf::TextField::kGutter, caption->boxWidth()) << caption->text();
      win->onSection(i);
      for (const auto& field : rows(*win)) {
        EXPECT_FALSE(language == PlatformAttribute::EN && hasChinese(field->text())) << field->text();
        EXPECT_LE(field->textWidth() + 2 * pf::TextField::kGutter, field->boxWidth()) << field->text();
        EXPECT_LE(field->textHeight() + 2 * pf::TextField::kGutter, field->boxHeight()) << field->text();
      }
    }
    win->onExit();
  }
  ASSERT_EQ(shown[0].size(), shown[1].size());
  for (std::size_t s = 0; s < shown[0].size(); ++s) {
    ASSERT_EQ(shown[0][s].lines.size(), shown[1][s].lines.size()) << shown[0][s].title;
    for (std::size_t l = 0; l < shown[0][s].lines.size(); ++l)
      EXPECT_EQ(numbersIn(shown[0][s].lines[l]), numbersIn(shown[1][s].lines[l])) << shown[1][s].lines[l];
  }
}

// The help speaks of a login and of the identity check only under the store profiles that run
// them, and the consent window offers its login button only where there is a login.
TEST_F(HelpWindow, TheLoginAndTheIdentityCheckAreSpokenOfOnlyWhereTheyRun) {
  const std::string loginLine = "·是否登录也只保存在本机。";
  const std::string identityLine = "·实名认证只在本机检查年龄（未满18岁不能进入），姓名和身份证号都不保存。";
  struct Case {
    const char* profile;
    bool login;
    bool identity;
  };
  for (const Case& c : {Case{"", false, false}, Case{"tap_tap", false, false}, Case{"tap_tap1", true, false},
                        Case{"app_store", false, false}, Case{"app_store1", false, true}, Case{"xiaomi", false, false}}) {
    SCOPED_TRACE(c.profile);
    PlatformAttribute::reset();
    MobileInterface::state().store = MobileInterface::PC;
    MobileInterface::state().platform = MobileInterface::AND;
    if (*c.profile) {
      ASSERT_TRUE(PlatformAttribute::applyProfile(c.profile));
    }
    EXPECT_EQ(UserManage::offersLogin(), c.login);
    EXPECT_EQ(UserManage::checksIdentity(), c.identity);
    auto win = openHelp(TxtHelpWin::privacyHeading);
    const auto lines = texts(*win);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), loginLine), c.login ? 1 : 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), identityLine), c.identity ? 1 : 0);
    for (const auto& section : win->sections())
      for (const auto& line : section.lines) {
        EXPECT_EQ(line.find("登录") != std::string::npos, c.login && line == loginLine) << line;
        EXPECT_EQ(line.find("实名") != std::string::npos, c.identity && line == identityLine) << line;
      }
    win->onExit();

    auto consent = View::create<UserPrivacyV1>();
    EXPECT_EQ(consent->getBtn("onTapLogin")->visible, c.login);
    if (!c.login) {
      const pf::Rect look = consent->getBtn("onLook")->stageBounds();
      EXPECT_NEAR(look.x + look.w / 2, 240, 1) << "the policy's button alone in the middle of its row";
    }
    consent->removeAllChild(true);
  }
}

// Every condition the help names is one the game knows; a misspelt one would hide its line
// everywhere.
TEST(HelpSections, TheHelpNamesOnlyConditionsTheGameKnows) {
  auto text = pf::readTextFile(std::string(PAIRFALL_SOURCE_DIR) + "/assets/data/help1.txt");
  ASSERT_TRUE(text);
  std::istringstream lines(*text);
  std::set<std::string> named;
  for (std::string line; std::getline(lines, line);)
    if (auto c = HelpText::condition(line); !c.empty()) named.insert(c);
  const auto& known = HelpText::conditionNames();
  for (const auto& c : named) EXPECT_NE(std::find(known.begin(), known.end(), c), known.end()) << c;
  EXPECT_EQ(named, std::set<std::string>(known.begin(), known.end())) << "each condition is used";
}

}  // namespace
