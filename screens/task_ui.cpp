#include "screens/task_ui.h"

#include "config/task_duration_data_model.h"

namespace parlor {

void TaskUI::OnInit() {
  BaseUI::OnInit();
  // The task timing follows the game's enter and quit from when this screen exists.
  TaskDurationDataModel::Ins().OnInit();
}

}  // namespace parlor
