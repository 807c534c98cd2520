#include "screens/loading_ui.h"

#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "screens/task_ui.h"

namespace parlor {

void LoadingUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
}

void LoadingUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  hurried_ = closing_ = false;
  hurryTap_.Cancel();
  ScreenParts::Kill(canvasGroup);
  ScreenParts::Kill(imgProgress);
  if (eng::CanvasGroup* group = ScreenParts::Group(canvasGroup)) group->SetAlpha(1);
  if (eng::UiImage* bar = ScreenParts::Image(imgProgress)) bar->SetFillAmount(0);
  const float firstStop = Util::Random(0.5f, 0.7f);
  const float secondSeconds = Util::Random(1.5f, 2.f);
  eng::Handle<LoadingUI> self(this);
  ScreenParts::FillTo(imgProgress, firstStop, kFirstFillSeconds).OnComplete([self, secondSeconds] {
    if (!self) return;
    ScreenParts::FillTo(self->imgProgress, 1, secondSeconds).OnComplete([self] {
      if (UIMgr* ui = UIMgr::Ins.Get(); ui && self) ui->OnClose<LoadingUI>();
    });
  });
}

void LoadingUI::Update() {
  if (!activeSelf() || closing_ || !hurryTap_.Released(*gameObject())) return;
  hurried_ = true;
  ScreenParts::Kill(imgProgress);
  if (eng::UiImage* bar = ScreenParts::Image(imgProgress)) bar->SetFillAmount(1);
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<LoadingUI>();
}

void LoadingUI::OnClose() {
  closing_ = true;
  eng::Handle<LoadingUI> self(this);
  auto done = [self] {
    if (!self) return;
    self->BaseUI::OnClose();
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<TaskUI>();
  };
  ScreenParts::Kill(canvasGroup);
  if (eng::Tween fade = ScreenParts::FadeTo(canvasGroup, 0, hurried_ ? kHurriedFadeSeconds : kFadeSeconds))
    fade.OnComplete(done);
  else done();
}

void LoadingUI::RegisterPrefabType() {
  ScreenParts::Register<LoadingUI>(
      "LoadingUI", {{"imgProgress", &LoadingUI::imgProgress}, {"canvasGroup", &LoadingUI::canvasGroup}});
}

}  // namespace parlor
