#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/frame_stats.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A page's console shows the figures by reading the file while the game runs: each frame's line must be
// there as soon as the frame is added, not when the run ends.
TEST(FrameStats, EachFrameIsInTheFileAsSoonAsItIsAdded) {
  const std::string path = (std::filesystem::temp_directory_path() / "parlor_frame_stats_test.txt").string();
  eng::FrameStats stats;
  std::string error;
  ASSERT_TRUE(stats.Open(path, error)) << error;
  eng::FrameStats::Frame first, second;
  first.work_ms = 4.5, first.draw_ms = 3.25, first.pixels = 1200;
  second.interval_ms = 16.5, second.work_ms = 5.0, second.draw_ms = 4.0, second.pixels = 800;
  stats.Add(first);
  stats.Add(second);
  const std::string written = ReadAll(path);
  EXPECT_NE(written.find("\n2 16.500 5.000 4.000 800 "), std::string::npos) << written;
  stats.Finish();
  EXPECT_NE(ReadAll(path).find("summary frames 2"), std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
