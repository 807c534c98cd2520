#pragma once

namespace eng {
class GameObject;
}

namespace parlor {

class UIMgr;

// Makes the fourteen screen templates under `holder` (kept inactive) and hands them to the manager.
void BuildScreenTemplates(eng::GameObject& holder, UIMgr& manager);

}  // namespace parlor
