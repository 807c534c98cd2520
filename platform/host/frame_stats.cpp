#include "platform/host/frame_stats.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace eng {
namespace {
// Taken while the program loads, before main runs.
const FrameStats::Clock::time_point program_start = FrameStats::Clock::now();
}  // namespace

FrameStats::Clock::time_point FrameStats::ProgramStart() { return program_start; }

FrameStats::~FrameStats() { Finish(); }

bool FrameStats::Open(const std::string& path, std::string& error) {
  Finish();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  // A line at a time, so a reader (a browser page's console) sees each frame as it ends.
  std::setvbuf(file_, nullptr, _IOLBF, 0);
  std::fputs("# frame interval_ms work_ms draw_ms pixels done_ms pointer_moves shown\n", file_);
  return true;
}

void FrameStats::Add(const Frame& frame) {
  if (!file_) return;
  const size_t n = work_.size() + 1;
  if (n == 1) {
    firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - ProgramStart()).count();
    std::fprintf(file_, "# first frame shown %.1f ms after the program started\n", firstFrameMs_);
  } else {
    intervals_.push_back(frame.interval_ms);
  }
  work_.push_back(frame.work_ms);
  draw_.push_back(frame.draw_ms);
  pixels_ += frame.pixels;
  std::fprintf(file_, "%zu %.3f %.3f %.3f %ld %.3f %d %s\n", n, frame.interval_ms, frame.work_ms, frame.draw_ms,
               frame.pixels, frame.done_ms, frame.pointer_moves, frame.shown.empty() ? "-" : frame.shown.c_str());
}

// Takes a copy, so sorting leaves the caller's frame order alone.
double FrameStats::Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * values.size()));
  // Ranks start at 1. Of ten values, p50 gives rank 5, the fifth smallest, and p99 gives 9.9,
  // rounded up to 10, the largest. The clamp lifts rank 0, from p = 0, to 1.
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void FrameStats::Finish() {
  if (!file_) return;
  auto figures = [this](const char* name, const std::vector<double>& v) {
    double worst = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    std::fprintf(file_, " %s p50 %.3f p99 %.3f worst %.3f", name, Percentile(v, 50), Percentile(v, 99), worst);
  };
  std::fprintf(file_, "summary frames %zu first_frame_ms %.1f", work_.size(), firstFrameMs_);
  figures("interval_ms", intervals_);
  figures("work_ms", work_);
  figures("draw_ms", draw_);
  // Guards the average against division by zero when no frame was added.
  std::fprintf(file_, " pixels_per_frame %.0f\n", work_.empty() ? 0.0 : static_cast<double>(pixels_) / work_.size());
  std::fclose(file_);
  // Marks the file as closed, so a Finish from the destructor after an explicit one writes and
  // closes nothing twice.
  file_ = nullptr;
}

}  // namespace eng
