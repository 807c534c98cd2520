#include "screens/task_ui.h"

#include <algorithm>

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "data/config_mgr.h"
#include "data/text_table_parser.h"
#include "kit/fun.h"
#include "kit/game_root.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/base/delegate.h"
#include "platform/content/prefab_components.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/ui/rect_transform.h"
#include "play/level_run.h"
#include "play/task_duration_data_model.h"
#include "screens/level_road.h"
#include "screens/main_ui.h"
#include "screens/view_chat.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

constexpr float kScrollSeconds = 0.2f;
constexpr float kBeforeButtonSeconds = 1;
constexpr float kButtonGrowSeconds = 0.5f;
constexpr float kPulseSeconds = 1;
constexpr float kPulseScale = 1.1f;

// Puts a bubble under the ones before it, across the container's width.
void PlaceBubble(eng::GameObject& bubble, float top) {
  // Anchored and pivoted at the top edge, a bubble hangs down from its offset: after bubbles of
  // 120 and 80 units, the third has top 200 and sits at y -200.
  auto* rect = bubble.GetComponent<eng::RectTransform>();
  if (!rect) return;
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({0, -top});
}

// A node with neither chat component counts as 0, so the next bubble would take the same place.
float BubbleHeight(const eng::GameObject& bubble) {
  if (auto* chat = bubble.GetComponent<ViewChat>()) return chat->Height();
  if (auto* photo = bubble.GetComponent<ViewChatPhoto>()) return photo->Height();
  return 0;
}

}  // namespace

void TaskUI::FollowEnterAndQuit() {
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) {
    Fun::LogError("TaskDurationDataModel: no GameRoot to follow");
    return;
  }
  TaskDurationDataModel* timing = &TaskDurationDataModel::Ins();
  const auto enter = eng::Delegate<void()>::Bind(timing, &TaskDurationDataModel::OnApplicationEnter);
  const auto quit = eng::Delegate<void()>::Bind(timing, &TaskDurationDataModel::OnApplicationQuit);
  // A screen made anew follows them again; one subscription is enough.
  root->_OnApplicationEnter -= enter;
  root->_OnApplicationQuit -= quit;
  root->_OnApplicationEnter += enter;
  root->_OnApplicationQuit += quit;
}

void TaskUI::OnInit() {
  BaseUI::OnInit();
  FollowEnterAndQuit();
  ScreenParts::OnClick(btnStartTask, [this] { OnBtnStartTaskClick(); });
}

void TaskUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  const int level = LevelRoad::CurLevelIndex();
  Fun::Log("第" + std::to_string(level) + "关开始");
  LevelRun::Main().Begin();
  // A chat still closing from before gives way to the new one.
  ScreenParts::Kill(rectTrans);
  ScreenParts::Kill(chatViewParent);
  ScreenParts::Kill(btnStartTask);
  if (chat_) StopRoutine(chat_);
  ClearChat();
  chatDone_ = false;
  hurried_ = false;
  hurryTap_.Cancel();
  buttonGrow_ = {};
  ScreenParts::SetScale(btnStartTask, 0);
  ScreenParts::SetAnchored(rectTrans, hidePos);
  ScreenParts::SetAnchored(chatViewParent, {0, 0});
  ScreenParts::SetActive(objWhiteMask, true);
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<MainUI>();
  InitUI();
  HoldTapsWhile(ScreenParts::MoveTo(rectTrans, {0, 0}, kSlideSeconds));
  chat_ = StartRoutine(ChatViewFlyIn());
}

