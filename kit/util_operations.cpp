// The network, scene and file operations of Util.
#include <future>
#include <memory>

#include "kit/game_root.h"
#include "kit/util.h"
#include "platform/base/md5.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"

namespace parlor {
namespace {

constexpr const char* kLineEnd = "\n";

bool EnsureFolderOf(const std::string& filePath) {
  std::size_t slash = filePath.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  const std::string folder = filePath.substr(0, slash);
  return eng::FileSystem::IsDirectory(folder) || eng::FileSystem::CreateDirectories(folder);
}

// The background writes in the order they were asked (only the main thread asks).
std::shared_future<bool>& LastBackgroundWrite() {
  static std::shared_future<bool> last;
  return last;
}

eng::Routine FinishWhenWritten(std::shared_future<bool> write, std::function<void(bool)> finishCallback) {
  eng::WaitUntil written{[&write] { return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
  co_await written;
  if (finishCallback) finishCallback(write.get());
}

}  // namespace

void Util::ShowTips(const std::string& msgInfo) {
  if (tipsHandler) tipsHandler(msgInfo);
  else Fun::Log("Util.ShowTips: no tips layer to show \"" + msgInfo + "\"");
}

void Util::OpenRayMask() {
  if (rayMaskHandler) rayMaskHandler(true);
  else Fun::Log("Util.OpenRayMask: no input-blocking overlay yet");
}

void Util::CloseRayMask() {
  if (rayMaskHandler) rayMaskHandler(false);
  else Fun::Log("Util.CloseRayMask: no input-blocking overlay yet");
}

bool Util::NetAvailable() { return eng::DeviceInfo::NetworkReachable(); }

bool Util::IsWifi() {
  return eng::DeviceInfo::Reachability() == eng::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Util::ClearChild(eng::GameObject* go) {
  if (!go) return;
  for (std::size_t i = go->ChildCount(); i-- > 0;) go->Child(i)->Destroy();
}

std::optional<std::string> Util::GetFileText(const std::string& path) { return eng::FileSystem::ReadText(path); }

bool Util::WriteToFile(const std::string& filePath, const std::string& content) {
  return EnsureFolderOf(filePath) && eng::FileSystem::AppendText(filePath, content + kLineEnd);
}

bool Util::WriteToFileCover(const std::string& filePath, const std::string& content) {
  return EnsureFolderOf(filePath) && eng::FileSystem::WriteText(filePath, content);
}

void Util::WriteToFileAsync(const std::string& filePath, std::string content,
                            std::function<void(bool written)> finishCallback) {
  GameRoot* root = GameRoot::Ins.Get();
  if (!root || !root->gameObject()->ActiveInHierarchy()) {
    // Nothing to host the wait: write now rather than lose the content.
    Fun::LogWarning("WriteToFileAsync: no active GameRoot; writing " + filePath + " at once");
    bool written = WriteToFileCover(filePath, content);
    if (finishCallback) finishCallback(written);
    return;
  }
  std::shared_future<bool> previous = LastBackgroundWrite();
  std::shared_future<bool> write = std::async(std::launch::async, [filePath, content = std::move(content), previous] {
                                     if (previous.valid()) previous.wait();
                                     return WriteToFileCover(filePath, content);
                                   }).share();
  LastBackgroundWrite() = write;
  root->StartRoutine(FinishWhenWritten(std::move(write), std::move(finishCallback)));
}

bool Util::DeleteFolder(const std::string& path) {
  auto entries = eng::FileSystem::List(path);
  if (!entries) return false;
  bool deleted = true;
  for (const std::string& name : *entries) {
    const std::string entry = path + "/" + name;
    deleted = (eng::FileSystem::IsDirectory(entry) ? eng::FileSystem::DeleteFolder(entry)
                                                   : eng::FileSystem::DeleteFile(entry)) &&
              deleted;
  }
  return deleted;
}

std::string Util::md5file(const std::string& file) {
  auto bytes = eng::FileSystem::ReadBytes(file);
  if (!bytes) {
    Fun::LogError("md5file() fail, error:cannot read " + file);
    return "";
  }
  return eng::Md5::Hex(*bytes);
}

}  // namespace parlor
