// One frame of a play screen: a full-screen background at alpha 0.4 under 60 turned cards and
// a few text fields, drawn by the software renderer and, where one exists, an accelerated one.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

using namespace pf;

namespace {

// A picture with photo-like detail, so that nothing about it is cheaper than a decoded JPEG.
ImagePtr noisyPicture(int w, int h, std::uint32_t seed) {
  auto img = Image::create(w, h);
  auto* s = img->surface();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      row[x] = 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | (seed >> 24);
    }
  }
  return img;
}

std::shared_ptr<Stage> playScreen() {
  auto stage = std::make_shared<Stage>();
  auto bg = std::make_shared<Bitmap>(noisyPicture(480, 960, 1));
  bg->alpha = 0.4;
  stage->addChild(bg);
  auto card = noisyPicture(80, 110, 2);
  for (int i = 0; i < 60; ++i) {
    auto b = std::make_shared<Bitmap>(card);
    b->x = 40 + (i % 8) * 52;
    b->y = 120 + (i / 8) * 80;
    b->rotation = (i * 37) % 60 - 30;
    stage->addChild(b);
  }
  const char* texts[] = {"第 12 关", "金币 1200", "恭喜过关！获得 <font color='#FFFF00'>100</font> 金币", "连击 x3"};
  for (int i = 0; i < 4; ++i) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = 24;
    f.color = 0xFFFFFF;
    t->setFormat(f);
    t->setBox(400, 40);
    t->setHtmlText(texts[i]);
    t->x = 40;
    t->y = 20 + i * 200;
    stage->addChild(t);
  }
  return stage;
}

void runFrames(benchmark::State& state, Renderer& r) {
  auto stage = playScreen();
  r.render(*stage);  // uploads happen once, outside the measurement
  for (auto _ : state) {
    r.render(*stage);
    // Wait for the frame to be finished, not merely queued.
    std::uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.sdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    benchmark::DoNotOptimize(px);
  }
}

void BM_FrameSoftware(benchmark::State& state) {
  auto r = Renderer::createHeadless();
  if (!r) {
    state.SkipWithError("no software renderer");
    return;
  }
  runFrames(state, *r);
}

void BM_FrameAccelerated(benchmark::State& state) {
  auto r = Renderer::createWindow("render_frame", true);
  if (!r || !r->accelerated()) {
    state.SkipWithError("no accelerated renderer here");
    return;
  }
  runFrames(state, *r);
}

}  // namespace

// "Time" is the wall time of one frame, in milliseconds.
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
