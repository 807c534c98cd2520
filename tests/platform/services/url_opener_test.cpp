// The desktop's link opener, run for real: a stand-in "xdg-open" on the PATH records its arguments.
#include "platform/services/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/scratch_folder.h"

namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    // Writes each argument on a line of its own and ends with the status it is told.
    const std::string opener = scratch / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (scratch / "args")
                          << "\"\nexit \"$(cat \"" << (scratch / "status") << "\")\"\n";
    chmod(opener.c_str(), 0755);
    setenv("PATH", (scratch.Path().string() + ":" + savedPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

  eng::UrlOpenState Settled(const eng::UrlOpenWatch& watch) {
    for (int i = 0; i < 500 && watch->load() == eng::UrlOpenState::Running; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return watch->load();
  }
  std::string Arguments() {
    std::ifstream in(scratch / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchFolder scratch;
  std::string savedPath;
};

// The address reaches the opener as its one argument, whatever a shell would make of it; the opener's
// exit status says whether the link opened.
TEST_F(UrlOpenerTest, TheAddressIsOneArgumentAndTheExitStatusIsTheAnswer) {
  struct Case {
    const char* url;
    int status;
    eng::UrlOpenState state;
  };
  const Case cases[] = {
      {"https://pages.example/a b;touch x $(id) `id`|cat&", 0, eng::UrlOpenState::Opened},
      {"https://pages.example/no-browser", 3, eng::UrlOpenState::Failed},
      {"mailto:a@b.example", 4, eng::UrlOpenState::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::filesystem::remove(scratch / "args");
    std::ofstream(scratch / "status") << c.status;
    EXPECT_EQ(Settled(eng::UrlOpener::OpenWatched(c.url)), c.state);
    EXPECT_EQ(Arguments(), std::string(c.url) + "\n");
  }
  // A file the game names goes by its file:// address.
  const std::string page = scratch / "my page;$(id).html";
  std::ofstream(page) << "<p>page</p>";
  std::ofstream(scratch / "status") << 0;
  EXPECT_EQ(Settled(eng::UrlOpener::OpenFileWatched(page)), eng::UrlOpenState::Opened);
  EXPECT_EQ(Arguments(), eng::UrlOpener::FileAddress(page) + "\n");
  EXPECT_EQ(eng::UrlOpener::OpenFileWatched(scratch / "missing.html")->load(), eng::UrlOpenState::Failed);
  EXPECT_FALSE(std::filesystem::exists(scratch / "x")) << "no shell ran the address";
}

TEST_F(UrlOpenerTest, RefusedLinksFailAtOnceWithoutStartingTheOpener) {
  for (const char* url :
       {"", "javascript:alert(1)", "file:///etc/passwd", "https://a.example/\nline", "ftp://a.example"}) {
    SCOPED_TRACE(url);
    std::filesystem::remove(scratch / "args");
    EXPECT_EQ(eng::UrlOpener::OpenWatched(url)->load(), eng::UrlOpenState::Failed);
    EXPECT_FALSE(eng::UrlOpener::Open(url));
    EXPECT_FALSE(std::filesystem::exists(scratch / "args"));
  }
}

TEST(UrlOpenerAddress, AFilesAddressIsAbsoluteWithUnsafeBytesEscaped) {
  EXPECT_EQ(eng::UrlOpener::FileAddress("/opt/Palette Parlor/Pages/a#b%.html"),
            "file:///opt/Palette%20Parlor/Pages/a%23b%25.html");
  EXPECT_EQ(eng::UrlOpener::FileAddress("/srv/页/x.html"), "file:///srv/%E9%A1%B5/x.html");
  const std::string relative = eng::UrlOpener::FileAddress("Pages/x.html");
  EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
  EXPECT_NE(relative.find("/Pages/x.html"), std::string::npos) << relative;
}

}  // namespace
