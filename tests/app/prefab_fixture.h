#pragma once
// A game prefab built as the game builds it, under a full canvas, with every node shown: for checks of
// the screens' layout that need no running game.
#include <string>

#include "data/gp_localized_image.h"
#include "data/gp_localized_text.h"
#include "kit/empty_raycast.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/services/file_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace parlor {

class PrefabTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    GPLocalizedText::RegisterPrefabType();
    GPLocalizedImage::RegisterPrefabType();
    EmptyRaycast::RegisterPrefabType();
  }

  static void ShowAll(eng::GameObject* o) {
    o->SetActive(true);
    for (size_t i = 0; i < o->ChildCount(); ++i) ShowAll(o->Child(i));
  }

  // The prefab under a full canvas, every node shown; null when it cannot be built.
  eng::GameObject* Build(const std::string& prefab) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    eng::GameObject* root = eng::Prefab::Instantiate(prefab, canvas);
    if (root) ShowAll(root);
    return root;
  }

  LogCapture log;
};

}  // namespace parlor
