#pragma once

#include <optional>
#include <string>

namespace pf {

// The whole content of a text file, or nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace pf
