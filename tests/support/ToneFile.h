#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// Sound helpers for tests that play through the dummy audio driver.

// A mono 16-bit tone of the given length, written as a WAV file.
inline void writeTone(const std::filesystem::path& path, int ms, double hz = 440) {
  const int rate = 22050;
  const int samples = rate * ms / 1000;
  std::vector<std::int16_t> pcm(samples);
  for (int i = 0; i < samples; ++i)
    pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate));
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  const std::uint32_t bytes = samples * 2;
  o.write("RIFF", 4); u32(o, 36 + bytes); o.write("WAVEfmt ", 8);
  u32(o, 16); u16(o, 1); u16(o, 1); u32(o, rate); u32(o, rate * 2); u16(o, 2); u16(o, 16);
  o.write("data", 4); u32(o, bytes);
  o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// Waits on the audio thread (the dummy driver mixes in real time) until `done` holds or `maxMs`
// of real time have passed.
template <class F>
bool waitFor(F done, int maxMs = 3000) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(maxMs);
  while (SDL_GetTicks64() < deadline) {
    if (done()) return true;
    SDL_Delay(10);
  }
  return done();
}
