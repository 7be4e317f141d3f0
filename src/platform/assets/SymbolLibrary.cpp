/*
 * Keeps clip and sound definitions by name and turns a clip definition into live display objects.
 * Loading parses a whole text first and then copies its symbols into the two maps. createClip()
 * goes through build(), which gives the new clip a factory; when the clip needs a child, the
 * factory calls makeChild(), and that calls build() again for a nested clip. The stack of symbols
 * being built is shared by these nested calls and stops endless recursion. Pictures come from a
 * cache that does not own them.
 */
#include "platform/assets/SymbolLibrary.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "platform/assets/LibraryParser.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Bitmap.h"
#include "platform/display/FilledRect.h"
#include "platform/display/TextField.h"

namespace pf {

std::string LibraryError::describe() const {
  // Line 0 stands for the file as a whole (it could not be read).
  std::string s = file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": ";
  if (!symbol.empty()) s += "in symbol " + symbol + ": ";
  return s + message;
}

// The shared cell holds this library's address. Factories keep only a weak reference to it, so a
// clip can outlive the library without keeping it alive or calling into it.
SymbolLibrary::SymbolLibrary() : self_(std::make_shared<SymbolLibrary*>(this)) {}

// Clearing the cell covers a factory that has already locked it; later ones find the weak
// reference expired.
SymbolLibrary::~SymbolLibrary() { *self_ = nullptr; }

std::optional<LibraryError> SymbolLibrary::loadFile(const std::string& path) {
  std::optional<std::string> text = readTextFile(path);
  if (!text) return LibraryError{path, 0, {}, "cannot read the file"};
  // The folder as written: the file may be reached through a symbolic link, and the paths
  // inside it are relative to where it was opened from.
  return loadText(*text, path, std::filesystem::path(path).parent_path().string());
}

std::optional<LibraryError> SymbolLibrary::loadText(const std::string& text, const std::string& fileName,
                                                    const std::string& baseDir) {
  LibraryParser parser(fileName, baseDir);
  if (auto error = parser.parse(text)) return error;
  // Clips are registered before sounds, so if one file gives a name to both, the clip gets it.
  // Across files, whichever was loaded earlier keeps the name.
  for (const auto& def : parser.clips())
    if (!sounds_.count(def->name)) clips_.emplace(def->name, def);  // emplace keeps the first
  for (const auto& s : parser.sounds())
    if (!clips_.count(s.name)) sounds_.emplace(s.name, s);
  return std::nullopt;
}

bool SymbolLibrary::hasClip(const std::string& name) const { return clips_.count(name) > 0; }

bool SymbolLibrary::hasSound(const std::string& name) const { return sounds_.count(name) > 0; }

std::shared_ptr<const ClipDefinition> SymbolLibrary::clipDefinition(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

const SoundSymbol* SymbolLibrary::sound(const std::string& name) const {
  auto it = sounds_.find(name);
  // The pointer leads into the map: loading more symbols leaves it valid, clear() does not.
  return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> SymbolLibrary::clipNames() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, def] : clips_) names.push_back(name);
  return names;
}

std::string SymbolLibrary::languageVersion(const std::string& path) {
  const std::string& language = MessageCatalogue::language();
  if (language.empty()) return path;
  std::filesystem::path version(path);
  // For "ui/logo.png" and "en", extension() gives ".png", so the new extension is ".en.png". A
  // path without an extension just gains ".en".
  version.replace_extension("." + language + version.extension().string());
  std::error_code error;
  // With the error code, a failed check counts as no language version instead of throwing.
  return std::filesystem::is_regular_file(version, error) ? version.string() : path;
}

ImagePtr SymbolLibrary::image(const std::string& asked) {
  const std::string path = languageVersion(asked);
  // The key is the resolved path, so a picture missing in one language does not block another
  // language's version.
  if (missing_.count(path)) return nullptr;
  // This may create an empty entry, which is erased again below if loading fails. An entry whose
  // picture has been let go stays and is refilled here.
  auto& held = images_[path];
  if (ImagePtr img = held.lock()) return img;
  ImagePtr img = Image::load(path);
  if (img) held = img;
  else missing_.insert(path), images_.erase(path);
  return img;
}

