#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/display/Image.h"
#include "support/Process.h"
#include "support/TempDir.h"

// The Debian package made from this build tree (the same install rules and package settings
// that the release build packs), unpacked and used as a user's machine would.
namespace {

namespace fs = std::filesystem;

// Starting through env finds the tool on the PATH: gzip -dc becomes /usr/bin/env gzip -dc. If the
// tool is not installed, env exits with 127, which the status checks report.
ProcessResult tool(std::vector<std::string> argv, const std::string& workDir = {}) {
  argv.insert(argv.begin(), "/usr/bin/env");
  return runProcess(argv, {}, workDir);
}

// A file that cannot be opened gives an empty string, so the searches in it fail.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The package is packed and unpacked once per test run, by the ctest fixture "package"
// (pack.cmake), into PAIRFALL_PACKED: deb/ holds it, root/ its files.
class PackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (fs::is_directory(PAIRFALL_PACKED "/deb"))
      for (const auto& entry : fs::directory_iterator(PAIRFALL_PACKED "/deb"))
        if (entry.path().extension() == ".deb") deb_ = entry.path();
  }
  void SetUp() override {
    ASSERT_FALSE(deb_.empty() || !fs::is_directory(root()))
        << "no package in " PAIRFALL_PACKED ": run these tests through ctest, whose PackageTest.Pack packs it";
  }

  static fs::path root() { return PAIRFALL_PACKED "/root"; }
  static std::string field(const std::string& name) {
    auto r = tool({"dpkg-deb", "-f", deb_.string(), name});
    return r.out.substr(0, r.out.find_last_not_of('\n') + 1);
  }
  static fs::path desktopEntry() { return root() / "usr/share/applications" / (PAIRFALL_APP_ID ".desktop"); }
  static fs::path metainfo() { return root() / "usr/share/metainfo" / (PAIRFALL_APP_ID ".metainfo.xml"); }

  static inline fs::path deb_;
};

TEST_F(PackageTest, HoldsTheProgramItsDataAndItsDesktopFiles) {
  EXPECT_EQ(deb_.filename().string().rfind("pairfall_" PAIRFALL_VERSION "_", 0), 0u) << deb_;
  EXPECT_EQ(field("Package"), "pairfall");
  EXPECT_EQ(field("Version"), PAIRFALL_VERSION);
  EXPECT_EQ(field("Section"), "games");
  // Found from the libraries the program links, and the font its Chinese text needs.
  const std::string depends = field("Depends");
  // Searched as parts of the text, so libavcodec also matches a package name with a number after
  // it.
  for (const char* needed : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0", "libavcodec", "fonts-wqy-microhei"})
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " not in " << depends;

  struct stat program{};
  ASSERT_EQ(stat((root() / "usr/games/pairfall").c_str(), &program), 0);
  // The execute bit for others matters, as the player is normally neither the file's owner nor in
  // its group.
  EXPECT_TRUE(program.st_mode & S_IXOTH);
  for (const char* file : {"usr/share/games/pairfall/GameV1.lib", "usr/share/games/pairfall/icon.png",
                           "usr/share/games/pairfall/assets/swf/ui2.lib", "usr/share/man/man6/pairfall.6.gz",
                           "usr/share/doc/pairfall/copyright", "usr/share/doc/pairfall/changelog.gz",
                           "usr/share/locale/en/LC_MESSAGES/pairfall.mo"})
    EXPECT_TRUE(fs::is_regular_file(root() / file)) << file;
  EXPECT_TRUE(fs::is_regular_file(desktopEntry()));
  EXPECT_TRUE(fs::is_regular_file(metainfo()));
  for (const char* elsewhere : {"usr/bin", "usr/lib", "usr/local"}) EXPECT_FALSE(fs::exists(root() / elsewhere));

  // The theme's icon at each size is a picture of that size.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    auto icon = pf::Image::load((root() / "usr/share/icons/hicolor" / (n + "x" + n) / "apps/pairfall.png").string());
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(icon, nullptr) << n;
    EXPECT_EQ(icon->width(), size);
    EXPECT_EQ(icon->height(), size);
  }
}

