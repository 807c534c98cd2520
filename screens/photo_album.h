#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/image.h"
#include "platform/render/picture_budget.h"
#include "platform/render/texture.h"

namespace parlor {

// The player's photos of finished looks: PNGs in the game's pictures folder, named by the time they were
// taken, each with a small copy kept beside it in ".thumbs" for the gallery.
class PhotoAlbum {
 public:
  static constexpr int kThumbWidth = 270, kThumbHeight = 480;
  static constexpr const char* kThumbFolder = ".thumbs";
  // A picture wider or taller than this is not read (the budget every picture of the game keeps to).
  static constexpr int kMostPixelsAcross = static_cast<int>(eng::PictureBudget::kMostSide);

  static std::string Folder();
  // Writes the photo under a new name (never over another) and makes its thumbnail; the photo's path,
  // or nothing (logged) when it could not be written.
  static std::optional<std::string> Save(const eng::Image& photo);
  // Deletes what a game that stopped mid-save left half-written in the folder; how many files went.
  static int ClearUnfinished();
  // The photos' paths, newest first.
  static std::vector<std::string> List();
  static std::string ThumbnailPath(const std::string& photo);
  // The photo's thumbnail, made from the photo (and kept) the first time; null when neither reads.
  static eng::TexturePtr LoadThumbnail(const std::string& photo);
  static eng::TexturePtr LoadPhoto(const std::string& photo);
  // Deletes the photo and its thumbnail; true when neither is left.
  static bool Delete(const std::string& photo);

 private:
  static bool WriteThumbnail(const eng::Image& photo, const std::string& path);
  static std::optional<eng::Image> ReadPicture(const std::string& path);
};

}  // namespace parlor
