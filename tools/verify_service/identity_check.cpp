/*
 * Decides one verification request and writes the JSON reply. Answer parses the body, checks the
 * signature over the field values, and only then judges name and ID number, so a malformed or
 * wrongly signed request gets a short refusal from Refusal. The number passes its format and check
 * character tests before BirthDate reads the date out of it. The object's key and date are only
 * read, so one instance can answer request after request.
 */
#include "tools/verify_service/identity_check.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/base/json.h"
#include "platform/base/md5.h"
#include "platform/base/utf8.h"

namespace parlor {
namespace {

using namespace std::chrono;

std::string Refusal(const char* code, const char* msg) {
  eng::Json answer = eng::Json::object();
  answer["code"] = code;
  answer["msg"] = msg;
  return eng::DumpJson(answer);
}

// Expects an id whose characters 6 to 13 are digits, since std::stoi throws on other text; Answer
// checks that first. Impossible dates such as 20230229 and years before 1900 give nullopt.
std::optional<year_month_day> BirthDate(std::string_view id) {
  const int y = std::stoi(std::string(id.substr(6, 4))), m = std::stoi(std::string(id.substr(10, 2))),
            d = std::stoi(std::string(id.substr(12, 2)));
  year_month_day date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
  if (!date.ok() || y < 1900) return std::nullopt;
  return date;
}

}  // namespace

// The weighted digit sum modulo 11 indexes kCheck. Seventeen ones add up to 100, remainder 1, so
// the character is '0'; remainder 2 gives 'X'. Characters past the 17th are ignored, so the full
// number may be passed.
char IdentityCheck::CheckCharacter(std::string_view first17) {
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[] = "10X98765432";
  int sum = 0;
  for (size_t i = 0; i < 17 && i < first17.size(); ++i) sum += (first17[i] - '0') * kWeights[i];
  return kCheck[sum % 11];
}

std::string IdentityCheck::Answer(std::string_view requestBody) const {
  const std::optional<eng::Json> request = eng::ParseJson(requestBody);
  if (!request || !request->is_object()) return Refusal("4000", "the request is not a JSON object");
  std::string fields[5];
  // The order here must match the structured binding below, which names the values by position.
  const char* names[5] = {"packageName", "name", "cardNo", "shushuDistinctId", "sign"};
  for (int i = 0; i < 5; ++i) {
    const auto found = request->find(names[i]);
    if (found == request->end() || !found->is_string()) return Refusal("4000", "a field is missing or not a text");
    fields[i] = found->get<std::string>();
  }
  const auto& [package, name, id, distinct, sign] = fields;
  if (eng::Md5::Hex(key_ + package + name + id + distinct) != sign) return Refusal("4003", "wrong signature");

  eng::Json records = eng::Json::object();
  // Counts decoded characters, not bytes: a name of three Chinese characters is 9 bytes in UTF-8
  // but has length 3.
  const size_t nameLength = eng::Utf8::Decode(name).size();
  std::string upper = id;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // The length test must come before the digit scan and upper[17], which both rely on 18
  // characters.
  bool valid = nameLength >= 2 && nameLength <= 30 && upper.size() == 18 &&
               std::all_of(upper.begin(), upper.begin() + 17, [](unsigned char c) { return std::isdigit(c); }) &&
               CheckCharacter(upper) == upper[17];
  std::optional<year_month_day> birth = valid ? BirthDate(upper) : std::nullopt;
  // An empty birth stands for any earlier failure as well as an unreal date. A birth date equal to
  // today_ still passes.
  valid = birth && sys_days(*birth) <= today_;
  bool adult = false;
  if (valid) {
    const year_month_day now{today_};
    int age = static_cast<int>(now.year()) - static_cast<int>(birth->year());
    // Takes a year off before the birthday: born 2008-05-20, the holder is 17 on 2026-05-19 and 18
    // a day later.
    if (now.month() < birth->month() || (now.month() == birth->month() && now.day() < birth->day())) --age;
    adult = age >= 18;
  }
  records["valid"] = valid ? 1 : 0;
  records["birthday"] = valid ? upper.substr(6, 4) + "-" + upper.substr(10, 2) + "-" + upper.substr(12, 2) : "";
  records["adult"] = adult ? 1 : 0;
  eng::Json answer = eng::Json::object();
  // An invalid name or number also gets this code, so the caller has to read records.valid.
  answer["code"] = "6000";
  answer["msg"] = valid ? "ok" : "the name or ID number is not valid";
  answer["records"] = records;
  return eng::DumpJson(answer);
}

}  // namespace parlor
