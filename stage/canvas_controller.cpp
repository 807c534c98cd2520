#include "stage/canvas_controller.h"

#include "data/config_mgr.h"
#include "data/level_config_data.h"
#include "kit/audio_manager.h"
#include "kit/fun.h"
#include "kit/gui_test_mgr.h"
#include "kit/util.h"
#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "stage/eye_follow.h"
#include "stage/role_bg_control.h"
#include "stage/tool_base.h"

namespace parlor {

void CanvasController::Awake() {
  YaSingleMono<CanvasController>::Awake();
  // A new stage starts with no level under way.
  LevelRun::Main().Reset();
  eng::Handle<CanvasController> self(this);
  GUITestMgr::curLevelBasePosition = [self] {
    CanvasController* stage = self.Get();
    eng::GameObject* base = stage ? stage->curLevelBase.Get() : nullptr;
    return base ? base->LocalPosition() : eng::Vec3{};
  };
}

void CanvasController::OnDestroy() {
  // When another stage has already become Ins, the hook may be that stage's own, so it is left in
  // place.
  if (Ins.Get() == this || !Ins) GUITestMgr::curLevelBasePosition = nullptr;
}

StageScreens& CanvasController::Screens() {
  // Gives callers a default object while no screens are set, so they need no null check.
  static StageScreens none;
  return screens_ ? *screens_ : none;
}

std::string CanvasController::curCharacterName() const {
  eng::GameObject* level = curLevel.Get();
  return level ? level->Name() : std::string();
}

const LevelConfigData* CanvasController::CurLevelRecord() const { return LevelRun::Main().Record(); }

void CanvasController::InitController() {
  InitSound();
  Screens().OpenStartScreens();
  Fun::Log("CanvasController.InitController: the main screen, the home page and the tips are open");
  ParseResult<CharacterDescModel> desc = CharacterDescModel::LoadPacked();
  if (!desc.Ok()) {
    Fun::LogError("CanvasController: the character description cannot be read: " + desc.Message());
    return;
  }
  charDescModel = desc.value;
  globalLayer.Bind(std::move(desc.value), curCharacterT);
  globalLayer.InitTargetLayers();
  if (const LevelConfigData* level = CurLevelRecord()) globalLayer.InitLayerShowState(*level);
}

void CanvasController::InitSound() {
  const bool soundOn = Progress::Main().SoundOn(), musicOn = Progress::Main().MusicOn();
  if (AudioManager* audio = AudioManager::Ins.Get()) audio->SetSoundsOnOff(soundOn, musicOn);
}

void CanvasController::ShowCharacter() {
  Util::ClearChild(toolParent.Get());
  eng::GameObject* base = curLevelBase.Get();
  if (!base) return;
  // The index loop counts on Destroy leaving the child list as it is until later; if the list
  // shrank at once, the child after each destroyed one would be passed over.
  if (eng::GameObject* parent = base->Parent())
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i) != base) parent->Child(i)->Destroy();
  eng::Resources::UnloadUnused();
  base->SetActive(true);
  if (EyeFollow* eyes = EyeFollow::Ins.Get()) eyes->Init();
}

void CanvasController::StartGame() {
  LevelRun::Main().StartMakeupStep();
  Screens().CloseToolSelectPanel();
  static const std::vector<std::string> none;
  const std::vector<std::string>& steps = charDescModel.steps ? *charDescModel.steps : none;
  const int step = LevelRun::Main().Step();
  if (step < 0 || step >= static_cast<int>(steps.size())) {
    Fun::LogError("StartGame: no accessory step " + std::to_string(step));
    return;
  }
  const std::string& name = steps[step];
  if (!eng::Resources::Exists("Tool/" + name, ".prefab.json")) {
    Fun::LogError("StartGame: no tool template \"Tool/" + name + "\"");
    return;
  }
  // The previous steps' tools stay under the tool parent until the stage is cleared; only the newest answers.
  eng::GameObject* tool = eng::Prefab::Instantiate("Tool/" + name, toolParent.Get());
  tool->SetPosition({0, 0, 0});
  tool->SetLocalRotation(0);
  tool->SetName(name);
  if (ToolBase* base = tool->GetComponent<ToolBase>()) base->InitTool(nullptr);
  const int count = static_cast<int>(steps.size());
  Screens().OpenMainForStep(step, step<count - 1, step> 0, count == step + 1);
}

ToolBase* CanvasController::CreatePaintingTool() {
  const LevelConfigData* level = CurLevelRecord();
  if (!level) return nullptr;
  const std::string path = "Tool/" + level->Type;
  if (!eng::Resources::Exists(path, ".prefab.json")) {
    Fun::LogError("CreatePaintingTool: no tool template \"" + path + "\"");
    return nullptr;
  }
  eng::GameObject* object = eng::Prefab::Instantiate(path, toolParent.Get());
  object->SetPosition({0, 0, 0});
  object->SetName(level->Type);
  ToolBase* tool = object->GetComponent<ToolBase>();
  if (!tool) {
    Fun::LogError("CreatePaintingTool: the template \"" + path + "\" holds no tool");
    object->Destroy();
    return nullptr;
  }
  paintingTool = tool;
  const MixResult& mix = LevelRun::Main().Mix();
  tool->InitTool(MakeArgs(mix.mixed, mix.shade, mix.score));
  return tool;
}

void CanvasController::OnPaintingDone() {
  const LevelConfigData* level = CurLevelRecord();
  // A missing level record leads to the finish button, as does a field value other than 1.
  const bool goZhuangShi = level && level->IsOpenZhuangShi == 1;
  eng::Log::Info(std::string("Painting done: the main screen offers ") +
                 (goZhuangShi ? "btnGoZhuangShi" : "btnGoFinishUI"));
  Screens().ShowPaintingDoneButton(goZhuangShi);
}

