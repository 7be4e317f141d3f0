#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/display/WorldManage.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/SystemData.h"
#include "game/layer/CardLayer.h"
#include "game/layer/NextLevel.h"
#include "game/layer/WindowsLayer.h"
#include "platform/assets/TextFile.h"
#include "platform/runtime/Runtime.h"

// Plays levels headless through the real card table, the way a patient player would: it taps
// free pairs (table cards and the tops of the two bottom piles, jokers with anything), draws
// when no pair is free and buys five draws when they run out, and waits for the result window.
// Taps go through the stage like a finger's; time moves on the manual clock.
namespace autoplay {

// The game's symbol space: the package, then ui2, level and sod. Empty text when all loaded.
inline std::string loadGameLibraries(const std::string& first = {}) {
  auto& symbols = pf::Runtime::get().symbols();
  const std::string root = PAIRFALL_SOURCE_DIR;
  if (!first.empty())
    if (auto e = symbols.loadText(first, "first.lib", root)) return e->describe();
  auto package = pf::readTextFile(root + "/package/GameV1.lib");
  if (!package) return "cannot read the package";
  if (auto e = symbols.loadText(*package, root + "/package/GameV1.lib", root)) return e->describe();
  for (const char* name : {"ui2", "level", "sod"})
    if (auto e = symbols.loadFile(root + "/assets/swf/" + name + ".lib")) return e->describe();
  return {};
}

// A play screen of its own: a window layer and the table, for level `id`.
struct Screen {
  std::shared_ptr<WindowsLayer> windows;
  std::shared_ptr<CardLayer> table;

  void start(int id, std::uint64_t seed) {
    close();
    pf::Runtime::get().random().reseed(seed);
    GameData& data = GameData::instance();
    data.level = id;
    data.bigLevel = (id - 1) / 20 + 1;
    data.setBigLevelData();
    data.myNextLevelDataParameter =
        data.myBigLevelDataParameter ? data.myBigLevelDataParameter->getLevelData((id - 1) % 20 + 1) : nullptr;
    windows = View::create<WindowsLayer>();
    table = View::create<CardLayer>();
    WorldManage::game()->addChild(table);
    WorldManage::game()->addChild(windows);
    table->onInit();
  }
  void close() {
    if (table) table->removeAllChild(true);
    if (windows) windows->removeAllChild(true);
    table.reset();
    windows.reset();
  }
  ~Screen() { close(); }
};

inline void advance(double ms) { pf::Runtime::get().advance(ms); }

inline void tapAt(pf::Point p) {
  auto& stage = pf::Runtime::get().stage();
  stage.pointerMove(p);
  stage.pointerDown(p);
  stage.pointerUp(p);
  pf::Runtime::get().runFrame();
}

inline bool tapCard(int key) {
  auto centre = pf::Runtime::get().hooks().cardCenter(key);
  if (!centre) return false;
  tapAt(*centre);
  return true;
}

// The centre of the last visible object named `name` in show order.
inline std::optional<pf::Point> findButton(const std::string& name) {
  std::optional<pf::Point> found;
  std::vector<const pf::DisplayObject*> todo{&pf::Runtime::get().stage()};
  while (!todo.empty()) {
    const pf::DisplayObject* o = todo.back();
    todo.pop_back();
    if (!o->visible) continue;
    if (o->name == name) {
      pf::Rect r = o->stageBounds();
      found = pf::Point{r.x + r.w / 2, r.y + r.h / 2};
    }
    if (o->isContainer()) {
      const auto& kids = static_cast<const pf::DisplayObjectContainer*>(o)->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(it->get());
    }
  }
  return found;
}

inline bool tapButton(const std::string& name) {
  auto p = findButton(name);
  if (!p) return false;
  tapAt(*p);
  return true;
}

inline bool windowOpen(const std::string& name) {
  for (const auto& n : WindowsLayer::windowNames())
    if (n == name) return true;
  return false;
}

// The cards a tap can take now, as the rules say: the free table cards, bottom to top, then the
// landed top card of each bottom pile, left to right.
inline std::vector<std::shared_ptr<CardData>> tappable() {
  const SystemData& state = SystemData::instance();
  std::vector<std::shared_ptr<CardData>> out;
  for (const auto& c : state.cardList)
    if (state.isFree(c->serial)) out.push_back(c);
  std::vector<std::shared_ptr<CardData>> tops;
  for (const auto& c : state.userCardList)
    if (state.isFree(c->serial)) tops.push_back(c);
  std::stable_sort(tops.begin(), tops.end(), [](const auto& a, const auto& b) { return a->x < b->x; });
  out.insert(out.end(), tops.begin(), tops.end());
  return out;
}

// Taps every free pair that does not share a card; how many pairs were made.
inline int tapFreePairs() {
  auto cards = tappable();
  std::vector<bool> used(cards.size(), false);
  int pairs = 0;
  for (std::size_t a = 0; a < cards.size(); ++a) {
    for (std::size_t b = a + 1; b < cards.size() && !used[a]; ++b) {
      if (used[b]) continue;
      bool match = cards[a]->id == cards[b]->id || cards[a]->isJoker() || cards[b]->isJoker();
      if (!match) continue;
      if (!tapCard(cards[a]->serial) || !tapCard(cards[b]->serial)) continue;
      used[a] = used[b] = true;
      ++pairs;
    }
  }
  return pairs;
}

struct Result {
  bool ended = false;  // the result window opened
  int stars = -1;
  int moves = 0;
};

// Plays the level on `screen` to its result window; gold is topped up whenever a purchase
// would fail.
inline Result playLevel(Screen& screen, int id, std::uint64_t seed, int maxMoves = 3000) {
  screen.start(id, seed);
  CardLayer& table = *screen.table;
  GameData& data = GameData::instance();
  Result result;
  advance(900);  // the first cover test and the backs' fade
  while (result.moves < maxMoves && !table.ended()) {
    ++result.moves;
    if (tapFreePairs() > 0) {
      advance(1550);  // the cover test 1000 ms after a pair, then the backs' fade
      continue;
    }
    if (SystemData::instance().moreCardNum == 0) {
      data.gold = std::max(data.gold, LevelManage::instance().morePrice);
      tapButton("onMoreCard");
      if (!tapButton("onOK")) return result;
    }
    tapButton("onMoreCard");
    advance(1050);  // the drawn cards land
  }
  for (int waited = 0; waited < 30000 && table.ended() && !windowOpen(NextLevel::symbolName); waited += 100) advance(100);
  result.ended = windowOpen(NextLevel::symbolName);
  if (result.ended) result.stars = CardManage::instance().getStarLevel();
  return result;
}

}  // namespace autoplay
