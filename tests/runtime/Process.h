#pragma once

#include <string>
#include <vector>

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

 private:
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};
