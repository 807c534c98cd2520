#include "screens/photo_ui.h"

#include <utility>

#include "kit/event_mgr.h"
#include "kit/fun.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/base/log.h"
#include "platform/services/file_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "screens/photo_album.h"
#include "screens/tips_mgr_ui.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

constexpr float kFlashSeconds = 0.4f;

// The folder as the player would type it (the home folder as "~"), cut to its last parts when it would
// not fit on one line of the tip.
std::string ShownFolder(const std::string& photo) {
  constexpr size_t kMostCharacters = 32;
  std::string folder = photo.substr(0, photo.rfind('/'));
  const std::string home = eng::FileSystem::HomeDir();
  // The slash after the home folder is part of the match, so "/home/ab" does not shorten
  // "/home/abc/Pictures".
  if (!home.empty() && folder.rfind(home + "/", 0) == 0) folder = "~" + folder.substr(home.size());
  if (folder.size() <= kMostCharacters) return folder;
  // The last parts that fit after ".../", at least the last one.
  size_t from = folder.rfind('/');
  // Walks back one slash at a time while "..." plus the tail fits in 32 characters.
  // "~/Documents/Pictures/Makeover/Album" has 35: tails of 6, 15 and 24 fit, the one of 34 does
  // not, so the tip shows ".../Pictures/Makeover/Album". A last part that is too long by itself is
  // still shown whole. Stopping at position 0 matters, as before - 1 would wrap and the search
  // would start again from the end.
  for (size_t before = from; before != 0 && before != std::string::npos; before = folder.rfind('/', before - 1)) {
    if (folder.size() - before + 3 > kMostCharacters) break;
    from = before;
  }
  return "..." + folder.substr(from);
}

// Fills in the first marker only; a text without the marker comes back unchanged.
std::string Replace(std::string text, const std::string& marker, const std::string& value) {
  if (size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

void PhotoUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
  if (eng::GameObject* buttons = bgButtons.Get())
    for (size_t i = 0; i < buttons->ChildCount(); ++i) {
      // Child 0 is the "none" button and becomes -1; child 1 becomes backdrop 0. ShowSelection
      // uses the same shift, so the two must change together.
      const int index = static_cast<int>(i) - 1;
      ScreenParts::OnClick(ScreenParts::Ref(buttons->Child(i)), [this, index] { OnClickBackground(index); });
    }
  ScreenParts::OnClick(btnShoot, [this] { OnClickShoot(); });
  ScreenParts::OnClick(btnClose, [this] { OnClickClose(); });
}

void PhotoUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  selected_ = -1;
  shooting_ = false;
  ShowSelection();
  ScreenParts::SetActive(flash, false);
  ScreenParts::SetActive(preview, false);
  ScreenParts::SetActive(btnClose, true);
  ScreenParts::Kill(panel);
  ScreenParts::SetAnchored(panel, kBarHidden);
  HoldTapsWhile(ScreenParts::MoveTo(panel, {0, 0}, kSlideSeconds));
}

void PhotoUI::OnClose() {
  ScreenParts::Kill(panel);
  ScreenParts::Kill(flash);
  ScreenParts::Kill(preview);
  BaseUI::OnClose();
}

void PhotoUI::ShowSelection() {
  eng::GameObject* buttons = bgButtons.Get();
  if (!buttons) return;
  for (size_t i = 0; i < buttons->ChildCount(); ++i)
    if (eng::GameObject* mark = buttons->Child(i)->Find("Selected"))
      mark->SetActive(static_cast<int>(i) - 1 == selected_);
}

void PhotoUI::OnClickBackground(int index) {
  if (shooting_) return;
  selected_ = index;
  ShowSelection();
  // "None" is sent as a cancel without an index, so listeners to OnBGBtnSelected get 0 or more
  // from here.
  if (index < 0) EventMgr::Ins().Notify(ECapture::OnBGBtnCancel);
  else EventMgr::Ins().Notify(ECapture::OnBGBtnSelected, MakeArgs(index));
}

void PhotoUI::OnClickShoot() {
  if (shooting_) return;
  eng::Handle<PhotoUI> self(this);
  shooting_ = ViewLinks::Current().CapturePhoto(kPhotoWidth, kPhotoHeight, [self](const eng::TexturePtr& picture) {
    if (PhotoUI* photo = self.Get()) photo->OnCaptured(picture);
  });
  if (!shooting_) Util::ShowTips(ScreenParts::Localized("ID_305"));
}

