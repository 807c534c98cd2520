#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace parlor {

// The verification service's decision on one request body: the signature must be the MD5 of the
// shared key, "packageName", "name", "cardNo" and "shushuDistinctId" joined; then the ID number is
// valid when it has 18 characters (17 digits and a digit or X), a real birth date not in the future
// and the right check character, and the name has 2 to 30 characters. A valid holder is an adult
// from the 18th birthday on. Answers are JSON: {"code", "msg", "records": {"valid", "birthday",
// "adult"}}, code "6000" when the request could be checked, "4000" for a malformed request and
// "4003" for a wrong signature. Nothing of the request is kept or logged.
class IdentityCheck {
 public:
  IdentityCheck(std::string signingKey, std::chrono::sys_days today) : key_(std::move(signingKey)), today_(today) {}
  std::string Answer(std::string_view requestBody) const;
  // The check character of GB 11643 for the first 17 digits.
  static char CheckCharacter(std::string_view first17);

 private:
  std::string key_;
  std::chrono::sys_days today_;
};

}  // namespace parlor
