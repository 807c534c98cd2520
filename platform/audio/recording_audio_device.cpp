#include "platform/audio/recording_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"

namespace eng {
namespace {

// The clip in the file's form, or null with the reason logged.
std::shared_ptr<std::vector<int16_t>> Decode(const AudioClip& clip) {
  SDL_AudioSpec clipFormat;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(clip.file.c_str(), &clipFormat, &data, &length)) {
    Log::Error("--audio-out: \"" + clip.name + "\" is left silent in the recording: " + SDL_GetError());
    return nullptr;
  }
  // The file's own rate and sample form are copied as they are (SDL's conversion would round through floats).
  if (clipFormat.freq == WavFileWriter::kRate && clipFormat.format == AUDIO_S16SYS &&
      (clipFormat.channels == 1 || clipFormat.channels == 2)) {
    const size_t count = length / sizeof(int16_t) / clipFormat.channels;
    auto samples = std::make_shared<std::vector<int16_t>>(count * 2);
    const auto* from = reinterpret_cast<const int16_t*>(data);
    for (size_t i = 0; i < count; ++i) {
      (*samples)[2 * i] = from[i * clipFormat.channels];
      (*samples)[2 * i + 1] = from[i * clipFormat.channels + clipFormat.channels - 1];
    }
    SDL_FreeWAV(data);
    return samples;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, clipFormat.format, clipFormat.channels, clipFormat.freq, AUDIO_S16SYS,
                        WavFileWriter::kChannels, WavFileWriter::kRate) < 0) {
    Log::Error("--audio-out: \"" + clip.name + "\" is left silent in the recording: " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("--audio-out: \"" + clip.name + "\" is left silent in the recording: " + SDL_GetError());
    return nullptr;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto samples = std::make_shared<std::vector<int16_t>>(bytes / sizeof(int16_t) / 2 * 2);
  std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(int16_t));
  return samples;
}

}  // namespace

RecordingAudioDevice::RecordingAudioDevice(std::shared_ptr<AudioDevice> playing, WavFileWriter file)
    : playing_(std::move(playing)), file_(std::move(file)) {}

RecordingAudioDevice::Samples RecordingAudioDevice::Decoded(const AudioClip& clip) {
  auto found = decoded_.find(clip.file);
  if (found == decoded_.end()) found = decoded_.emplace(clip.file, Decode(clip)).first;
  return found->second;
}

void RecordingAudioDevice::PlayEffect(const AudioClip& clip, bool loop) {
  playing_->PlayEffect(clip, loop);
  effect_ = {Decoded(clip), 0, loop};
}

void RecordingAudioDevice::StopEffect() {
  playing_->StopEffect();
  effect_ = {};
}

void RecordingAudioDevice::PlayChime(const AudioClip& clip) {
  playing_->PlayChime(clip);
  chime_ = {Decoded(clip), 0, false};
}

void RecordingAudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
  playing_->PlayMusic(clip, loop);
  music_ = {Decoded(clip), 0, loop};
}

void RecordingAudioDevice::StopMusic() {
  playing_->StopMusic();
  music_ = {};
}

void RecordingAudioDevice::SetMusicMuted(bool muted) {
  playing_->SetMusicMuted(muted);
  musicMuted_ = muted;
}

void RecordingAudioDevice::SetMusicPaused(bool paused) {
  playing_->SetMusicPaused(paused);
  musicPaused_ = paused;
}

void RecordingAudioDevice::MixInto(std::vector<int32_t>& mix, Voice& voice, bool heard) {
  if (!voice.samples || voice.samples->empty()) return;
  const std::vector<int16_t>& from = *voice.samples;
  for (size_t i = 0; i < mix.size(); ++i) {
    if (voice.at >= from.size()) {
      if (!voice.loop) break;
      voice.at = 0;
    }
    if (heard) mix[i] += from[voice.at];
    ++voice.at;
  }
  if (!voice.loop && voice.at >= from.size()) voice = {};
}

void RecordingAudioDevice::Advance(double seconds) {
  if (!(seconds > 0) || !file_.Accepting()) return;
  clock_ += seconds;
  const auto due = static_cast<uint64_t>(std::llround(clock_ * WavFileWriter::kRate));
  const uint64_t frames = due > file_.FramesWritten() ? due - file_.FramesWritten() : 0;
  if (frames == 0) return;
  std::vector<int32_t> mix(frames * WavFileWriter::kChannels, 0);
  MixInto(mix, effect_, true);
  MixInto(mix, chime_, true);
  if (!musicPaused_) MixInto(mix, music_, !musicMuted_);
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(mix[i], -32768, 32767));
  file_.Append(out);
}

bool RecordingAudioDevice::Finish(std::string& error) { return file_.Finish(error); }

}  // namespace eng
