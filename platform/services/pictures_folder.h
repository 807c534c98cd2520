#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where the game keeps the player's photos: a "Palette Parlor" folder inside the user's pictures folder
// (found the way `xdg-user-dir PICTURES` finds it), unless overridden (headless runs keep them in the data
// folder). Files are only ever added under new names, so a photo is never overwritten.
class PicturesFolder {
 public:
  static constexpr const char* kSubfolder = "Palette Parlor";

  // The user's pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (else
  // ~/.config/user-dirs.dirs), else ~/Pictures.
  static std::string UserPicturesDir();
  // The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, "$HOME" expanded to `home`;
  // nothing when the line is missing, or is neither absolute nor under "$HOME/".
  static std::optional<std::string> FromUserDirs(std::string_view userDirsText, const std::string& home);

  // The game's photo folder (not created here).
  static std::string Path();
  static void SetPath(std::string path);
  static void Reset();

  // "YYYY-MM-DD HH.MM.SS" of a local time: photo names sort by when they were taken.
  static std::string TimeStamp(std::chrono::sys_seconds local);
  // Moves the finished file `source` into `folder` as stem + ext, or stem + " (2)" + ext and so on when
  // that name is taken; an existing file is never replaced. The new file's path, or nothing (logged).
  static std::optional<std::string> PlaceNew(const std::string& source, const std::string& folder,
                                             const std::string& stem, const std::string& ext);
  // The hidden name this process writes a file under in `folder` before placing it (PlaceNew).
  static std::string PartialPath(const std::string& folder, std::string_view ext);
  // Deletes the hidden partial files in `folder` left by processes that are no longer running (a crash
  // mid-write leaves one); those of running processes stay. How many went.
  static int ClearAbandonedPartials(const std::string& folder);
  // The files of `folder` whose names end in `ext`, sorted by name; none when there is no folder.
  static std::vector<std::string> ListFiles(const std::string& folder, std::string_view ext);
};

}  // namespace eng
