#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "kit/util.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace parlor {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

bool Mentions(const LogCapture& log, const std::string& part) {
  for (const auto& [level, line] : log.lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(UtilFileTest, AppendAddsLinesAndCoverReplacesWithoutALineEnd) {
  ScratchFolder scratch;
  const std::string file = scratch / "deep/er/notes.txt";
  EXPECT_TRUE(Util::WriteToFile(file, "a"));
  EXPECT_TRUE(Util::WriteToFile(file, "b"));
  EXPECT_EQ(Read(file), "a\nb\n");
  EXPECT_EQ(Util::GetFileText(file), "a\nb\n");
  EXPECT_TRUE(Util::WriteToFileCover(file, "c"));
  EXPECT_EQ(Read(file), "c");
  EXPECT_TRUE(Util::WriteToFileCover(scratch / "new/folder/cover.txt", "文字"));
  EXPECT_EQ(Read(scratch / "new/folder/cover.txt"), "文字");
}

TEST(UtilFileTest, FailuresAreLoggedWithThePathAndReported) {
  ScratchFolder scratch;
  Put(scratch / "plain.txt", "x");
  // A file where a folder would have to be.
  const std::string blocked = scratch / "plain.txt/inner.txt";
  LogCapture log;
  EXPECT_EQ(Util::GetFileText(scratch / "missing.txt"), std::nullopt);
  EXPECT_FALSE(Util::WriteToFile(blocked, "a"));
  EXPECT_FALSE(Util::WriteToFileCover(blocked, "a"));
  EXPECT_TRUE(Mentions(log, "missing.txt"));
  EXPECT_TRUE(Mentions(log, "plain.txt"));
  EXPECT_EQ(Read(scratch / "plain.txt"), "x");
}

TEST(UtilFileTest, Md5OfAFile) {
  ScratchFolder scratch;
  Put(scratch / "abc", "abc");
  Put(scratch / "empty", "");
  EXPECT_EQ(Util::md5file(scratch / "abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::md5file(scratch / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
  LogCapture log;
  EXPECT_EQ(Util::md5file(scratch / "nothing"), "");
  EXPECT_TRUE(Mentions(log, "md5file() fail, error:"));
}

TEST(UtilFileTest, DeleteFolderEmptiesEverythingInsideAndKeepsTheFolder) {
  ScratchFolder scratch;
  const std::string folder = scratch / "cache";
  Put(folder + "/a.txt", "a");
  Put(folder + "/read-only.txt", "r");
  ::chmod((folder + "/read-only.txt").c_str(), 0444);
  Put(folder + "/sub/b.txt", "b");
  // A folder that holds only folders goes too.
  fs::create_directories(folder + "/only-folders/x/y");
  // A link to a folder outside is removed; what it points to stays.
  Put(scratch / "outside/keep.txt", "k");
  fs::create_directory_symlink(scratch / "outside", folder + "/link");

  EXPECT_TRUE(Util::DeleteFolder(folder));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(Read(scratch / "outside/keep.txt"), "k");

  LogCapture log;
  EXPECT_FALSE(Util::DeleteFolder(scratch / "no-such-folder"));
  EXPECT_TRUE(Mentions(log, "no-such-folder"));
}

class UtilAsyncWriteTest : public CoreTest {
 protected:
  // Frames until `done`, with a bound; the write runs on another thread.
  void FramesUntil(const bool& done) {
    for (int i = 0; i < 500 && !done; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(UtilAsyncWriteTest, WritesInTheBackgroundAndCallsBackOnTheMainThreadInOrder) {
  ScratchFolder scratch;
  const std::string file = scratch / "async/state.json";
  Frames(1);
  std::vector<std::pair<int, bool>> finished;
  const auto mainThread = std::this_thread::get_id();
  bool onMain = true;
  for (int i = 1; i <= 3; ++i)
    Util::WriteToFileAsync(file, "v" + std::to_string(i), [&, i](bool written) {
      onMain = onMain && std::this_thread::get_id() == mainThread;
      finished.emplace_back(i, written);
    });
  EXPECT_TRUE(finished.empty()) << "the callbacks wait for a frame";
  bool done = false;
  Util::WriteToFileAsync(scratch / "marker", "", [&done](bool) { done = true; });
  FramesUntil(done);
  EXPECT_EQ(finished, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}}));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(Read(file), "v3");
}

TEST_F(UtilAsyncWriteTest, AFailedWriteIsReportedToTheCallback) {
  ScratchFolder scratch;
  Put(scratch / "plain.txt", "x");
  Frames(1);
  LogCapture log;
  bool done = false, written = true;
  Util::WriteToFileAsync(scratch / "plain.txt/inner", "y", [&](bool ok) {
    written = ok;
    done = true;
  });
  FramesUntil(done);
  ASSERT_TRUE(done);
  EXPECT_FALSE(written);
  EXPECT_TRUE(Mentions(log, "plain.txt"));
}

TEST(UtilAsyncWriteWithoutRoot, WritesAtOnce) {
  ScratchFolder scratch;
  eng::World world;
  world.MakeCurrent();
  LogCapture log;
  bool written = false;
  Util::WriteToFileAsync(scratch / "now.txt", "now", [&written](bool ok) { written = ok; });
  EXPECT_TRUE(written);
  EXPECT_EQ(Read(scratch / "now.txt"), "now");
}

TEST(UtilDeviceTest, NetworkReachability) {
  struct Case {
    eng::NetworkReachability reachability;
    bool available, wifi;
  };
  const Case cases[] = {{eng::NetworkReachability::NotReachable, false, false},
                        {eng::NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
                        {eng::NetworkReachability::ReachableViaLocalAreaNetwork, true, true}};
  for (const Case& c : cases) {
    eng::DeviceInfo::SetReachability(c.reachability);
    EXPECT_EQ(Util::NetAvailable(), c.available);
    EXPECT_EQ(Util::IsWifi(), c.wifi);
  }
  eng::DeviceInfo::Reset();
}

// Writes its object's name to a shared list when destroyed.
class DestroyRecorder : public eng::Component {
 public:
  explicit DestroyRecorder(std::vector<std::string>& names) : names_(names) {}

 protected:
  void OnDestroy() override { names_.push_back(gameObject()->Name()); }

 private:
  std::vector<std::string>& names_;
};

using UtilSceneTest = CoreTest;

TEST_F(UtilSceneTest, ClearChildDestroysTheChildrenLastFirstAtTheEndOfTheFrame) {
  std::vector<std::string> destroyed;
  eng::GameObject* list = eng::GameObject::Create("List");
  for (const char* name : {"first", "second", "third"})
    eng::GameObject::Create(name, list)->AddComponent<DestroyRecorder>(destroyed);
  eng::GameObject::Create("grandchild", list->Child(1))->AddComponent<DestroyRecorder>(destroyed);
  Frames(1);

  Util::ClearChild(list);
  Util::ClearChild(nullptr);
  EXPECT_TRUE(destroyed.empty());
  Frames(1);
  EXPECT_EQ(list->ChildCount(), 0u);
  ASSERT_EQ(destroyed.size(), 4u);
  EXPECT_EQ(destroyed.front(), "third");
  EXPECT_EQ(destroyed.back(), "first");
  EXPECT_TRUE(list->ActiveInHierarchy());
}

}  // namespace
}  // namespace parlor

namespace parlor {

// Until the tip screen and the stage connect them, the tip and the overlay only log; once connected,
// each call reaches them.
TEST(UtilSceneHooks, TipsAndTheOverlayLogUntilConnected) {
  Fun::SetEnvironment(Environment::Dev);
  {
    LogCapture log;
    Util::ShowTips("saved");
    Util::OpenRayMask();
    Util::CloseRayMask();
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].second.find("saved"), std::string::npos);
  }
  std::vector<std::string> calls;
  Util::tipsHandler = [&](const std::string& text) { calls.push_back("tip " + text); };
  Util::rayMaskHandler = [&](bool on) { calls.push_back(on ? "mask on" : "mask off"); };
  Util::ShowTips("saved");
  Util::OpenRayMask();
  Util::CloseRayMask();
  Util::tipsHandler = nullptr;
  Util::rayMaskHandler = nullptr;
  Fun::SetEnvironment(Environment::Production);
  EXPECT_EQ(calls, (std::vector<std::string>{"tip saved", "mask on", "mask off"}));
}

}  // namespace parlor
