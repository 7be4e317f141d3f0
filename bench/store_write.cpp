// One durable write of a 50 KB record to the save store; and the write that follows every move
// of a level in progress, beside a write point of the same game with no level in progress.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "RealGame.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/SystemData.h"
#include "platform/store/KeyValueStore.h"

namespace {

void BM_StoreWrite50KB(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pf-bench-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  // mkdtemp() has replaced the X's in pattern with the name it made, so dir must be taken only
  // now. The inner block ends the store's scope before the folder is removed.
  const std::filesystem::path dir = pattern;
  {
    auto store = pf::KeyValueStore::open(dir, "BENCH");
    nlohmann::json record = {{"payload", std::string(50 * 1024, 'p')}, {"seq", 0}};
    int seq = 0;
    for (auto _ : state) {
      // A rising number makes each record differ from the one before.
      record["seq"] = ++seq;
      store->put("record", record);
      if (!store->writeNow()) {
        state.SkipWithError(store->lastError().c_str());
        break;
      }
    }
    // Counts the payload alone, 51,200 bytes per iteration, without the JSON around it.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50 * 1024);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrite50KB)->Unit(benchmark::kMillisecond);

// The whole store written as after a move: the player record, the user record and, with the
// argument 1, the level 100 in progress after 40 moves (40 undo records, each with its deck
// order); with 0, at level select, where a write holds no level: a write point as it was before
// a level in progress was kept.
void BM_StoreWriteWithTheLevelInProgress(benchmark::State& state) {
  RealGame game;
  game.progressToLevel100();
  if (!game.ok() || !game.run({"tapname onNewGame", "wait 1500"})) {
    state.SkipWithError("the game did not reach level select");
    return;
  }
  const bool inLevel = state.range(0) == 1;
  if (inLevel) {
    if (!game.run({"tapname btn.onPlay", "wait 800", "tapname onOK", "wait 1000"})) {
      state.SkipWithError("level 100 did not start");
      return;
    }
    SystemData::instance().moreCardNum = 100;
    for (int i = 0; i < 40; ++i) game.run({"tapname btn.onMoreCard", "wait 1100"});
  }
  LocalStoreManage& store = LocalStoreManage::instance();
  const auto bytes = LevelInProgress::instance().toJson().dump().size();
  for (auto _ : state)
    if (!store.flushQuietly()) state.SkipWithError("the write failed");
  state.counters["level_bytes"] = static_cast<double>(bytes);
  state.counters["records"] = static_cast<double>(SystemData::instance().recordListData.size());
}
BENCHMARK(BM_StoreWriteWithTheLevelInProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
