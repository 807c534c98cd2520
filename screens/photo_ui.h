#pragma once
#include <string>

#include "kit/base_ui.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The photo of a finished look: the player picks one of the backdrop pictures (or none) with the
// background buttons, and the shutter captures the stage with the logo in its corner and keeps it in the
// player's pictures folder. Leaving raises the capture's end with the saved photo's path (empty when
// none was taken).
class PhotoUI : public eng::Cloneable<PhotoUI, BaseUI> {
 public:
  static constexpr int kPhotoWidth = 1440, kPhotoHeight = 2560;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr eng::Vec2 kBarHidden{0, -900};
  // The photo just taken shrinks into its frame and shows for a moment before the screen goes.
  static constexpr float kPreviewScale = 0.6f, kPreviewShrinkSeconds = 0.4f, kPreviewSeconds = 1.f;

  // bgButtons holds one button per choice: the first is "none", the next ones backdrop 0, 1, ...; each
  // has a child "Selected" shown while it is the choice.
  // preview: the photo just taken, in a frame, with its picture in the child "Picture".
  ScreenParts::Ref panel, bgButtons, btnShoot, btnClose, txtTitle, flash, preview;

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  // -1 is no backdrop.
  void OnClickBackground(int index);
  void OnClickShoot();
  void OnClickClose();
  int SelectedBackground() const { return selected_; }
  bool Shooting() const { return shooting_; }

  static void RegisterPrefabType();

 private:
  void ShowSelection();
  void OnCaptured(const eng::TexturePtr& picture);
  void Leave(const std::string& savedPath);
  void ShowPreview(const eng::TexturePtr& picture, const std::string& savedPath);
  eng::UiImage* PreviewPicture() const;

  int selected_ = -1;
  bool shooting_ = false;
  std::string tip_;
};

}  // namespace parlor