void TaskUI::InitUI() {
  // A made level brings its own conversation; the table's levels pick one of the task configuration's.
  const std::optional<TaskData> made = ConfigMgr::Ins().MadeChat(LevelRoad::CurLevelIndex());
  const auto& tasks = made ? made : ConfigMgr::Ins().allTaskData;
  if (!tasks || tasks->careDescribeData.empty()) {
    Fun::LogError("TaskUI: the task configuration holds no conversation");
    return;
  }
  const auto& conversation = Util::RandomGet(tasks->careDescribeData);
  eng::GameObject* parent = chatViewParent.Get();
  if (!parent) return;
  if (!spriteHead) spriteHead = eng::PrefabComponents::LoadSpriteRef("UI/head_customer");
  float top = 0;
  for (const std::string& line : conversation) {
    if (line.size() < 3) continue;
    const std::string marker = line.substr(0, 3), rest = line.substr(3);
    eng::GameObject* bubble = nullptr;
    if (marker == "<S>" || marker == "<M>") {
      std::string text = rest;
      if (TextTableParser::IsKey(rest)) {
        text = ScreenParts::Localized(rest);
        if (text.empty()) {
          Fun::LogError("TaskUI: the chat line " + rest + " has no text in the current language; it is left out");
          continue;
        }
      }
      bubble = eng::Prefab::Instantiate(chatPrefab, parent);
      PlaceBubble(*bubble, top);
      if (auto* chat = bubble->GetComponent<ViewChat>()) chat->OnInit(text, marker == "<M>" ? spriteHead : nullptr);
    } else if (marker == "<C>") {
      bubble = eng::Prefab::Instantiate(photoPrefab, parent);
      PlaceBubble(*bubble, top);
      if (auto* photo = bubble->GetComponent<ViewChatPhoto>()) photo->OnInit(spriteHead);
    }
    if (!bubble) continue;
    top += BubbleHeight(*bubble);
    allChatView.emplace_back(bubble);
  }
}

// Only active bubbles count, so the scroll range follows what is on show and not the full
// conversation.
float TaskUI::ShownHeight() const {
  float height = 0;
  for (const auto& bubble : allChatView)
    if (bubble && bubble->ActiveSelf()) height += BubbleHeight(*bubble.Get());
  return height;
}

// How far the content can scroll: 900 units of bubbles in a 600-unit window give 300, while
// content that fits gives 0.
float TaskUI::Overflow() const {
  eng::RectTransform* visible = ScreenParts::Rect(bodyRectTrans);
  return visible ? std::max(0.f, ShownHeight() - visible->Size().y) : 0.f;
}

void TaskUI::Update() {
  if (activeSelf() && !chatDone_ && hurryTap_.Released(*gameObject())) Hurry();
  const float notches = eng::Input::Wheel();
  eng::RectTransform* container = ScreenParts::Rect(chatViewParent);
  if (notches == 0 || !activeSelf() || !container) return;
  ScreenParts::Kill(chatViewParent);
  // Rolling the wheel away from the player shows the earlier bubbles; the next bubble scrolls to itself.
  const float y =
      std::clamp(container->AnchoredPosition().y - notches * eng::Input::kWheelNotchPixels, 0.f, Overflow());
  container->SetAnchoredPosition({0, y});
}

eng::Routine TaskUI::ChatViewFlyIn() {
  co_await eng::NextFrame{};
  ScreenParts::SetActive(objWhiteMask, false);
  // The bubbles are stacked again once their texts are laid out.
  float top = 0;
  for (const auto& bubble : allChatView)
    if (bubble) {
      PlaceBubble(*bubble.Get(), top);
      top += BubbleHeight(*bubble.Get());
    }
  for (size_t i = 0; i < allChatView.size(); ++i) {
    co_await Pause(Util::Random(0, 2) == 0 ? 0.8f : 1.2f);
    eng::GameObject* bubble = allChatView[i].Get();
    if (!bubble) continue;
    if (auto* chat = bubble->GetComponent<ViewChat>()) chat->PlayShowAnim();
    if (auto* photo = bubble->GetComponent<ViewChatPhoto>()) photo->PlayShowAnim();
    co_await eng::EndOfFrame{};
    eng::RectTransform* container = ScreenParts::Rect(chatViewParent);
    eng::RectTransform* visible = ScreenParts::Rect(bodyRectTrans);
    if (!container || !visible) continue;
    container->SetSizeDelta({container->SizeDelta().x, ShownHeight()});
    const float overflow = Overflow();
    if (overflow > 0) ScreenParts::MoveTo(chatViewParent, {0, overflow}, kScrollSeconds);
    else container->SetAnchoredPosition({0, 0});
  }
  co_await Pause(kBeforeButtonSeconds);
  // A tap after the last line brings the button at once.
  ShowStartButton(pauseHurried_ ? 0 : kButtonGrowSeconds);
}

