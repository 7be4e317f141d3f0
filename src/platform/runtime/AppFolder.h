#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pf {

// Where the program's own files and the player's saved progress live.
class AppFolder {
 public:
  // The application folder: the one that holds assets/. Found from the folder of the running
  // program (its real location, symbolic links resolved), so the program runs from any working
  // directory: that folder itself (the build tree), else share/games/pairfall beside it (an
  // installed copy: <prefix>/games/pairfall with its data in <prefix>/share/games/pairfall),
  // else the nearest of its parents. Falls back to the program's own folder.
  static std::filesystem::path appDir();
  // The same search from a given program folder; nothing when no folder holds assets/.
  static std::optional<std::filesystem::path> appDirFor(const std::filesystem::path& programDir);
  // The same search from a given start folder; nothing when no folder holds assets/.
  static std::optional<std::filesystem::path> findFrom(const std::filesystem::path& start);
  // The folder of the running program.
  static std::filesystem::path programDir();
  // The folder of the message catalogues for an application folder: its locale/ in the build
  // tree, else the system's locale folder where the install puts them, reached from the
  // application folder (so an install under any prefix finds its own).
  static std::filesystem::path localeDir(const std::filesystem::path& appDir);
  // The folder of the installed documents (share/doc/pairfall beside the application folder's
  // share/games/pairfall); nothing where there is none, as in the build tree.
  static std::optional<std::filesystem::path> docDir(const std::filesystem::path& appDir);

  // The data folder for saved progress: `override` when given, else $XDG_DATA_HOME/pairfall
  // (when that is an absolute path), else ~/.local/share/pairfall.
  static std::filesystem::path dataDir(const std::string& override = {});
};

}  // namespace pf