void SymbolLibrary::clear() {
  clips_.clear();
  sounds_.clear();
  images_.clear();
  missing_.clear();
  reported_.clear();
}

ClipPtr SymbolLibrary::createClip(const std::string& name) {
  auto def = clipDefinition(name);
  if (!def) return nullptr;
  return build(def, 1);
}

ClipPtr SymbolLibrary::build(const std::shared_ptr<const ClipDefinition>& def, int frame) {
  // The definition is captured by value, so existing clips keep theirs after clear().
  std::weak_ptr<SymbolLibrary*> self = self_;
  ChildFactory factory = [self, def](const ChildSpec& spec) -> DisplayObjectPtr {
    auto lib = self.lock();
    if (!lib || !*lib) {
      auto empty = std::make_shared<DisplayObjectContainer>();
      empty->name = spec.name;
      return empty;
    }
    // While a clip makes its children, its symbol counts as being built, so that a symbol
    // that contains itself is caught whenever its frames are made.
    SymbolLibrary& library = **lib;
    library.building_.push_back(def->name);
    // The guard pops the name on every way out, exceptions included; a name left behind would make
    // later uses of that symbol look recursive.
    struct Building {
      std::vector<std::string>& stack;
      ~Building() { stack.pop_back(); }
    } guard{library.building_};
    return library.makeChild(spec, *def);
  };
  auto clip = std::make_shared<Clip>(def, std::move(factory));
  if (clip->currentFrame() != frame) clip->gotoAndStop(frame);
  return clip;
}

void SymbolLibrary::reportOnce(const ClipDefinition& parent, const ChildSpec& spec, const std::string& message) {
  // The key is file and line only, so a second, different problem on the same line is not printed.
  if (!reported_.emplace(parent.file, spec.line).second) return;
  std::cerr << LibraryError{parent.file, spec.line, parent.name, message}.describe() << "\n";
}

DisplayObjectPtr SymbolLibrary::makeChild(const ChildSpec& spec, const ClipDefinition& parent) {
  DisplayObjectPtr obj;
  switch (spec.kind) {
    case ChildSpec::Kind::Clip: {
      auto def = clipDefinition(spec.symbol);
      if (!def) {
        // If A holds B and B holds A, the stack is A, B when B asks for A, so A is found and the
        // nesting ends there.
        reportOnce(parent, spec, "unknown symbol " + spec.symbol);
      } else if (std::find(building_.begin(), building_.end(), spec.symbol) != building_.end()) {
        reportOnce(parent, spec, "symbol " + spec.symbol + " contains itself");
      } else {
        obj = build(def, spec.frame);
      }
      // A child that cannot be made stands as an empty container, so that the clip around it
      // still works and lookups by name find something.
      if (!obj) obj = std::make_shared<DisplayObjectContainer>();
      break;
    }
    case ChildSpec::Kind::Bitmap:
      obj = std::make_shared<Bitmap>(image(spec.file));
      break;
    case ChildSpec::Kind::Rect:
      obj = std::make_shared<FilledRect>(spec.w, spec.h, spec.color, spec.fillAlpha, spec.radius);
      break;
    case ChildSpec::Kind::Text:
    case ChildSpec::Kind::Input: {
      auto tf = std::make_shared<TextField>();
      tf->setFormat(spec.format);
      tf->setBox(spec.w, spec.h);
      tf->setWordWrap(spec.wordWrap);
      tf->multiline = spec.multiline;
      tf->setAutoSize(spec.autoSize);
      tf->background = spec.background;
      tf->backgroundColor = spec.backgroundColor;
      tf->input = spec.kind == ChildSpec::Kind::Input;
      tf->maxChars = spec.maxChars;
      // A library keeps the texts as written; the player reads them in the chosen language.
      const std::string text = MessageCatalogue::translate(spec.text);
      if (spec.html) tf->setHtmlText(text);
      else tf->setText(text);
      obj = tf;
      break;
    }
  }
  obj->name = spec.name;
  obj->x = spec.x;
  obj->y = spec.y;
  obj->rotation = spec.rotation;
  obj->scaleX = spec.scaleX;
  obj->scaleY = spec.scaleY;
  obj->alpha = spec.alpha;
  obj->visible = spec.visible;
  obj->mouseEnabled = spec.mouseEnabled;
  return obj;
}

}  // namespace pf
