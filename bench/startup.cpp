// Whole-process start-up of the headless program: from exec to the home state (the script's
// first `state` answering "home"), then quit. Once on an empty data folder (a first start that
// makes a new game) and once on a folder that holds a saved game.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program headless on `dataDir` with a script that asks for the state and quits;
// its standard output goes to `out`. Returns the exit status, or -1.
int runOnce(const fs::path& dataDir, const fs::path& script, const fs::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {PAIRFALL_BINARY, "--headless", "--data-dir", dataDir.string(), "--script",
                                   script.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, PAIRFALL_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool reachedHome(const fs::path& out) {
  std::stringstream s;
  s << std::ifstream(out).rdbuf();
  return s.str().find("\"screen\":\"home\"") != std::string::npos;
}

void startUp(benchmark::State& state, bool savedGame) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string pattern = (fs::temp_directory_path() / "pf-bench-startup-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  const fs::path script = dir / "script.txt", out = dir / "out.txt", data = dir / "data";
  std::ofstream(script) << "state\nquit\n";
  // One run to check the program reaches home (and, for a saved game, to leave one behind).
  if (runOnce(data, script, out) != 0 || !reachedHome(out)) {
    state.SkipWithError("the program did not reach the home state (is it built?)");
    fs::remove_all(dir);
    return;
  }
  for (auto _ : state) {
    if (!savedGame) {
      state.PauseTiming();
      fs::remove_all(data);
      state.ResumeTiming();
    }
    if (runOnce(data, script, out) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  fs::remove_all(dir);
}

void BM_StartUpFirstRun(benchmark::State& state) { startUp(state, false); }
void BM_StartUpSavedGame(benchmark::State& state) { startUp(state, true); }
BENCHMARK(BM_StartUpFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpSavedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
