#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/math.h"

namespace eng {

// Fills fields from the members of one JSON object, by member name: the one reader of configuration
// records, the character description, layer lists and prefab components. A missing member leaves its
// field as it is; so does null for texts and lists (null is their empty value) and, inside a list of
// texts, a null entry reads as the empty text. A member of the wrong kind leaves the field too and adds
// a fault naming the file and its place, e.g. "LevelConfig.json: /3/TargetColor/1: expected a whole
// number, found a string". Members no field asked for are ignored; Finish() notes them (misspelt?).
class JsonFieldReader {
 public:
  enum class Names {
    Exact,
    // A member whose name differs only in case also matches (an exact match wins).
    IgnoreCase,
  };

  // `path` is where the object sits in the file, e.g. "/3" ("" for the whole file).
  JsonFieldReader(const Json& object, std::string file, std::string path, std::vector<std::string>& faults,
                  std::vector<std::string>* notes = nullptr, Names names = Names::Exact);

  bool Has(std::string_view name) const;
  void Read(std::string_view name, int& field);
  void Read(std::string_view name, float& field);
  void Read(std::string_view name, bool& field);
  void Read(std::string_view name, std::string& field);
  void Read(std::string_view name, std::vector<int>& field);
  void Read(std::string_view name, std::vector<std::string>& field);
  // A list of texts that stays absent when the object does not hold it.
  void Read(std::string_view name, std::optional<std::vector<std::string>>& field);
  void Read(std::string_view name, std::vector<std::vector<std::string>>& field);
  // Two (or three, z defaults to what the field holds) numbers.
  void Read(std::string_view name, Vec2& field);
  void Read(std::string_view name, Vec3& field);
  void Read(std::string_view name, std::vector<Vec2>& field);
  // [r, g, b] or [r, g, b, a], each 0..1.
  void Read(std::string_view name, Color& field);

  // One of `choices` by its name; the field is set to the choice's position.
  template <class Enum, std::size_t N>
  void ReadChoice(std::string_view name, const char* const (&choices)[N], Enum& field) {
    std::string text;
    if (!ReadText(name, text)) return;
    for (std::size_t i = 0; i < N; ++i) {
      if (text == choices[i]) {
        field = static_cast<Enum>(i);
        return;
      }
    }
    AddFault(PlaceOf(name), "has no choice " + Quote(text));
  }

  // A reader for the member object `name`; nothing when it is absent or null (a fault when it is not an object).
  std::optional<JsonFieldReader> Object(std::string_view name);

  // A list of records, each read by its own Read(JsonFieldReader&).
  template <class Record>
  void ReadRecords(std::string_view name, std::vector<Record>& field) {
    const Json* list = ListMember(name);
    if (!list) return;
    std::vector<Record> records;
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::string path = PlaceOf(name) + "/" + std::to_string(i);
      if (!Expect((*list)[i].is_object(), (*list)[i], path, "an object")) continue;
      JsonFieldReader element((*list)[i], file_, path, *faults_, notes_, names_);
      records.emplace_back().Read(element);
      element.Finish();
    }
    field = std::move(records);
  }

  // A member the caller reads some other way: Finish() does not note it.
  void Skip(std::string_view name) { asked_.emplace_back(name); }
  // Adds a note for every member that no Read asked for (most likely misspelt).
  void Finish() const;

  void AddFault(const std::string& path, const std::string& what) const;
  std::string PathOf(std::string_view name) const;
  const std::string& File() const { return file_; }
  const Json& Fields() const { return object_; }
  // The faults collected so far, of this reader and the others sharing its list.
  std::size_t FaultCount() const { return faults_->size(); }

  // The whole number in value, or a fault text.
  static bool ToInt(const Json& value, int& out, std::string& fault);
  // "a string", "a list", "the number 3" ... for fault texts.
  static std::string Describe(const Json& value);
  // `text` in double quotes, bytes outside printable ASCII as \xNN, cut after `max` bytes.
  static std::string Quote(std::string_view text, std::size_t max = 40);

 private:
  // The member `name` (marked as asked for), or null.
  const Json* Member(std::string_view name);
  const Json* ListMember(std::string_view name);
  bool ReadText(std::string_view name, std::string& field);
  bool ReadNumbers(std::string_view name, float* out, std::size_t least, std::size_t most, const char* wanted,
                   std::size_t& count);
  bool Expect(bool ok, const Json& value, const std::string& path, const char* wanted) const;
  bool Matches(std::string_view key, std::string_view name) const;
  // The path of the member `name` as the file spells it.
  std::string PlaceOf(std::string_view name) const;

  const Json& object_;
  std::string file_;
  std::string path_;
  std::vector<std::string>* faults_;
  std::vector<std::string>* notes_;
  Names names_;
  std::vector<std::string> asked_;
};

}  // namespace eng
