/*
 * Reads a file byte for byte, line endings included; an empty file gives an empty string, not
 * nullopt.
 */
#include "platform/assets/TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pf {

std::optional<std::string> readTextFile(const std::string& path) {
  std::error_code ec;
  // With ec, a failed check returns false instead of throwing.
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;  // opens, but reads nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace pf
