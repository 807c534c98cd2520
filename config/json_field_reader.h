#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "config/json_text.h"

namespace parlor {

// Fills record fields from the members of one JSON object, by member name. A missing member (or a
// null one for texts and lists) leaves the field as it is; a member of the wrong kind leaves it too
// and adds a fault naming its place, e.g. "LevelConfig.json: /3/TargetColor/1: expected ...".
// Members that no field asked for are ignored by the game; Finish() lists them in the notes.
class JsonFieldReader {
 public:
  // path is where the object sits in the file, e.g. "/3" ("" for the whole file).
  JsonFieldReader(const Json& object, std::string file, std::string path, std::vector<std::string>& faults,
                  std::vector<std::string>* notes = nullptr);

  bool Has(std::string_view name) const;
  void Read(std::string_view name, int& field);
  void Read(std::string_view name, std::string& field);
  void Read(std::string_view name, std::vector<int>& field);
  void Read(std::string_view name, std::vector<std::vector<std::string>>& field);

  // A list of records, each read by its own Read(JsonFieldReader&).
  template <class Record>
  void ReadRecords(std::string_view name, std::vector<Record>& field) {
    const Json* list = ListMember(name);
    if (!list) return;
    std::vector<Record> records;
    for (std::size_t i = 0; i < list->size(); ++i) {
      std::string path = PathOf(name) + "/" + std::to_string(i);
      if (!Expect((*list)[i].is_object(), (*list)[i], path, "an object")) continue;
      JsonFieldReader element((*list)[i], file_, path, *faults_, notes_);
      records.emplace_back().Read(element);
      element.Finish();
    }
    field = std::move(records);
  }

  // Adds a note for every member that no Read asked for (most likely misspelt).
  void Finish() const;

  void AddFault(const std::string& path, const std::string& what) const;
  std::string PathOf(std::string_view name) const;
  const std::string& File() const { return file_; }

  // The whole number in value, or a fault at path.
  static bool ToInt(const Json& value, int& out, std::string& fault);

 private:
  const Json* Member(std::string_view name);
  const Json* ListMember(std::string_view name);
  bool Expect(bool ok, const Json& value, const std::string& path, const char* wanted) const;

  const Json& object_;
  std::string file_;
  std::string path_;
  std::vector<std::string>* faults_;
  std::vector<std::string>* notes_;
  std::vector<std::string_view> asked_;
};

}  // namespace parlor
