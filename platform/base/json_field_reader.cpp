/*
 * Copies members of one JSON object into typed fields, collecting faults as text. A Read finds its
 * member through Member or ListMember, which also record the name as asked for, then checks the
 * kind and assigns the field only when the value fits. Nested readers add to the same fault list.
 * Finish compares the recorded names with the object's members, so it belongs after the last Read.
 * The object is held by reference and the lists by pointer, so they must outlive the reader.
 */
#include "platform/base/json_field_reader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace eng {
namespace {

// The sizes are compared first so that std::equal can't run past b. The casts matter because
// tolower is undefined for negative values, which bytes above 0x7F become where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

JsonFieldReader::JsonFieldReader(const Json& object, std::string file, std::string path,
                                 std::vector<std::string>& faults, std::vector<std::string>* notes, Names names)
    : object_(object), file_(std::move(file)), path_(std::move(path)), faults_(&faults), notes_(notes), names_(names) {}

bool JsonFieldReader::Matches(std::string_view key, std::string_view name) const {
  return key == name || (names_ == Names::IgnoreCase && SameIgnoringCase(key, name));
}

bool JsonFieldReader::Has(std::string_view name) const {
  if (!object_.is_object()) return false;
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (Matches(it.key(), name)) return true;
  return false;
}

// An exact match is tried first, then the first member in file order that differs only in case.
// With "Speed" and "speed" both present, "speed" finds the second and "SPEED" the first. Recording
// the name before the lookup means a member of the wrong kind gets its fault without also being
// noted as unknown.
const Json* JsonFieldReader::Member(std::string_view name) {
  asked_.emplace_back(name);
  if (!object_.is_object()) return nullptr;
  if (auto it = object_.find(name); it != object_.end()) return &*it;
  if (names_ == Names::Exact) return nullptr;
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (SameIgnoringCase(it.key(), name)) return &*it;
  return nullptr;
}

const Json* JsonFieldReader::ListMember(std::string_view name) {
  const Json* value = Member(name);
  if (!value || value->is_null()) return nullptr;
  return Expect(value->is_array(), *value, PlaceOf(name), "a list") ? value : nullptr;
}

// Unlike texts and lists, a null is a fault here, as ToInt takes only numbers. ToInt writes the
// field as its last step, so a fault leaves it alone.
void JsonFieldReader::Read(std::string_view name, int& field) {
  const Json* value = Member(name);
  if (!value) return;
  std::string fault;
  if (!ToInt(*value, field, fault)) AddFault(PlaceOf(name), fault);
}

void JsonFieldReader::Read(std::string_view name, float& field) {
  const Json* value = Member(name);
  if (!value) return;
  // Integers pass too. The value is narrowed to float, so 16777217 reads as 16777216.
  if (Expect(value->is_number(), *value, PlaceOf(name), "a number")) field = value->get<float>();
}

void JsonFieldReader::Read(std::string_view name, bool& field) {
  const Json* value = Member(name);
  if (!value) return;
  if (Expect(value->is_boolean(), *value, PlaceOf(name), "true or false")) field = value->get<bool>();
}

// True only when the field was written. ReadChoice relies on this to leave its field alone,
// without a second fault, when there is no text to look up.
bool JsonFieldReader::ReadText(std::string_view name, std::string& field) {
  const Json* value = Member(name);
  if (!value || value->is_null()) return false;
  if (!Expect(value->is_string(), *value, PlaceOf(name), "a string")) return false;
  field = value->get<std::string>();
  return true;
}

void JsonFieldReader::Read(std::string_view name, std::string& field) { ReadText(name, field); }

void JsonFieldReader::Read(std::string_view name, std::vector<int>& field) {
  const Json* list = ListMember(name);
  if (!list) return;
  std::vector<int> numbers;
  // A bad entry doesn't end the loop, so one pass reports them all: [1, "a", 2.5] gives faults at
  // /1 and /2, and the field keeps its old contents. The 0 pushed for a bad entry is dropped with
  // the rest.
  bool ok = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string fault;
    int number = 0;
    if (!ToInt((*list)[i], number, fault)) {
      AddFault(PlaceOf(name) + "/" + std::to_string(i), fault);
      ok = false;
    }
    numbers.push_back(number);
  }
  if (ok) field = std::move(numbers);
}

