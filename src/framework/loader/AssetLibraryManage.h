#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/loader/LibraryLoader.h"

// Loads the asset libraries at start-up, strictly one after another, and resolves paths under
// the assets folder.
//
// A library that cannot be read (missing or malformed) stops the chain: the callback of
// loadLibraries is never called, `errorMessage` holds "cannot load asset library <path>:
// <file:line: in symbol NAME: what>", and `onLoadError` is called with it. Without an
// onLoadError the default reports the message on standard error and asks the runtime to
// quit; the launcher then ends the program with status 1 when failed() is set.
class AssetLibraryManage {
 public:
  static inline const std::string assetsHead = "./assets/";
  static inline const std::string libraryExtension = ".lib";

  // Made on first use; every framework reset cleans it up and drops it.
  static AssetLibraryManage& instance();
  // Stops every loader.
  void cleanup();

  std::vector<std::string> libraryList;  // names still to load
  std::function<void()> allLoadComplete;
  std::shared_ptr<LibraryLoader> myLibraryLoader;
  std::vector<std::shared_ptr<LibraryLoader>> myLibraryLoaderList;
  std::function<void(const std::string& message)> onLoadError;
  std::string errorMessage;
  bool failed() const { return !errorMessage.empty(); }

  // Loads the named libraries in order, one at a time, then calls `callback` once (at once,
  // before returning, for an empty list). The caller's list is emptied.
  void loadLibraries(std::vector<std::string>& names, std::function<void()> callback);
  void loadLibraries(std::vector<std::string>&& names, std::function<void()> callback);

  // "./" and then "assets/" removed everywhere (after trimming), then assetsHead in front.
  static std::string getAssetsHead(const std::string& path);
  // The file of a library name: assetsHead + "swf/" + name + libraryExtension.
  static std::string libraryPath(const std::string& name);

 private:
  void libraryLoadComplete();
  void libraryLoadError(const std::string& message);
};
