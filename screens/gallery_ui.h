#pragma once
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/base_ui.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The gallery of past looks: the saved photos, newest first, as thumbnails in a grid that scrolls with a
// drag or the mouse wheel. Only the cards in view exist (a few rows, reused as the grid moves) and their thumbnails
// load a few a frame as they come into view, so a folder of hundreds of photos opens at once. A tap raises the
// gallery's card notification and opens that photo large; from there it can be deleted, after a question.
class GalleryUI : public eng::Cloneable<GalleryUI, BaseUI> {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kCardWidth = 400, kCardHeight = 680, kGap = 56;
  static constexpr float kRowPitch = kCardHeight + kGap;
  // Pointer travel (canvas pixels) after which a press is a drag, not a tap.
  static constexpr float kDragSlop = 24;
  // A flick keeps the grid moving: the finger's speed, losing this share of itself each second, until
  // it falls under the slowest.
  static constexpr float kFlingDecayPerSecond = 4, kSlowestFling = 50;
  static constexpr int kLoadsPerFrame = 2;
  static constexpr size_t kKeptThumbnails = 60;

  // One card of the grid: an image "Picture" inside a button.
  std::string cardPrefab = "Screens/GalleryCard";
  // grid: the scrolling area; viewer: the photo opened large, with "Photo", "Date", "BtnClose" and "BtnDelete";
  // confirm: the question before deleting, with "BtnDelete" and "BtnCancel". scrollBar: the thin bar beside the grid
  // that says where in the folder the view is.
  ScreenParts::Ref btnClose, grid, scrollBar, txtEmpty, viewer, viewerPhoto, txtPhotoDate, btnViewerClose, btnDelete,
      confirm, btnConfirmDelete, btnConfirmCancel;

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void Update() override;

  // The back button: the question, then the large photo, then the gallery itself closes.
  void OnBack();
  void OnImgCardClick(ArgTuplePtr msg);
  void OpenPhoto(int index);
  void AskDelete();
  void ConfirmDelete();

  const std::vector<std::string>& Photos() const { return photos_; }
  float Scroll() const { return scroll_; }
  bool Flinging() const { return !pressed_ && velocity_ != 0; }
  void SetScroll(float scroll);
  float MaxScroll() const;
  int OpenedPhoto() const { return opened_; }
  // Thumbnails read so far since the gallery opened (each photo's at most once while it is kept).
  int ThumbnailLoads() const { return loads_; }

  // "2026-12-24 11.38.37.png" reads "2026-12-24 11:38"; a name of another shape reads as it is.
  static std::string DateOf(const std::string& photo);

  static void RegisterPrefabType();

 private:
  struct Card {
    ScreenParts::Ref node;
    int photo = -1;
  };
  void Refresh();
  void Layout();
  void PlaceScrollBar();
  void LoadVisibleThumbnails();
  void FollowPointer();
  void FollowWheel();
  void Fling();
  void CloseViewer();
  eng::SpritePtr Thumbnail(const std::string& path) const;
  float ViewHeight() const;

  std::vector<std::string> photos_;
  std::vector<Card> cards_;
  std::unordered_map<std::string, eng::SpritePtr> thumbnails_;
  std::deque<std::string> thumbnailOrder_;
  float scroll_ = 0;
  bool pressed_ = false, dragged_ = false;
  float pressY_ = 0, pressScroll_ = 0;
  // Canvas pixels a second: while dragged, the finger's; after, the fling's.
  float velocity_ = 0;
  // Where the scroll bar sits with the view at the top.
  float barTop_ = 0;
  int opened_ = -1;
  int loads_ = 0;
};

}  // namespace parlor
