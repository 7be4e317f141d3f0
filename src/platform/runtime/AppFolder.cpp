/*
 * Finds folders by asking the system where the program, its assets and the user's home are. The
 * calls build on each other: appDir() starts from programDir(), appDirFor() picks the place to
 * start, and findFrom() climbs from there. Failed file lookups go into an error code and count as
 * "not there", so the search moves on to its next choice.
 */
#include "platform/runtime/AppFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace pf {

namespace fs = std::filesystem;

fs::path AppFolder::programDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

std::optional<fs::path> AppFolder::findFrom(const fs::path& start) {
  std::error_code ec;
  // Resolves the ".." parts of the installed path first, since parent_path() works on the text
  // alone and would climb from "bin/.." back to "bin".
  fs::path dir = fs::weakly_canonical(start, ec);
  if (ec) dir = start;
  while (true) {
    if (fs::is_directory(dir / "assets", ec)) return dir;
    fs::path up = dir.parent_path();
    // The root is its own parent, which ends the climb.
    if (up == dir || up.empty()) return std::nullopt;
    dir = up;
  }
}

std::optional<fs::path> AppFolder::appDirFor(const fs::path& programDir) {
  std::error_code ec;
  const fs::path installed = programDir / ".." / "share" / "games" / "pairfall";
  if (!fs::is_directory(programDir / "assets", ec) && fs::is_directory(installed / "assets", ec))
    return findFrom(installed);
  return findFrom(programDir);
}

fs::path AppFolder::appDir() {
  fs::path start = programDir();
  if (auto found = appDirFor(start)) return *found;
  return start;
}

fs::path AppFolder::localeDir(const fs::path& appDir) {
  std::error_code ec;
  if (fs::is_directory(appDir / "locale", ec)) return appDir / "locale";
  // Tidied as text only, and returned whether or not the folder exists.
  return (appDir / PAIRFALL_INSTALLED_LOCALE).lexically_normal();
}

std::optional<fs::path> AppFolder::docDir(const fs::path& appDir) {
  std::error_code ec;
  const fs::path docs = (appDir / PAIRFALL_INSTALLED_DOC).lexically_normal();
  if (fs::is_directory(docs, ec)) return docs;
  return std::nullopt;
}

fs::path AppFolder::dataDir(const std::string& override) {
  if (!override.empty()) return fs::path(override);
  // A relative value is passed over and HOME decides.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "pairfall";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && *home ? home : "";
  if (homeDir.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
  }
  if (homeDir.empty()) homeDir = "/tmp";
  return fs::path(homeDir) / ".local" / "share" / "pairfall";
}

}  // namespace pf
