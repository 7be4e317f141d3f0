/*
 * Turns the argument list into options and the options into one run with one exit status. parse()
 * only reads the arguments, without touching files or devices. run() then answers help, version
 * and errors, opens the script, makes the data folder, starts the runtime and hands it to the
 * start function, and ends in the script driver or the window loop. The window loop leaves the
 * frame's work to FramePacer and does the waiting it asks for.
 */
#include "platform/runtime/Application.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <system_error>

#include "platform/assets/MessageCatalogue.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/AppFolder.h"
#include "platform/runtime/DemoScene.h"
#include "platform/runtime/DesktopWindow.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptDriver.h"

namespace pf {

namespace {

// Returned here before a runtime exists: for a refused command line and for a script file that
// cannot be opened.
constexpr int kUsageError = 2;
constexpr int kRunError = 1;

// The desktop waits between frames by sleeping, and rests in SDL's event queue.
void runWindowLoop(Runtime& rt) {
  // Rounds up, so that the loop does not wake just short of the due time: 12.4 ms left becomes a
  // sleep of 13. A time already past gives 0, as a negative number must not reach the unsigned
  // type.
  auto sleepMs = [](double ms) { return static_cast<Uint32>(std::ceil(std::max(0.0, ms))); };
  FramePacer pacer(rt);
  while (!rt.quitRequested()) {
    const FramePacer::After after = pacer.frame();
    double now = rt.clock().now();
    if (now < after.paceUntil) SDL_Delay(sleepMs(after.paceUntil - now));
    if (after.rest && !rt.quitRequested()) {
      // Read again because the delay above has used up time.
      now = rt.clock().now();
      const double work = after.restUntil;
      // With no timer set the time is infinite, and a wait beyond the range of int (about 24 days
      // in milliseconds) would not survive the cast; both become -1, which SDL takes as no time
      // limit.
      const bool forever = std::isinf(work) || work - now > std::numeric_limits<int>::max();
      // With a null event SDL leaves what woke it in the queue, where the next frame's input step
      // finds it.
      SDL_WaitEventTimeout(nullptr, forever ? -1 : static_cast<int>(sleepMs(work - now)));
      // Without this a short rest would count as lag: after 90 ms the schedule would be behind by
      // about five frames, and they would run with no pause between them.
      pacer.restart();
    }
  }
}

}  // namespace

void Application::printUsage(std::ostream& out, const std::string& notes) {
  out << "Usage: pairfall [OPTION]...\n"
         "A portrait card-pairing solitaire.\n"
         "\n"
         "  --headless            no window: software rendering on the manual clock (needs --script)\n"
         "  --script FILE|-       run the commands of FILE, or of standard input as they arrive\n"
         "                        (see script-driver.md in the documents); implies --headless\n"
         "  --data-dir DIR        keep saved progress in DIR instead of the user's data folder\n"
         "  --seed N              seed the random generator (headless runs default to 1)\n"
         "  --store-profile NAME  the store profile the game presents itself with (below)\n"
         "  --lang CODE           the game's language (below)\n"
         "  --demo                show the demo scene of the platform layer instead of the game\n"
         "  --renderer NAME       draw the window with the 'software' renderer (the default) or the\n"
         "                        'accelerated' one\n"
         "  --redraw-every-frame  draw and show every frame in full, changed or not (a baseline for\n"
         "                        measurements)\n"
         "  --help                show this help and exit\n"
         "  --version             show the version and exit\n"
         "\n"
         "In the window, F11 or Alt+Enter switches fullscreen on and off.\n";
  if (!notes.empty()) out << "\n" << notes;
  out << "\n";
  if (const auto docs = AppFolder::docDir(AppFolder::appDir()))
    out << "Documents: " << docs->string() << "/ (README.md.gz: keys, options and saved progress;\n"
        << "script-driver.md.gz: the script commands and the state they print), and the manual page\n"
        << "pairfall(6).\n";
  else
    out << "Documents: README.md and docs/script-driver.md in the source tree.\n";
}

const char* Application::version() { return PAIRFALL_VERSION; }

// Goes from left to right and stops at the first error, keeping what was read up to there. When an
// option is repeated, the last value wins.
Application::Parsed Application::parse(const std::vector<std::string>& args) {
  Parsed p;
  auto fail = [&](std::string why) {
    p.error = std::move(why);
    return p;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options that take a value accept both "--opt VALUE" and "--opt=VALUE".
    std::string name = a, value;
    bool inlineValue = false;
    // Splits at the first "=" only, so --data-dir=a=b gives the value "a=b". An argument without
    // the leading dashes stays whole and is refused below as unknown.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    // Taking the next argument also moves the loop's index past it, so that the value is not read
    // as an option in its turn.
    auto takeValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    if (name == "--help" || name == "-h") {
      p.help = true;
    } else if (name == "--version") {
      p.version = true;
    } else if (name == "--headless") {
      p.options.headless = true;
    } else if (name == "--demo") {
      p.options.demo = true;
    } else if (name == "--redraw-every-frame") {
      p.options.redrawEveryFrame = true;
    } else if (name == "--data-dir" || name == "--script" || name == "--seed" || name == "--store-profile" ||
               name == "--lang" || name == "--renderer") {
      // An empty value is refused like a missing one: "--seed=" fails here and does not reach for
      // the next argument.
      if (!takeValue() || value.empty()) return fail(name + " needs a value");
      if (name == "--data-dir") {
        p.options.dataDir = value;
      } else if (name == "--script") {
        p.options.script = value;
        p.options.headless = true;
      } else if (name == "--seed") {
        std::uint64_t seed = 0;
        // The number must fill the whole value: "12x" stops at the x with 12 read and is refused
        // by the end check. A minus sign or a number too large for 64 bits gives an error code.
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (ec != std::errc() || end != value.data() + value.size())
          return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'");
        // Kept as an optional, so that a seed of 0 differs from no seed.
        p.options.seed = seed;
      } else if (name == "--store-profile") {
        p.options.storeProfile = value;
      } else if (name == "--renderer") {
        if (value != "software" && value != "accelerated")
          return fail("--renderer is 'software' or 'accelerated', not '" + value + "'");
        p.options.accelerated = value == "accelerated";
      } else {
        p.options.lang = value;
      }
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // A headless run has nothing to wait for but its script: without one it could only spin.
  if (!p.help && !p.version && p.options.headless && p.options.script.empty())
    return fail("--headless needs --script FILE (or --script - for standard input)");
  return p;
}

int Application::run(int argc, char** argv, const StartFunction& start, const std::string& notes) {
#ifdef __GLIBC__
  // Pictures come and go with the screens. Left to itself the allocator raises its threshold
  // for mapping large blocks after the first ones are freed, and then keeps their memory when
  // they go; at a fixed threshold every picture's memory goes back when the picture does.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Skips the program's name, and copes with an argc of 0, where there is no name to skip.
  Parsed parsed = parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  // Help and version come before the error, so "--help --bogus" prints the help, while "--bogus
  // --help" stops at the first word and reports it.
  if (parsed.help) {
    printUsage(std::cout, notes);
    return 0;
  }
  if (parsed.version) {
    std::cout << "pairfall " << version() << "\n";
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "pairfall: " << parsed.error << "\nTry 'pairfall --help'.\n";
    return kUsageError;
  }
  const AppOptions& options = parsed.options;

  // Declared out here because the driver reads from it much later. Opening it now reports a bad
  // path before any folder is made or device opened.
  std::ifstream scriptFile;
  if (!options.script.empty() && options.script != "-") {
    scriptFile.open(options.script);
    if (!scriptFile) {
      std::cerr << "pairfall: cannot read the script '" << options.script << "'\n";
      return kUsageError;
    }
  }

  std::filesystem::path dataDir = AppFolder::dataDir(options.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Without a data folder the game still plays: every save then fails and the player is told so
  // in the game, like any other failed save.
  if (ec || !std::filesystem::is_directory(dataDir))
    std::cerr << "pairfall: cannot make the data folder '" << dataDir.string() << "': " << ec.message()
              << "; progress will not be saved\n";

  // A window game deals differently every time unless told a seed; a headless run replays.
  std::uint64_t seed = options.seed ? *options.seed : options.headless ? 1 : std::random_device{}();

  int status = 0;
  try {
    const std::filesystem::path appDir = AppFolder::appDir();
    MessageCatalogue::open("pairfall", AppFolder::localeDir(appDir));
    Runtime& rt = Runtime::start(options.headless ? Clock::Mode::Manual : Clock::Mode::Real, options.headless, seed,
                                 Paths{appDir, dataDir});
    // The headless test must come first, since openWindow() also returns false for a headless
    // runtime.
    if (!options.headless && !rt.openWindow("Pairfall", options.accelerated)) {
      std::cerr << "pairfall: cannot open a window: " << SDL_GetError() << "\n";
      return kRunError;
    }
    // This also keeps the window loop from resting, because nextWorkAt() then reports work for
    // every frame.
    if (options.redrawEveryFrame && rt.hasWindow()) rt.renderer()->setRedrawAll(true);
    if (options.demo)
      DemoScene::show(rt);
    else
      start(rt, options);
    // A start that has already quit skips both the script and the window, and its own status is
    // returned.
    if (rt.quitRequested()) {
      status = rt.exitCode();
    } else if (options.headless) {
      ScriptDriver driver(rt);
      status = options.script == "-" ? driver.run(std::cin, std::cout, std::cerr, true)
                                     : driver.run(scriptFile, std::cout, std::cerr, false);
    } else {
      // The game has put its window in place by now; one that could not start is never seen.
      // It shows the first screen at once, before the next frame runs what waits for it.
      if (DesktopWindow* window = rt.window()) window->show();
      rt.renderer()->invalidate();
      // Draws and presents as the end of runFrame() does, but without running timers, callbacks or
      // tweens first.
      if (rt.renderer()->renderChanges(rt.stage())) rt.renderer()->present();
      runWindowLoop(rt);
      status = rt.exitCode();
    }
  } catch (const std::exception& e) {
    // Covers the start function, the script and the window loop alike. The runtime is left in
    // place here too, for the caller to reset.
    std::cerr << "pairfall: " << e.what() << "\n";
    status = kRunError;
  }
  return status;
}

}  // namespace pf
