#include "platform/services/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/scratch_folder.h"

namespace {

using eng::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndTheNextOnceItLetsGo) {
  ScratchFolder folder;
  FolderLock first, second;
  std::string error;
  ASSERT_EQ(first.Take(folder.Path().string(), error), FolderLock::Result::Held) << error;
  EXPECT_EQ(second.Take(folder.Path().string(), error), FolderLock::Result::Busy);
  EXPECT_NE(error.find(folder / FolderLock::kFileName), std::string::npos) << error;
  first.Release();
  EXPECT_EQ(second.Take(folder.Path().string(), error), FolderLock::Result::Held) << error;
}

TEST(FolderLock, APipeInTheLockFilesPlaceIsRefusedAtOnce) {
  ScratchFolder folder;
  ASSERT_EQ(mkfifo((folder / FolderLock::kFileName).c_str(), 0644), 0);
  FolderLock lock;
  std::string error;
  EXPECT_EQ(lock.Take(folder.Path().string(), error), FolderLock::Result::Failed);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
