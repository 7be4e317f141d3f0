#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Stage.h"
#include "platform/time/CallQueue.h"
#include "platform/time/Clock.h"
#include "platform/time/CallbackList.h"
#include "platform/time/Random.h"
#include "platform/time/Timers.h"
#include "platform/tween/TweenService.h"

namespace pf {

class Renderer;
class DesktopWindow;
class AudioEngine;
class ExtensionHost;
class AppEvents;
class SdlInput;

// Where the program's files are: the application folder (the one holding assets/) and the
// data folder for saved progress.
struct Paths {
  std::filesystem::path appDir;
  std::filesystem::path dataDir;
};

// What the game tells the script driver about itself.
struct GameHooks {
  std::function<nlohmann::json()> state;                 // the game's part of `state`
  std::function<std::optional<Point>(long key)> cardCenter;  // stage centre of a card view, for `tapcard`
};

// Everything the platform gives the game, for one run: one clock, one timer list, one tween
// service, one random generator, the stage, the symbol space, audio, the native extension host
// and the app notifications. Tests throw a runtime away with reset() and start afresh.
//
// A frame runs, in this order:
//  1. pump input and app notifications; dispatch pointer events through the stage;
//  2. fire due timers (one-shot and repeating), in due-time order;
//  3. deliver queued native status events;
//  4. run per-frame callbacks;
//  5. step tweens (completion callbacks run here);
//  6. make the calls queued for the end of the frame (screen switches), after everything that
//     may have asked for them and before the picture shows the result;
//  7. render (video plane first, then the display tree, then the overlay) when the picture changed.
//
// Between frames a window's loop asks nextWorkAt() whether the coming frame has anything to do;
// when it has not, the loop sleeps until then or until input arrives.
class Runtime {
 public:
  static Runtime& get();   // the current runtime, made (headless, manual clock) on first use
  static void reset();     // drops the current runtime; the next get() makes a fresh one
  // Makes the current runtime for a real run.
  static Runtime& start(Clock::Mode clockMode, bool headless, std::uint64_t seed, Paths paths);
  // Whether the runtime of this generation is the current one (false once it is thrown away,
  // and while none exists). Never makes a runtime.
  static bool isCurrent(std::uint64_t generation);

  Runtime(Clock::Mode clockMode, bool headless, std::uint64_t seed, Paths paths);
  ~Runtime();

  // Unique in the process: what outlives a runtime keeps this instead of a pointer to it.
  std::uint64_t generation() const { return generation_; }
  Clock& clock() { return clock_; }
  Timers& timers() { return timers_; }
  TweenService& tweens() { return tweens_; }
  CallbackList<>& frames() { return frames_; }
  // One-shot calls made at the end of the current frame (step 6), or of the next one when
  // queued between frames.
  CallQueue& frameEnd() { return frameEnd_; }
  Random& random() { return random_; }
  Stage& stage() { return *stage_; }
  std::shared_ptr<Stage> stagePtr() { return stage_; }
  SymbolLibrary& symbols() { return symbols_; }
  AudioEngine& audio();
  ExtensionHost& extensions();
  AppEvents& app();
  Renderer* renderer();  // made on first need (headless: the software renderer on a surface)
  // Window runs: opens the window (the renderer fitting the stage to it), hidden until
  // window()->show(), with the application folder's icon.png as its icon. False when no window
  // can be made; headless runtimes never open one.
  //
  // The window draws with SDL's software renderer unless `accelerated` asks for the GPU one.
  // Only changes are drawn, so software costs little, and it needs no GL driver: where the
  // only GL is itself a software rasterizer (virtual machines, remote desktops) that driver
  // alone takes about 54 MB and a thread per core. A machine with a real GPU may ask for it.
  bool openWindow(const std::string& title, bool accelerated = false);
  bool hasWindow() const { return !headless_ && renderer_ != nullptr; }
  DesktopWindow* window() { return window_.get(); }  // null without a window
  // Draws the current frame now and returns the renderer holding it. Headless runs draw only
  // through this (screenshots, pixel tests), so they go at the speed of the game logic.
  Renderer& renderNow();
  const Paths& paths() const { return paths_; }
  bool headless() const { return headless_; }
  GameHooks& hooks() { return hooks_; }

  // Runs one frame at the clock's next frame time (manual) or now (real). Tweens step by the
  // time since the previous frame (on the real clock at most 100 ms, so a stall slows them
  // rather than making them jump; tweens that start after a rest step at most one frame's
  // time). In a window the frame begins by pumping SDL's events (SdlInput) and ends by drawing
  // and presenting when the picture changed; headless frames draw nothing.
  void runFrame();
  // The clock time from which a frame has work: minus infinity while anything runs every frame
  // (tweens, per-frame callbacks, calls queued for a frame's end, queued notifications or native
  // events, a window drawing every frame in full), otherwise the next timer's due time (infinity without one). Input is
  // not counted: it comes when it comes.
  double nextWorkAt() const;
  // Manual clock: runs whole frames of 1000/60 ms until `ms` more have passed. What is left
  // over (less than a frame) is kept for the next call, so advance(1000) runs exactly 60
  // frames and three advance(10) calls run one. Frames run by runFrame() itself do not use
  // up that remainder. Stops early when a frame asks to quit; the rest is dropped.
  void advance(double ms);
  // Asks the loop to stop after the current frame, with the program's exit status.
  void quit() { quit_ = true; }
  void quit(int exitCode) { quit_ = true; exitCode_ = exitCode; }
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }

 private:
  std::uint64_t generation_;
  Clock clock_;
  Timers timers_;
  TweenService tweens_;
  CallbackList<> frames_;
  CallQueue frameEnd_;
  Random random_;
  std::shared_ptr<Stage> stage_;
  SymbolLibrary symbols_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DesktopWindow> window_;  // on the renderer's window
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<ExtensionHost> extensions_;
  std::unique_ptr<AppEvents> app_;
  Paths paths_;
  bool headless_;
  bool quit_ = false;
  int exitCode_ = 0;
  double pendingMs_ = 0;
  double lastFrameAt_ = 0;  // the clock time of the previous frame, for the tween step
  bool tweensRested_ = true;  // no tween ran in the previous frame
  GameHooks hooks_;
  friend class SdlInput;  // hands a removed audio device to the engine, if one was made
};

}  // namespace pf
