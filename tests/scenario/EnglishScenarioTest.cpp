/*
 * Runs the built program as a child process and checks the language of the texts it reports. The
 * first test talks to it one command at a time, because the card keys it taps are known only from
 * an earlier `state` answer; the second runs a fixed script file to its end once per locale case.
 * The first test keeps its `state` answers in order and checks them by index, so adding or
 * removing a `state` command shifts the later indices and counts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Catalogue.h"
#include "support/Process.h"
#include "support/TempDir.h"

// The real program in English: a first start played through level 1, with a `state` after
// every step, none of which may show a Chinese character.
namespace {

using nlohmann::json;

// Every text of a `state`, with the path of fields that leads to it.
void texts(const json& value, const std::string& path, std::vector<std::pair<std::string, std::string>>& out) {
  if (value.is_string()) {
    // The path starts empty and each step appends to it: {"windowTexts": [["Hi"]]} gives
    // ".windowTexts[0][0]" with "Hi". Numbers, booleans and nulls add nothing.
    out.emplace_back(path, value.get<std::string>());
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) texts(item, path + "." + key, out);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) texts(value[i], path + "[" + std::to_string(i) + "]", out);
  }
}

std::string joined(const json& state) {
  std::string all;
  std::vector<std::pair<std::string, std::string>> found;
  texts(state, "", found);
  // The newline after each text keeps a one-line search phrase from matching across two
  // neighbouring texts.
  for (const auto& [path, text] : found) all += text + "\n";
  return all;
}

TEST(EnglishScenario, ALevelPlayedInEnglishShowsNoChinese) {
  TempDir tmp;
  Conversation game({"/usr/bin/env", "SDL_AUDIODRIVER=dummy", PAIRFALL_BINARY, "--headless", "--data-dir", tmp / "data",
                     "--lang", "EN", "--script", "-"});
  std::vector<json> states;
  // Runs the commands of a script, one a line, and keeps the answer of every `state`.
  auto play = [&](const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      game.send(line);
      // One answer line is read for each command, `wait` and taps included, so answers stay in
      // step with commands.
      const std::string answer = game.readLine();
      ASSERT_FALSE(answer.empty()) << "no answer to " << line;
      if (line == "state") states.push_back(json::parse(answer));
    }
  };
  play(R"(wait 1000
state
tapname onNO
wait 600
state
tapname onOK
wait 600
tapname onOK
wait 1500
state
tapname onNewGame
wait 2000
state
tapname onCJ
wait 800
state
tapname onExit
wait 800
tapname onFreeGold
wait 600
state
tapname onOK
wait 600
state
advert complete
wait 600
state
tapname onNext
wait 800
tapname btn.onPlay
wait 800
state
tapname onOK
wait 1000
state
tapname onProp2
state
tapname btn.onExit
wait 600
state
tapname btn.onExit
wait 700)");
  // A failed ASSERT inside `play` leaves only the lambda and the test body goes on; this count
  // stops it before states[9] is read.
  ASSERT_EQ(states.size(), 12u);
  // Level 1 deals 1, 1, 2, 2 in its back row and 3, 3, 4, 4 over them: the front row first,
  // then the back row, freed by the cover test 1000 ms after the pairs.
  std::vector<int> keys;
  // Keys are read while all eight cards lie on the table, so keys[0] to keys[3] still name the
  // back row after the front row is gone.
  for (const auto& card : states[9]["play"]["table"]) keys.push_back(card["key"]);
  ASSERT_EQ(keys.size(), 8u);
  std::string cards;
  for (int i : {4, 5, 6, 7}) cards += "tapcard " + std::to_string(keys[i]) + "\n";
  // 1600 ms outlasts the 1000 ms cover test; without the wait the back row would be tapped while
  // still covered. This `state` becomes states[12].
  cards += "wait 1600\nstate\n";
  for (int i : {0, 1, 2, 3}) cards += "tapcard " + std::to_string(keys[i]) + "\n";
  // Adds states[13], the result, states[14], the price prompt of the next level, and states[15],
  // level select after that prompt is refused.
  play(cards + "wait 5000\nstate\ntapname onNext\nwait 300\nstate\ntapname onNO\ntapname backMenu\nwait 1500\nstate");
  EXPECT_EQ(game.finish(), 0);
  ASSERT_EQ(states.size(), 16u);

  for (const auto& state : states) {
    std::vector<std::pair<std::string, std::string>> found;
    texts(state, "", found);
    for (const auto& [path, text] : found) EXPECT_FALSE(hasChinese(text)) << "screen " << state["screen"] << path << ": " << text;
  }
  // What the player reads on the way, in English.
  EXPECT_NE(joined(states[0]).find("Privacy Policy"), std::string::npos);
  EXPECT_NE(joined(states[1]).find("You need to accept the Privacy Policy"), std::string::npos);
  EXPECT_NE(joined(states[4]).find("Fresh Start"), std::string::npos) << "the achievements";
  EXPECT_NE(joined(states[5]).find("Take a gold break and get 2,000 gold for free?"), std::string::npos);
  EXPECT_NE(joined(states[7]).find("Well done! You got 2,000 gold"), std::string::npos);
  EXPECT_NE(joined(states[8]).find("Costs 100 gold"), std::string::npos) << "the level's price";
  EXPECT_NE(joined(states[10]).find("Nothing to undo!"), std::string::npos);
  EXPECT_NE(joined(states[11]).find("Leave level"), std::string::npos) << "the settings window";
  EXPECT_NE(joined(states[13]).find("Level clear!"), std::string::npos) << "the result window";
  EXPECT_NE(joined(states[14]).find("Costs 100 gold"), std::string::npos) << "the next level's price";
  EXPECT_EQ(states[15]["screen"], "select");
  EXPECT_EQ(states[15]["maps"][0]["lastLevel"], 1);
}

// Without --lang the locale chooses: Chinese for a Chinese one, English for every other and for
// none; --lang wins over it.
TEST(EnglishScenario, TheLocaleChoosesTheLanguageUnlessLangIsGiven) {
  TempDir tmp;
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before a program reads it.
  std::ofstream(tmp / "script.txt") << "wait 1000\nstate\n";
  struct Case {
    // NAME=value settings handed to env, placed before the program's path.
    std::vector<std::string> variables;
    std::vector<std::string> options;
    // The expected first text of the first window.
    const char* title;
  };
  const std::vector<Case> cases = {
      {{"LANG=en_US.UTF-8"}, {}, "Privacy Policy"},
      {{"LANG=zh_CN.UTF-8"}, {}, "用户隐私政策"},
      {{"LANG=zh_TW.UTF-8"}, {}, "用户隐私政策"},
      {{"LANG=fr_FR.UTF-8"}, {}, "Privacy Policy"},
      {{"LANG=de_DE.UTF-8"}, {}, "Privacy Policy"},
      {{"LANG=C"}, {}, "Privacy Policy"},
      {{"LANG=C.UTF-8"}, {}, "Privacy Policy"},
      {{"LANG=POSIX"}, {}, "Privacy Policy"},
      {{}, {}, "Privacy Policy"},
      {{"LANG=en_US.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"}, {}, "用户隐私政策"},
      {{"LANG=en_US.UTF-8"}, {"--lang", "CN"}, "用户隐私政策"},
      {{"LANG=zh_CN.UTF-8"}, {"--lang", "en"}, "Privacy Policy"},
  };
  for (const Case& c : cases) {
    // The inherited locale variables are removed first, so the case with no variables really runs
    // without a locale. env takes its -u options before the settings, and the settings before the
    // command.
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "LANG", "-u", "LC_ALL", "-u", "LC_MESSAGES",
                                     "SDL_AUDIODRIVER=dummy"};
    argv.insert(argv.end(), c.variables.begin(), c.variables.end());
    argv.push_back(PAIRFALL_BINARY);
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    // The literals are wrapped because a braced list in a range-for needs elements of one type.
    for (const auto& a : {std::string("--headless"), std::string("--data-dir"), tmp / "data", std::string("--script"),
                          tmp / "script.txt"})
      argv.push_back(a);
    const std::string how = testing::PrintToString(c.variables) + testing::PrintToString(c.options);
    ProcessResult r = runProcess(argv);
    ASSERT_EQ(r.status, 0) << how << r.err;
    // Only the first output line is parsed, so it has to be the answer to `state`. Without a
    // newline, find gives npos and substr takes the whole output.
    const json state = json::parse(r.out.substr(0, r.out.find('\n')));
    EXPECT_EQ(state["windowTexts"][0][0].get<std::string>(), c.title) << how;
  }
}

}  // namespace
