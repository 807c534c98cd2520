#include "screens/gallery_ui.h"

#include <algorithm>
#include <cmath>

#include "kit/event_mgr.h"
#include "kit/ui_mgr.h"
#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "screens/photo_album.h"

namespace parlor {
namespace {

// The colour of a card's picture while it has no thumbnail.
constexpr eng::Color kWaiting{0.93f, 0.89f, 0.97f, 1};

}  // namespace

void GalleryUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
  ScreenParts::OnClick(btnClose, [] {
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<GalleryUI>();
  });
  ScreenParts::OnClick(btnViewerClose, [this] { CloseViewer(); });
  ScreenParts::OnClick(btnDelete, [this] { AskDelete(); });
  ScreenParts::OnClick(btnConfirmDelete, [this] { ConfirmDelete(); });
  ScreenParts::OnClick(btnConfirmCancel, [this] { ScreenParts::SetActive(confirm, false); });
  barTop_ = ScreenParts::Anchored(scrollBar).y;
  EventMgr::Ins().RegHandler(EGallery::OnImgCardClick, EventMgr::Action::Bind(this, &GalleryUI::OnImgCardClick), this);
}

// Resets what the last visit left behind; scroll_ has to be cleared before Refresh, which lays out
// the grid from it.
void GalleryUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  ScreenParts::SetActive(viewer, false);
  ScreenParts::SetActive(confirm, false);
  opened_ = -1;
  loads_ = 0;
  pressed_ = dragged_ = false;
  velocity_ = 0;
  scroll_ = 0;
  PhotoAlbum::ClearUnfinished();
  Refresh();
  eng::Log::Info("Gallery: " + std::to_string(photos_.size()) + " photos in " + PhotoAlbum::Folder());
}

void GalleryUI::OnClose() {
  // The thumbnails go with the screen; the next opening reads the ones in view again.
  thumbnails_.clear();
  thumbnailOrder_.clear();
  // Drops the viewer's reference to the full-size photo as well.
  if (eng::UiImage* photo = ScreenParts::Image(viewerPhoto)) photo->SetSprite(nullptr);
  BaseUI::OnClose();
}

float GalleryUI::ViewHeight() const {
  eng::RectTransform* rect = ScreenParts::Rect(grid);
  return rect ? rect->CanvasRect().h : 0;
}

// The row count rounds up, so a partly filled last row can be reached. One gap is taken off
// because none is needed below the last row. The result is 0 when everything fits.
float GalleryUI::MaxScroll() const {
  const int rows = (static_cast<int>(photos_.size()) + kColumns - 1) / kColumns;
  return std::max(0.f, rows * kRowPitch - kGap - ViewHeight());
}

// Keeps scroll_ between 0 and MaxScroll and moves the cards at once, so callers may pass values
// beyond either end.
void GalleryUI::SetScroll(float scroll) {
  scroll_ = std::clamp(scroll, 0.f, MaxScroll());
  Layout();
}

void GalleryUI::Refresh() {
  photos_ = PhotoAlbum::List();
  ScreenParts::SetActive(txtEmpty, photos_.empty());
  // Enough cards for every row that can show at once, plus the one coming into view.
  const size_t needed = kColumns * (static_cast<size_t>(std::ceil(ViewHeight() / kRowPitch)) + 1);
  // Cards are only ever added, so a later Refresh reuses those already made.
  while (grid && cards_.size() < needed) {
    eng::GameObject* copy = eng::Prefab::Instantiate(cardPrefab, grid.Get());
    const size_t slot = cards_.size();
    cards_.push_back({ScreenParts::Ref(copy), -1});
    // Captures the slot and not a photo, because Layout gives the card another photo as the grid
    // scrolls.
    ScreenParts::OnClick(cards_.back().node, [this, slot] {
      const int photo = cards_[slot].photo;
      // The release that ends a drag must not open the photo under the finger.
      if (dragged_ || photo < 0 || photo >= static_cast<int>(photos_.size())) return;
      EventMgr::Ins().Notify(EGallery::OnImgCardClick, MakeArgs(photo, photos_[photo]));
    });
  }
  // Clamps again, since the list may have become shorter, and lays out the new photos.
  SetScroll(scroll_);
  LoadVisibleThumbnails();
}

void GalleryUI::PlaceScrollBar() {
  eng::RectTransform* bar = ScreenParts::Rect(scrollBar);
  const float view = ViewHeight(), most = MaxScroll();
  ScreenParts::SetActive(scrollBar, bar && most > 0);
  if (!bar || most <= 0) return;
  constexpr float kShortest = 96;
  // The bar's share of the view equals the view's share of the content: a view of 800 with 800
  // more to scroll gives 400. With 15200 more it would be 40, so it is raised to 96.
  const float length = std::max(kShortest, view * view / (view + most));
  bar->SetSizeDelta({bar->SizeDelta().x, length});
  // The bar travels only the length it leaves free: in the 400 case, half the scroll moves it down
  // by 200.
  bar->SetAnchoredPosition({bar->AnchoredPosition().x, barTop_ - (view - length) * scroll_ / most});
}

