#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween_service.h"

namespace eng {
class GameObject;
class UiGraphic;
class UiImage;
}  // namespace eng

namespace parlor {

// The SDK layer's toolbox: pop-up windows that slide or grow in and out, a colour fill, clock and
// calendar arithmetic, the screen's shape, folders under the app's storage, and pictures fetched
// from an address through a file cache under the data folder's "thumbnail/".
class SAUtil {
 public:
  // Puts the window at local height startYOffset, then moves it to 0 (out-back).
  static eng::Tween WindowMove(eng::GameObject* window, float startYOffset, float moveTime);
  // Moves the window to local height -startYOffset (in-back), then calls moveComplete.
  static eng::Tween HideWindowMove(eng::GameObject* window, float startYOffset, float moveTime,
                                   std::function<void()> moveComplete = {});
  // Scale 0, then grows to 1 (out-back).
  static eng::Tween WindowScaleShow(eng::GameObject* window, float scaleTimer);
  // Shrinks to 0 (in-back), then calls scaleComplete.
  static eng::Tween HideWindowScale(eng::GameObject* window, float scaleTimer,
                                    std::function<void()> scaleComplete = {});
  static eng::Tween ColorFill(eng::UiGraphic* image, float scalTimer, eng::Color color);

  // "HH:MM:SS", hours not limited to 24 ("100:00:00"); a negative or non-finite time gives "00:00:00".
  static std::string FormatTime(float totalSeconds);
  // Whole days from the calendar date of targetDate to today's, positive for a date in the past.
  // Reads "yyyy-MM-dd", "yyyy/MM/dd" (either may go on with a time) and "MM/dd/yyyy HH:mm:ss";
  // anything else is logged, naming the text, and gives nothing.
  static std::optional<int> DaysToTargetDate(std::string_view targetDate);

  // Screen width over height at least 0.7 (a tablet's shape).
  static bool isWidthSreen();
  static bool IsIphoneXAbove() { return true; }

  // The folder under the temporary cache folder or the persistent data folder, created if missing;
  // the empty text (logged) when it cannot be made or the name would leave the folder.
  static std::string GetFolderInTemp(const std::string& folderName);
  static std::string GetFolderInPersist(const std::string& folderName);

  // The cache file for a picture address: "thumbnail/<cachedFolderName>/<file name of url>" in the
  // data folder. Nothing (logged) when the address has no usable file name.
  static std::optional<std::string> CacheFileFor(const std::string& url, const std::string& cachedFolderName);

  // Routines: show the picture at url on the image, from the cache when it holds it, else
  // downloaded (and then cached when the address is http or https).
  static eng::Routine RequestTexture(std::string url, eng::Handle<eng::UiImage> image, std::string cachedFolderName);
  // The same with a sprite pivoted at its lower left corner; complete gets it (null on failure).
  static eng::Routine RequestSprit(std::string url, eng::Handle<eng::UiImage> image, std::string cachedFolderName,
                                   std::function<void(eng::SpritePtr)> complete);
};

}  // namespace parlor
