// Whole-process start-up of the headless program: from exec to the home state (the answer to
// the first `state` on standard input saying "home"); then it is told to quit, outside the
// measurement. Once on an empty data folder (a first start that makes a new game) and once on
// a folder that holds a saved game. The window's start-up is measured by tools/perf.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run of the program driven through pipes.
class Run {
 public:
  explicit Run(const fs::path& dataDir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {PAIRFALL_BINARY, "--headless", "--data-dir", dataDir.string(), "--script", "-"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, PAIRFALL_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = fdopen(in[1], "w");
    out_ = fdopen(out[0], "r");
  }
  ~Run() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
  }
  // Sends one command and returns its answer line.
  std::string ask(const char* command) {
    if (!in_ || !out_) return {};
    std::fputs(command, in_);
    std::fputc('\n', in_);
    std::fflush(in_);
    char line[8192];
    return std::fgets(line, sizeof line, out_) ? std::string(line) : std::string();
  }
  // Quits and returns the exit status, or -1.
  int finish() {
    if (pid_ <= 0) return -1;
    ask("quit");
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

bool atHome(const std::string& state) { return state.find("\"screen\":\"home\"") != std::string::npos; }

void startUp(benchmark::State& state, bool savedGame) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string pattern = (fs::temp_directory_path() / "pf-bench-startup-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  const fs::path data = dir / "data";
  // One run to check the program reaches home (and, for a saved game, to leave one behind).
  {
    Run first(data);
    bool home = atHome(first.ask("state"));
    if (first.finish() != 0 || !home) {
      state.SkipWithError("the program did not reach the home state (is it built?)");
      fs::remove_all(dir);
      return;
    }
  }
  for (auto _ : state) {
    if (!savedGame) {
      state.PauseTiming();
      fs::remove_all(data);
      state.ResumeTiming();
    }
    Run run(data);
    const bool home = atHome(run.ask("state"));
    state.PauseTiming();
    if (run.finish() != 0 || !home) {
      state.SkipWithError("the program failed");
      break;
    }
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}

void BM_StartUpFirstRun(benchmark::State& state) { startUp(state, false); }
void BM_StartUpSavedGame(benchmark::State& state) { startUp(state, true); }
BENCHMARK(BM_StartUpFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpSavedGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
