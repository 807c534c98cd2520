#include "bridge/sa_util.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kit/fun.h"
#include "platform/content/resources.h"
#include "platform/render/png_codec.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "platform/services/local_clock.h"
#include "platform/ui/ui_image.h"

namespace parlor {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

std::string TwoDigits(long long n) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld", n);
  return text;
}

bool ReadNumber(std::string_view text, size_t at, size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  out = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// The calendar date a date text begins with; what follows it (a time) is not read.
std::optional<year_month_day> DateOf(std::string_view text) {
  int y = 0, m = 0, d = 0;
  bool read = false;
  if (text.size() >= 10 && (text[4] == '-' || text[4] == '/') && text[7] == text[4])
    read = ReadNumber(text, 0, 4, y) && ReadNumber(text, 5, 2, m) && ReadNumber(text, 8, 2, d);
  else if (text.size() >= 10 && text[2] == '/' && text[5] == '/')
    read = ReadNumber(text, 0, 2, m) && ReadNumber(text, 3, 2, d) && ReadNumber(text, 6, 4, y);
  if (!read || (text.size() > 10 && text[10] != ' ' && text[10] != 'T')) return std::nullopt;
  year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                      std::chrono::day(static_cast<unsigned>(d))};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string Folder(const std::string& storage, const std::string& folderName) {
  std::optional<std::string> path = eng::FileSystem::SafeJoin(storage, folderName);
  if (!path) {
    Fun::LogError("SAUtil: \"" + folderName + "\" is not a folder name under " + storage);
    return {};
  }
  if (!eng::FileSystem::CreateDirectories(*path)) return {};
  return *path;
}

bool StartsWithHttp(std::string_view url) {
  if (url.size() < 4) return false;
  std::string head(url.substr(0, 4));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head == "http";
}

eng::TexturePtr DecodeTexture(const std::string& bytes, const std::string& name, std::string& error) {
  std::optional<eng::Image> image =
      eng::PngCodec::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), name, error);
  return image ? std::make_shared<eng::Texture>(std::move(*image), name) : nullptr;
}

// The picture at url through the cache; null (and logged as "RequestTexture Error") when none came.
eng::Routine LoadPicture(std::string url, std::string cachedFolderName, eng::TexturePtr* out) {
  const std::optional<std::string> cacheFile = SAUtil::CacheFileFor(url, cachedFolderName);
  std::string error;
  if (cacheFile && eng::FileSystem::Exists(*cacheFile)) {
    if (auto bytes = eng::FileSystem::ReadText(*cacheFile)) *out = DecodeTexture(*bytes, *cacheFile, error);
    if (*out) co_return;
    // A damaged cache file is fetched again.
    Fun::LogWarning("RequestTexture: the cached picture is unreadable, fetching it again: " + error);
    eng::FileSystem::DeleteFile(*cacheFile);
  }
  eng::HttpRequest request;
  request.url = url;
  eng::HttpCall call = eng::HttpClient::Main().Start(std::move(request));
  co_await eng::WaitUntil{[&call] { return call.Done(); }};
  if (call.Outcome() != eng::HttpOutcome::Success) {
    Fun::LogError("RequestTexture Error: " + call.Result().error);
    co_return;
  }
  *out = DecodeTexture(call.Body(), url, error);
  if (!*out) {
    Fun::LogError("RequestTexture Error: " + error);
    co_return;
  }
  if (cacheFile && StartsWithHttp(url) && !eng::PngCodec::Save((*out)->Pixels(), *cacheFile, error))
    Fun::LogWarning("RequestTexture: could not cache the picture: " + error);
}

}  // namespace

eng::Tween SAUtil::WindowMove(eng::GameObject* window, float startYOffset, float moveTime) {
  if (!window) return {};
  window->SetLocalPosition({0, startYOffset, 0});
  return eng::TweenService::Main().LocalMove(window, {0, 0, 0}, moveTime).SetEase(eng::Ease::OutBack);
}

eng::Tween SAUtil::HideWindowMove(eng::GameObject* window, float startYOffset, float moveTime,
                                  std::function<void()> moveComplete) {
  if (!window) return {};
  eng::Vec3 end = window->LocalPosition();
  end.y = -startYOffset;
  eng::Tween tween = eng::TweenService::Main().LocalMove(window, end, moveTime).SetEase(eng::Ease::InBack);
  if (moveComplete) tween.OnComplete(std::move(moveComplete));
  return tween;
}

