#include "stage/role_bg_control.h"

#include "kit/event_mgr.h"
#include "kit/fun.h"
#include "kit/util.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/tween_service.h"
#include "stage/canvas_controller.h"

namespace parlor {
namespace {

// A backdrop picture or the plain tint covers the camera's whole view.
void Cover(eng::SpriteRenderer& image) {
  const eng::SpritePtr& sprite = image.GetSprite();
  // A missing or zero-sized sprite has no usable ratio; the divisions below need sizes above zero.
  if (!sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0) return;
  const float viewH = 2 * 10.f, viewW = viewH * eng::Camera::kCanvasWidth / eng::Camera::kCanvasHeight;
  // The larger ratio fills both directions and lets the other side overflow. For a view of 10 by
  // 20 and a sprite of 5 by 5 the ratios are 2 and 4; scale 4 gives 20 by 20, while 2 would leave
  // half the height bare.
  const float scale = std::max(viewW / sprite->Size().x, viewH / sprite->Size().y);
  image.gameObject()->SetLocalScale({scale, scale, 1});
}

eng::SpritePtr PlainPicture() {
  // Created on the first call and shared by later ones; the pixels are filled white again each
  // time, so that the renderer's colour shows unaltered.
  static eng::SpritePtr plain = eng::Sprite::FromTexture(eng::Texture::Create(4, 4, "RoleBGPlain"), "RoleBGPlain");
  plain->Texture()->MutablePixels().Fill(eng::Rgba8{255, 255, 255, 255});
  return plain;
}

}  // namespace

void RoleBGControl::OnInit() {
  eng::SpriteRenderer* image = imgRoleBG.Get();
  if (!image) {
    Fun::LogError("RoleBGControl: the scene gives no background image");
    return;
  }
  image->gameObject()->SetActive(true);
  // The background buttons reach the backdrop through the bus; a second set-up does not listen twice.
  EventMgr& bus = EventMgr::Ins();
  const auto selected = EventMgr::Action::Bind(this, &RoleBGControl::OnBGBtnSelected);
  const auto cancel = EventMgr::Action::Bind(this, &RoleBGControl::OnBGBtnCancel);
  bus.UnRegHandler(ECapture::OnBGBtnSelected, selected);
  bus.UnRegHandler(ECapture::OnBGBtnCancel, cancel);
  bus.RegHandler(ECapture::OnBGBtnSelected, selected, this);
  bus.RegHandler(ECapture::OnBGBtnCancel, cancel, this);
  if (eng::ParticleEffect* snow = bgSnowflakeParticle.Get()) snow->gameObject()->SetActive(false);
  RemovePicture();
  CanvasController* stage = CanvasController::Ins.Get();
  eng::Camera* camera = stage ? stage->mainCamera.Get() : nullptr;
  // Shown without being stored: curBgColor changes only through SetCurBgColor.
  Tint(camera ? camera->Background() : eng::Color::White());
  Fun::Log("RoleBGControl.OnInit: the background takes the stage camera's colour");
}

void RoleBGControl::SetCurBgColor(eng::Color color) {
  curBgColor = color;
  Tint(color);
}

void RoleBGControl::Tint(eng::Color color) {
  if (eng::SpriteRenderer* image = imgRoleBG.Get()) image->SetColor(color);
}

void RoleBGControl::RemovePicture() {
  if (eng::SpriteRenderer* image = imgRoleBG.Get()) {
    image->SetSprite(PlainPicture());
    Cover(*image);
  }
}

void RoleBGControl::RandomRoleBGColor() {
  eng::SpriteRenderer* image = imgRoleBG.Get();
  if (!image) return;
  const eng::Color pick = Util::ToColor(Util::RandomGet(kPastels));
  eng::Handle<RoleBGControl> self(this);
  eng::Handle<eng::SpriteRenderer> target(image);
  pastel_.Kill();
  pastel_ = eng::TweenService::Main()
                .To(
                    target, [target] { return target->GetColor(); },
                    [target](eng::Color c) {
                      if (eng::SpriteRenderer* img = target.Get()) img->SetColor(c);
                    },
                    pick, 2)
                .OnComplete([self, pick] {
                  if (RoleBGControl* bg = self.Get()) bg->SetCurBgColor(pick);
                });
}

void RoleBGControl::CancelBGImage() {
  // Leaving the level stops the change to the painting's pastel: it would tint the home page.
  pastel_.Kill();
  RemovePicture();
  if (eng::ParticleEffect* snow = bgSnowflakeParticle.Get()) snow->gameObject()->SetActive(false);
  Tint(curBgColor);
}

void RoleBGControl::ChangeBGByIndex(int imgIndex) {
  eng::SpriteRenderer* image = imgRoleBG.Get();
  if (!image) return;
  // White lets the picture show in its own colours. curBgColor is left alone, since CancelBGImage
  // restores the tint from it.
  image->SetColor(eng::Color::White());
  // Index 3 gives "CaptureBG/CaptureBG_3"; an index without a picture file clears the sprite.
  const std::string path = "CaptureBG/CaptureBG_" + std::to_string(imgIndex);
  if (eng::Resources::Exists(path, ".png")) {
    image->SetSprite(eng::Resources::LoadSprite(path));
    Cover(*image);
  } else {
    image->SetSprite(nullptr);
  }
  // Comes after the sprite is replaced, when this image no longer holds the former picture.
  eng::Resources::UnloadUnused();
}

void RoleBGControl::OnBGBtnSelected(ArgTuplePtr msg) {
  // Null when the message is absent or its first item is not an int; the background then stays as
  // it is.
  const int* index = msg ? msg->Get<int>(0) : nullptr;
  if (!index) {
    Fun::LogError("RoleBGControl: a background button sent no picture index");
    return;
  }
  ChangeBGByIndex(*index);
}

void RoleBGControl::OnBGBtnCancel(ArgTuplePtr) { CancelBGImage(); }

void RoleBGControl::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "RoleBGControl", [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
        auto* bg = node.AddComponent<RoleBGControl>();
        linker.Reference(&node, f, "imgRoleBG",
                         [bg](eng::GameObject* o) { bg->imgRoleBG = o->GetComponent<eng::SpriteRenderer>(); });
        linker.Reference(&node, f, "bgSnowflakeParticle", [bg](eng::GameObject* o) {
          bg->bgSnowflakeParticle = o->GetComponent<eng::ParticleEffect>();
        });
      });
}

}  // namespace parlor