void JsonFieldReader::Read(std::string_view name, std::vector<std::string>& field) {
  // The optional tells "not read" from "read as empty": [] clears the field, while null or a
  // faulty list leaves it.
  std::optional<std::vector<std::string>> texts;
  Read(name, texts);
  if (texts) field = std::move(*texts);
}

void JsonFieldReader::Read(std::string_view name, std::optional<std::vector<std::string>>& field) {
  const Json* list = ListMember(name);
  if (!list) return;
  std::vector<std::string> texts;
  bool ok = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    if (entry.is_null()) {
      texts.emplace_back();
    } else if (Expect(entry.is_string(), entry, PlaceOf(name) + "/" + std::to_string(i), "a string")) {
      texts.push_back(entry.get<std::string>());
    } else {
      ok = false;
    }
  }
  if (ok) field = std::move(texts);
}

// Null is accepted only for the innermost texts. In [["a"], null] the second entry is a fault at
// /1.
void JsonFieldReader::Read(std::string_view name, std::vector<std::vector<std::string>>& field) {
  const Json* list = ListMember(name);
  if (!list) return;
  std::vector<std::vector<std::string>> lists;
  bool ok = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& inner = (*list)[i];
    std::string innerPath = PlaceOf(name) + "/" + std::to_string(i);
    if (!Expect(inner.is_array(), inner, innerPath, "a list of strings")) {
      ok = false;
      continue;
    }
    // The reference stays valid while it is filled, because lists grows only on the next turn of
    // the outer loop.
    std::vector<std::string>& texts = lists.emplace_back();
    for (std::size_t j = 0; j < inner.size(); ++j) {
      if (inner[j].is_null()) {
        texts.emplace_back();
      } else if (Expect(inner[j].is_string(), inner[j], innerPath + "/" + std::to_string(j), "a string")) {
        texts.push_back(inner[j].get<std::string>());
      } else {
        ok = false;
      }
    }
  }
  if (ok) field = std::move(lists);
}

// All or nothing: out and count are written only after the size and every element pass. Elements
// of out beyond count keep what the caller put there, which is how optional trailing numbers get
// their defaults. out needs room for `most` floats.
bool JsonFieldReader::ReadNumbers(std::string_view name, float* out, std::size_t least, std::size_t most,
                                  const char* wanted, std::size_t& count) {
  const Json* value = Member(name);
  if (!value) return false;
  const bool fits = value->is_array() && value->size() >= least && value->size() <= most &&
                    std::all_of(value->begin(), value->end(), [](const Json& n) { return n.is_number(); });
  if (!Expect(fits, *value, PlaceOf(name), wanted)) return false;
  count = value->size();
  for (std::size_t i = 0; i < count; ++i) out[i] = (*value)[i].get<float>();
  return true;
}

void JsonFieldReader::Read(std::string_view name, Vec2& field) {
  float n[2];
  std::size_t count = 0;
  if (ReadNumbers(name, n, 2, 2, "two numbers [x, y]", count)) field = {n[0], n[1]};
}

void JsonFieldReader::Read(std::string_view name, Vec3& field) {
  // The third slot starts as the field's own z, so [5, 6] read over (1, 2, 3) gives (5, 6, 3).
  float n[3] = {0, 0, field.z};
  std::size_t count = 0;
  if (ReadNumbers(name, n, 2, 3, "two or three numbers [x, y, z]", count)) field = {n[0], n[1], n[2]};
}

void JsonFieldReader::Read(std::string_view name, Color& field) {
  // Alpha defaults to 1 and not to the field's old alpha, so [1, 0, 0] reads as opaque red.
  float n[4] = {0, 0, 0, 1};
  std::size_t count = 0;
  if (ReadNumbers(name, n, 3, 4, "a colour [r, g, b, a]", count)) field = {n[0], n[1], n[2], n[3]};
}

