/*
 * Starts the built executable as a child process and judges it from outside, by exit status,
 * output streams and saved pictures. Most tests hand over a whole script and look at the result
 * once the program has ended, through `play` or `runProcess`; one keeps a `Conversation` open and
 * reads the answer to a command before sending the next. The fixture is made anew for each test,
 * so scripts, data folders and pictures stay apart. The helpers split the output into lines and
 * compare colours with a tolerance.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/display/Image.h"
#include "platform/runtime/DemoScene.h"
#include "support/Process.h"
#include "support/TempDir.h"

// The real program, driven headless through its script driver.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Only text closed by a newline counts as a line: "a\nb" gives just "a", and an empty line gives
// an empty string. The size of the result is therefore the number of newlines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type start = 0, nl;
  while ((nl = text.find('\n', start)) != std::string::npos) {
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

// Close enough to a colour: the corners of a rounded face are smoothed, its middle is not.
bool near(std::uint32_t argb, std::uint32_t rgb) {
  // The shifts cover blue, green and red. Alpha is left out, so an opaque pixel matches a palette
  // colour that carries no alpha.
  for (int shift : {0, 8, 16}) {
    int a = (argb >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
    // The tolerance holds per channel: 0x80 against 0x86 passes, against 0x87 it fails.
    if (std::abs(a - b) > 6) return false;
  }
  return true;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& script, std::vector<std::string> extra = {}) {
    // The stream is a temporary that closes at the end of this statement, so the script is
    // completely on disk before the program starts.
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> argv = {PAIRFALL_BINARY, "--demo", "--headless", "--data-dir", dir / "data",
                                     "--script", dir / "script.txt"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return runProcess(argv);
  }
  TempDir dir;
};

TEST_F(ProgramTest, ScriptTapsFindsReportsAndShootsTheDemo) {
  std::string before = dir / "before.png", after = dir / "after.png";
  // From a script file only `find` and `state` print a line; taps, waits and shots succeed
  // silently. The last tap comes after both shots and cannot change either picture.
  auto r = play("# the demo's button counts clicks\n"
                "find button\n"
                "shot " + before + "\n"
                "tapname button\n"
                "wait 100\n"
                "state\n"
                "shot " + after + "\n"
                "tap 240 740\n"
                "find nothing.here\n"
                "quit\n"
                "state\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto out = lines(r.out);
  // Stops here on a wrong count, because the checks below index `out` directly.
  ASSERT_EQ(out.size(), 3u) << r.out;  // find, state, find; nothing after quit

  auto found = json::parse(out[0]);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["path"], "demo.button");
  EXPECT_EQ(found[0]["x"], pf::DemoScene::kButtonX);
  EXPECT_EQ(found[0]["y"], pf::DemoScene::kButtonY);
  EXPECT_EQ(found[0]["w"], pf::DemoScene::kButtonW);
  EXPECT_EQ(found[0]["h"], pf::DemoScene::kButtonH);
  // 100 ms is 6 frames of 16.67 ms; with the tap's own frame that makes about 116.67 ms. The
  // `find` and `shot` before the tap add no time.
  EXPECT_NEAR(json::parse(out[1])["t"].get<double>(), 7 * 1000.0 / 60, 1e-3);  // the tap's frame and 6 more
  EXPECT_EQ(out[2], "[]");

  auto first = pf::Image::load(before), second = pf::Image::load(after);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->width(), 480);
  EXPECT_EQ(first->height(), 960);
  // A point on the button's face, clear of its label.
  int fx = static_cast<int>(pf::DemoScene::kButtonX) + 20, fy = static_cast<int>(pf::DemoScene::kButtonY) + 10;
  EXPECT_TRUE(near(first->pixel(fx, fy), pf::DemoScene::kPalette[0])) << std::hex << first->pixel(fx, fy);
  // One click moves the face on by one palette entry.
  EXPECT_TRUE(near(second->pixel(fx, fy), pf::DemoScene::kPalette[1])) << std::hex << second->pixel(fx, fy);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data"));
}

TEST_F(ProgramTest, ScriptErrorsGiveTheLineAndStatusTwo) {
  struct Case {
    std::string script;
    std::string err;
  };
  const Case cases[] = {
      {"wait 10\n\n# fine so far\nfly away\nquit\n", "script:4: unknown command 'fly'\n"},
      {"tapname no.such.thing\n", "script:1: tapname: no visible object 'no.such.thing'\n"},
      {"wait 10\nshot /no/such/folder/x.png\n", "script:2: shot: cannot write '/no/such/folder/x.png'\n"},
  };
  for (const auto& c : cases) {
    auto r = play(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    // The whole stream is compared, so an extra warning would fail the test as well.
    EXPECT_EQ(r.err, c.err);
  }
}

// ALSA without a configuration it can read stands for a machine without a sound card: its
// library's own complaints stay quiet and the program says so in one line.
TEST_F(ProgramTest, WithoutASoundCardOneLineSaysSo) {
  // There is no `quit`: reaching the end of the script also ends the program with status 0.
  std::ofstream(dir / "script.txt") << "wait 1000\n";
  // `env` sets the variables for the child alone, leaving this process and the other tests as they
  // were. The test never creates none.conf.
  auto r = runProcess({"/usr/bin/env", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + (dir / "none.conf"),
                       PAIRFALL_BINARY, "--headless", "--data-dir", dir / "data", "--script", dir / "script.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "pairfall: no sound device could be opened; the game plays without sound\n");
}

TEST_F(ProgramTest, CommandLineMistakesAreReported) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string stream;  // where the message goes
    std::string text;    // part of it
  };
  // Status 2 marks a malformed command line or an unreadable script, 1 a well-formed option whose
  // value is not in the known list. Rows with `--script -` get an empty standard input, so nothing
  // waits for commands.
  const Case cases[] = {
      {{"--help"}, 0, "out", "--script FILE|-"},
      {{"--help"}, 0, "out", "Languages (--lang): CN, EN."},
      {{"--help"}, 0, "out", "app_store_buy, tap_tap, tap_tap1\n"},
      {{"--store-profile", "nope", "--script", "-"}, 1, "err", "unknown store profile 'nope' (google_play, xiaomi,"},
      {{"--lang", "XX", "--script", "-"}, 1, "err", "unknown language 'XX' (CN, EN)"},
      {{"--version"}, 0, "out", "pairfall " PAIRFALL_VERSION "\n"},
      {{"--headless"}, 2, "err", "--headless needs --script"},
      {{"--frobnicate"}, 2, "err", "unknown option '--frobnicate'"},
      {{"--script", dir / "missing.txt"}, 2, "err", "cannot read the script"},
      {{"--seed", "abc", "--script", "-"}, 2, "err", "--seed needs a whole number"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {PAIRFALL_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = runProcess(argv);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    // Searches only the stream the message belongs to, but prints both on failure, so a message
    // sent to the wrong one is easy to spot.
    EXPECT_NE((c.stream == "out" ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
  }
}

TEST_F(ProgramTest, ScriptFromAPipeIsAnsweredCommandByCommand) {
  // With `-` each command is answered by one line, `ok` where it has nothing else to say. Every
  // `send` of a command needs its own `readLine`, or the later answers shift by one.
  Conversation game({PAIRFALL_BINARY, "--demo", "--headless", "--data-dir", dir / "data", "--seed", "5", "--script", "-"});
  game.send("state");
  EXPECT_EQ(json::parse(game.readLine())["t"], 0);
  game.send("tapname button");
  EXPECT_EQ(game.readLine(), "ok");
  // Deliberately not followed by a read: an answer to this line would be taken for the one to
  // `wait`, and the `find` below would then parse the wrong line.
  game.send("# a comment has no answer");
  game.send("wait 1000");
  EXPECT_EQ(game.readLine(), "ok");
  game.send("find demo.counter");
  auto counter = json::parse(game.readLine());
  ASSERT_EQ(counter.size(), 1u);
  EXPECT_EQ(counter[0]["path"], "demo.counter");
  game.send("state");
  // One frame for the tap and 60 for the 1000 ms wait.
  EXPECT_NEAR(json::parse(game.readLine())["t"].get<double>(), 61 * 1000.0 / 60, 1e-3);
  game.send("quit");
  EXPECT_EQ(game.readLine(), "ok");
  EXPECT_EQ(game.finish(), 0);
}

TEST_F(ProgramTest, InstalledCopyFindsItsFilesFromAnyWorkingDirectory) {
  // DESTDIR puts the /usr tree under the temporary folder, so the system's own /usr is not
  // touched.
  auto install = runProcess({"/usr/bin/env", "DESTDIR=" + (dir / "root"), "cmake", "--install", PAIRFALL_BUILD_DIR,
                             "--prefix", "/usr"});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  fs::path root = dir.path() / "root/usr";

  // Started from elsewhere, it finds its data in share/games/pairfall and draws what the build
  // tree's copy draws: the same demo, with the same pictures from its own assets.
  auto shoot = [&](const std::string& program, const std::string& name) {
    std::string shot = dir / name;
    // The program runs with / as its working directory, so a relative program or picture path
    // would be looked up from there.
    auto r = runProcess({program, "--demo", "--script", "-", "--data-dir", dir / "data"}, "shot " + shot + "\nquit\n", "/");
    EXPECT_EQ(r.status, 0) << r.err;
    return pf::Image::load(shot);
  };
  auto installed = shoot((root / "games/pairfall").string(), "installed.png");
  auto built = shoot(PAIRFALL_BINARY, "built.png");
  // Both pictures must have loaded before their pixels are read.
  ASSERT_TRUE(installed && built);
  int differing = 0;
  // Every fourth pixel in both directions is enough for a comparison: 120 × 240 samples on a 480 ×
  // 960 picture.
  for (int y = 0; y < built->height(); y += 4)
    for (int x = 0; x < built->width(); x += 4) differing += installed->pixel(x, y) != built->pixel(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
