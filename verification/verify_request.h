#pragma once
#include <optional>
#include <string>

#include "platform/services/http_client.h"

namespace parlor {

// The signed request to the verification service: the JSON object "packageName", "name", "cardNo",
// "shushuDistinctId", "sign" in this order, where sign is the MD5 of the signing key, the package
// identifier, the name, the ID number and the distinct id joined without separators. Posted as
// "application/json;charset=utf-8" with a 10 s limit to the settings' service address: https, or
// plain http to a loopback address only, following no redirect.
class VerifyRequest {
 public:
  static constexpr double kTimeLimitSeconds = 10;

  static std::string Sign(const std::string& signingKey, const std::string& packageName, const std::string& name,
                          const std::string& cardNo, const std::string& distinctId);
  static std::string Body(const std::string& signingKey, const std::string& packageName, const std::string& name,
                          const std::string& cardNo, const std::string& distinctId);
  // Empty when the address may carry the request; otherwise why not (the address is named, never the key).
  static std::string CheckAddress(const std::string& url);
  // The request from the settings in force; nothing, with `refusal` saying why, when the address or
  // the signing key is unusable.
  static std::optional<eng::HttpRequest> Make(const std::string& name, const std::string& cardNo,
                                              const std::string& distinctId, std::string& refusal);
};

}  // namespace parlor
