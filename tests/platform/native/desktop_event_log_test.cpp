#include "platform/native/desktop_event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Every line of a log file parses; gives how many there are.
int JsonLines(const fs::path& path) {
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) EXPECT_TRUE(eng::ParseJson(line)) << line;
  return lines;
}

// A long game fills no disk: a full log moves aside once, replacing the older one, in whole lines.
TEST(DesktopEventLog, AFullLogMovesAsideAndStartsAnewKeepingOneOlderFile) {
  ScratchFolder folder;
  const fs::path path = folder.Path() / "state" / "events.log";
  constexpr std::uintmax_t cap = 2000;
  // Written before: the log goes on from a file an earlier run left.
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "{\"earlier\":1}\n";
  {
    eng::DesktopEventLog log(path.string(), cap);
    for (int i = 0; i < 200; ++i) log.Append("TGAEvent", "track", eng::Json::array({"level_start", i}));
  }
  EXPECT_LE(fs::file_size(path), cap);
  EXPECT_LE(fs::file_size(path.string() + ".1"), cap);
  EXPECT_GT(fs::file_size(path.string() + ".1"), cap / 2);
  EXPECT_FALSE(fs::exists(path.string() + ".2"));
  EXPECT_GT(JsonLines(path), 0);
  EXPECT_GT(JsonLines(path.string() + ".1"), 0);
  std::ifstream in(path);
  std::string last, line;
  while (std::getline(in, line)) last = line;
  EXPECT_NE(last.find("[\"level_start\",199]"), std::string::npos) << last;
}

}  // namespace
