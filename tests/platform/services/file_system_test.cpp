#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/file_system.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace {

using eng::FileSystem;

TEST(FileSystem, SafeJoinKeepsOutsidePathsInTheirFolder) {
  struct Case {
    const char* relative;
    std::optional<std::string> joined;
  };
  // Empty and "." parts are dropped, and names that merely contain dots are ordinary names. A ".."
  // part is refused even in "a/..", which only leads back to the folder, and a backslash does not
  // hide one. Paths that name nothing inside the folder, such as "" and "./", are refused as well.
  const Case cases[] = {
      {"MainConfig.json", "/data/MainConfig.json"},
      {"download/./MainConfig.json", "/data/download/MainConfig.json"},
      {"a//b/", "/data/a/b"},
      {"...", "/data/..."},
      {"a..b/c..", "/data/a..b/c.."},
      {"..", std::nullopt},
      {"../prefs.db", std::nullopt},
      {"a/../../etc/passwd", std::nullopt},
      {"a/..", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"..\\prefs.db", std::nullopt},
      {"", std::nullopt},
      {"./", std::nullopt},
  };
  LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(FileSystem::SafeJoin("/data", c.relative), c.joined) << c.relative;
  // The length is given because a string made from the bare literal would stop at the zero byte
  // and test only "a".
  EXPECT_EQ(FileSystem::SafeJoin("/data", std::string("a\0b", 3)), std::nullopt);
  EXPECT_TRUE(log.Mentions("\"../prefs.db\" under /data"));
}

TEST(FileSystem, WriteReadAppendAndDelete) {
  ScratchFolder folder;
  std::string path = folder / "cache.bin";
  // Zero bytes, a newline and a zero at the end would be lost or changed if the content were
  // handled as text.
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 0, 255, '\n', 0};
  ASSERT_TRUE(FileSystem::WriteBytes(path, bytes));
  EXPECT_EQ(FileSystem::ReadBytes(path), bytes);
  // Five characters over seven bytes: nothing of the longer content may remain behind them.
  ASSERT_TRUE(FileSystem::WriteText(path, "short"));
  EXPECT_EQ(FileSystem::ReadText(path), "short");
  ASSERT_TRUE(FileSystem::WriteText(path, ""));
  // An empty file reads as an empty string, which is distinct from the empty optional of a failed
  // read.
  EXPECT_EQ(FileSystem::ReadText(path), "");

  std::string log = folder / "events.log";
  // The first append creates the file.
  ASSERT_TRUE(FileSystem::AppendText(log, "one\n"));
  ASSERT_TRUE(FileSystem::AppendText(log, "two\n"));
  EXPECT_EQ(FileSystem::ReadText(log), "one\ntwo\n");

  // No temporary files are left behind by the replacing writes.
  EXPECT_EQ(FileSystem::List(folder.Path().string()), (std::vector<std::string>{"cache.bin", "events.log"}));
  EXPECT_TRUE(FileSystem::DeleteFile(path));
  EXPECT_FALSE(FileSystem::Exists(path));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(FileSystem::DeleteFile(path));
}

TEST(FileSystem, FoldersAreCreatedAndListed) {
  ScratchFolder folder;
  std::string nested = folder / "download/V1/images";
  ASSERT_TRUE(FileSystem::CreateDirectories(nested));
  EXPECT_TRUE(FileSystem::CreateDirectories(nested));
  EXPECT_TRUE(FileSystem::IsDirectory(nested));
  ASSERT_TRUE(FileSystem::WriteText(nested + "/b.png", "b"));
  ASSERT_TRUE(FileSystem::WriteText(nested + "/a.png", "a"));
  ASSERT_TRUE(FileSystem::CreateDirectories(nested + "/c"));
  // The list holds bare names in sorted order, folders among them, though b.png was written before
  // a.png.
  EXPECT_EQ(FileSystem::List(nested), (std::vector<std::string>{"a.png", "b.png", "c"}));
}

