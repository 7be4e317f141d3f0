// The card table's hot paths: the cover test on the level with the most cards, and one whole
// level autoplayed through the real table (deal, taps, draws, purchases, the level end).
#include <benchmark/benchmark.h>

#include "../tests/game/Autoplayer.h"
#include "framework/FrameworkReset.h"
#include "game/gameData/CardCover.h"
#include "game/gameData/GameReset.h"

namespace {

void freshGame() {
  FrameworkReset::resetAll();
  GameReset::resetAll();
  pf::Runtime::reset();
  if (auto error = autoplay::loadGameLibraries(); !error.empty()) std::abort();
  WorldManage::init();
  pf::Runtime::get().stage().addChild(WorldManage::state().myWorld);
  GameData::instance().onNewGame();
}

// The level whose layout has the most positions.
int largestLevel() {
  int best = 1;
  std::size_t most = 0;
  for (int id = 1; id <= 100; ++id) {
    GameData::instance().level = id;
    auto n = CardManage::instance().getLevelDataArray().size();
    if (n > most) most = n, best = id;
  }
  return best;
}

void BM_CoverTestLargestLayout(benchmark::State& state) {
  freshGame();
  int id = largestLevel();
  autoplay::Screen screen;
  screen.start(id, 1);
  autoplay::advance(1000);
  const auto& cards = SystemData::instance().cardList;
  for (auto _ : state) benchmark::DoNotOptimize(CardCover::covered(cards));
  state.counters["cards"] = static_cast<double>(cards.size());
  state.counters["level"] = id;
  screen.close();
}
BENCHMARK(BM_CoverTestLargestLayout)->Unit(benchmark::kMicrosecond);

void BM_AutoplayOneLevel(benchmark::State& state) {
  freshGame();
  autoplay::Screen screen;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    auto result = autoplay::playLevel(screen, 50, seed++);
    if (!result.ended) state.SkipWithError("the level did not end");
  }
  screen.close();
}
BENCHMARK(BM_AutoplayOneLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
