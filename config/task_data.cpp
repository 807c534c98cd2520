#include "config/task_data.h"

#include "config/json_field_reader.h"

namespace parlor {

void TaskData::Read(JsonFieldReader& reader) { reader.Read("careDescribeData", careDescribeData); }

}  // namespace parlor