void GalleryUI::Layout() {
  PlaceScrollBar();
  const int first = static_cast<int>(scroll_ / kRowPitch);
  const int last = static_cast<int>((scroll_ + ViewHeight()) / kRowPitch);
  for (size_t slot = 0; slot < cards_.size(); ++slot) {
    Card& card = cards_[slot];
    const int row = first + static_cast<int>(slot) / kColumns, column = static_cast<int>(slot) % kColumns;
    const int photo = row * kColumns + column;
    const bool shown = row <= last && photo < static_cast<int>(photos_.size());
    ScreenParts::SetActive(card.node, shown);
    card.photo = shown ? photo : -1;
    if (!shown) continue;
    ScreenParts::SetAnchored(card.node,
                             {(column - 1) * (kCardWidth + kGap), scroll_ - row * kRowPitch - kCardHeight / 2});
    if (eng::GameObject* node = card.node.Get())
      if (eng::UiImage* picture = ScreenParts::Image(ScreenParts::Ref(node->Find("Picture")))) {
        eng::SpritePtr thumb = Thumbnail(photos_[photo]);
        picture->SetSprite(thumb);
        picture->SetColor(thumb ? eng::Color::White() : kWaiting);
      }
  }
}

// Null both for a photo not read yet and for one that could not be read.
eng::SpritePtr GalleryUI::Thumbnail(const std::string& path) const {
  auto it = thumbnails_.find(path);
  return it == thumbnails_.end() ? nullptr : it->second;
}

// Reads at most kLoadsPerFrame files per call, which spreads the cost of a freshly shown page over
// several frames.
void GalleryUI::LoadVisibleThumbnails() {
  int budget = kLoadsPerFrame;
  bool loaded = false;
  for (const Card& card : cards_) {
    if (budget == 0) break;
    // Tests for the entry and not its value, so a failed read, stored as null, counts as done.
    if (card.photo < 0 || thumbnails_.count(photos_[card.photo])) continue;
    const std::string& path = photos_[card.photo];
    eng::TexturePtr texture = PhotoAlbum::LoadThumbnail(path);
    // A photo that does not read keeps its empty card and is not tried again while the gallery is open.
    thumbnails_[path] = texture ? eng::Sprite::FromTexture(texture, path) : nullptr;
    thumbnailOrder_.push_back(path);
    ++loads_;
    --budget;
    loaded = true;
  }
  // The oldest loaded go first, whether in view or not. The limit must be larger than the number
  // of cards shown at once, or they would push each other out and be read again every frame.
  while (thumbnailOrder_.size() > kKeptThumbnails) {
    thumbnails_.erase(thumbnailOrder_.front());
    thumbnailOrder_.pop_front();
  }
  // Puts the new pictures on their cards, which were laid out before the read.
  if (loaded) Layout();
}

void GalleryUI::FollowPointer() {
  if (ScreenParts::IsActive(viewer)) return;
  const eng::Vec2 at = eng::Input::PointerPosition();
  if (eng::Input::PointerDown()) {
    eng::RectTransform* rect = ScreenParts::Rect(grid);
    pressed_ = rect && rect->CanvasRect().Contains(at.x, at.y);
    // A touch on a moving grid only stops it.
    dragged_ = velocity_ != 0;
    pressY_ = at.y;
    // The drag is measured from the scroll at the press and not added up frame by frame, so the
    // grid stays under the finger.
    pressScroll_ = scroll_;
    velocity_ = 0;
  }
  if (pressed_ && (eng::Input::PointerHeld() || eng::Input::PointerUp())) {
    // Pushing the grid up shows the later rows.
    const float moved = at.y - pressY_;
    // Stays set until the next press, so moving back to the starting point does not turn the drag
    // into a tap.
    if (std::abs(moved) > kDragSlop) dragged_ = true;
    if (dragged_) {
      // The speed comes from how far the grid really moved after clamping, so pushing against an
      // end builds up none.
      const float before = scroll_, dt = eng::Time::DeltaTime();
      SetScroll(pressScroll_ + moved);
      // The finger's speed over its last few frames; a finger held still soon reads as none.
      if (dt > 0) velocity_ = 0.6f * velocity_ + 0.4f * (scroll_ - before) / dt;
    }
  }
  if (eng::Input::PointerUp()) {
    pressed_ = false;
    // A tap or a slow release leaves the grid at rest; otherwise Fling carries on with this speed.
    if (!dragged_ || std::abs(velocity_) < kSlowestFling) velocity_ = 0;
  }
}

void GalleryUI::FollowWheel() {
  const float notches = eng::Input::Wheel();
  if (notches == 0 || pressed_ || ScreenParts::IsActive(viewer)) return;
  // The wheel takes over from a running fling.
  velocity_ = 0;
  // Rolling the wheel away from the player shows the rows above.
  SetScroll(scroll_ - notches * eng::Input::kWheelNotchPixels);
}

