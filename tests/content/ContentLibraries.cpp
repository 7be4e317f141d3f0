#include "content/ContentLibraries.h"

#include "platform/assets/TextFile.h"

namespace content {

std::string loadGameLibraries(pf::SymbolLibrary& library) {
  // The package is installed in the application folder, beside assets/, so its pictures are
  // resolved from the source root rather than from package/.
  const std::string package = sourcePath("package/GameV1.lib");
  auto text = pf::readTextFile(package);
  if (!text) return "cannot read " + package;
  if (auto error = library.loadText(*text, package, PAIRFALL_SOURCE_DIR)) return error->describe();
  for (const char* name : {"ui2", "level", "sod"}) {
    if (auto error = library.loadFile(sourcePath(std::string("assets/swf/") + name + ".lib")))
      return error->describe();
  }
  return {};
}

}  // namespace content
