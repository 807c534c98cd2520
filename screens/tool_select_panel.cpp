#include "screens/tool_select_panel.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/config_mgr.h"
#include "data/level_config_data.h"
#include "kit/fun.h"
#include "kit/timer_mgr.h"
#include "platform/content/prefab.h"
#include "platform/ui/rect_transform.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "screens/level_road.h"
#include "screens/main_ui.h"
#include "screens/tool_card.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// The marker may stand anywhere in the entry, and a second "/" ends the name: "a/ty1/b" has its
// slashes at 1 and 5, so three characters from position 2 give "ty1".
std::string ToolSelectPanel::IconSpriteName(const std::string& entry, const std::string& iconPrefixName, int index) {
  if (entry.find("ty") == std::string::npos && entry.find("hd") == std::string::npos)
    return iconPrefixName + std::to_string(index);
  // An entry without a "/" names its icon whole.
  const size_t slash = entry.find('/');
  if (slash == std::string::npos) return entry;
  const size_t end = entry.find('/', slash + 1);
  return entry.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
}

// The index is compared as it stands, so the level's positions count from 0 like the row.
bool ToolSelectPanel::IsLockedCard(const LevelConfigData* level, int showReward, const std::string& tool, int index) {
  if (!level || showReward != 1) return false;
  const std::vector<int>& locked = level->AdPos(tool);
  return std::find(locked.begin(), locked.end(), index) != locked.end();
}

void ToolSelectPanel::OnInit() {
  BaseUI::OnInit();
  SetIsCache(true);
}

void ToolSelectPanel::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(tuple);
  ++openCount_;
  isCanChangeIcon = true;
  // The old cards are about to be destroyed, so none of them may be lowered by the next selection.
  lastIconRt = nullptr;
  const auto* names = tuple ? tuple->Get<std::vector<std::string>>(0) : nullptr;
  const std::string* tool = tuple ? tuple->Get<std::string>(1) : nullptr;
  // Missing arguments give an empty name and an empty row instead of an error.
  toolName = tool ? *tool : std::string();
  // The row scrolls back to its start.
  ScreenParts::SetAnchored(content, {0, ScreenParts::Anchored(content).y});
  // The lower-case form serves the icon names and the saved-choice key, while the level's lock
  // list is asked with the tool name as given.
  const std::string iconPrefixName = Lower(toolName);
  ClearIcons();
  InitToolAndPos(iconPrefixName, names ? *names : std::vector<std::string>{});
}

void ToolSelectPanel::InitToolAndPos(const std::string& iconPrefixName, const std::vector<std::string>& toolNames) {
  InitToolBtn(toolNames, iconPrefixName);
  ScreenParts::Kill(panel);
  const float x = ScreenParts::Anchored(panel).x;
  ScreenParts::SetAnchored(panel, {x, kOutOfViewY});
  eng::Handle<ToolSelectPanel> self(this);
  const int open = openCount_;
  // The saved choice is raised as the panel arrives, before its cards take a tap: a tap can never
  // race the restore and leave two cards raised.
  auto restore = [self, open, iconPrefixName] {
    ToolSelectPanel* screen = self.Get();
    if (!screen || screen->openCount_ != open || !screen->activeSelf()) return;
    MainUI* main = MainUI::Ins.Get();
    if (main && main->isReturnTool()) screen->CheckMoveUp(iconPrefixName);
  };
  eng::Tween slide = HoldTapsWhile(ScreenParts::MoveTo(panel, {x, kInViewY}, kSlideInSeconds, eng::Ease::OutBack));
  if (slide) slide.OnComplete(restore);
  else TimerMgr::Ins().StartTimer(restore, kSlideInSeconds, 1, 1, this);
}

