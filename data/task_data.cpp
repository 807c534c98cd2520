#include "data/task_data.h"

#include "platform/base/json_field_reader.h"

namespace parlor {

void TaskData::Read(eng::JsonFieldReader& reader) { reader.Read("careDescribeData", careDescribeData); }

}  // namespace parlor
