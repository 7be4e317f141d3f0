#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

// Other programs run from a test: header-only, so that any test program can use it.

// Runs a program to its end with `input` on its standard input; what it wrote is returned.
struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = {},
                         const std::string& workDir = {});

// A running program spoken to line by line through pipes.
class Conversation {
 public:
  explicit Conversation(const std::vector<std::string>& argv);
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;
  void send(const std::string& line);
  // The next line it writes, waiting at most `timeoutMs`; empty on time-out or end.
  std::string readLine(int timeoutMs = 10000);
  // Closes its input and waits for it to end; returns its exit status.
  int finish();
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};

namespace process_detail {

inline std::vector<char*> cArgs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace process_detail

inline ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input, const std::string& workDir) {
  TempDir dir;
  std::string in = dir / "in", out = dir / "out", err = dir / "err";
  std::ofstream(in, std::ios::binary) << input;
  auto args = process_detail::cArgs(argv);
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
    _exit(127);
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  return {process_detail::statusOf(raw), process_detail::slurp(out), process_detail::slurp(err)};
}

inline Conversation::Conversation(const std::vector<std::string>& argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a program that ended early must fail the test, not kill it
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  auto args = process_detail::cArgs(argv);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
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

inline Conversation::~Conversation() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    finish();
  }
}

inline void Conversation::send(const std::string& line) {
  std::string l = line + "\n";
  if (write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) perror("write");
}

inline std::string Conversation::readLine(int timeoutMs) {
  while (true) {
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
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

inline int Conversation::finish() {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  int raw = 0;
  if (pid_ > 0) waitpid(pid_, &raw, 0);
  pid_ = -1;
  if (fromChild_ >= 0) close(fromChild_);
  fromChild_ = -1;
  return process_detail::statusOf(raw);
}
