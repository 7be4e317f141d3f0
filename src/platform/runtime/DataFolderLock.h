#pragma once

#include <filesystem>

namespace pf {

// Keeps a second copy of the program off a data folder that one copy is using: the last of two
// writers would wipe the other's progress. The lock is on the folder itself, held while the
// object lives; the system drops it when the process ends, however it ends, so a copy that died
// leaves no lock behind.
class DataFolderLock {
 public:
  // Takes the lock on `dir` when no other process holds it. A folder that cannot be opened is
  // not locked (and holds nothing to protect).
  explicit DataFolderLock(const std::filesystem::path& dir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Whether another process holds the folder.
  bool inUse() const { return inUse_; }

 private:
  int fd_ = -1;
  bool inUse_ = false;
};

}  // namespace pf
