/*
 * Scans a source tree for include directives and turns those that break the layering into readable
 * lines, so an empty list means the tree keeps the rules. includesUnder() gathers the directives
 * afresh for each of the three checks, which pick out includes of a higher layer, SDL above the
 * platform, and circles of folders inside one layer. The first test runs the checks on the real
 * src folder. The second runs them on a small tree in a temporary folder and compares the exact
 * wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"

// The source tree in layers, bottom to top: platform < framework < game < launcher. A file may
// include files of its own layer and of the layers below, never above; only the platform
// includes SDL; and within a layer the folders include each other without going round in a
// circle.
namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;    // the including file, relative to the source folder
  int line = 0;
  std::string target;  // what it includes, as written
  bool quoted = true;  // "..." rather than <...>
};

// Works on plain text, line by line, so a directive inside an #if that is switched off counts too,
// while one behind // does not match. The result follows the directory iterator, whose order is
// unspecified.
std::vector<Include> includesUnder(const fs::path& src) {
  // Group 1 is the opening mark and group 2 the target: # include "a/b.h" gives the quote and
  // a/b.h.
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, directive))
        found.push_back({fs::relative(entry.path(), src).generic_string(), line, m[2], m[1] == "\""});
    }
  }
  return found;
}

// The layer of a path relative to the source folder; files at its top (main.cpp) are the
// application entry, like the launcher.
int layerOf(const std::string& path) {
  static const std::map<std::string, int> layers = {{"platform", 0}, {"framework", 1}, {"game", 2}, {"launcher", 3}};
  auto slash = path.find('/');
  // A path without a slash, such as main.cpp, ranks with the launcher at 3.
  if (slash == std::string::npos) return 3;
  auto it = layers.find(path.substr(0, slash));
  // An unknown top folder gets -1, below the platform, so its includes of any named layer count as
  // upward.
  return it == layers.end() ? -1 : it->second;
}

// Keeps the whole folder path, framework/core for framework/core/Bus.h, so circles are sought
// between subfolders and not just layers.
std::string folderOf(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

std::string where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target; }

std::vector<std::string> upwardIncludes(const fs::path& src) {
  std::vector<std::string> faults;
  for (const Include& inc : includesUnder(src)) {
    // Targets are looked up from the source root only. A quoted name that does not exist there
    // belongs to no layer and is passed over.
    if (!inc.quoted || !fs::exists(src / inc.target)) continue;
    if (layerOf(inc.target) > layerOf(inc.file)) faults.push_back(where(inc));
  }
  // Sorting makes the list independent of the directory order, so a test can compare it with a
  // fixed one.
  std::sort(faults.begin(), faults.end());
  return faults;
}

// Looks at both quoted and angled includes and needs no file to exist, since SDL lies outside the
// tree. The target only has to begin with SDL, so SDL_mixer.h counts as well.
std::vector<std::string> sdlAbovePlatform(const fs::path& src) {
  std::vector<std::string> faults;
  for (const Include& inc : includesUnder(src))
    if (layerOf(inc.file) > 0 && inc.target.rfind("SDL", 0) == 0) faults.push_back(where(inc));
  std::sort(faults.begin(), faults.end());
  return faults;
}

// Each circle of folders found, as "a -> b -> a (a/x.h:3 includes b/y.h; ...)".
std::vector<std::string> folderCircles(const fs::path& src) {
  std::map<std::string, std::map<std::string, Include>> edges;  // folder -> folder -> one include
  for (const Include& inc : includesUnder(src)) {
    if (!inc.quoted || !fs::exists(src / inc.target)) continue;
    const std::string from = folderOf(inc.file), to = folderOf(inc.target);
    // emplace() keeps the first include found for a pair of folders, which then serves as the
    // example in the message. Includes between layers make no edge here.
    if (from != to && layerOf(inc.file) == layerOf(inc.target)) edges[from].emplace(to, inc);
  }
  std::vector<std::string> circles;
  std::set<std::string> done;
  std::vector<std::string> path;
  // Goes depth first, with path holding the chain of folders now open. A next folder already on
  // the path closes a circle; one in done is not entered again, which ends the recursion.
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    path.push_back(folder);
    // edges[folder] adds an empty entry for a folder without edges of its own. Inserting into a
    // std::map leaves iterators valid, so the loops over it can go on.
    for (const auto& [next, inc] : edges[folder]) {
      auto back = std::find(path.begin(), path.end(), next);
      if (back != path.end()) {
        std::string names, why;
        for (auto it = back; it != path.end(); ++it) {
          names += *it + " -> ";
          // The last folder on the path is followed by next, which closes the circle. Neighbours
          // on the path are always joined by an edge, so at() finds its entry.
          const std::string& after = it + 1 == path.end() ? next : *(it + 1);
          why += (why.empty() ? "" : "; ") + where(edges[*it].at(after));
        }
        circles.push_back(names + next + " (" + why + ")");
      } else if (!done.count(next)) {
        visit(next);
      }
    }
    path.pop_back();
    done.insert(folder);
  };
  for (const auto& [folder, targets] : edges)
    if (!done.count(folder)) visit(folder);
  return circles;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

const fs::path kSource = fs::path(PAIRFALL_SOURCE_DIR) / "src";

TEST(Layers, TheSourceTreeKeepsItsLayers) {
  auto upward = upwardIncludes(kSource);
  EXPECT_TRUE(upward.empty()) << "includes from a higher layer:" << joined(upward);
  auto sdl = sdlAbovePlatform(kSource);
  EXPECT_TRUE(sdl.empty()) << "SDL included above the platform:" << joined(sdl);
  auto circles = folderCircles(kSource);
  EXPECT_TRUE(circles.empty()) << "folders that include each other in a circle:" << joined(circles);
}

// The checks themselves, on a small tree with one fault of each kind.
TEST(Layers, EachKindOfFaultIsFoundAndNamed) {
  TempDir dir;
  auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((dir.path() / path).parent_path());
    std::ofstream(dir.path() / path) << text;
  };
  write("platform/time/Clock.h", "#include <vector>\n");
  write("framework/core/Bus.h", "#include \"platform/time/Clock.h\"\n\n#include \"game/data/Record.h\"\n");
  write("framework/core/Bus.cpp", "#include \"framework/core/Bus.h\"\n#include \"framework/view/View.h\"\n");
  write("framework/view/View.h", "#include <SDL.h>\n#include \"framework/core/Bus.h\"\n");
  write("game/data/Record.h", "#include \"launcher/Loader.h\"\n#include \"FromElsewhere.h\"\n");
  // Goes down a layer, so it is allowed. With Record.h it forms a circle across two layers, which
  // folderCircles() leaves out.
  write("launcher/Loader.h", "#include \"game/data/Record.h\"\n");
  write("main.cpp", "#include \"launcher/Loader.h\"\n#include <SDL.h>\n");

  EXPECT_EQ(upwardIncludes(dir.path()), (std::vector<std::string>{"framework/core/Bus.h:3 includes game/data/Record.h",
                                                                  "game/data/Record.h:1 includes launcher/Loader.h"}));
  EXPECT_EQ(sdlAbovePlatform(dir.path()),
            (std::vector<std::string>{"framework/view/View.h:1 includes SDL.h", "main.cpp:2 includes SDL.h"}));
  EXPECT_EQ(folderCircles(dir.path()),
            (std::vector<std::string>{"framework/core -> framework/view -> framework/core (framework/core/Bus.cpp:2 "
                                      "includes framework/view/View.h; framework/view/View.h:2 includes "
                                      "framework/core/Bus.h)"}));
}

}  // namespace