void ToolSelectPanel::InitToolBtn(const std::vector<std::string>& toolNames, const std::string& iconPrefixName) {
  if (!content) return;
  const LevelConfigData* level = LevelRoad::CurrentLevel();
  const auto& model = ConfigMgr::Ins().configModel;
  const int showReward = model ? model->showReward : 1;
  const int count = static_cast<int>(toolNames.size());
  // The row is centred; a long one packs its cards closer and smaller.
  const float pitch = count > 0 ? std::min(kCardPitch, kRowWidth / count) : kCardPitch;
  const float scale = std::min(1.f, pitch / kCardPitch);
  const float first = (kRowWidth - pitch * (count - 1)) / 2 + (1440 - kRowWidth) / 2;
  for (int i = 0; i < count; ++i) {
    eng::GameObject* object = eng::Prefab::Instantiate(cardPrefab, content.Get());
    // The card later reads its index back from this name, so it has to be the plain number.
    object->SetName(std::to_string(i));
    object->SetLocalScale({scale, scale, 1});
    ScreenParts::SetAnchored(ScreenParts::Ref(object), {first + pitch * i, kCardRestingY});
    ToolCard* card = object->GetComponent<ToolCard>();
    if (!card) {
      Fun::LogError("ToolSelectPanel: the card prefab \"" + cardPrefab + "\" has no ToolCard");
      object->Destroy();
      // The other cards would come from the same prefab, so the row is given up at the first
      // failure.
      return;
    }
    card->OnInit(IconSpriteName(toolNames[i], iconPrefixName, i), IsLockedCard(level, showReward, toolName, i));
    // Added in index order, so CardAt(i) finds the card named i.
    allToolCard.emplace_back(card);
  }
}

ToolCard* ToolSelectPanel::CardAt(int index) const {
  if (index < 0 || index >= static_cast<int>(allToolCard.size())) return nullptr;
  return allToolCard[index].Get();
}

void ToolSelectPanel::CheckMoveUp(const std::string& iconPrefixName) {
  const std::string key = Progress::AccessoryKey(ViewLinks::Current().CharacterName(), iconPrefixName);
  const int saved = LevelRun::Main().AccessoryChoice(ViewLinks::Current().CharacterName(), iconPrefixName);
  if (saved == -1) return;
  ToolCard* card = CardAt(saved);
  if (!card) {
    // The variant list no longer has that card: nothing is raised, and the fault is told once.
    static std::set<std::string> told;
    if (told.insert(key + std::to_string(saved)).second)
      Fun::LogWarning("ToolSelectPanel: the saved choice " + std::to_string(saved) + " under \"" + key +
                      "\" has no card (" + std::to_string(allToolCard.size()) + " cards)");
    return;
  }
  ScreenParts::Ref cardRef(card->gameObject());
  ScreenParts::Kill(cardRef);
  ScreenParts::SetAnchored(cardRef, {ScreenParts::Anchored(cardRef).x, kCardRestoredY});
  ScreenParts::SetActive(ScreenParts::Ref(card->Highlight()), true);
  ScreenParts::SetActive(card->unlockImg, false);
  lastIconRt = card->gameObject();
}

void ToolSelectPanel::ClearIcons() {
  allToolCard.clear();
  eng::GameObject* row = content.Get();
  if (!row) return;
  for (size_t i = 0; i < row->ChildCount(); ++i) {
    eng::GameObject* child = row->Child(i);
    if (child->Name() != kTemplateName) child->Destroy();
  }
}

void ToolSelectPanel::OnClose() {
  // The cards stay on the tray as it slides away, but take no taps.
  isCanChangeIcon = false;
  ++openCount_;
  ScreenParts::Kill(panel);
  eng::Handle<ToolSelectPanel> self(this);
  ScreenParts::MoveTo(panel, {ScreenParts::Anchored(panel).x, kOutOfViewY}, kSlideOutSeconds).OnComplete([self] {
    if (!self) return;
    self->ClearIcons();
    self->BaseUI::OnClose();
  });
  // Without a panel node there is nothing to slide.
  if (!panel) {
    ClearIcons();
    BaseUI::OnClose();
  }
}

void ToolSelectPanel::PlayTapSound() const { ScreenParts::PlaySound(soundAnNiu); }

void ToolSelectPanel::RegisterPrefabType() {
  ScreenParts::Register<ToolSelectPanel>("ToolSelectPanel",
                                         {{"panel", &ToolSelectPanel::panel}, {"content", &ToolSelectPanel::content}},
                                         [](ToolSelectPanel& screen, eng::JsonFieldReader& json) {
                                           json.Read("soundAnNiu", screen.soundAnNiu);
                                           json.Read("cardPrefab", screen.cardPrefab);
                                         });
}

}  // namespace parlor
