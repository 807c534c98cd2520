#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace parlor {

// What the verification service found: "valid" 1 for a real name and ID number, "adult" 1 or 0.
struct records {
  int valid = 0;
  std::string birthday;
  int adult = 0;
};

// The verification service's answer: "code" "6000" when it could check the request at all.
struct result {
  std::string code;
  std::string msg;
  std::optional<::parlor::records> records;

  // The answer text as a record; nothing when it is not a JSON object whose fields have their kinds
  // (why goes to `error`).
  static std::optional<result> Read(std::string_view text, std::string& error);
  // "6000" with records saying valid.
  bool Verified() const { return code == "6000" && records && records->valid == 1; }
  // Why the answer does not verify, for the log: the shape of the answer, never its texts; a code
  // shows only when it is a short number that occurs in none of the `typed` texts.
  std::string WhyNotVerified(std::initializer_list<std::string_view> typed) const;
};

}  // namespace parlor
