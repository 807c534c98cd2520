#include "screens/photo_album.h"

#include <algorithm>

#include "kit/fun.h"
#include "platform/host/web_page.h"
#include "platform/render/png_codec.h"
#include "platform/services/file_system.h"
#include "platform/services/local_clock.h"
#include "platform/services/pictures_folder.h"
#include "platform/services/web_storage.h"

namespace parlor {
namespace {

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PhotoAlbum::Folder() { return eng::PicturesFolder::Path(); }

// Keeps the photo's file name and puts the thumbnail folder before it: "/pics/a.png" gives
// "/pics/.thumbs/a.png". A bare "a.png" gives "./.thumbs/a.png".
std::string PhotoAlbum::ThumbnailPath(const std::string& photo) {
  const size_t slash = photo.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : photo.substr(0, slash);
  return folder + "/" + kThumbFolder + "/" + FileName(photo);
}

std::optional<std::string> PhotoAlbum::Save(const eng::Image& photo) {
  const std::string folder = Folder();
  if (!eng::FileSystem::CreateDirectories(folder)) return std::nullopt;
  // Written whole under a hidden name first, so the gallery never meets half a photo.
  const std::string partial = eng::PicturesFolder::PartialPath(folder, ".png");
  std::string error;
  if (!eng::PngCodec::Save(photo, partial, error)) {
    Fun::LogError("PhotoAlbum: " + error);
    eng::FileSystem::DeleteFile(partial);
    return std::nullopt;
  }
  std::optional<std::string> saved =
      eng::PicturesFolder::PlaceNew(partial, folder, eng::PicturesFolder::TimeStamp(eng::LocalClock::Now()), ".png");
  if (saved) WriteThumbnail(photo, ThumbnailPath(*saved));
  // In a browser the gallery lives in the browser's storage, and the player is handed the PNG file too.
  if (saved && eng::WebPage::InBrowser()) {
    eng::WebStorage::Persist();
    eng::WebPage::OfferDownload(*saved, FileName(*saved), "image/png");
  }
  return saved;
}

// Partials arise in two folders, from Save and from WriteThumbnail, so both are swept and their
// counts added.
int PhotoAlbum::ClearUnfinished() {
  const std::string folder = Folder();
  return eng::PicturesFolder::ClearAbandonedPartials(folder) +
         eng::PicturesFolder::ClearAbandonedPartials(folder + "/" + kThumbFolder);
}

std::vector<std::string> PhotoAlbum::List() {
  std::vector<std::string> photos = eng::PicturesFolder::ListFiles(Folder(), ".png");
  // The newest-first order rests on ListFiles giving the time-stamped names oldest first.
  std::reverse(photos.begin(), photos.end());
  return photos;
}

bool PhotoAlbum::WriteThumbnail(const eng::Image& photo, const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!eng::FileSystem::CreateDirectories(folder)) return false;
  const std::string partial = eng::PicturesFolder::PartialPath(folder, ".png");
  std::string error;
  // The rename is tried only after a good save, so an empty error below means that the rename was
  // what failed. The partial is made for the thumbnail's own folder, which keeps the rename within
  // one file system.
  if (!eng::PngCodec::Save(photo.Scaled(kThumbWidth, kThumbHeight), partial, error) ||
      std::rename(partial.c_str(), path.c_str()) != 0) {
    Fun::LogError("PhotoAlbum: cannot keep the thumbnail " + path + (error.empty() ? "" : ": " + error));
    eng::FileSystem::DeleteFile(partial);
    return false;
  }
  return true;
}

std::optional<eng::Image> PhotoAlbum::ReadPicture(const std::string& path) {
  std::string error;
  int width = 0, height = 0;
  // The header first: a picture over the budget is refused before its bytes are read.
  if (!eng::PngCodec::ReadSize(path, width, height, error)) {
    Fun::LogError("PhotoAlbum: " + error);
    return std::nullopt;
  }
  std::optional<eng::Image> picture = eng::PngCodec::Load(path, error);
  if (!picture) Fun::LogError("PhotoAlbum: " + error);
  return picture;
}

eng::TexturePtr PhotoAlbum::LoadThumbnail(const std::string& photo) {
  const std::string thumb = ThumbnailPath(photo);
  std::string error;
  // A thumbnail that exists but does not decode falls through to the full photo and is written
  // anew; its error is not logged.
  if (eng::FileSystem::Exists(thumb))
    if (std::optional<eng::Image> small = eng::PngCodec::Load(thumb, error))
      return std::make_shared<eng::Texture>(std::move(*small), FileName(thumb));
  std::optional<eng::Image> full = ReadPicture(photo);
  if (!full) return nullptr;
  WriteThumbnail(*full, thumb);
  return std::make_shared<eng::Texture>(full->Scaled(kThumbWidth, kThumbHeight), FileName(thumb));
}

eng::TexturePtr PhotoAlbum::LoadPhoto(const std::string& photo) {
  std::optional<eng::Image> full = ReadPicture(photo);
  if (!full) return nullptr;
  return std::make_shared<eng::Texture>(std::move(*full), FileName(photo));
}

bool PhotoAlbum::Delete(const std::string& photo) {
  const bool thumbGone = eng::FileSystem::DeleteFile(ThumbnailPath(photo));
  const bool gone = eng::FileSystem::DeleteFile(photo) && thumbGone;
  eng::WebStorage::Persist();
  return gone;
}

}  // namespace parlor