void JsonFieldReader::Read(std::string_view name, std::vector<Vec2>& field) {
  const Json* list = ListMember(name);
  if (!list) return;
  std::vector<Vec2> points;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& p = (*list)[i];
    const bool fits = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
    // Unlike the lists of numbers and texts, this one stops at the first bad point, so only that
    // one is reported. The field is still untouched then.
    if (!Expect(fits, p, PlaceOf(name) + "/" + std::to_string(i), "two numbers [x, y]")) return;
    points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  field = std::move(points);
}

std::optional<JsonFieldReader> JsonFieldReader::Object(std::string_view name) {
  const Json* value = Member(name);
  if (!value || value->is_null()) return std::nullopt;
  if (!Expect(value->is_object(), *value, PlaceOf(name), "an object")) return std::nullopt;
  // The new reader shares the fault and note lists but starts its own record of asked names, so
  // the caller has to call its Finish separately.
  return JsonFieldReader(*value, file_, PlaceOf(name), *faults_, notes_, names_);
}

void JsonFieldReader::Finish() const {
  if (!notes_ || !object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    // Matches applies the same case rule as the lookup, so a member read under another spelling
    // isn't reported as unknown.
    const bool asked =
        std::any_of(asked_.begin(), asked_.end(), [&](const std::string& n) { return Matches(it.key(), n); });
    if (!asked) {
      notes_->push_back(file_ + ": " + (path_.empty() ? "/" : path_) + ": unknown member " + Quote(it.key()) +
                        " (misspelt?), the game ignores it");
    }
  }
}

void JsonFieldReader::AddFault(const std::string& path, const std::string& what) const {
  faults_->push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
}

std::string JsonFieldReader::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

// Follows the lookup order of Member, so a fault points at the member that was really read: asking
// for "speed" in an object at /3 that holds only "Speed" gives /3/Speed. A name found nowhere is
// returned as asked.
std::string JsonFieldReader::PlaceOf(std::string_view name) const {
  if (names_ == Names::IgnoreCase && object_.is_object() && !object_.contains(name)) {
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (SameIgnoringCase(it.key(), name)) return PathOf(it.key());
  }
  return PathOf(name);
}

// Hands ok back unchanged, so callers can test a value and report it in one expression.
bool JsonFieldReader::Expect(bool ok, const Json& value, const std::string& path, const char* wanted) const {
  if (!ok) AddFault(path, std::string("expected ") + wanted + ", found " + Describe(value));
  return ok;
}

bool JsonFieldReader::ToInt(const Json& value, int& out, std::string& fault) {
  double number = 0;
  // The library's is_number_integer is also true for unsigned values, hence the second test. A
  // double serves as the common type because it holds every int exactly.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    number = static_cast<double>(value.get<long long>());
  } else if (value.is_number_unsigned()) {
    auto n = value.get<unsigned long long>();
    // Anything above INT_MAX becomes 2147483648, which the range check below rejects.
    number = n > static_cast<unsigned long long>(INT_MAX) ? static_cast<double>(INT_MAX) + 1 : static_cast<double>(n);
  } else if (value.is_number_float()) {
    number = value.get<double>();
    // A float without a fraction counts as whole: 3.0 and 1e3 are taken as 3 and 1000, while 3.5
    // is refused.
    if (!std::isfinite(number) || number != std::floor(number)) {
      fault = "expected a whole number, found " + Describe(value);
      return false;
    }
  } else {
    fault = "expected a whole number, found " + Describe(value);
    return false;
  }
  // Must come before the cast, since converting an out-of-range double to int is undefined.
  if (number < INT_MIN || number > INT_MAX) {
    fault = "the number " + value.dump() + " is too large for a whole number";
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

std::string JsonFieldReader::Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + value.dump();
    default:
      return "a value of another kind";
  }
}

std::string JsonFieldReader::Quote(std::string_view text, std::size_t max) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  // max counts bytes of text, not of the result, where an escaped byte takes four characters.
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else {
      // The high half of the byte comes first: 0x0A is written as \x0A, from digits 0 and A.
      quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  if (text.size() > max) quoted += "...";
  return quoted + "\"";
}

}  // namespace eng
