#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "platform/services/pref_store.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace {

using eng::PrefStore;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store.Open(path)); }

  ScratchFolder folder;
  std::string path = folder / "prefs.db";
  // Declared last, so the store closes before the scratch folder is destroyed.
  PrefStore store;
};

TEST_F(PrefStoreTest, ValuesSurviveReopeningTheFile) {
  struct Case {
    std::string key;
    std::string text;
    int number;
  };
  // Quotes, an embedded NUL and the limits of int must come back exactly; the length of 10 keeps
  // the text behind the NUL.
  const Case cases[] = {
      {"CurLevelIndex", "", 9},
      {"", "empty key", -1},
      {"juese_03_toufa_", "中文 ไทย", INT32_MAX},
      {"'); DROP TABLE prefs; --", std::string("nul\0inside", 10), INT32_MIN},
  };
  for (const Case& c : cases) {
    // A key holds one value of one kind, so the suffixes stop the string from replacing the
    // number.
    ASSERT_TRUE(store.SetInt(c.key + "#int", c.number));
    ASSERT_TRUE(store.SetString(c.key + "#text", c.text));
  }
  store.Close();
  ASSERT_TRUE(store.Open(path));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // None of the cases uses 7 or "default", so a lost value can't pass for a stored one.
    EXPECT_EQ(store.GetInt(c.key + "#int", 7), c.number);
    EXPECT_EQ(store.GetString(c.key + "#text", "default"), c.text);
  }
}

