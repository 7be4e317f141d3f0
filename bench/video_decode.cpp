#include <benchmark/benchmark.h>

#include <string>

#include "platform/video/VideoPlayer.h"

namespace {

// One iteration decodes and converts one frame of the home video at its own frame rate, the
// work the home screen adds to a frame while the video plays.
void BM_DecodeHomeVideoFrame(benchmark::State& state) {
  pf::VideoPlayer video;
  if (!video.open(std::string(PAIRFALL_SOURCE_DIR) + "/assets/mp4/1.mp4")) {
    state.SkipWithError("assets/mp4/1.mp4 does not open");
    return;
  }
  const double frameMs = 1000.0 / video.frameRate();
  double now = 0;
  video.play();
  video.update(now);
  for (auto _ : state) {
    if (video.ended()) {
      state.PauseTiming();
      video.seekToStart();
      video.update(now);
      state.ResumeTiming();
    }
    now += frameMs;
    video.update(now);
    benchmark::DoNotOptimize(video.frame());
  }
  state.counters["width"] = video.width();
  state.counters["height"] = video.height();
}
BENCHMARK(BM_DecodeHomeVideoFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
