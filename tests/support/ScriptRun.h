#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

// The script steps of a first start up to level 1 in play: consent, a new game, the first level
// bought from level select, its deal turned.
inline const char* const kConsentToLevel1 = R"(wait 1000
tapname onOK
wait 1500
tapname onNewGame
wait 2000
tapname btn.onPlay
wait 800
tapname onOK
wait 1000
)";

// One run of the real program, headless, on a script file, to its end.
struct ScriptRun {
  int status = -1;                     // exit status, or -1 when it did not exit normally
  std::vector<nlohmann::json> states;  // every `state` line, in order
  std::vector<nlohmann::json> finds;   // every `find` line, in order
  std::string err;
};

// Writes `script` into `dir` and runs the program on it with its data in `dataDir`; `extra`
// options follow the script's.
inline ScriptRun runScript(const TempDir& dir, const std::string& dataDir, const std::string& script,
                           const std::vector<std::string>& extra = {}) {
  const std::string file = dir / "script.txt";
  std::ofstream(file) << script;
  std::vector<std::string> argv = {"/usr/bin/env", "SDL_AUDIODRIVER=dummy", PAIRFALL_BINARY,
                                   "--headless", "--data-dir", dataDir, "--script", file};
  argv.insert(argv.end(), extra.begin(), extra.end());
  ProcessResult r = runProcess(argv);
  ScriptRun run{r.status, {}, {}, r.err};
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);)
    if (!line.empty() && line[0] == '{') run.states.push_back(nlohmann::json::parse(line));
    else if (!line.empty() && line[0] == '[') run.finds.push_back(nlohmann::json::parse(line));
  return run;
}
