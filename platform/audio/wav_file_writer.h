#pragma once
#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace eng {

// A WAV file of 16-bit stereo sound at 44.1 kHz, written as it comes: the header's sizes are filled in by
// Finish. Every write is checked; the first failure is kept and named by Finish.
class WavFileWriter {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // False, with the reason in `error`, when the file cannot be made.
  bool Open(const std::string& path, std::string& error);
  // Interleaved left/right samples; an odd sample out is a programmer's error.
  void Append(std::span<const int16_t> samples);
  // Writes the sizes and closes the file; false, with the first failure in `error`, when any write failed.
  bool Finish(std::string& error);
  // Open, with no write failed and room left in the file's 32-bit sizes (some six and a half hours).
  bool Accepting() const;
  uint64_t FramesWritten() const { return dataBytes_ / (kChannels * sizeof(int16_t)); }

 private:
  void WriteHeader(uint32_t dataBytes);

  std::ofstream file_;
  std::string path_;
  std::string failure_;
  uint64_t dataBytes_ = 0;
};

}  // namespace eng
