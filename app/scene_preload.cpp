#include "app/scene_preload.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/content/resources.h"
#include "platform/services/file_system.h"

namespace parlor {
namespace {

namespace fs = std::filesystem;

// The resource folders the game scene builds its screens, stage and board from.
constexpr const char* kGameSceneFolders[] = {"Screens", "Stage", "UI", "Tool", "ToolArt", "Mixing", "CaptureBG", "Ads"};
constexpr const char* kPictureTag = "png:";
constexpr const char* kTextTag = "text:";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ScenePreload ScenePreload::ForGameScene() {
  ScenePreload preload;
  const fs::path root = eng::Resources::Root();
  std::error_code ec;
  for (const char* folder : kGameSceneFolders) {
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string relative = fs::relative(it->path(), root, ec).generic_string();
      if (EndsWith(relative, ".png")) preload.files_.push_back(kPictureTag + relative.substr(0, relative.size() - 4));
      else if (EndsWith(relative, ".prefab.json"))
        preload.files_.push_back(kTextTag + relative.substr(0, relative.size() - 5));
    }
    ec.clear();
  }
  // The configuration the game's start-up parses.
  for (fs::directory_iterator it(fs::path(eng::FileSystem::AssetsDir()) / "Local", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file(ec)) preload.files_.push_back("file:" + it->path().string());
  std::sort(preload.files_.begin(), preload.files_.end());
  return preload;
}

bool ScenePreload::Step(int count) {
  for (; count > 0 && !Finished(); --count, ++next_) {
    const std::string& entry = files_[next_];
    if (entry.rfind(kPictureTag, 0) == 0) {
      kept_.push_back(eng::Resources::LoadTexture(entry.substr(4)));
    } else if (entry.rfind(kTextTag, 0) == 0) {
      eng::Resources::LoadText(entry.substr(5));
    } else {
      eng::FileSystem::ReadBytes(entry.substr(5));
    }
  }
  return Finished();
}

}  // namespace parlor
