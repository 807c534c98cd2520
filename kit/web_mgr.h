#pragma once
#include <functional>
#include <string>

#include "kit/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/texture.h"
#include "platform/scene/routine.h"
#include "platform/services/http_client.h"

namespace parlor {

enum class AudioType { MPEG, WAV, OGGVORBIS };

// The common web requests: a picture, a sound, a text, a download to a file, a request with a JSON
// body. Requests run as routines on the root object and call back on the main thread.
class WebMgr : public Singleton<WebMgr> {
 public:
  // A picture named after its address, kept readable in memory; null when the answer is no picture.
  // Nothing happens for an empty address; no call back when the host cannot be reached.
  void ReqTexture(const std::string& url, std::function<void(eng::TexturePtr)> cb = {});
  // A sound of the given kind, kept in the data folder's "download/audio"; null for an error status or
  // an answer that is no such sound.
  void ReqAudioClip(const std::string& url, std::function<void(eng::AudioClipPtr)> cb = {},
                    AudioType audioType = AudioType::MPEG);
  // Saves the answer as the file; progress (the fraction arrived, 0..1) every frame while waiting, 1 and
  // finishCb only when the download ended without error and the file is written. 2 s at most.
  void DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                    std::function<void(float)> downloadProgress, std::function<void()> finishCb);
  // The answer as text, or null (and logged) when it failed; no call back when the host cannot be
  // reached. 5 s at most.
  void DownloadFile(const std::string& url, std::function<void(const std::string*)> finishCb);

  // A request not yet sent: verb "POST" or "GET", the JSON body and content type when given, 10 s.
  static eng::HttpRequest CreateWebRequest(const std::string& url, const std::string& jsonData = "",
                                           const std::string& contentType = "", const std::string& verb = "POST");
  // Sends with a 5 s limit; calls back with the result unless no answer came at all.
  eng::Routine SendWebRequest(eng::HttpRequest webRequest, std::function<void(const eng::HttpResult&)> callback);

 private:
  friend class Singleton<WebMgr>;
  WebMgr() = default;
  // Runs a routine on the root object; false (and logged) when there is none.
  static bool Run(eng::Routine routine);
  static eng::HttpRequest Get(const std::string& url, bool formHeader);
  eng::Routine DownloadToFile(eng::HttpRequest request, std::string path, std::function<void(float)> progress,
                              std::function<void()> finishCb);
  static eng::AudioClipPtr KeepSound(const std::string& url, const std::string& body, AudioType audioType);
};

}  // namespace parlor
