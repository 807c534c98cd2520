/*
 * Copies members of one JSON object into typed fields and gathers faults instead of stopping at
 * the first. Each Read finds its member through Member or ListMember, which also record the name
 * as asked for, and then checks the kind before storing. Finish compares the object's members with
 * those recorded names, so it has to run after the last Read.
 */
#include "config/json_field_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/fault_list.h"

namespace parlor {

// The object and both line lists are held by reference or pointer, so they must outlive the
// reader.
JsonFieldReader::JsonFieldReader(const Json& object, std::string file, std::string path,
                                 std::vector<std::string>& faults, std::vector<std::string>* notes)
    : object_(object), file_(std::move(file)), path_(std::move(path)), faults_(&faults), notes_(notes) {}

bool JsonFieldReader::Has(std::string_view name) const {
  return object_.is_object() && object_.find(name) != object_.end();
}

void JsonFieldReader::Read(std::string_view name, int& field) {
  const Json* value = Member(name);
  if (!value) return;
  std::string fault;
  // Null gets no special treatment here: for a number it is a fault, while texts and lists take it
  // as absent.
  if (!ToInt(*value, field, fault)) AddFault(PathOf(name), fault);
}

void JsonFieldReader::Read(std::string_view name, std::string& field) {
  const Json* value = Member(name);
  if (!value || value->is_null()) return;
  if (Expect(value->is_string(), *value, PathOf(name), "a string")) field = value->get<std::string>();
}

void JsonFieldReader::Read(std::string_view name, std::vector<int>& field) {
  const Json* list = ListMember(name);
  if (!list) return;
  // Numbers are gathered aside and moved into the field only if all are good. A bad element does
  // not end the loop, so one pass reports each of them, and [1,"x",2.5] gives faults at /1 and /2.
  std::vector<int> numbers;
  bool ok = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    std::string fault;
    int number = 0;
    if (!ToInt((*list)[i], number, fault)) {
      AddFault(PathOf(name) + "/" + std::to_string(i), fault);
      ok = false;
    }
    numbers.push_back(number);
  }
  if (ok) field = std::move(numbers);
}

void JsonFieldReader::Read(std::string_view name, std::vector<std::vector<std::string>>& field) {
  const Json* list = ListMember(name);
  if (!list) return;
  std::vector<std::vector<std::string>> lists;
  bool ok = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& inner = (*list)[i];
    std::string innerPath = PathOf(name) + "/" + std::to_string(i);
    // The index still advances past a bad inner list, so later faults name the right place.
    if (!Expect(inner.is_array(), inner, innerPath, "a list of strings")) {
      ok = false;
      continue;
    }
    std::vector<std::string>& texts = lists.emplace_back();
    for (std::size_t j = 0; j < inner.size(); ++j) {
      if (Expect(inner[j].is_string(), inner[j], innerPath + "/" + std::to_string(j), "a string")) {
        texts.push_back(inner[j].get<std::string>());
      } else {
        ok = false;
      }
    }
  }
  if (ok) field = std::move(lists);
}

void JsonFieldReader::Finish() const {
  // Without a notes list there is nowhere to report, and something other than an object has no
  // members to compare.
  if (!notes_ || !object_.is_object()) return;
  for (const auto& [key, value] : object_.items()) {
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) {
      notes_->push_back(file_ + ": " + (path_.empty() ? "/" : path_) + ": unknown member " + FaultList::Quote(key) +
                        " (misspelt?), the game ignores it");
    }
  }
}

void JsonFieldReader::AddFault(const std::string& path, const std::string& what) const {
  faults_->push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
}

std::string JsonFieldReader::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

// Brings each kind of JSON number to a double, which holds every int exactly, and then makes one
// range check for all. On failure out is left untouched.
bool JsonFieldReader::ToInt(const Json& value, int& out, std::string& fault) {
  double number = 0;
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    auto n = value.get<long long>();
    number = static_cast<double>(n);
  } else if (value.is_number_unsigned()) {
    auto n = value.get<unsigned long long>();
    // Values above INT_MAX are replaced by INT_MAX + 1, just enough to fail the range check below;
    // the fault still prints the original number.
    number = n > static_cast<unsigned long long>(INT_MAX) ? static_cast<double>(INT_MAX) + 1 : static_cast<double>(n);
  } else if (value.is_number_float()) {
    number = value.get<double>();
    // A number written 3.0 is accepted as 3, while 3.5 is refused. Infinities and NaN are stopped
    // before the cast to int.
    if (!std::isfinite(number) || number != std::floor(number)) {
      fault = "expected a whole number, found " + JsonText::Describe(value);
      return false;
    }
  } else {
    fault = "expected a whole number, found " + JsonText::Describe(value);
    return false;
  }
  if (number < INT_MIN || number > INT_MAX) {
    fault = "the number " + value.dump() + " is too large for a whole number";
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

const Json* JsonFieldReader::Member(std::string_view name) {
  // The name is recorded before the lookup, so a member of the wrong kind still counts as known.
  // Only a view is kept, so the name's characters must live until Finish; string literals do.
  asked_.push_back(name);
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

const Json* JsonFieldReader::ListMember(std::string_view name) {
  const Json* value = Member(name);
  if (!value || value->is_null()) return nullptr;
  return Expect(value->is_array(), *value, PathOf(name), "a list") ? value : nullptr;
}

bool JsonFieldReader::Expect(bool ok, const Json& value, const std::string& path, const char* wanted) const {
  if (!ok) AddFault(path, std::string("expected ") + wanted + ", found " + JsonText::Describe(value));
  return ok;
}

}  // namespace parlor
