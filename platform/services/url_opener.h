#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// What became of a link handed to the opener: the opener may still run (it can wait for the browser it
// started), it ended well, or the link was refused or the opener failed.
enum class UrlOpenState { Running, Opened, Failed };
using UrlOpenWatch = std::shared_ptr<const std::atomic<UrlOpenState>>;

// Opens mail, web and store links, and local files the game names, with the desktop's opener ("xdg-open"),
// started without a shell: the address is its one argument.
class UrlOpener {
 public:
  // Answers whether the link was opened.
  using Handler = std::function<bool(const std::string& url)>;

  // True when the link has an accepted scheme (mailto:, http:, https:, market:) and was handed on.
  static bool Open(std::string_view url);
  // The same, with a watch on how the opener fares (Failed at once when the link was not handed on).
  static UrlOpenWatch OpenWatched(std::string_view url);
  // Opens an existing local file by its file:// address (links from elsewhere never name files).
  static UrlOpenWatch OpenFileWatched(const std::string& path);
  static bool IsAllowed(std::string_view url);
  // Links go to this handler instead of the opener (tests and headless runs); an empty one restores it.
  static void SetHandler(Handler handler);
  // The file:// address of a local file (its path made absolute, with the bytes a URL may not hold escaped).
  static std::string FileAddress(const std::string& path);

 private:
  static UrlOpenWatch HandOn(const std::string& address);
};

}  // namespace eng