eng::Routine TaskUI::Pause(float seconds) {
  const double wake = eng::Time::Now() + seconds;
  co_await eng::WaitUntil{[&] { return hurried_ || eng::Time::Now() + 1e-7 >= wake; }};
  pauseHurried_ = hurried_;
  hurried_ = false;
}

void TaskUI::ShowStartButton(float seconds) {
  ScreenParts::Kill(btnStartTask);
  eng::Handle<TaskUI> self(this);
  auto pulse = [self] {
    if (!self) return;
    self->chatDone_ = true;
    self->tweener_StartTaskBtn =
        ScreenParts::ScaleTo(self->btnStartTask, kPulseScale, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo);
  };
  if (seconds <= 0) {
    ScreenParts::SetScale(btnStartTask, 1);
    pulse();
    return;
  }
  buttonGrow_ = ScreenParts::ScaleTo(btnStartTask, 1, seconds);
  if (buttonGrow_) buttonGrow_.OnComplete(pulse);
  else pulse();
}

void TaskUI::Hurry() {
  // The start button on its way in arrives at once; before it, the chat's next step comes now.
  if (buttonGrow_.IsActive()) ShowStartButton(0);
  else hurried_ = true;
}

void TaskUI::OnBtnStartTaskClick() {
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kMenuButton, EventCatalogue::kButtonId,
                                 EventCatalogue::kTaskStartButton);
  ViewLinks::Current().OpenBoard();
  if (tweener_StartTaskBtn) tweener_StartTaskBtn.Kill();
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<TaskUI>();
}

void TaskUI::ClearChat() {
  for (auto& bubble : allChatView)
    if (bubble) bubble->Destroy();
  allChatView.clear();
}

void TaskUI::OnClose() {
  if (chat_) StopRoutine(chat_);
  chat_ = {};
  chatDone_ = false;
  hurried_ = false;
  ScreenParts::Kill(btnStartTask);
  eng::Handle<TaskUI> self(this);
  eng::Tween slide = ScreenParts::MoveTo(rectTrans, hidePos, kSlideSeconds);
  auto hide = [self] {
    if (!self) return;
    self->ClearChat();
    ScreenParts::SetActive(self->objWhiteMask, false);
    self->BaseUI::OnClose();
  };
  if (slide) slide.OnComplete(hide);
  else hide();
}

void TaskUI::RegisterPrefabType() {
  ScreenParts::Register<TaskUI>("TaskUI",
                                {{"btnStartTask", &TaskUI::btnStartTask},
                                 {"rectTrans", &TaskUI::rectTrans},
                                 {"chatViewParent", &TaskUI::chatViewParent},
                                 {"bodyRectTrans", &TaskUI::bodyRectTrans},
                                 {"objWhiteMask", &TaskUI::objWhiteMask}},
                                [](TaskUI& screen, eng::JsonFieldReader& json) {
                                  json.Read("chatPrefab", screen.chatPrefab);
                                  json.Read("photoPrefab", screen.photoPrefab);
                                  std::string head;
                                  json.Read("spriteHead", head);
                                  // An empty name leaves the sprite unset, and InitUI then loads
                                  // its default head.
                                  if (!head.empty()) screen.spriteHead = eng::PrefabComponents::LoadSpriteRef(head);
                                });
}

}  // namespace parlor
