// One frame of the busiest real scene: the level-100 table of the real game (its 68 cards dealt,
// the status bar, the buttons) with a drawn card in flight from the pile. Each iteration moves
// the flying card by a pixel and draws the frame, with the software renderer (at the stage's
// size, and scaled to 720 × 1440 as in a larger window) and, where the machine has one, the
// accelerated one; each both ways:
// - Changes: what the window draws now (renderChanges: the copy of the resting part and what
//   lies over the card);
// - Full: the baseline, the whole scene drawn every frame as before.
// Also the digest of a frame in which nothing changed, which is all such a frame costs.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "RealGame.h"
#include "platform/display/SceneDigest.h"
#include "platform/render/Renderer.h"

namespace {

// The card that flies: the topmost object a tween moves (the bar and the button that were
// touched move under the table's cards).
pf::DisplayObject* flying(pf::Runtime& rt, pf::DisplayObject& o) {
  if (o.isContainer()) {
    const auto& kids = static_cast<pf::DisplayObjectContainer&>(o).children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto* f = flying(rt, **it)) return f;
  }
  return rt.tweens().isTweening(&o) && o.visible ? &o : nullptr;
}

// One game at a time: the benchmarks of one scene share it.
std::unique_ptr<RealGame>& game() {
  static std::unique_ptr<RealGame> g;
  return g;
}

RealGame& scene(bool table) {
  static bool atTable = false;
  if (!game() || atTable != table) {
    game().reset();
    game() = std::make_unique<RealGame>();
    atTable = table;
    if (!game()->ok()) std::abort();
    if (table) {
      // The level-100 table, 200 ms into the flight of a card drawn from the pile.
      game()->progressToLevel100();
      if (!game()->run({"tapname onNewGame", "wait 1500", "tapname btn.onPlay", "wait 600", "tapname onOK",
                        "wait 4000", "tapname onMoreCard", "wait 200"}))
        std::abort();
    }
  }
  return *game();
}

RealGame& tableInFlight() { return scene(true); }

void draw(pf::Renderer& r, pf::Stage& stage, bool changes) {
  if (changes) r.renderChanges(stage);
  else r.render(stage);
}

void frames(benchmark::State& state, pf::Renderer& r, bool changes) {
  RealGame& game = tableInFlight();
  pf::Stage& stage = game.stage();
  pf::DisplayObject* card = flying(game.runtime(), stage);
  if (!card) {
    state.SkipWithError("no card in flight");
    return;
  }
  const double x = card->x;
  // The first frames draw everything and make the textures, outside the measurement.
  for (int i = 0; i < 3; ++i) {
    card->x = x + (i % 2);
    draw(r, stage, changes);
  }
  long draws = 0;
  int i = 0;
  for (auto _ : state) {
    card->x = x + (++i % 2);
    draw(r, stage, changes);
    draws += r.lastDraws();
    // Wait for the frame to be finished, not merely queued.
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    benchmark::DoNotOptimize(px);
  }
  card->x = x;
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
}

void software(benchmark::State& state, bool changes, int width = 480, int height = 960) {
  auto r = pf::Renderer::createHeadless(width, height);
  if (!r) return state.SkipWithError("no software renderer");
  frames(state, *r, changes);
}

void accelerated(benchmark::State& state, bool changes) {
  auto r = pf::Renderer::createWindow("render_frame", true);
  if (!r || !r->accelerated()) return state.SkipWithError("no accelerated renderer here");
  frames(state, *r, changes);
}

void BM_Level100InFlightSoftwareChanges(benchmark::State& state) { software(state, true); }
void BM_Level100InFlightSoftwareFull(benchmark::State& state) { software(state, false); }
void BM_Level100InFlightSoftwareScaledChanges(benchmark::State& state) { software(state, true, 720, 1440); }
void BM_Level100InFlightSoftwareScaledFull(benchmark::State& state) { software(state, false, 720, 1440); }
void BM_Level100InFlightAcceleratedChanges(benchmark::State& state) { accelerated(state, true); }
void BM_Level100InFlightAcceleratedFull(benchmark::State& state) { accelerated(state, false); }

// The home screen with its video: each iteration a new video frame, drawn in full as it must be.
void homeVideoFrames(benchmark::State& state, int width, int height) {
  RealGame& home = scene(false);
  auto r = pf::Renderer::createHeadless(width, height);
  if (!r) return state.SkipWithError("no software renderer");
  r->renderChanges(home.stage());
  pf::VideoPlane& plane = home.stage().videoPlane();
  // The player converts its frames to the size this renderer asks for; here they only change.
  const pf::ImagePtr decoded = plane.frame;
  if (decoded && (decoded->width() != plane.pixelWidth || decoded->height() != plane.pixelHeight)) {
    plane.frame = pf::Image::create(plane.pixelWidth, plane.pixelHeight);
    if (!plane.frame) return state.SkipWithError("no picture of the size asked for");
    SDL_BlitScaled(decoded->surface(), nullptr, plane.frame->surface(), nullptr);
  }
  for (auto _ : state) {
    if (plane.frame) plane.frame->touch();
    r->renderChanges(home.stage());
  }
  state.counters["draws"] = r->lastDraws();
  state.counters["textures made"] = static_cast<double>(r->textures().created());
  plane.frame = decoded;
}

void BM_HomeVideoFrameSoftware(benchmark::State& state) { homeVideoFrames(state, 480, 960); }
void BM_HomeVideoFrameSoftwareScaled(benchmark::State& state) { homeVideoFrames(state, 720, 1440); }

void BM_Level100NothingChangedDigest(benchmark::State& state) {
  pf::Stage& stage = tableInFlight().stage();
  pf::SceneDigest digest;
  for (auto _ : state) {
    digest.compute(stage, 0);
    benchmark::DoNotOptimize(digest.marks().back());
  }
  state.counters["objects"] = static_cast<double>(digest.marks().size());
}

}  // namespace

// "Time" is the wall time of one frame.
BENCHMARK(BM_Level100InFlightSoftwareChanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level100InFlightSoftwareFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level100InFlightSoftwareScaledChanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level100InFlightSoftwareScaledFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level100InFlightAcceleratedChanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level100InFlightAcceleratedFull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HomeVideoFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HomeVideoFrameSoftwareScaled)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Level100NothingChangedDigest)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game().reset();  // the game goes while the services it leaves still exist
  return 0;
}
