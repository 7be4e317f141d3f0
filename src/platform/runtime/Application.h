#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/AppOptions.h"

namespace pf {

class Runtime;

// The program's entry: reads the command line, makes the runtime and runs it, in a window on
// the real clock, or headless on the manual clock driven by a script.
class Application {
 public:
  // Builds the game on a fresh runtime. It may stop the run at once (a broken asset library)
  // with runtime.quit(status) after printing its message.
  using StartFunction = std::function<void(Runtime&, const AppOptions&)>;

  // Returns the program's exit status: 0; 1 when the run could not start or the game failed;
  // 2 for a bad command line or a script error. The runtime stays current afterwards, so that
  // the caller can take the game down while its services still work and then call
  // Runtime::reset().
  // `notes` (the values the game's options take) follow the options in --help.
  static int run(int argc, char** argv, const StartFunction& start, const std::string& notes = {});

  // Reads the command line. Nothing when it is wrong; the reason is then in `error`.
  // `help` is set for --help, `version` for --version.
  struct Parsed {
    AppOptions options;
    bool help = false;
    bool version = false;
    std::string error;
  };
  static Parsed parse(const std::vector<std::string>& args);
  // The options, `notes`, and where the documents are: the installed ones where there are,
  // else the source tree's.
  static void printUsage(std::ostream& out, const std::string& notes = {});
  // The program's version, the one its package and metadata carry.
  static const char* version();
};

}  // namespace pf
