// One durable write of a 50 KB record to the save store.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
