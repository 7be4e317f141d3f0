#pragma once

#include <string>
#include <variant>

namespace pf {

// An argument of a native call: a text, an integer or a flag.
using NativeArg = std::variant<std::string, int, bool>;

// A status event from a native extension.
struct NativeStatus {
  std::string code;
  std::string level;
};

}  // namespace pf
