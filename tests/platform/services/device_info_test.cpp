#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/device_info.h"

namespace {

using eng::DeviceInfo;

class DeviceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only variables that are set get an entry, so a missing entry means the variable was not
    // there.
    for (const char* name : kLocaleVars)
      if (const char* value = getenv(name)) saved_.emplace_back(name, value);
    DeviceInfo::Reset();
  }
  void TearDown() override {
    // Clearing all of them first removes those a test has set but that have no saved value to put
    // back.
    for (const char* name : kLocaleVars) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    DeviceInfo::Reset();
  }

  // A null pointer removes the variable, while an empty string sets it to nothing; the cases need
  // both.
  static void SetLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) values[i] ? setenv(kLocaleVars[i], values[i], 1) : unsetenv(kLocaleVars[i]);
  }

  // In the order of SetLocale's parameters, which are matched to these names by index.
  static constexpr const char* kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DeviceInfoTest, LanguageNamesFromTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty LC_ALL is passed over, so
  // French wins in that row, but "C" counts as a choice and gives English despite the Chinese
  // LANG. The region decides between the two Chinese scripts. An unfamiliar language gives
  // "Unknown", while no locale at all gives English.
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", "ChineseSimplified"},
      {nullptr, nullptr, "zh_TW.UTF-8", "ChineseTraditional"},
      {nullptr, nullptr, "zh_HK", "ChineseTraditional"},
      {nullptr, nullptr, "zh", "Chinese"},
      {nullptr, nullptr, "th_TH.UTF-8", "Thai"},
      {nullptr, nullptr, "en_GB.UTF-8", "English"},
      {nullptr, nullptr, "pl_PL.UTF-8", "Polish"},
      {nullptr, nullptr, "nb_NO.UTF-8", "Norwegian"},
      {nullptr, nullptr, "tlh", "Unknown"},
      {nullptr, nullptr, "C.UTF-8", "English"},
      {nullptr, nullptr, nullptr, "English"},
      {"th_TH.UTF-8", "fr_FR.UTF-8", "zh_CN.UTF-8", "Thai"},
      {"", "fr_FR.UTF-8", "zh_CN.UTF-8", "French"},
      {"C", nullptr, "zh_CN.UTF-8", "English"},
  };
  for (const Case& c : cases) {
    SetLocale(c.lcAll, c.lcMessages, c.lang);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), c.language)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
  // The variables of the last row still say English, so the override is seen to go before them.
  DeviceInfo::SetLanguageOverride("Thai");
  EXPECT_EQ(DeviceInfo::SystemLanguage(), "Thai");
}

TEST_F(DeviceInfoTest, FakedPhoneUntilReset) {
  // Read before anything is faked, to compare with the value after Reset.
  const int hostMemory = DeviceInfo::SystemMemoryMB();
  EXPECT_GT(hostMemory, 0);
  EXPECT_EQ(DeviceInfo::Platform(), eng::PlatformKind::Linux);
  EXPECT_EQ(DeviceInfo::PlatformName(), "Linux");
  EXPECT_EQ(DeviceInfo::QualityLevel(), 2);
  EXPECT_EQ(DeviceInfo::TargetFrameRate(), 60);
  EXPECT_EQ(DeviceInfo::GraphicsInterfaceName(), "CPU");

  DeviceInfo::SetSystemMemoryMB(2100);
  DeviceInfo::SetPlatform(eng::PlatformKind::Android);
  DeviceInfo::SetReachability(eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  // Levels are held to the range 0 to 2: 7 is kept as 2, and -1 below as 0.
  DeviceInfo::SetQualityLevel(7, true);
  DeviceInfo::SetTargetFrameRate(30);
  DeviceInfo::SetGraphicsInterfaceName("OpenGLES3");
  EXPECT_EQ(DeviceInfo::SystemMemoryMB(), 2100);
  EXPECT_EQ(DeviceInfo::PlatformName(), "Android");
  EXPECT_TRUE(DeviceInfo::NetworkReachable());
  EXPECT_EQ(DeviceInfo::QualityLevel(), 2);
  DeviceInfo::SetQualityLevel(-1, true);
  EXPECT_EQ(DeviceInfo::QualityLevel(), 0);
  EXPECT_EQ(DeviceInfo::TargetFrameRate(), 30);
  DeviceInfo::SetReachability(eng::NetworkReachability::NotReachable);
  EXPECT_FALSE(DeviceInfo::NetworkReachable());

  DeviceInfo::Reset();
  EXPECT_EQ(DeviceInfo::SystemMemoryMB(), hostMemory);
  EXPECT_EQ(DeviceInfo::Platform(), eng::PlatformKind::Linux);
  EXPECT_EQ(DeviceInfo::QualityLevel(), 2);
  EXPECT_EQ(DeviceInfo::GraphicsInterfaceName(), "CPU");
}

// Whether the routing table holds a default route, read the way `ip route` shows it.
bool DefaultRouteListed() {
  std::ifstream v4("/proc/net/route");
  std::string line;
  // The first line of the IPv4 table holds the column titles and is dropped; the IPv6 table has
  // none. Where a table cannot be opened, its loop does not run and it adds no route.
  std::getline(v4, line);
  while (std::getline(v4, line)) {
    std::istringstream fields(line);
    std::string iface, destination;
    if (fields >> iface >> destination && destination == "00000000") return true;
  }
  std::ifstream v6("/proc/net/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream fields(line);
    std::string destination, length;
    // An IPv6 destination is written as 32 hex digits with the prefix length in a field of its
    // own, and both must be zero.
    if (fields >> destination >> length && destination == std::string(32, '0') && length == "00") return true;
  }
  return false;
}

TEST(DeviceRouteTest, NoRouteOutIsNoNetwork) {
  // This test has no fixture, so it drops overrides left by others itself; a faked reachability
  // would hide the real answer.
  DeviceInfo::Reset();
  EXPECT_EQ(DeviceInfo::HasRouteOut(), DefaultRouteListed());
  if (!DeviceInfo::HasRouteOut()) {
    EXPECT_EQ(DeviceInfo::Reachability(), eng::NetworkReachability::NotReachable);
  }
  // A network namespace of its own has no route at all; the answer is read in a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Done after the fork, so that only the child loses its network. It reports by exit code: 77
    // for not permitted, 0 for the expected answer and 1 for a wrong one.
    if (unshare(CLONE_NEWNET) != 0) _exit(77);
    const bool none = !DeviceInfo::HasRouteOut() && !DeviceInfo::NetworkReachable();
    // _exit skips the exit handlers and the flushing of output buffers that the child copied from
    // the test process.
    _exit(none ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code, so this must hold before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission for a network namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a machine with no route out counts as no network";
}

}  // namespace