eng::Tween SAUtil::WindowScaleShow(eng::GameObject* window, float scaleTimer) {
  if (!window) return {};
  window->SetLocalScale({0, 0, 0});
  return eng::TweenService::Main().Scale(window, 1.f, scaleTimer).SetEase(eng::Ease::OutBack);
}

eng::Tween SAUtil::HideWindowScale(eng::GameObject* window, float scaleTimer, std::function<void()> scaleComplete) {
  if (!window) return {};
  eng::Tween tween = eng::TweenService::Main().Scale(window, 0.f, scaleTimer).SetEase(eng::Ease::InBack);
  if (scaleComplete) tween.OnComplete(std::move(scaleComplete));
  return tween;
}

eng::Tween SAUtil::ColorFill(eng::UiGraphic* image, float scalTimer, eng::Color color) {
  if (!image) return {};
  eng::Handle<eng::UiGraphic> target(image);
  return eng::TweenService::Main().To(
      eng::Handle<eng::Object>(image), [target] { return target ? target->GetColor() : eng::Color{}; },
      [target](eng::Color c) {
        if (target) target->SetColor(c);
      },
      color, scalTimer);
}

std::string SAUtil::FormatTime(float totalSeconds) {
  // Whole seconds; beyond what a count of hours can say, the largest one.
  const double total = std::isfinite(totalSeconds) && totalSeconds > 0 ? std::floor(totalSeconds) : 0;
  const long long seconds = static_cast<long long>(std::min(total, 9.0e15));
  const long long hours = seconds / 3600, minutes = seconds % 3600 / 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
}

std::optional<int> SAUtil::DaysToTargetDate(std::string_view targetDate) {
  std::optional<year_month_day> date = DateOf(targetDate);
  if (!date) {
    Fun::LogError("DaysToTargetDate: \"" + std::string(targetDate) + "\" is not a date");
    return std::nullopt;
  }
  const sys_days today = std::chrono::floor<std::chrono::days>(eng::LocalClock::Now());
  return static_cast<int>((today - sys_days(*date)).count());
}

bool SAUtil::isWidthSreen() {
  const int height = eng::DeviceInfo::ScreenHeight();
  return height > 0 && static_cast<double>(eng::DeviceInfo::ScreenWidth()) / height >= 0.7;
}

std::string SAUtil::GetFolderInTemp(const std::string& folderName) {
  return Folder(eng::FileSystem::CacheDir(), folderName);
}

std::string SAUtil::GetFolderInPersist(const std::string& folderName) {
  return Folder(eng::FileSystem::DataDir(), folderName);
}

std::optional<std::string> SAUtil::CacheFileFor(const std::string& url, const std::string& cachedFolderName) {
  // The file name part of the address, without its query or fragment.
  const std::string path = url.substr(0, url.find_first_of("?#"));
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    Fun::LogWarning("RequestTexture: \"" + url + "\" has no file name to cache it under; it is not cached");
    return std::nullopt;
  }
  const std::string folder =
      GetFolderInPersist(cachedFolderName.empty() ? "thumbnail" : "thumbnail/" + cachedFolderName);
  if (folder.empty()) return std::nullopt;
  return folder + "/" + name;
}

eng::Routine SAUtil::RequestTexture(std::string url, eng::Handle<eng::UiImage> image, std::string cachedFolderName) {
  eng::TexturePtr texture;
  co_await LoadPicture(url, cachedFolderName, &texture);
  if (!texture) co_return;
  if (eng::UiImage* shown = image.Get()) shown->SetSprite(eng::Sprite::FromTexture(texture, url));
  texture.reset();
  eng::Resources::UnloadUnused();
}

eng::Routine SAUtil::RequestSprit(std::string url, eng::Handle<eng::UiImage> image, std::string cachedFolderName,
                                  std::function<void(eng::SpritePtr)> complete) {
  eng::TexturePtr texture;
  co_await LoadPicture(url, cachedFolderName, &texture);
  eng::SpritePtr sprite;
  if (texture)
    sprite = std::make_shared<eng::Sprite>(url, texture, eng::IntRect{0, 0, texture->Width(), texture->Height()},
                                           eng::Vec2{0, 0});
  if (eng::UiImage* shown = image.Get(); shown && sprite) shown->SetSprite(sprite);
  if (complete) complete(sprite);
}

}  // namespace parlor