TEST(FileSystem, FailuresNameThePath) {
  ScratchFolder folder;
  std::string file = folder / "plain.txt";
  ASSERT_TRUE(FileSystem::WriteText(file, "x"));
  // The folder in between does not exist, and neither writing nor appending creates it.
  std::string missing = folder / "missing/file.txt";
  struct Case {
    const char* what;
    std::function<bool()> run;
    std::string path;
  };
  const Case cases[] = {
      {"read", [&] { return FileSystem::ReadText(missing).has_value(); }, missing},
      {"read folder", [&] { return FileSystem::ReadBytes(folder.Path().string()).has_value(); },
       folder.Path().string()},
      {"write", [&] { return FileSystem::WriteText(missing, "x"); }, missing},
      {"append", [&] { return FileSystem::AppendText(missing, "x"); }, missing},
      {"list", [&] { return FileSystem::List(missing).has_value(); }, missing},
      {"folder over file", [&] { return FileSystem::CreateDirectories(file + "/sub"); }, file + "/sub"},
      {"delete folder", [&] { return FileSystem::DeleteFile(folder.Path().string()); }, folder.Path().string()},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a path logged by an earlier one cannot satisfy the
    // check.
    LogCapture log;
    EXPECT_FALSE(c.run()) << c.what;
    EXPECT_TRUE(log.Mentions(c.path)) << c.what;
  }
  // The attempt to make a folder beneath this file must have left its content alone.
  EXPECT_EQ(FileSystem::ReadText(file), "x");
}

// A reader running beside the writer sees either the old content or the new, never a mix.
TEST(FileSystem, ReplacingWriteIsNeverSeenHalfDone) {
  ScratchFolder folder;
  std::string path = folder / "MainConfig.json";
  // The two texts differ in both letter and length, so a cut-off or mixed read equals neither.
  const std::string first(1 << 18, 'a');
  const std::string second(1 << 17, 'b');
  ASSERT_TRUE(FileSystem::WriteText(path, first));
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      std::optional<std::string> seen = FileSystem::ReadText(path);
      // A failed read counts too: the file must not be missing for a moment between the old
      // content and the new.
      if (!seen || (*seen != first && *seen != second)) ++torn;
    }
  });
  // Even rounds write the second text, and the file starts with the first, so each write really
  // changes the content.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(FileSystem::WriteText(path, i % 2 ? first : second));
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

class FileSystemDirs : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "HOME"})
      if (const char* value = getenv(name)) saved_.emplace_back(name, value);
  }
  void TearDown() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    FileSystem::ResetDirs();
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(FileSystemDirs, DataFolderFollowsXdgThenHomeThenOverride) {
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(FileSystem::DataDir(), "/xdg/data/palette-parlor");
  // Only an absolute path is accepted here; a relative one falls back to the folder under HOME,
  // just as if the variable were unset.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(FileSystem::DataDir(), "/home/player/.local/share/palette-parlor");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileSystem::DataDir(), "/home/player/.local/share/palette-parlor");
  FileSystem::SetDataDir("/tmp/parlor-data");
  EXPECT_EQ(FileSystem::DataDir(), "/tmp/parlor-data");
}

// Logs go to the state folder and downloads to the cache, each where the desktop keeps such files.
TEST_F(FileSystemDirs, StateAndCacheFoldersFollowXdgThenHomeThenOverride) {
  struct Case {
    const char* variable;
    std::string (*get)();
    void (*set)(std::string);
    const char* underHome;
  };
  const Case cases[] = {
      {"XDG_STATE_HOME", &FileSystem::StateDir, &FileSystem::SetStateDir, "/home/player/.local/state/palette-parlor"},
      {"XDG_CACHE_HOME", &FileSystem::CacheDir, &FileSystem::SetCacheDir, "/home/player/.cache/palette-parlor"},
  };
  setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    setenv(c.variable, "/xdg/here", 1);
    EXPECT_EQ(c.get(), "/xdg/here/palette-parlor");
    setenv(c.variable, "relative/is/ignored", 1);
    EXPECT_EQ(c.get(), c.underHome);
    unsetenv(c.variable);
    EXPECT_EQ(c.get(), c.underHome);
    c.set("/tmp/parlor-run");
    EXPECT_EQ(c.get(), "/tmp/parlor-run");
  }
}

TEST_F(FileSystemDirs, AssetsFolderIsTheRepositoryUnlessOverridden) {
  // The macro is a string literal, which the compiler joins with "/assets".
  EXPECT_EQ(FileSystem::AssetsDir(), PARLOR_SOURCE_DIR "/assets");
  FileSystem::SetAssetsDir("/opt/parlor/assets");
  EXPECT_EQ(FileSystem::AssetsDir(), "/opt/parlor/assets");
}

}  // namespace
