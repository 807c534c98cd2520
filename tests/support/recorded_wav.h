#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// A 16-bit PCM WAV file read back: its form as the header gives it, and its samples (interleaved).
struct RecordedWav {
  int rate = 0, channels = 0, bits = 0;
  uint32_t riffSize = 0, dataSize = 0;
  size_t fileSize = 0;
  std::vector<int16_t> samples;

  static std::optional<RecordedWav> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 8, "WAVEfmt ") ||
        bytes.compare(36, 4, "data"))
      return std::nullopt;
    auto u = [&](size_t at, int n) {
      uint32_t v = 0;
      for (int k = n - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
      return v;
    };
    RecordedWav wav;
    wav.fileSize = bytes.size();
    wav.riffSize = u(4, 4);
    wav.channels = static_cast<int>(u(22, 2));
    wav.rate = static_cast<int>(u(24, 4));
    wav.bits = static_cast<int>(u(34, 2));
    wav.dataSize = u(40, 4);
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) wav.samples.push_back(static_cast<int16_t>(u(at, 2)));
    return wav;
  }

  double Seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }

  // The root mean square of the samples between two times, in seconds from the start.
  double Loudness(double from, double to) const {
    const size_t a = static_cast<size_t>(std::max(0.0, from) * rate) * channels;
    const size_t b = std::min(samples.size(), static_cast<size_t>(std::max(0.0, to) * rate) * channels);
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(b - a));
  }
};
