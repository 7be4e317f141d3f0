// The script driver's lines: any text, run line by line by the driver on a headless runtime
// showing the platform's demo scene. Each line either runs or fails with its line number; none
// takes the driver down. Waits longer than ten seconds and screenshots are left out: the one
// only runs frames for as long as it is told, the other writes the file it is told to.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/runtime/DemoScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptDriver.h"

namespace {

bool leftOut(const std::string& line) {
  std::istringstream words(line);
  std::string command, argument;
  words >> command >> argument;
  if (command == "shot") return true;
  if (command != "wait") return false;
  char* end = nullptr;
  const double ms = std::strtod(argument.c_str(), &end);
  return !(ms <= 10000);  // NaN included
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::string script;
  for (std::string line; std::getline(input, line);)
    if (!leftOut(line)) script += line + "\n";

  pf::Runtime& runtime = pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{".", "/nonexistent"});
  pf::DemoScene::show(runtime);
  pf::ScriptDriver driver(runtime);
  std::istringstream lines(script);
  std::ostringstream out, err;
  const int status = driver.run(lines, out, err, false);
  if (status == 2 && err.str().rfind("script:", 0) != 0) __builtin_trap();  // an error names its line
  pf::Runtime::reset();
  return 0;
}
