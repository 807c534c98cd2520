#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/services/file_system.h"
#include "platform/services/pictures_folder.h"
#include "support/scratch_folder.h"

namespace {

using eng::FileSystem;
using eng::PicturesFolder;

TEST(PicturesFolder, ReadsThePicturesLineOfUserDirsAsTheShellWould) {
  struct Case {
    const char* text;
    std::optional<std::string> folder;
  };
  // The home folder passed in is /home/ann. A trailing slash is dropped, escaped quotes are
  // unescaped, and the last of several assignments wins. "$HOMEWORK" does not count as "$HOME"
  // followed by more text.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"/mnt/photos/\"", "/mnt/photos"},
      {"  XDG_PICTURES_DIR=\"$HOME/My Pictures\"  # the space is kept", "/home/ann/My Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Fotos \\\"neu\\\"\"", "/home/ann/Fotos \"neu\""},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/ann/b"},
      // Only "$HOME/..." and absolute paths count, as in xdg-user-dirs.
      {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", std::nullopt},
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"", std::nullopt},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesFolder::FromUserDirs(c.text, "/home/ann"), c.folder) << c.text;
}

// Points HOME and XDG_CONFIG_HOME into a scratch folder for one test.
class PicturesFolderAtHome : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("HOME", home_);
    Save("XDG_CONFIG_HOME", config_);
    setenv("HOME", scratch_.Path().c_str(), 1);
    // With this unset, the lookup falls back to .config under HOME.
    unsetenv("XDG_CONFIG_HOME");
    // Reset runs before and after each test, because SetPath overrides the lookup for the whole
    // process.
    PicturesFolder::Reset();
  }
  void TearDown() override {
    Restore("HOME", home_);
    Restore("XDG_CONFIG_HOME", config_);
    PicturesFolder::Reset();
  }
  static void Save(const char* name, std::optional<std::string>& into) {
    // The text is copied, since a later setenv may invalidate the pointer from getenv. A variable
    // that was not set leaves the optional empty, and Restore then unsets it instead of making it
    // an empty string.
    if (const char* v = getenv(name)) into = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  ScratchFolder scratch_;
  std::optional<std::string> home_, config_;
};

// Each step adds a source that outranks the one before, without a Reset in between, so Path has to
// notice the changes by itself.
TEST_F(PicturesFolderAtHome, ThePhotoFolderFollowsTheUsersPicturesFolder) {
  const std::string home = scratch_.Path().string();
  EXPECT_EQ(PicturesFolder::Path(), home + "/Pictures/Palette Parlor") << "no user-dirs.dirs: ~/Pictures";

  ASSERT_TRUE(FileSystem::CreateDirectories(home + "/.config"));
  ASSERT_TRUE(FileSystem::WriteText(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"));
  EXPECT_EQ(PicturesFolder::Path(), home + "/Bilder/Palette Parlor");

  ASSERT_TRUE(FileSystem::CreateDirectories(home + "/elsewhere"));
  ASSERT_TRUE(FileSystem::WriteText(home + "/elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n"));
  setenv("XDG_CONFIG_HOME", (home + "/elsewhere").c_str(), 1);
  EXPECT_EQ(PicturesFolder::Path(), "/srv/shots/Palette Parlor");

  PicturesFolder::SetPath(home + "/data/photos");
  EXPECT_EQ(PicturesFolder::Path(), home + "/data/photos") << "a headless run's folder wins";
}

TEST_F(PicturesFolderAtHome, NewFilesTakeTheNextFreeNameAndNeverReplaceOne) {
  const std::string folder = scratch_.Path().string();
  const std::string stem =
      PicturesFolder::TimeStamp(std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(9) +
                                std::chrono::minutes(5) + std::chrono::seconds(7));
  EXPECT_EQ(stem, "2026-12-24 09.05.07");
  const std::string names[] = {stem + ".png", stem + " (2).png", stem + " (3).png"};
  for (int i = 0; i < 3; ++i) {
    const std::string source = folder + "/.saving";
    ASSERT_TRUE(FileSystem::WriteText(source, "photo " + std::to_string(i)));
    EXPECT_EQ(PicturesFolder::PlaceNew(source, folder, stem, ".png"), folder + "/" + names[i]);
    EXPECT_FALSE(FileSystem::Exists(source));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FileSystem::ReadText(folder + "/" + names[i]), "photo " + std::to_string(i));

  // Hidden files and other kinds are not photos; names sort as text.
  ASSERT_TRUE(FileSystem::WriteText(folder + "/notes.txt", "x"));
  ASSERT_TRUE(FileSystem::CreateDirectories(folder + "/.thumbs"));
  ASSERT_TRUE(FileSystem::WriteText(folder + "/.part.png", "x"));
  EXPECT_EQ(PicturesFolder::ListFiles(folder, ".png"),
            (std::vector<std::string>{folder + "/" + names[1], folder + "/" + names[2], folder + "/" + names[0]}));
  EXPECT_TRUE(PicturesFolder::ListFiles(folder + "/missing", ".png").empty());
}

}  // namespace
