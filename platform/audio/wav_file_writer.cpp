#include "platform/audio/wav_file_writer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <limits>

namespace eng {
namespace {

constexpr uint32_t kHeaderBytes = 44;
// The RIFF sizes are 32-bit: a longer run keeps its first six and a half hours.
constexpr uint64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderBytes;

void Put16(std::array<char, kHeaderBytes>& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::array<char, kHeaderBytes>& out, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

}  // namespace

bool WavFileWriter::Open(const std::string& path, std::string& error) {
  path_ = path;
  failure_.clear();
  dataBytes_ = 0;
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  WriteHeader(0);
  if (!failure_.empty()) {
    error = failure_;
    file_.close();
    return false;
  }
  return true;
}

void WavFileWriter::WriteHeader(uint32_t dataBytes) {
  std::array<char, kHeaderBytes> h{};
  std::memcpy(h.data(), "RIFF", 4);
  Put32(h, 4, dataBytes + kHeaderBytes - 8);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  Put32(h, 16, 16);
  Put16(h, 20, 1);  // PCM
  Put16(h, 22, kChannels);
  Put32(h, 24, kRate);
  Put32(h, 28, kRate * kChannels * 2);
  Put16(h, 32, kChannels * 2);
  Put16(h, 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h, 40, dataBytes);
  file_.seekp(0);
  file_.write(h.data(), h.size());
  if (!file_ && failure_.empty()) failure_ = "cannot write " + path_ + ": " + std::strerror(errno);
}

bool WavFileWriter::Accepting() const {
  return file_.is_open() && failure_.empty() && dataBytes_ + kChannels * sizeof(int16_t) <= kMaxDataBytes;
}

void WavFileWriter::Append(std::span<const int16_t> samples) {
  assert(samples.size() % kChannels == 0);
  if (!Accepting() || samples.empty()) return;
  const uint64_t bytes = std::min<uint64_t>(samples.size() * sizeof(int16_t), (kMaxDataBytes - dataBytes_) / 4 * 4);
  std::string little(bytes, '\0');
  for (size_t i = 0; i < bytes / sizeof(int16_t); ++i) {
    const auto v = static_cast<uint16_t>(samples[i]);
    little[2 * i] = static_cast<char>(v & 0xFF);
    little[2 * i + 1] = static_cast<char>(v >> 8);
  }
  file_.write(little.data(), static_cast<std::streamsize>(little.size()));
  if (!file_) failure_ = "cannot write " + path_ + ": " + std::strerror(errno);
  else dataBytes_ += bytes;
}

bool WavFileWriter::Finish(std::string& error) {
  if (!file_.is_open()) {
    error = failure_.empty() ? "no file open" : failure_;
    return false;
  }
  if (failure_.empty()) WriteHeader(static_cast<uint32_t>(dataBytes_));
  file_.flush();
  if (!file_ && failure_.empty()) failure_ = "cannot write " + path_ + ": " + std::strerror(errno);
  file_.close();
  if (file_.fail() && failure_.empty()) failure_ = "cannot close " + path_;
  error = failure_;
  return failure_.empty();
}

}  // namespace eng
