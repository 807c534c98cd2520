#include "kit/web_mgr.h"

#include <utility>

#include "kit/fun.h"
#include "kit/game_root.h"
#include "platform/audio/sound_bytes.h"
#include "platform/base/md5.h"
#include "platform/render/image_decoder.h"
#include "platform/services/file_system.h"

namespace parlor {
namespace {

constexpr double kSendSeconds = 5;
constexpr double kFileSeconds = 2;
constexpr double kCreatedSeconds = 10;

eng::SoundBytes::Kind KindOf(AudioType type) {
  switch (type) {
    case AudioType::WAV:
      return eng::SoundBytes::Kind::Wav;
    case AudioType::OGGVORBIS:
      return eng::SoundBytes::Kind::OggVorbis;
    case AudioType::MPEG:
      break;
  }
  return eng::SoundBytes::Kind::Mp3;
}

const char* Extension(AudioType type) {
  switch (type) {
    case AudioType::WAV:
      return ".wav";
    case AudioType::OGGVORBIS:
      return ".ogg";
    case AudioType::MPEG:
      break;
  }
  return ".mp3";
}

bool Unanswered(eng::HttpOutcome outcome) {
  return outcome == eng::HttpOutcome::ConnectionError || outcome == eng::HttpOutcome::Timeout;
}

}  // namespace

bool WebMgr::Run(eng::Routine routine) {
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) {
    Fun::LogError("WebMgr: no GameRoot to run requests on");
    return false;
  }
  (void)root->StartRoutine(std::move(routine));
  return true;
}

eng::HttpRequest WebMgr::Get(const std::string& url, bool formHeader) {
  eng::HttpRequest request;
  request.url = url;
  if (formHeader) request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  return request;
}

void WebMgr::ReqTexture(const std::string& url, std::function<void(eng::TexturePtr)> cb) {
  if (url.empty()) return;
  Run(SendWebRequest(Get(url, false), [url, cb](const eng::HttpResult& result) {
    std::string error;
    auto image = eng::ImageDecoder::Decode(result.body, url, error);
    if (!image) Fun::LogWarning("ReqTexture: " + error);
    if (cb) cb(image ? std::make_shared<eng::Texture>(std::move(*image), url) : nullptr);
  }));
}

void WebMgr::ReqAudioClip(const std::string& url, std::function<void(eng::AudioClipPtr)> cb, AudioType audioType) {
  Run(SendWebRequest(Get(url, false), [url, cb, audioType](const eng::HttpResult& result) {
    // An error page is no sound: only a successful answer that is one is kept.
    eng::AudioClipPtr clip;
    if (result.outcome != eng::HttpOutcome::Success)
      Fun::LogWarning("ReqAudioClip: " + url + ": " + eng::HttpOutcomeName(result.outcome) + " (HTTP " +
                      std::to_string(result.status) + ")");
    else if (std::string why = eng::SoundBytes::WhyNotPlayable(result.body, KindOf(audioType)); !why.empty())
      Fun::LogWarning("ReqAudioClip: " + url + ": " + why);
    else clip = KeepSound(url, result.body, audioType);
    if (cb) cb(clip);
  }));
}

eng::AudioClipPtr WebMgr::KeepSound(const std::string& url, const std::string& body, AudioType audioType) {
  if (body.empty()) return nullptr;
  // The sound players read from files, so the answer is kept under a name made from its address.
  const std::string folder = eng::FileSystem::DataDir() + "/download/audio";
  const std::string file = folder + "/" + eng::Md5::Hex(url) + Extension(audioType);
  if (!eng::FileSystem::CreateDirectories(folder) || !eng::FileSystem::WriteText(file, body)) return nullptr;
  return std::make_shared<eng::AudioClip>(eng::AudioClip{url, file});
}

void WebMgr::DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                          std::function<void(float)> downloadProgress, std::function<void()> finishCb) {
  eng::HttpRequest request = Get(url, true);
  request.timeoutSeconds = kFileSeconds;
  Run(DownloadToFile(std::move(request), downloadFilePathAndName, std::move(downloadProgress), std::move(finishCb)));
}

eng::Routine WebMgr::DownloadToFile(eng::HttpRequest request, std::string path, std::function<void(float)> progress,
                                    std::function<void()> finishCb) {
  eng::HttpCall call = eng::HttpClient::Main().Start(std::move(request));
  while (!call.Done()) {
    if (progress) progress(call.Progress());
    co_await eng::NextFrame{};
  }
  // A failed download never reports that it is complete.
  if (call.Outcome() != eng::HttpOutcome::Success) {
    Fun::LogError("DownloadFile " + call.Result().error);
    co_return;
  }
  if (progress) progress(1);
  if (!eng::FileSystem::WriteText(path, call.Body())) co_return;
  if (finishCb) finishCb();
}

void WebMgr::DownloadFile(const std::string& url, std::function<void(const std::string*)> finishCb) {
  eng::HttpRequest request = Get(url, true);
  request.timeoutSeconds = kFileSeconds;
  Run(SendWebRequest(std::move(request), [finishCb](const eng::HttpResult& result) {
    if (result.outcome == eng::HttpOutcome::Success) {
      if (finishCb) finishCb(&result.body);
      return;
    }
    Fun::LogError(result.error);
    if (finishCb) finishCb(nullptr);
  }));
}

eng::HttpRequest WebMgr::CreateWebRequest(const std::string& url, const std::string& jsonData,
                                          const std::string& contentType, const std::string& verb) {
  eng::HttpRequest request;
  request.url = url;
  if (verb == "GET") {
    request.method = eng::HttpMethod::Get;
  } else {
    if (verb != "POST") Fun::LogError("CreateWebRequest: the verb " + verb + " is not supported; sending POST");
    request.method = eng::HttpMethod::Post;
  }
  if (!jsonData.empty()) request.body = jsonData;
  if (!contentType.empty()) request.headers.emplace_back("Content-Type", contentType);
  request.timeoutSeconds = kCreatedSeconds;
  return request;
}

eng::Routine WebMgr::SendWebRequest(eng::HttpRequest webRequest, std::function<void(const eng::HttpResult&)> callback) {
  webRequest.timeoutSeconds = kSendSeconds;
  eng::HttpCall call = eng::HttpClient::Main().Start(std::move(webRequest));
  co_await eng::WaitUntil{[&call] { return call.Done(); }};
  if (Unanswered(call.Outcome())) {
    // A request that timed out went unanswered too, and is named as such.
    Fun::LogWarning(eng::HttpOutcomeName(eng::HttpOutcome::ConnectionError));
    co_return;
  }
  if (callback) callback(call.Result());
}

}  // namespace parlor
