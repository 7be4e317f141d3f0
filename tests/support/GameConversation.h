#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/Process.h"

// The real program, headless with a fixed seed, driven one script command at a time through
// its standard input.
class GameConversation {
 public:
  explicit GameConversation(const std::string& dataDir)
      : program_({PAIRFALL_BINARY, "--headless", "--data-dir", dataDir, "--seed", "3", "--script", "-"}) {}
  // Sends one command and returns its one-line answer.
  std::string ask(const std::string& command) {
    program_.send(command);
    return program_.readLine();
  }
  nlohmann::json state() { return nlohmann::json::parse(ask("state")); }
  // Leaves the game as the window's close button does and waits for the program to end; its exit
  // status.
  int quit() {
    program_.send("quit");
    return program_.finish();
  }
  // The program's process id (to end it the hard way, as a crash or a power cut would).
  int pid() const { return program_.pid(); }

 private:
  Conversation program_;
};
