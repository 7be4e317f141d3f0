/*
 * Starts other programs for the tests and collects what they write and how they end. A one-shot
 * run passes its input and both outputs through files in a temporary directory, so a full pipe
 * cannot block either side. A conversation keeps two pipes open instead: lines go out one at a
 * time, replies are cut from a buffer, and finishing closes the child's input before waiting for
 * it.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace {

// The pointers lead into the strings of argv, which must outlive the result; execv needs the null
// at the end.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input, const std::string& workDir) {
  TempDir dir;
  std::string in = dir / "in", out = dir / "out", err = dir / "err";
  // The temporary stream closes at the end of this statement, so the input is complete before the
  // fork.
  std::ofstream(in, std::ios::binary) << input;
  auto args = cArgs(argv);
  pid_t pid = fork();
  if (pid == 0) {
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    int i = open(in.c_str(), O_RDONLY);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    execv(args[0], args.data());
    // Reached only if execv failed; _exit keeps the child from running the test program's own exit
    // handlers.
    _exit(127);
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  return {statusOf(raw), slurp(out), slurp(err)};
}

Conversation::Conversation(const std::vector<std::string>& argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a program that ended early must fail the test, not kill it
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  auto args = cArgs(argv);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // Holding this write end, the child would never see the end of its own input.
    close(in[1]);
    close(out[0]);
    execv(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
}

Conversation::~Conversation() {
  if (pid_ > 0) {
    // Killed first, since finish() waits without a time limit.
    kill(pid_, SIGKILL);
    finish();
  }
}

void Conversation::send(const std::string& line) {
  std::string l = line + "\n";
  if (write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) perror("write");
}

std::string Conversation::readLine(int timeoutMs) {
  while (true) {
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      // One read may bring several lines; the rest stays for the next call.
      buffer_.erase(0, nl + 1);
      return line;
    }
    pollfd p{fromChild_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return {};
    char chunk[4096];
    ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return {};
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

int Conversation::finish() {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  int raw = 0;
  if (pid_ > 0) waitpid(pid_, &raw, 0);
  pid_ = -1;
  if (fromChild_ >= 0) close(fromChild_);
  fromChild_ = -1;
  return statusOf(raw);
}
