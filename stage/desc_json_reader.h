#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"
#include "stage/desc_names.h"

namespace parlor {

// Reads the members of a character description object, matching member names without regard to case.
// A missing or null member leaves the field as it is; a member of the wrong kind is a fault naming it.
class DescJsonReader {
 public:
  explicit DescJsonReader(std::string file) : file_(std::move(file)) {}

  // The member `name` of `object`, or null.
  static const eng::Json* Member(const eng::Json& object, std::string_view name);

  void Text(const eng::Json& object, std::string_view name, std::string& out);
  void List(const eng::Json& object, std::string_view name, DescNameList& out);
  // The member `name` when it is an object; null otherwise (a fault when it is something else).
  const eng::Json* Object(const eng::Json& object, std::string_view name);

  void Fault(const std::string& what) { faults_.push_back(file_ + ": " + what); }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  std::string file_;
  std::vector<std::string> faults_;
};

}  // namespace parlor
