/*
 * Looks up members of a parsed JSON object and copies them into plain fields, noting faults as
 * text instead of throwing them. Text, List and Object fetch through Member, so an absent value is
 * treated alike by the three, and a present value of the wrong kind is recorded under the file's
 * name. A caller can read a whole description first and look at Faults once at the end.
 */
#include "stage/desc_json_reader.h"

#include <cctype>

namespace parlor {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, which a plain char can hold for bytes outside ASCII,
  // hence the casts.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const eng::Json* DescJsonReader::Member(const eng::Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  // An exact match wins over one that differs only in case.
  if (auto it = object.find(std::string(name)); it != object.end()) return it->is_null() ? nullptr : &*it;
  // Reached when no key matches exactly. If several keys differ from the name in case alone, the
  // first in iteration order decides, and a null there ends the search.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (SameIgnoringCase(it.key(), name)) return it->is_null() ? nullptr : &*it;
  return nullptr;
}

void DescJsonReader::Text(const eng::Json& object, std::string_view name, std::string& out) {
  const eng::Json* value = Member(object, name);
  if (!value) return;
  if (!value->is_string()) {
    Fault("member \"" + std::string(name) + "\" must be a text, not " + value->type_name());
    return;
  }
  out = value->get<std::string>();
}

void DescJsonReader::List(const eng::Json& object, std::string_view name, DescNameList& out) {
  const eng::Json* value = Member(object, name);
  if (!value) return;
  if (!value->is_array()) {
    Fault("member \"" + std::string(name) + "\" must be a list of texts, not " + value->type_name());
    return;
  }
  // Names gather in a local list, so a bad entry leaves `out` untouched rather than half filled.
  std::vector<std::string> names;
  for (size_t i = 0; i < value->size(); ++i) {
    const eng::Json& entry = (*value)[i];
    if (entry.is_string()) {
      names.push_back(entry.get<std::string>());
    } else if (entry.is_null()) {
      // A null entry becomes an empty text, so the entries after it keep their index.
      names.emplace_back();
    } else {
      Fault("entry " + std::to_string(i) + " of \"" + std::string(name) + "\" must be a text, not " +
            entry.type_name());
      return;
    }
  }
  out = std::move(names);
}

const eng::Json* DescJsonReader::Object(const eng::Json& object, std::string_view name) {
  const eng::Json* value = Member(object, name);
  if (!value) return nullptr;
  if (!value->is_object()) {
    Fault("member \"" + std::string(name) + "\" must be an object, not " + value->type_name());
    return nullptr;
  }
  return value;
}

}  // namespace parlor
