// The row kernels beside their plain twins, on rows of the canvas's width with art-like pixels.
//   kernel_twins                          every kernel, vector and plain, interleaved rounds; ns a pixel
//   kernel_twins KERNEL vector|plain N    that kernel N times and nothing else (for counting instructions)
//   kernel_twins --list                   the kernels' names and the pixels of one call
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/bilinear_rows.h"
#include "platform/render/frame_blend.h"
#include "platform/render/pixel_swizzle.h"
#include "platform/render/png_row_filter.h"

using namespace eng;

namespace {

constexpr int kWidth = 1440;

#if defined(__SSE2__)
constexpr const char* kVectorKind = "SSE2";
#elif defined(__ARM_NEON)
constexpr const char* kVectorKind = "NEON";
#else
constexpr const char* kVectorKind = "none (plain both ways)";
#endif

// The rows every kernel reads: a character's row (clear margins, an opaque body, soft edges), a frame
// row under it, premultiplied lanes, taps of a 1440 → 1080 resize and two PNG rows.
struct Rows {
  std::vector<Rgba8> straight, premultiplied, frame, out;
  std::vector<uint16_t> lanes, top, bottom;
  std::vector<BilinearRows::Tap> taps;
  std::vector<uint8_t> filtered, prior, unfiltered;
  std::vector<uint32_t> window;

  Rows() {
    std::mt19937 rng(7);
    auto byte = [&] { return static_cast<uint8_t>(rng() & 255); };
    for (int i = 0; i < kWidth; ++i) {
      const int edge = std::min(std::abs(i - 300), std::abs(i - 1100));
      const uint8_t a = i < 300 || i > 1100 ? 0 : edge < 24 ? static_cast<uint8_t>(edge * 10) : 255;
      const Rgba8 p{byte(), byte(), byte(), a};
      straight.push_back(p);
      premultiplied.push_back(FrameBlend::Factors(p));
      frame.push_back({byte(), byte(), byte(), 255});
    }
    out.resize(kWidth + 1);
    lanes.resize(4 * (kWidth + 1));
    BilinearRows::Premultiply(straight.data(), kWidth, lanes.data());
    const int columns = kWidth * 3 / 4;
    for (int i = 0; i < columns; ++i) taps.push_back(BilinearRows::TapFor(i, columns, 0, kWidth, false));
    top.resize(4 * kWidth);
    bottom.resize(4 * kWidth);
    BilinearRows::Horizontal(lanes.data(), taps.data(), columns, top.data());
    std::reverse_copy(top.begin(), top.end(), bottom.begin());
    for (int i = 0; i < 4 * kWidth; ++i) filtered.push_back(byte()), prior.push_back(byte());
    unfiltered.resize(4 * kWidth);
    window.resize(kWidth);
  }
};

struct Kernel {
  const char* name;
  int pixels;  // a call's pixels (output columns for the resize)
  std::function<void(Rows&, bool)> run;
};

std::vector<Kernel> Kernels() {
  const int columns = kWidth * 3 / 4;
  auto unfilter = [](uint8_t filter) {
    return [filter](Rows& r, bool v) {
      PngRowFilter::Undo(filter, r.filtered.data(), r.prior.data(), r.unfiltered.data(), r.filtered.size(), v);
    };
  };
  return {
      {"blend", kWidth,
       [](Rows& r, bool v) {
         std::copy(r.frame.begin(), r.frame.end(), r.out.begin());
         FrameBlend::BlendRow(r.out.data(), r.premultiplied.data(), kWidth, v);
       }},
      {"blend-tinted", kWidth,
       [](Rows& r, bool v) {
         std::copy(r.frame.begin(), r.frame.end(), r.out.begin());
         FrameBlend::BlendRowTinted(r.out.data(), r.premultiplied.data(), kWidth, {200, 150, 255, 200}, v);
       }},
      {"blend-straight", kWidth,
       [](Rows& r, bool v) {
         std::copy(r.frame.begin(), r.frame.end(), r.out.begin());
         FrameBlend::BlendRowStraight(r.out.data(), r.straight.data(), kWidth, {255, 255, 255, 255}, v);
       }},
      {"premultiply", kWidth,
       [](Rows& r, bool v) { BilinearRows::Premultiply(r.straight.data(), kWidth, r.lanes.data(), v); }},
      {"widen", kWidth, [](Rows& r, bool v) { BilinearRows::Widen(r.frame.data(), kWidth, r.lanes.data(), v); }},
      {"horizontal", columns,
       [columns](Rows& r, bool v) {
         BilinearRows::Horizontal(r.lanes.data(), r.taps.data(), columns, r.top.data(), v);
       }},
      {"vertical", kWidth,
       [](Rows& r, bool v) { BilinearRows::Vertical(r.top.data(), r.bottom.data(), kWidth, 77, r.out.data(), v); }},
      {"visible-span", kWidth,
       [](Rows& r, bool v) {
         r.out[0].a = static_cast<uint8_t>(BilinearRows::VisibleSpan(r.straight.data(), kWidth, v).end);
       }},
      {"swizzle", kWidth,
       [](Rows& r, bool v) {
         PixelSwizzle::Row(r.frame.data(), kWidth, {16, 8, 0, 24}, r.window.data(), v);
       }},
      {"unfilter-sub", kWidth, unfilter(1)},
      {"unfilter-up", kWidth, unfilter(2)},
      {"unfilter-average", kWidth, unfilter(3)},
      {"unfilter-paeth", kWidth, unfilter(4)},
  };
}

// Nanoseconds a pixel over `calls` calls.
double Time(const Kernel& k, Rows& rows, bool vectorised, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) k.run(rows, vectorised);
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / (static_cast<double>(calls) * k.pixels);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Report(int calls, int rounds) {
  Rows rows;
  std::printf("vector kind: %s; %d calls a round, median of %d interleaved rounds\n", kVectorKind, calls, rounds);
  std::printf("%-18s %12s %12s %8s\n", "kernel", "vector ns/px", "plain ns/px", "plain/vector");
  for (const Kernel& k : Kernels()) {
    std::vector<double> vector, plain;
    for (int round = 0; round < rounds; ++round) {
      vector.push_back(Time(k, rows, true, calls));
      plain.push_back(Time(k, rows, false, calls));
    }
    const double v = Median(vector), p = Median(plain);
    std::printf("%-18s %12.3f %12.3f %7.2fx\n", k.name, v, p, p / v);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const Kernel& k : Kernels()) std::printf("%s %d\n", k.name, k.pixels);
    return 0;
  }
  if (argc == 4) {
    const std::string name = argv[1], twin = argv[2];
    const int calls = std::atoi(argv[3]);
    if ((twin != "vector" && twin != "plain") || calls < 0) {
      std::fprintf(stderr, "kernel_twins: the twin is vector or plain, the count 0 or more (got %s %s)\n", argv[2],
                   argv[3]);
      return 2;
    }
    Rows rows;
    for (const Kernel& k : Kernels()) {
      if (name != k.name) continue;
      for (int i = 0; i < calls; ++i) k.run(rows, twin == "vector");
      return 0;
    }
    std::fprintf(stderr, "kernel_twins: no kernel named %s\n", name.c_str());
    return 2;
  }
  const char* calls = std::getenv("KERNEL_TWINS_CALLS");
  return Report(calls ? std::atoi(calls) : 2000, 5);
}