void GalleryUI::Fling() {
  if (pressed_ || velocity_ == 0) return;
  const float dt = eng::Time::DeltaTime();
  const float before = scroll_;
  SetScroll(scroll_ + velocity_ * dt);
  // Exponential decay makes the slowdown independent of the frame rate: two frames of 0.01 s slow
  // it as much as one of 0.02 s.
  velocity_ *= std::exp(-kFlingDecayPerSecond * dt);
  // It stops when it slows down or meets either end of the grid.
  if (std::abs(velocity_) < kSlowestFling || scroll_ == before) velocity_ = 0;
}

// Input comes before Fling so that a press stops the motion in the same frame. Thumbnails come
// last, to serve the rows where the scroll ended up.
void GalleryUI::Update() {
  if (!activeSelf()) return;
  FollowPointer();
  FollowWheel();
  Fling();
  LoadVisibleThumbnails();
}

void GalleryUI::OnImgCardClick(ArgTuplePtr msg) {
  const int* index = msg ? msg->Get<int>(0) : nullptr;
  // The event may arrive while the screen is closed, so it is ignored then.
  if (index && activeSelf()) OpenPhoto(*index);
}

void GalleryUI::OpenPhoto(int index) {
  if (index < 0 || index >= static_cast<int>(photos_.size())) return;
  // The full photo is read here, on the tap; if that fails, the viewer shows the thumbnail, if
  // there is one.
  eng::TexturePtr full = PhotoAlbum::LoadPhoto(photos_[index]);
  if (eng::UiImage* photo = ScreenParts::Image(viewerPhoto))
    photo->SetSprite(full ? eng::Sprite::FromTexture(full, photos_[index]) : Thumbnail(photos_[index]));
  opened_ = index;
  ScreenParts::SetText(txtPhotoDate, DateOf(photos_[index]));
  ScreenParts::SetActive(confirm, false);
  ScreenParts::SetActive(viewer, true);
}

// Turns "YYYY-MM-DD HH.MM.SS.png" into "YYYY-MM-DD HH:MM". Other names are shown whole, without
// the folder and the .png ending. A path without a slash works too, as rfind's npos plus 1 wraps
// to 0.
std::string GalleryUI::DateOf(const std::string& photo) {
  std::string name = photo.substr(photo.rfind('/') + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
  // Date, time of day to the minute: "YYYY-MM-DD HH.MM" at the start.
  const bool dated = name.size() >= 16 && name[4] == '-' && name[7] == '-' && name[10] == ' ' && name[13] == '.';
  if (!dated) return name;
  return name.substr(0, 13) + ":" + name.substr(14, 2);
}

void GalleryUI::CloseViewer() {
  ScreenParts::SetActive(confirm, false);
  ScreenParts::SetActive(viewer, false);
  if (eng::UiImage* photo = ScreenParts::Image(viewerPhoto)) photo->SetSprite(nullptr);
  opened_ = -1;
}

void GalleryUI::AskDelete() {
  if (opened_ >= 0) ScreenParts::SetActive(confirm, true);
}

void GalleryUI::ConfirmDelete() {
  if (opened_ < 0 || opened_ >= static_cast<int>(photos_.size())) return CloseViewer();
  // A copy, because Refresh replaces photos_ and a reference into it would dangle.
  const std::string path = photos_[opened_];
  if (PhotoAlbum::Delete(path)) eng::Log::Info("Gallery: deleted " + path);
  thumbnails_.erase(path);
  // Clears opened_ before Refresh, after which the same index may mean another photo.
  CloseViewer();
  Refresh();
}

// Undoes one layer per press: first the delete prompt, then the viewer, then the gallery itself.
void GalleryUI::OnBack() {
  if (ScreenParts::IsActive(confirm)) return ScreenParts::SetActive(confirm, false);
  if (ScreenParts::IsActive(viewer)) return CloseViewer();
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<GalleryUI>();
}

// Ties the field names used in the prefab to the members, so renaming one in the prefab means
// changing its string here.
void GalleryUI::RegisterPrefabType() {
  ScreenParts::Register<GalleryUI>("GalleryUI", {{"btnClose", &GalleryUI::btnClose},
                                                 {"grid", &GalleryUI::grid},
                                                 {"scrollBar", &GalleryUI::scrollBar},
                                                 {"txtEmpty", &GalleryUI::txtEmpty},
                                                 {"viewer", &GalleryUI::viewer},
                                                 {"viewerPhoto", &GalleryUI::viewerPhoto},
                                                 {"txtPhotoDate", &GalleryUI::txtPhotoDate},
                                                 {"btnViewerClose", &GalleryUI::btnViewerClose},
                                                 {"btnDelete", &GalleryUI::btnDelete},
                                                 {"confirm", &GalleryUI::confirm},
                                                 {"btnConfirmDelete", &GalleryUI::btnConfirmDelete},
                                                 {"btnConfirmCancel", &GalleryUI::btnConfirmCancel}});
}

}  // namespace parlor
