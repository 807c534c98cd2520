// The privacy policy and the terms of use, from the settings and from the start-up consent dialog: the
// settings' address first, then the page packed with the game, then a message naming the address.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace {

class LegalPagesTest : public ::testing::Test {
 protected:
  // The packed settings with the two page addresses given.
  std::string Settings(const std::string& privacyUrl, const std::string& termsUrl) {
    std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/settings.json");
    auto settings = eng::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(settings);
    (*settings)["privacyUrl"] = privacyUrl;
    (*settings)["termsUrl"] = termsUrl;
    std::ofstream(scratch / "settings.json") << settings->dump();
    return scratch / "settings.json";
  }
  ScratchFolder scratch;
};

constexpr const char* kOpenSettings =
    "wait 0.5\ntap Canvas/HomePageUI/BtnSetting\nwait 0.5\nexpect Canvas/SettingUI shown\n";
const std::string kPacked = "link not opened: file://" + std::string(PARLOR_SOURCE_DIR) + "/assets/Pages/";

// A headless run opens no link: each address is tried in turn and the message names the first.
TEST_F(LegalPagesTest, EachAddressIsTriedInTurnThenTheAddressIsShown) {
  struct Case {
    const char* name;
    std::string privacyUrl, termsUrl, args, script;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"settings, the privacy policy with a web address",
       "https://pages.example/privacy.html",
       "",
       "",
       std::string(kOpenSettings) +
           "tap Canvas/SettingUI/SettingUI_window/BtnPrivacy\nwait 0.5\n"
           "expect Canvas/SingleBtnPopupUI shown\ntap Canvas/SingleBtnPopupUI/Body/BtnConfirm\nwait 0.3\n"
           "expect Canvas/SingleBtnPopupUI hidden\nexpect Canvas/SettingUI shown\n",
       {"link not opened: https://pages.example/privacy.html", kPacked + "privacy-policy.html"}},
      {"settings, the terms of use without a web address: only the packed page",
       "",
       "",
       "",
       std::string(kOpenSettings) + "tap Canvas/SettingUI/SettingUI_window/BtnService\nwait 0.5\n"
                                    "expect Canvas/SingleBtnPopupUI shown\n",
       {kPacked + "terms-of-use.html"}},
      {"the start-up consent dialog, the terms of use",
       "",
       "https://pages.example/terms.html",
       "--scene startup --consent needed",
       "wait 0.3\nexpect StartupScene/GDPRDialog shown\ntap StartupScene/GDPRDialog/Body/TermsBtn\nwait 0.5\n"
       "expect StartupScene/SingleBtnPopupUI shown\ntap StartupScene/SingleBtnPopupUI/Body/BtnConfirm\nwait 0.3\n"
       "expect StartupScene/SingleBtnPopupUI hidden\ntap StartupScene/GDPRDialog/Body/AgreeBtn\nwait 1\n"
       "expect Canvas/HomePageUI/BtnStart shown\n",
       {"link not opened: https://pages.example/terms.html", kPacked + "terms-of-use.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(scratch / "script.txt") << c.script;
    const ParlorRun run = RunParlor("--headless --settings " + Settings(c.privacyUrl, c.termsUrl) + " --data-dir " +
                                    (scratch / "data") + " --script " + (scratch / "script.txt") + " " + c.args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectInOrder(run.output, c.lines);
  }
}

}  // namespace
