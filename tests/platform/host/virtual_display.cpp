#include "platform/host/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace {

constexpr int kStartTimeoutMs = 10000;

// The caller must already know that four bytes exist at this offset. The bytes 0, 0, 1, 2 give
// 258.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Counts the zero bits below the mask's lowest set bit: 0xF800 gives 11 and 0xFF0000 gives 16.
int ShiftOf(uint32_t mask) {
  int shift = 0;
  while (shift < 32 && !(mask >> shift & 1)) ++shift;
  return shift;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height, int depth) {
  int ready[2];
  if (pipe(ready) != 0) return;
  const std::string fd = std::to_string(ready[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  const std::string dir = folder_.Path().string();
  std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-fbdir", dir, "-nolisten", "tcp"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change before the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this copy of the write end closed, a server that exits early ends the read at once
  // instead of using up the timeout.
  close(ready[1]);
  if (spawned != 0) server_ = -1;
  // The server writes its display number once it takes connections.
  std::string number;
  // The timeout covers the wait for each byte, not for the whole number.
  pollfd wait{ready[0], POLLIN, 0};
  char c;
  while (server_ > 0 && poll(&wait, 1, kStartTimeoutMs) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  // Waiting collects the exit status, so no zombie process is left behind.
  waitpid(server_, nullptr, 0);
}

eng::Image VirtualDisplay::Screen(std::string& error) const {
  std::ifstream in(folder_ / "Xvfb_screen0", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The file is an XWD picture: a header of big-endian words, a colour map, then the rows.
  constexpr size_t kHeaderWords = 25, kColourBytes = 12;
  if (bytes.size() < kHeaderWords * 4) {
    error = "the display's screen file is missing or short";
    return {};
  }
  const uint32_t headerSize = BigEndian(bytes, 0), width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
  const uint32_t lsbFirst = BigEndian(bytes, 28) == 0, bitsPerPixel = BigEndian(bytes, 44);
  const uint32_t pitch = BigEndian(bytes, 48), redMask = BigEndian(bytes, 56), greenMask = BigEndian(bytes, 60);
  const uint32_t blueMask = BigEndian(bytes, 64), colours = BigEndian(bytes, 76);
  const size_t start = headerSize + colours * kColourBytes;
  if ((bitsPerPixel != 32 && bitsPerPixel != 16) || !lsbFirst ||
      bytes.size() < start + static_cast<size_t>(pitch) * height) {
    error = "the display's screen is not 32- or 16-bit little-endian rows";
    return {};
  }
  const uint32_t bytesPerPixel = bitsPerPixel / 8;
  eng::Image screen(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &bytes[start + static_cast<size_t>(y) * pitch + x * bytesPerPixel];
      uint32_t v = 0;
      for (uint32_t i = 0; i < bytesPerPixel; ++i) v |= uint32_t{p[i]} << (8 * i);
      auto channel = [v](uint32_t mask) {
        const uint32_t most = mask >> ShiftOf(mask);
        return static_cast<uint8_t>(((v & mask) >> ShiftOf(mask)) * 255 / most);
      };
      screen.Set(static_cast<int>(x), static_cast<int>(y),
                 {channel(redMask), channel(greenMask), channel(blueMask), 255});
    }
  return screen;
}
