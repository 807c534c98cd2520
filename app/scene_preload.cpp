#include "app/scene_preload.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/content/resources.h"
#include "platform/render/texture.h"
#include "platform/services/file_system.h"

namespace parlor {
namespace {

namespace fs = std::filesystem;

struct Folder {
  const char* name;
  // Whether its pictures are decoded now (the screens' skin, drawn at once) or only read from disk (the
  // character's many looks and the board: decoded all at once they would hold over 100 MB).
  bool decode;
};
// The resource folders the game scene builds its screens, stage, board and first character from (the photo
// backdrops wait until the photo screen asks).
constexpr Folder kGameSceneFolders[] = {{"Screens", true}, {"Stage", true},    {"UI", true},    {"Tool", true},
                                        {"ToolArt", true}, {"Ads", true},      {"Brush", true}, {"SpriteAtlas", true},
                                        {"Mixing", false}, {"juese_03", false}};
constexpr const char* kPictureTag = "png:";
constexpr const char* kTextTag = "text:";
constexpr const char* kFileTag = "file:";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ScenePreload ScenePreload::ForGameScene() {
  ScenePreload preload;
  const fs::path root = eng::Resources::Root();
  std::error_code ec;
  for (const Folder& folder : kGameSceneFolders) {
    for (fs::recursive_directory_iterator it(root / folder.name, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string relative = fs::relative(it->path(), root, ec).generic_string();
      const std::uintmax_t bytes = it->file_size(ec);
      if (EndsWith(relative, ".png") && !folder.decode)
        preload.files_.push_back({kFileTag + it->path().string(), bytes});
      else if (EndsWith(relative, ".png"))
        preload.files_.push_back({kPictureTag + relative.substr(0, relative.size() - 4), bytes});
      else if (EndsWith(relative, ".prefab.json"))
        preload.files_.push_back({kTextTag + relative.substr(0, relative.size() - 5), bytes});
    }
    ec.clear();
  }
  // The configuration the game's start-up parses.
  for (fs::directory_iterator it(fs::path(eng::FileSystem::AssetsDir()) / "Local", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec)) preload.files_.push_back({kFileTag + it->path().string(), it->file_size(ec)});
  std::sort(preload.files_.begin(), preload.files_.end(), [](const File& a, const File& b) { return a.name < b.name; });
  return preload;
}

bool ScenePreload::Step(std::uintmax_t byteBudget) {
  // At least one file a frame; a budget in bytes, not time, keeps headless runs the same every time.
  // Decoding a picture costs its bytes; only reading a file costs a sixteenth of them.
  auto cost = [](const File& file) {
    return std::max<std::uintmax_t>(file.name.rfind(kPictureTag, 0) == 0 ? file.bytes : file.bytes / 16, 1);
  };
  std::uintmax_t spent = 0;
  for (; !Finished() && (spent == 0 || spent + cost(files_[next_]) <= byteBudget); ++next_) {
    const std::string& entry = files_[next_].name;
    spent += cost(files_[next_]);
    if (entry.rfind(kPictureTag, 0) == 0) {
      // Pictures decode when first drawn; reading them here takes that off the game's first frames.
      eng::TexturePtr picture = eng::Resources::LoadTexture(entry.substr(4));
      if (picture) picture->Pixels();
      kept_.push_back(std::move(picture));
    } else if (entry.rfind(kTextTag, 0) == 0) {
      eng::Resources::LoadText(entry.substr(5));
    } else {
      eng::FileSystem::ReadBytes(entry.substr(5));
    }
  }
  return Finished();
}

}  // namespace parlor