TEST_F(PrefStoreTest, AbsentOrOtherKindReadsAsDefault) {
  ASSERT_TRUE(store.SetString("FirstEnter", "true"));
  ASSERT_TRUE(store.SetInt("SoundOn", 0));
  EXPECT_EQ(store.GetInt("FirstEnter", 5), 5);
  EXPECT_EQ(store.GetString("SoundOn", "d"), "d");
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  EXPECT_TRUE(store.HasKey("FirstEnter"));
  EXPECT_TRUE(store.HasKey("SoundOn"));
  EXPECT_FALSE(store.HasKey("missing"));

  // A later write of the other kind replaces the value.
  ASSERT_TRUE(store.SetInt("FirstEnter", 1));
  EXPECT_EQ(store.GetInt("FirstEnter", 5), 1);
  EXPECT_EQ(store.GetString("FirstEnter", "d"), "d");
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(store.SetInt("a", 1));
  ASSERT_TRUE(store.SetInt("b", 2));
  ASSERT_TRUE(store.SetString("c", "3"));
  EXPECT_TRUE(store.DeleteKey("a"));
  // Deleting a key that isn't there counts as success.
  EXPECT_TRUE(store.DeleteKey("never-there"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_TRUE(store.Save());
}

TEST(PrefStore, ClosedStoreLogsAndAnswersDefaults) {
  LogCapture log;
  PrefStore store;
  // Reads on a closed store give the caller's default, while writes and Save report failure.
  EXPECT_EQ(store.GetInt("CurLevelIndex", 4), 4);
  EXPECT_EQ(store.GetString("verifyDate", "none"), "none");
  EXPECT_FALSE(store.HasKey("x"));
  EXPECT_FALSE(store.SetInt("x", 1));
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Mentions("\"CurLevelIndex\""));
  EXPECT_TRUE(log.Mentions("not open"));
}

TEST(PrefStore, UnusableFolderFailsWithItsPath) {
  LogCapture log;
  PrefStore store;
  EXPECT_FALSE(store.Open("/nonexistent-parlor-folder/prefs.db"));
  EXPECT_FALSE(store.IsOpen());
  EXPECT_TRUE(log.Mentions("/nonexistent-parlor-folder/prefs.db"));
}

// Damage that SQLite notices: a file that is no database at all, and a database whose pages were
// overwritten after the header.
TEST(PrefStore, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
  struct Case {
    const char* name;
    bool keepHeader;
  };
  for (Case c : {Case{"not a database", false}, Case{"overwritten pages", true}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::string path = folder / "prefs.db";
    {
      PrefStore store;
      ASSERT_TRUE(store.Open(path));
      // 400 values of 100 bytes make at least 40,000 bytes, so the file spans many pages and
      // passes the size check below.
      for (int i = 0; i < 400; ++i) ASSERT_TRUE(store.SetString("key" + std::to_string(i), std::string(100, 'v')));
      ASSERT_TRUE(store.Save());
    }
    // Without its write-ahead log, the main file alone decides what the next Open finds.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 8192u);
    // An SQLite file header is 100 bytes long. Keeping it leaves a file that still looks like a
    // database but has ruined pages; starting at 0 destroys the signature too.
    std::size_t from = c.keepHeader ? 100 : 0;
    for (std::size_t i = from; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    // The temporary stream closes at the end of this statement, so the damage is on disk before
    // the store opens.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetInt("CurLevelIndex", 2));
    EXPECT_TRUE(store.CheckIntegrity());

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    // The file set aside must hold the damaged bytes unchanged, so nothing was repaired or cut off
    // on the way.
    EXPECT_EQ(ReadAll(kept[0]), bytes);
    EXPECT_TRUE(log.Mentions(kept[0].string()));
  }
}

// Things in the store's place that are no database file: none is opened, none blocks, none is
// replaced, and the failure is said once with the path.
TEST(PrefStore, SomethingElseInTheFilesPlaceIsLeftAsItIs) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
      {"a named pipe as its log", [](const std::string& path) { ASSERT_EQ(mkfifo((path + "-wal").c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string path = folder / "prefs.db";
    c.make(path);
    const auto before = fs::symlink_status(path).type();
    LogCapture log;
    PrefStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find(path), std::string::npos) << log.Problems()[0];
  }
}

// The disk fills while the game runs: the file keeps every whole write that reached it, a finished
// level's two keys land together or not at all, and the run goes on in memory after saying so once.
TEST_F(PrefStoreTest, ADiskThatFillsKeepsTheFileWholeAndTheRunGoesOnInMemory) {
  ASSERT_TRUE(store.SetInt("CurLevelIndex", 3));
  ASSERT_TRUE(store.SetInt("TotalCompleteLevelNum", 2));
  const auto walSize = [&] { return fs::file_size(path + "-wal"); };
  const auto before = walSize();
  ASSERT_TRUE(store.SetInt("probe", 1));
  const auto oneWrite = walSize() - before;

  // Room for exactly one more small write: the file grows no further.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto restore = [&] { setrlimit(RLIMIT_FSIZE, &saved), signal(SIGXFSZ, SIG_DFL); };
  signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  full.rlim_cur = walSize() + oneWrite;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  LogCapture log;
  const bool fitted = store.SetInts({{"CurLevelIndex", 4}, {"TotalCompleteLevelNum", 3}});
  const bool inMemory = store.SetInts({{"CurLevelIndex", 5}, {"TotalCompleteLevelNum", 4}}) &&
                        store.SetString("big", std::string(100000, 'x')) && store.SetInt("later", 7);
  const bool kept = store.IsKept();
  const int level = store.GetInt("CurLevelIndex");
  store.Close();
  restore();

  EXPECT_TRUE(fitted);
  EXPECT_TRUE(inMemory);
  EXPECT_FALSE(kept);
  EXPECT_EQ(level, 5);
  ASSERT_EQ(log.Problems().size(), 1u) << "said once";
  EXPECT_NE(log.Problems()[0].find(path), std::string::npos) << log.Problems()[0];
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("CurLevelIndex"), 4);
  EXPECT_EQ(store.GetInt("TotalCompleteLevelNum"), 3);
  EXPECT_FALSE(store.HasKey("later"));
  EXPECT_TRUE(store.CheckIntegrity());
}

// Counts up under "c" (and mirrors it in "t"), reporting each value once the store has taken it.
[[noreturn]] void RunCounter(const std::string& path, int reportFd) {
  eng::Log::SetQuiet(true);
  PrefStore store;
  // _exit skips the exit handlers and buffered output the child inherited from the test process.
  // The codes 2 to 5 tell which step failed.
  if (!store.Open(path)) _exit(2);
  for (int value = store.GetInt("c", 0) + 1;; ++value) {
    // "c" is written before "t", so a kill between the two leaves "t" behind, never ahead.
    if (!store.SetInt("c", value) || !store.SetString("t", std::to_string(value))) _exit(3);
    if (value % 16 == 0 && !store.Save()) _exit(4);
    // A write this small to a pipe is atomic, so the parent never reads half a number.
    if (write(reportFd, &value, sizeof value) != sizeof value) _exit(5);
  }
}

TEST(PrefStoreKill, AcknowledgedWritesSurviveAKill) {
  ScratchFolder folder;
  std::string path = folder / "prefs.db";
  unsigned seed = std::random_device{}();
  // Puts the seed into any failure message, so the same series of lifetimes can be drawn again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifeMicros(200, 25000);
  // The last value a child reported (both keys written), and "c" as the round began.
  int acknowledged = 0;
  int before = 0;

  for (int round = 0; round < 60; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No store is open in the parent at this point, as an SQLite connection must not be carried
    // across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunCounter(path, fds[1]);
    }
    // While the parent held a write end, the final drain would never see the end of the pipe and
    // would block.
    close(fds[1]);

    auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(lifeMicros(random));
    auto take = [&] {
      int value = 0;
      while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    };
    // Reading while waiting keeps the pipe from filling up, which would stall the child in write.
    for (auto now = std::chrono::steady_clock::now(); now < killAt; now = std::chrono::steady_clock::now()) {
      // Rounded up, so that 300 µs left becomes a wait of 1 ms rather than 0 and the loop doesn't
      // spin.
      int waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(killAt - now).count());
      pollfd pfd{fds[0], POLLIN, 0};
      if (poll(&pfd, 1, waitMs) <= 0) continue;
      int value = 0;
      if (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that had already exited by itself shows up here, with its exit code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the counter stopped by itself with " << WEXITSTATUS(status);
    // Reports written just before the kill are still in the pipe and count as acknowledged.
    take();
    close(fds[0]);

    PrefStore store;
    ASSERT_TRUE(store.Open(path)) << "round " << round;
    int stored = store.GetInt("c", 0);
    int mirrored = std::stoi(store.GetString("t", "0"));
    // If 40 was reported, "c" must be at least 40. It may be 41 when the kill fell between the
    // write and its report; if the next child also dies before reporting, 42 is possible, which is
    // why the upper bound includes the value the round began with.
    ASSERT_GE(stored, acknowledged) << "round " << round;
    // At most one write beyond what was acknowledged or already there can have landed.
    ASSERT_LE(stored, std::max(acknowledged, before) + 1) << "round " << round;
    ASSERT_GE(mirrored, acknowledged) << "round " << round;
    ASSERT_LE(mirrored, stored) << "round " << round;
    ASSERT_TRUE(store.CheckIntegrity()) << "round " << round;
    before = stored;
  }
  EXPECT_GT(acknowledged, 100) << "the counter hardly ran; the kills tested little";
}

}  // namespace