eng::Tween CanvasController::MoveLevelBase(eng::Vec3 worldPos, float duration) {
  eng::GameObject* base = curLevelBase.Get();
  if (!base) return {};
  // Ends the earlier move so that two tweens do not pull the base to different places. Scaling has
  // its own handle, which lets a move and a scale run together.
  baseMove_.Kill();
  baseMove_ = eng::TweenService::Main().Move(base, worldPos, duration);
  return baseMove_;
}

eng::Tween CanvasController::ScaleLevelBase(float scale, float duration) {
  eng::GameObject* base = curLevelBase.Get();
  if (!base) return {};
  baseScale_.Kill();
  baseScale_ = eng::TweenService::Main().Scale(base, scale, duration);
  return baseScale_;
}

void CanvasController::SetLevelBaseRest(float scale, eng::Vec3 worldPos, bool active) {
  eng::GameObject* base = curLevelBase.Get();
  if (!base) return;
  // Running tweens go first, or their next step would overwrite the scale and position set below.
  eng::TweenService::Main().KillTweensOf(base);
  baseMove_ = {};
  baseScale_ = {};
  base->SetLocalScale({scale, scale, scale});
  base->SetPosition(worldPos);
  base->SetActive(active);
}

void CanvasController::ResetCamera(float scale, std::function<void()> callback, float duration, eng::Vec3 pos) {
  eng::GameObject* base = curLevelBase.Get();
  if (!base) return;
  // At the target already, the callback runs inside this call, before ResetCamera returns, so
  // callers cannot count on a delay. The comparison is exact: a base slightly off still gets the
  // full tween.
  if (base->LocalScale() == eng::Vec3{scale, scale, scale} && base->Position() == pos) {
    if (callback) callback();
    return;
  }
  ScaleLevelBase(scale, duration);
  // Completion hangs on the move alone; the scale runs for the same duration.
  MoveLevelBase(pos, duration).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

bool CanvasController::IsHaveNoPermission(int nidx) const {
  // A negative index starts at 0. With three permissions, index 1 checks the second and third, and
  // index 3 checks none and returns false. Without a check function, any permission left in range
  // counts as missing.
  for (size_t i = static_cast<size_t>(std::max(nidx, 0)); i < allPermissionArray.size(); ++i)
    if (!checkPermission || !checkPermission(allPermissionArray[i])) return true;
  return false;
}

void CanvasController::ClearStageForNextLevel() {
  SetLevelBaseRest(kHomeScale, {0, 0, 0}, false);
  // The eyeshadow closes her eyes while it paints; she leaves the level with them open.
  ToolBase::OpenUpEye(globalLayer);
  if (const LevelConfigData* level = CurLevelRecord()) globalLayer.InitLayerShowState(*level);
  Screens().CloseToolSelectPanel();
  Util::ClearChild(toolParent.Get());
  ToolBase::ClearDotLineRect();
  LevelRun::Main().ClearStage();
  if (RoleBGControl* backgrounds = RoleBGControl::Ins.Get()) backgrounds->CancelBGImage();
}

void CanvasController::OnBackToMain() {
  ClearStageForNextLevel();
  Screens().OpenHomePage();
}

void CanvasController::SetCharUnlocked(const std::string& charName) { Progress::Main().SetCharacterFinished(charName); }

}  // namespace parlor

namespace parlor {
namespace {

template <class T>
void Bind(eng::PrefabLinker& linker, eng::GameObject& node, eng::JsonFieldReader& f, const char* key,
          eng::Handle<T>& field) {
  // The callback writes through a reference into the component, so the component must still exist
  // when the linker resolves the node.
  linker.Reference(&node, f, key, [&field](eng::GameObject* o) {
    // A GameObject field takes the node itself, other types the component found on it. The choice
    // is made at compile time, so GetComponent is not instantiated for GameObject.
    if constexpr (std::is_same_v<T, eng::GameObject>) field = o;
    else field = o->GetComponent<T>();
  });
}

}  // namespace

void CanvasController::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("CanvasController",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
                                   auto* c = node.AddComponent<CanvasController>();
                                   // The texts are the layout's field names and must stay equal to
                                   // the keys in its JSON; the members may be renamed freely.
                                   Bind(linker, node, f, "uiCamera", c->uiCamera);
                                   Bind(linker, node, f, "captureCamera", c->captureCamera);
                                   Bind(linker, node, f, "mainCamera", c->mainCamera);
                                   Bind(linker, node, f, "toolParent", c->toolParent);
                                   Bind(linker, node, f, "dotLineRect", c->dotLineRect);
                                   Bind(linker, node, f, "uiCanvas", c->uiCanvas);
                                   Bind(linker, node, f, "RayMask", c->RayMask);
                                   Bind(linker, node, f, "curCharacterT", c->curCharacterT);
                                   Bind(linker, node, f, "curLevel", c->curLevel);
                                   Bind(linker, node, f, "curLevelBase", c->curLevelBase);
                                   Bind(linker, node, f, "curSquareMask", c->curSquareMask);
                                   Bind(linker, node, f, "curSquare", c->curSquare);
                                   Bind(linker, node, f, "mCamera", c->mCamera);
                                   Bind(linker, node, f, "mPoint", c->mPoint);
                                   Bind(linker, node, f, "mTutorial", c->mTutorial);
                                 });
}

}  // namespace parlor
