/*
 * Captures three log calls through a sink and checks their text and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"

TEST(Log, SinkReceivesEveryLevelInOrder) {
  std::vector<std::string> lines;
  eng::Log::SetQuiet(true);
  eng::Log::SetSink([&](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  eng::Log::Info("a");
  eng::Log::Warning("b");
  eng::Log::Error("c");
  // The sink holds `lines` by reference, so it is removed before they go.
  eng::Log::SetSink({});
  eng::Log::SetQuiet(false);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
}