TEST_F(PackageTest, UnpackedProgramPlaysToTheHomeScreen) {
  const std::string program = (root() / "usr/games/pairfall").string();
  TempDir data;
  // In English, so that the texts come from the catalogue the package put in share/locale.
  auto run = runProcess({"/usr/bin/env", "SDL_AUDIODRIVER=dummy", program, "--headless", "--data-dir",
                         data.path().string(), "--lang", "EN", "--script", "-"},
                        "wait 500\nstate\nquit\n", "/");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream out(run.out);
  std::string line;
  while (std::getline(out, line) && line.rfind("{", 0) != 0) {
  }
  ASSERT_FALSE(line.empty()) << run.out;
  const auto state = nlohmann::json::parse(line);
  EXPECT_EQ(state["screen"], "home") << line;
  EXPECT_NE(state["windowTexts"].dump().find("Privacy Policy"), std::string::npos) << line;

  auto version = runProcess({program, "--version"});
  EXPECT_EQ(version.out, "pairfall " PAIRFALL_VERSION "\n");

  // --help points at the documents the package installs, and they are there.
  auto help = runProcess({program, "--help"});
  const std::string docs = (root() / "usr/share/doc/pairfall").string();
  EXPECT_NE(help.out.find("Documents: " + docs + "/ (README.md.gz"), std::string::npos) << help.out;
  for (const char* named : {"README.md.gz", "script-driver.md.gz"})
    EXPECT_TRUE(fs::is_regular_file(fs::path(docs) / named)) << named;
}

TEST_F(PackageTest, DesktopEntryAndMetadataValidate) {
  auto entry = tool({"desktop-file-validate", desktopEntry().string()});
  EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
  EXPECT_EQ(entry.out, "");
  auto meta = tool({"appstreamcli", "validate", "--no-net", metainfo().string()});
  EXPECT_EQ(meta.status, 0) << meta.out << meta.err;

  // The menu names the game as the game names itself in Chinese.
  EXPECT_NE(slurp(desktopEntry()).find("\nName[zh_CN]=对对消\n"), std::string::npos);
  // The metadata launches the installed entry, tells this version, carries the Chinese name and
  // shows the repository's own screenshots.
  const std::string xml = slurp(metainfo());
  EXPECT_NE(xml.find("<name xml:lang=\"zh-CN\">对对消</name>"), std::string::npos);
  EXPECT_NE(xml.find("<launchable type=\"desktop-id\">" PAIRFALL_APP_ID ".desktop</launchable>"), std::string::npos);
  EXPECT_NE(xml.find("<release version=\"" PAIRFALL_VERSION "\""), std::string::npos);
  const std::regex image("<image>[^<]*/(docs/screenshots/screens/[^<]+)</image>");
  int screenshots = 0;
  for (std::sregex_iterator it(xml.begin(), xml.end(), image), end; it != end; ++it, ++screenshots)
    EXPECT_TRUE(fs::is_regular_file(fs::path(PAIRFALL_SOURCE_DIR) / (*it)[1].str())) << (*it)[1];
  EXPECT_GT(screenshots, 0);

  auto manual = tool({"gzip", "-dc", (root() / "usr/share/man/man6/pairfall.6.gz").string()});
  EXPECT_NE(manual.out.find("\"pairfall " PAIRFALL_VERSION "\""), std::string::npos);
}

TEST_F(PackageTest, LintianFindsNoErrors) {
  // Lintian otherwise cuts off long runs of the same tag, and some errors would not be listed.
  auto lint = tool({"lintian", "--no-tag-display-limit", deb_.string()});
  std::istringstream out(lint.out);
  // Error lines start with "E: "; warnings and other lines are let through.
  for (std::string line; std::getline(out, line);) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
}

}  // namespace
