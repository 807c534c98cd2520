#include "mixing/mix_color_ui.h"

#include "data/app_const.h"
#include "data/config_mgr.h"
#include "kit/fun.h"
#include "kit/ui_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_text.h"
#include "play/level_run.h"
#include "play/progress.h"

namespace parlor {
namespace {

constexpr const char* kReasonPath = "Reason";

// Keeps the table's own scale; the board divides by 255 for display. Missing channels count as 0,
// so {255, 128} becomes (255, 128, 0).
eng::Color TableColour(const std::vector<int>& rgb) {
  auto at = [&rgb](size_t i) { return i < rgb.size() ? static_cast<float>(rgb[i]) : 0.f; };
  return {at(0), at(1), at(2), 1};
}

}  // namespace

void MixColorUI::OnInit() {
  // Made afresh for every mixing level.
  SetIsCache(false);
  BaseUI::OnInit();
  mToningScript = gameObject()->GetComponentInChildren<ToningScript>(true);
  reason_ = gameObject()->Find(kReasonPath);
  if (!mToningScript) Fun::LogError("MixColorUI: the screen holds no mixing board");
}

void MixColorUI::OnOpen(ArgTuplePtr tuple) {
  // Read before the base call, which takes the tuple over by move.
  if (tuple)
    if (const int* level = tuple->Get<int>(0)) levelIndex_ = *level;
  BaseUI::OnOpen(std::move(tuple));
}

int MixColorUI::BoardKind(const std::string& type) {
  if (type == "YanYing") return 1;
  // The board has no cheek picture: blush shows its target on the lips' preview.
  if (type == "KouHong" || type == "SaiHong") return 2;
  return 0;
}

int MixColorUI::LevelIndex() const {
  if (levelIndex_) return *levelIndex_;
  // A scene that plays one level names it on the stage.
  if (const std::optional<int>& chosen = LevelRun::Main().LevelOverride()) return *chosen;
  return Progress::Main().CurLevelIndex();
}

const LevelConfigData* MixColorUI::Level() const { return ConfigMgr::Ins().LevelRecord(LevelIndex()); }

void MixColorUI::Start() { (void)StartRoutine(Opening()); }

eng::Routine MixColorUI::LoadColorConfig(bool& loaded) {
  ConfigMgr& config = ConfigMgr::Ins();
  config.mColorList.clear();
  const LevelConfigData* level = Level();
  if (!level) co_return;
  // A made level's table is made with it; there is no file to load.
  if (config.IsMadeLevel(LevelIndex())) {
    loaded = config.FillMadeColorTable(LevelIndex());
    co_return;
  }
  const std::string file = level->ColorName + ".csv";
  std::string failure;
  co_await config.LoadRemoteFile(AppConst::AssetServerUrl(), file, true, config.ColorTableParser(file),
                                 [&failure](const std::string& line) { failure = line; });
  loaded = failure.empty();
  if (!loaded) ShowReason(failure);
}

eng::Routine MixColorUI::Opening() {
  bool loaded = false;
  co_await LoadColorConfig(loaded);
  const LevelConfigData* level = Level();
  const int index = LevelIndex();
  // Tested before the load result: a missing level also leaves loaded false and would otherwise
  // end here without a message. A failed load has already shown its own.
  if (!level) {
    ShowReason("The level table has no level " + std::to_string(index) + " to mix");
    co_return;
  }
  if (!loaded) co_return;
  const int kind = BoardKind(level->Type);
  if (kind == 0) {
    ShowReason("Level " + std::to_string(index) + " is of kind \"" + level->Type + "\", which has no colour to mix");
    co_return;
  }
  ToningScript* board = mToningScript.Get();
  if (!board) co_return;
  // The level and the reward setting are stored before Init, which reads both for the event log,
  // the bubble and the tutorial.
  board->levelIndex = index;
  const auto& model = ConfigMgr::Ins().configModel;
  board->showReward = model ? model->showReward : 1;
  // The callback holds a handle, so a commit after the screen has gone does nothing.
  const eng::Handle<MixColorUI> self(this);
  board->Init(
      kind, TableColour(level->TargetColor), TableColour(level->YinYingColor), level->OriginColorNum,
      [self](eng::Color color1, eng::Color color2, float progress) {
        if (self) self->OnCommit(color1, color2, progress);
      },
      StageParts());
}

MixColorUI::StageLink MixColorUI::Stage() const {
  const StageLookup& lookup = StageLookupOf();
  return lookup ? lookup() : StageLink{};
}

BoardStageParts MixColorUI::StageParts() {
  BoardStageParts parts = Stage().board;
  if (!parts.square) {
    // Without a stage square the screen paints through one of its own, gone with the screen.
    eng::GameObject* square = eng::GameObject::Create("MixSquare (board)");
    square->SetActive(false);
    ownSquare_ = square;
    parts.square = square;
  }
  return parts;
}

void MixColorUI::OnCommit(eng::Color color1, eng::Color color2, float progress) {
  LevelRun::Main().CommitMix({color1, color2, static_cast<int>(progress)});
  ArgTuplePtr result = MakeArgs(color1, color2, static_cast<int>(progress));
  if (const HandOff& to = handOff ? handOff : DefaultHandOff()) to(result);
  else Fun::LogWarning("MixColorUI: no screen to hand the mix to");
  if (UIMgr* ui = UIMgr::Ins.Get(); ui && ui->GetUI<MixColorUI>() == this) {
    ui->OnClose<MixColorUI>();
  } else {
    OnClose();
  }
}

void MixColorUI::ShowReason(const std::string& line) {
  Fun::LogError("MixColorUI: " + line);
  eng::GameObject* reason = reason_.Get();
  if (!reason) return;
  if (auto* text = reason->GetComponentInChildren<eng::UiText>(true)) text->SetText(line);
  reason->SetActive(true);
}

std::string MixColorUI::Reason() const {
  eng::GameObject* reason = reason_.Get();
  auto* text = reason && reason->ActiveSelf() ? reason->GetComponentInChildren<eng::UiText>(true) : nullptr;
  return text ? text->Text() : std::string();
}

void MixColorUI::OnDestroy() {
  if (ownSquare_) ownSquare_->Destroy();
}

}  // namespace parlor
