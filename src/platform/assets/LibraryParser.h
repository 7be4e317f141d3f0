#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/SymbolLibrary.h"

namespace pf {

// Reads the text of one library file (docs/asset-format.md) into clip definitions and sound
// symbols, in file order. Parsing stops at the first error, and then nothing is kept.
class LibraryParser {
 public:
  // Far beyond any stage, far within what the game's whole-number positions can hold.
  static constexpr double kMaxCoordinate = 1e6;
  // Far beyond any animation or level layout; an empty frame still costs memory.
  static constexpr int kMaxFrames = 10000;

  // `fileName` names the file in messages; `baseDir` is the folder that `file=` paths are
  // relative to (joined as written: symbolic links on the way are not resolved).
  LibraryParser(std::string fileName, std::string baseDir);

  std::optional<LibraryError> parse(std::string_view text);

  const std::vector<std::shared_ptr<const ClipDefinition>>& clips() const { return clips_; }
  const std::vector<SoundSymbol>& sounds() const { return sounds_; }

 private:
  // One blank-separated word of a line: `key=value`, or a bare word (then `hasValue` is
  // false). Quotes are already removed and escapes decoded.
  struct Word {
    std::string key;
    std::string value;
    bool hasValue = false;
  };
  struct Failure;
  struct OpenClip;
  void parseLine(std::string_view line, int lineNo);
  void parseTopLevel(std::span<Word> words, int lineNo);
  void parseInClip(std::span<Word> words, int lineNo);
  void parseChild(ChildSpec& c, std::span<Word> words, int lineNo);
  void closeFrame();
  std::string resolve(const std::string& path) const;
  [[noreturn]] void fail(int lineNo, const std::string& message) const;

  std::string fileName_;
  std::string baseDir_;
  std::vector<std::shared_ptr<const ClipDefinition>> clips_;
  std::vector<SoundSymbol> sounds_;
  std::shared_ptr<OpenClip> open_;
  std::vector<Word> words_;  // the words of the line being read
};

}  // namespace pf
