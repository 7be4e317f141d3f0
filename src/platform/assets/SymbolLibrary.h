#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Image.h"

namespace pf {

struct SoundSymbol {
  std::string name;
  std::string file;  // resolved against the library's folder
};

// What went wrong in a library file: which file, which line, which symbol.
struct LibraryError {
  std::string file;
  int line = 0;
  std::string symbol;
  std::string message;
  std::string describe() const;  // "FILE:LINE: in symbol NAME: MESSAGE" (parts that are unknown left out)
};

// The one symbol space: named clip and sound symbols from every loaded library file (the
// format is docs/asset-format.md). The first definition of a name wins; later ones are ignored.
// Pictures are read once and shared while anything shows them; once nothing does they are
// let go (a screen's pictures go with the screen) and read again when needed again. Text fields show their texts through the
// message catalogue, in the language chosen when the field is made, and a picture with words
// in it shows its version for that language where it has one (languageVersion()).
class SymbolLibrary {
 public:
  SymbolLibrary();
  // Clips made here keep building their frames through the library; once it is gone they
  // get empty containers instead.
  ~SymbolLibrary();
  SymbolLibrary(const SymbolLibrary&) = delete;
  SymbolLibrary& operator=(const SymbolLibrary&) = delete;

  // Parses a whole file first; a broken file registers nothing and reports the first error.
  std::optional<LibraryError> loadFile(const std::string& path);
  std::optional<LibraryError> loadText(const std::string& text, const std::string& fileName,
                                       const std::string& baseDir);

  bool hasClip(const std::string& name) const;
  bool hasSound(const std::string& name) const;
  // A new instance of the clip symbol, showing frame 1; null for an unknown name.
  ClipPtr createClip(const std::string& name);
  std::shared_ptr<const ClipDefinition> clipDefinition(const std::string& name) const;
  const SoundSymbol* sound(const std::string& name) const;
  std::vector<std::string> clipNames() const;
  // The picture at a path, or its version for the language of the texts, shared with every
  // other holder (null when missing; a missing one is not looked for again).
  ImagePtr image(const std::string& path);
  // The file of the picture at `path` in the language of the texts: its version beside it with
  // the catalogue's language before the extension ("ui/logo.en.png" for "ui/logo.png" in
  // English) when there is one, else `path` itself, as for the texts as written.
  static std::string languageVersion(const std::string& path);
  void clear();

 private:
  DisplayObjectPtr makeChild(const ChildSpec& spec, const ClipDefinition& parent);
  ClipPtr build(const std::shared_ptr<const ClipDefinition>& def, int frame);
  void reportOnce(const ClipDefinition& parent, const ChildSpec& spec, const std::string& message);
  std::shared_ptr<SymbolLibrary*> self_;
  std::vector<std::string> building_;  // the symbols being instanced, outermost first
  std::set<std::pair<std::string, int>> reported_;  // file and line of problems already printed
  std::map<std::string, std::shared_ptr<const ClipDefinition>> clips_;
  std::map<std::string, SoundSymbol> sounds_;
  std::map<std::string, std::weak_ptr<Image>> images_;
  std::set<std::string> missing_;
};

}  // namespace pf
