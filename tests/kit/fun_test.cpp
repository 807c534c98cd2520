#include "kit/fun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/log_capture.h"

namespace parlor {
namespace {

// Restores the default environment after a test changes it.
class FunLogTest : public ::testing::Test {
 protected:
  void TearDown() override { Fun::SetEnvironment(Environment::Production); }
  LogCapture log;
};

TEST_F(FunLogTest, InformationOnlyInDevWarningsAndErrorsAlways) {
  EXPECT_EQ(Fun::CurrentEnvironment(), Environment::Production);
  Fun::Log("quiet");
  Fun::LogWarning("w1");
  Fun::LogError("e1");
  Fun::SetEnvironment(Environment::Dev);
  Fun::Log("load");
  Fun::LogWarning("w2");
  Fun::LogError("e2");
  using L = eng::LogLevel;
  std::vector<std::pair<L, std::string>> expected = {
      {L::Warning, "w1"}, {L::Error, "e1"}, {L::Info, "load"}, {L::Warning, "w2"}, {L::Error, "e2"}};
  EXPECT_EQ(log.lines, expected);
}

}  // namespace
}  // namespace parlor
