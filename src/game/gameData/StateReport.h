#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// The game's answer to the script driver's `state` command, put together from named parts.
//
// Each part of the game that has something to report registers one contributor per top-level
// field of `state`:
//
//   StateReport::add("windows", [] { return myWindowsNames(); });
//
// When `state` is asked for, every contributor runs (in key order) and its result becomes the
// field of that name. A contributor that returns a discarded value (nlohmann::json::value_t::
// discarded, e.g. `nlohmann::json(nlohmann::json::value_t::discarded)`) leaves its field out
// for that answer; return `nullptr` to report a JSON null.
//
// Rules:
// - add() with a key that is already registered replaces the earlier contributor, so a part
//   may register again each time it is built (a screen's constructor, a manager's init()).
// - A contributor must not keep a view or record alive: read the current instance through its
//   instance() or hold a std::weak_ptr, and report "absent" when it is gone.
// - add() also connects the report to the current runtime (pf::Runtime::get().hooks().state),
//   so a test that registers a contributor gets `state` answered without building the game.
// - GameReset::resetAll() forgets every contributor (a fresh game registers its own again).
class StateReport {
 public:
  using Contributor = std::function<nlohmann::json()>;

  static void add(const std::string& key, Contributor fn);
  static void remove(const std::string& key);
  static bool has(const std::string& key);
  // Every registered field, as the script driver prints it (without its `t`).
  static nlohmann::json collect();
  // Points the current runtime's state hook at collect().
  static void install();
  static void clear();

 private:
  static std::map<std::string, Contributor>& contributors();
};
