#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

// Figures of every frame written to a file: one line a frame (the interval since the previous frame, the
// main thread's work, the drawing and the pixels redrawn) and a summary line (p50, p99, worst) at the end.
// The first frame's line also says how long it took from the start of the program.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  FrameStats() = default;
  ~FrameStats();
  FrameStats(const FrameStats&) = delete;

  // When the program started (taken as it loads), the origin of the first frame's time.
  static Clock::time_point ProgramStart();

  // Starts writing to `path`; false with `error` naming the file when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }

  struct Frame {
    double interval_ms = 0;  // since the previous frame began (0 for the first)
    double work_ms = 0;      // the main thread busy: events, game logic, drawing, upload, present
    double draw_ms = 0;      // drawing and uploading the frame
    long pixels = 0;         // pixels redrawn
    double done_ms = 0;      // when the work ended (the present), on Clock from its epoch
    int pointer_moves = 0;   // mouse motions the frame read
    std::string shown;       // what the frame showed (a screen's name, one word), if known
  };
  void Add(const Frame& frame);
  // The summary line; the file is closed. Also done by the destructor.
  void Finish();

  // p (0..100) of the values, nearest rank; 0 for none.
  static double Percentile(std::vector<double> values, double p);

 private:
  std::FILE* file_ = nullptr;
  std::vector<double> intervals_, work_, draw_;
  double firstFrameMs_ = 0;
  long pixels_ = 0;
};

}  // namespace eng