void PhotoUI::OnCaptured(const eng::TexturePtr& picture) {
  std::optional<std::string> saved = picture ? PhotoAlbum::Save(picture->Pixels()) : std::nullopt;
  if (saved) eng::Log::Info("Photo saved: " + *saved);
  // The tip waits for the preview, so nothing covers the photo while it shows.
  tip_ =
      saved ? Replace(ScreenParts::Localized("ID_304"), "{0}", ShownFolder(*saved)) : ScreenParts::Localized("ID_305");
  // A white flash says the picture was taken.
  ScreenParts::SetActive(flash, true);
  if (eng::CanvasGroup* group = ScreenParts::Group(flash)) group->SetAlpha(1);
  ScreenParts::FadeTo(flash, 0, kFlashSeconds);
  ShowPreview(picture, saved.value_or(std::string()));
}

eng::UiImage* PhotoUI::PreviewPicture() const {
  eng::GameObject* frame = preview.Get();
  return frame ? ScreenParts::Image(ScreenParts::Ref(frame->Find("Picture"))) : nullptr;
}

void PhotoUI::ShowPreview(const eng::TexturePtr& picture, const std::string& savedPath) {
  eng::UiImage* image = PreviewPicture();
  // With nothing to show, the screen leaves at once; otherwise shooting_ would stay set and the
  // close button would do nothing.
  if (!image || !picture) return Leave(savedPath);
  image->SetSprite(eng::Sprite::FromTexture(picture, "photo"));
  ScreenParts::SetActive(preview, true);
  // The preview ends by itself, after 0.4 seconds of shrinking and 1 second of rest, so there is
  // nothing to close meanwhile.
  ScreenParts::SetActive(btnClose, false);
  // The old tween goes first, then the scale returns to 1, since an earlier preview left it at
  // 0.6.
  ScreenParts::Kill(preview);
  ScreenParts::SetScale(preview, 1);
  ScreenParts::Kill(panel);
  ScreenParts::MoveTo(panel, kBarHidden, kSlideSeconds);
  eng::Handle<PhotoUI> self(this);
  eng::TweenService::Main()
      .NewSequence()
      .Append(ScreenParts::ScaleTo(preview, kPreviewScale, kPreviewShrinkSeconds, eng::Ease::OutBack))
      .AppendInterval(kPreviewSeconds)
      .AppendCallback([self, savedPath] {
        if (PhotoUI* photo = self.Get()) photo->Leave(savedPath);
      });
}

void PhotoUI::OnClickClose() {
  if (shooting_) return;
  // Takes the chosen backdrop off the stage; with none chosen there is nothing to cancel.
  if (selected_ >= 0) EventMgr::Ins().Notify(ECapture::OnBGBtnCancel);
  Leave({});
}

void PhotoUI::Leave(const std::string& savedPath) {
  shooting_ = false;
  ScreenParts::SetActive(preview, false);
  // Lets go of the full-size photo, which the image would otherwise hold while the screen is
  // closed.
  if (eng::UiImage* image = PreviewPicture()) image->SetSprite(nullptr);
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<PhotoUI>();
  // The exchange empties tip_, so a later visit closed without a photo does not repeat the old
  // message.
  if (!tip_.empty()) Util::ShowTips(std::exchange(tip_, std::string()));
  // Raised on every way out, even without a photo: RoleFinishUI waits for it to slide its panel
  // back.
  EventMgr::Ins().Notify(ECapture::End, MakeArgs(savedPath));
}

void PhotoUI::RegisterPrefabType() {
  ScreenParts::Register<PhotoUI>("PhotoUI", {{"panel", &PhotoUI::panel},
                                             {"bgButtons", &PhotoUI::bgButtons},
                                             {"btnShoot", &PhotoUI::btnShoot},
                                             {"btnClose", &PhotoUI::btnClose},
                                             {"txtTitle", &PhotoUI::txtTitle},
                                             {"flash", &PhotoUI::flash},
                                             {"preview", &PhotoUI::preview}});
}

}  // namespace parlor
