#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/Geometry.h"

namespace pf {

class DisplayObject;
class Runtime;

// A command the driver cannot carry out; the reason is what the player of the script reads.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Drives a runtime from text commands, one a line (the commands are in docs/script-driver.md).
// Used with the manual clock, so a script replays exactly.
class ScriptDriver {
 public:
  explicit ScriptDriver(Runtime& runtime) : runtime_(runtime) {}

  // Runs the commands of `in` until its end, `quit`, the runtime quitting or an error. Its end
  // and `quit` leave the game as the window's close button does (AppEvent::Quit). With
  // `answerEvery` (commands from a pipe) every command answers one line, "ok" for those that
  // print nothing else, and each answer is flushed at once. Returns the exit status: 0, the
  // runtime's own status when the game quit, or 2 after a script error, which is written to
  // `err` as "script:LINE: REASON".
  int run(std::istream& in, std::ostream& out, std::ostream& err, bool answerEvery);

  // Carries out one line. Returns what it prints (one JSON line for `state` and `find`), if
  // anything. Throws ScriptError.
  std::optional<std::string> execute(const std::string& line);
  bool finished() const { return finished_; }

  // The game's part of `state` merged over the runtime's own fields.
  nlohmann::json state() const;
  // Every visible object whose instance-name path ends with `path`, topmost first.
  std::vector<DisplayObject*> findAll(const std::string& path) const;
  // Whether a dotted instance-name path ends with the dotted `suffix`, compared by components.
  static bool pathEndsWith(const std::string& path, const std::string& suffix);

 private:
  using Words = std::vector<std::string>;
  // A command: its words (the name first) and the whole line as written.
  using Command = std::optional<std::string> (ScriptDriver::*)(const Words& words, const std::string& line);
  // Every command by name.
  static const std::map<std::string, Command>& commands();
  std::optional<std::string> onWait(const Words& w, const std::string& line);
  std::optional<std::string> onTap(const Words& w, const std::string& line);
  std::optional<std::string> onPress(const Words& w, const std::string& line);
  std::optional<std::string> onMove(const Words& w, const std::string& line);
  std::optional<std::string> onRelease(const Words& w, const std::string& line);
  std::optional<std::string> onTapName(const Words& w, const std::string& line);
  std::optional<std::string> onTapCard(const Words& w, const std::string& line);
  std::optional<std::string> onWheel(const Words& w, const std::string& line);
  std::optional<std::string> onKey(const Words& w, const std::string& line);
  std::optional<std::string> onType(const Words& w, const std::string& line);
  std::optional<std::string> onFocus(const Words& w, const std::string& line);
  std::optional<std::string> onShot(const Words& w, const std::string& line);
  std::optional<std::string> onState(const Words& w, const std::string& line);
  std::optional<std::string> onFind(const Words& w, const std::string& line);
  std::optional<std::string> onAdvert(const Words& w, const std::string& line);
  std::optional<std::string> onQuit(const Words& w, const std::string& line);

  void tapAt(Point p);
  // Stops the run the way a window is closed, unless the game has quit already.
  void leave();
  Runtime& runtime_;
  bool finished_ = false;
};

}  // namespace pf
