#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pf {

// The command line, as the game reads it.
struct AppOptions {
  bool headless = false;        // --headless, or implied by --script
  std::string dataDir;          // --data-dir DIR; empty for the default data folder
  std::optional<std::uint64_t> seed;  // --seed N
  std::string script;           // --script FILE, or "-" for standard input; empty for none
  bool demo = false;            // --demo: the platform's demo scene instead of the game
  bool accelerated = false;     // --renderer accelerated (the default is software)
  bool redrawEveryFrame = false;  // --redraw-every-frame: the measurements' baseline
  // Handed to the game untouched.
  std::string storeProfile;     // --store-profile NAME
  std::string lang;             // --lang CODE
};

}  // namespace pf
