/*
 * Gathers named contributors in one shared map and joins their results into a single JSON object
 * when the runtime's state hook asks. Adding a contributor also points the hook at collect().
 */
#include "game/gameData/StateReport.h"

#include "game/gameData/GameReset.h"
#include "platform/runtime/Runtime.h"

std::map<std::string, StateReport::Contributor>& StateReport::contributors() {
  // Built on first use, which also registers the reset exactly once. The map is never deleted, so
  // it stays usable while other static objects are destroyed.
  static std::map<std::string, Contributor>* list = [] {
    auto* l = new std::map<std::string, Contributor>();
    GameReset::registerReset([] { StateReport::clear(); });
    return l;
  }();
  return *list;
}

void StateReport::add(const std::string& key, Contributor fn) {
  contributors()[key] = std::move(fn);
  install();
}

void StateReport::remove(const std::string& key) { contributors().erase(key); }

bool StateReport::has(const std::string& key) { return contributors().count(key) != 0; }

nlohmann::json StateReport::collect() {
  nlohmann::json out = nlohmann::json::object();
  // A contributor may register or remove others while it runs; work on a snapshot.
  const std::map<std::string, Contributor> snapshot = contributors();
  for (const auto& [key, fn] : snapshot) {
    // An empty function can be registered; calling it would throw.
    if (!fn) continue;
    nlohmann::json value = fn();
    if (!value.is_discarded()) out[key] = std::move(value);
  }
  return out;
}

void StateReport::install() { pf::Runtime::get().hooks().state = [] { return StateReport::collect(); }; }

void StateReport::clear() { contributors().clear(); }
