#include "verification/verify_request.h"

#include <algorithm>
#include <cctype>

#include "kit/game_settings.h"
#include "platform/base/json.h"
#include "platform/base/md5.h"

namespace parlor {
namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a signed
  // char gives for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The host of an http address: "127.0.0.1", "localhost", "[::1]" (user info and port left out).
std::string HostOf(const std::string& rest) {
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  authority = authority.substr(authority.find('@') == std::string::npos ? 0 : authority.find('@') + 1);
  // Brackets are handled before the port, because an IPv6 address has colons of its own:
  // "[::1]:8080" gives "[::1]", where a cut at the first colon would leave "[". With no closing
  // bracket, npos + 1 wraps to 0 and the host comes out empty, which is not loopback.
  if (!authority.empty() && authority[0] == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8, written as four numbers.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

bool IsHexKey(const std::string& key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

std::string VerifyRequest::Sign(const std::string& signingKey, const std::string& packageName, const std::string& name,
                                const std::string& cardNo, const std::string& distinctId) {
  return eng::Md5::Hex(signingKey + packageName + name + cardNo + distinctId);
}

std::string VerifyRequest::Body(const std::string& signingKey, const std::string& packageName, const std::string& name,
                                const std::string& cardNo, const std::string& distinctId) {
  eng::Json map = eng::Json::object();
  map["packageName"] = packageName;
  map["name"] = name;
  map["cardNo"] = cardNo;
  map["shushuDistinctId"] = distinctId;
  map["sign"] = Sign(signingKey, packageName, name, cardNo, distinctId);
  return eng::DumpJson(map);
}

std::string VerifyRequest::CheckAddress(const std::string& url) {
  const std::string lower = Lower(url);
  if (url.empty()) return "no verification service address is set (setting \"verificationServiceUrl\")";
  if (lower.starts_with("https://") && lower.size() > 8) return {};
  if (lower.starts_with("http://") && IsLoopback(HostOf(lower.substr(7)))) return {};
  if (lower.starts_with("http://"))
    return "the verification service address \"" + url +
           "\" is plain http to another machine; only https is allowed there";
  return "the verification service address \"" + url + "\" is not an https address";
}

std::optional<eng::HttpRequest> VerifyRequest::Make(const std::string& name, const std::string& cardNo,
                                                    const std::string& distinctId, std::string& refusal) {
  const GameSettings& settings = GameSettings::Current();
  refusal = CheckAddress(settings.verificationServiceUrl);
  if (refusal.empty() && !IsHexKey(settings.verificationSigningKey))
    refusal = "the setting \"verificationSigningKey\" is not 32 hexadecimal digits";
  if (!refusal.empty()) return std::nullopt;
  eng::HttpRequest request;
  request.method = eng::HttpMethod::Post;
  request.url = settings.verificationServiceUrl;
  // The signed name and number go to the configured address only: a redirect is a failed check.
  request.redirects = eng::HttpRedirects::None;
  request.headers = {{"Content-Type", "application/json;charset=utf-8"}};
  request.body = Body(settings.verificationSigningKey, settings.packageId, name, cardNo, distinctId);
  request.timeoutSeconds = kTimeLimitSeconds;
  request.maxBodyBytes = 64 * 1024;
  return request;
}

}  // namespace parlor
