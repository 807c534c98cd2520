#pragma once
#include <string>

namespace eng {

// One holder per folder at a time: an exclusive lock on a file in it ("parlor.lock"), held until the
// object goes (or the process ends, however it ends).
class FolderLock {
 public:
  enum class Result { Held, Busy, Failed };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock without waiting: Busy when another holder has it, Failed (with `error`) when the
  // lock file cannot be opened; a pipe or device in its place is refused, never waited on.
  Result Take(const std::string& folder, std::string& error);
  void Release();

  static constexpr const char* kFileName = "parlor.lock";

 private:
  int fd_ = -1;
};

}  // namespace eng
