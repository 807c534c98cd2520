#include "platform/content/prefab_components.h"

#include "platform/world2d/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/world2d/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/line_renderer.h"
#include "platform/base/log.h"
#include "platform/world2d/particle_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/content/resources.h"
#include "platform/world2d/skeleton_animation.h"
#include "platform/world2d/sprite_renderer.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace eng {
namespace {

using Json = Prefab::Json;

Vec2 V2(const Json& f, const char* key, Vec2 fallback) {
  auto it = f.find(key);
  if (it == f.end()) return fallback;
  if (!it->is_array() || it->size() != 2) throw std::runtime_error(std::string("\"") + key + "\" is not two numbers");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color Col(const Json& f, const char* key, Color fallback) {
  auto it = f.find(key);
  if (it == f.end()) return fallback;
  if (!it->is_array() || it->size() < 3) throw std::runtime_error(std::string("\"") + key + "\" is not a colour [r, g, b, a]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), it->size() > 3 ? (*it)[3].get<float>() : 1.f};
}

template <class E, size_t N>
E Choice(const Json& f, const char* key, const char* const (&names)[N], E fallback) {
  auto it = f.find(key);
  if (it == f.end()) return fallback;
  std::string v = it->get<std::string>();
  for (size_t i = 0; i < N; ++i)
    if (v == names[i]) return static_cast<E>(i);
  throw std::runtime_error(std::string("\"") + key + "\" has no value \"" + v + "\"");
}

constexpr const char* kAnchors[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr const char* kImageTypes[] = {"Simple", "Sliced", "Filled"};
constexpr const char* kFillMethods[] = {"Horizontal", "Vertical"};
constexpr const char* kFillOrigins[] = {"Start", "End"};

}  // namespace

SpritePtr PrefabComponents::LoadSpriteRef(const std::string& ref) {
  size_t hash = ref.find('#');
  if (hash == std::string::npos) return Resources::LoadSprite(ref);
  SpritePtr s = Resources::LoadAtlas(ref.substr(0, hash))->GetSprite(ref.substr(hash + 1));
  if (!s) {
    Log::Error("sprite atlas \"" + ref.substr(0, hash) + "\" has no sprite \"" + ref.substr(hash + 1) + "\"");
    return Sprite::Placeholder(ref);
  }
  return s;
}

void PrefabComponents::RegisterAll(std::map<std::string, Prefab::Factory>& f) {
  f["RectTransform"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* rt = o.GetOrAddComponent<RectTransform>();
    rt->SetAnchors(V2(j, "anchorMin", rt->AnchorMin()), V2(j, "anchorMax", rt->AnchorMax()));
    rt->SetPivot(V2(j, "pivot", rt->Pivot()));
    rt->SetSizeDelta(V2(j, "sizeDelta", rt->SizeDelta()));
    if (j.contains("anchoredPosition")) rt->SetAnchoredPosition(V2(j, "anchoredPosition", {}));
  };
  f["Canvas"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    o.GetOrAddComponent<Canvas>()->SetSortingOrder(j.value("sortingOrder", 0));
  };
  f["CanvasGroup"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* g = o.GetOrAddComponent<CanvasGroup>();
    g->SetAlpha(j.value("alpha", 1.f));
    g->SetInteractable(j.value("interactable", true));
    g->SetBlocksRaycasts(j.value("blocksRaycasts", true));
  };
  f["Image"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* img = o.AddComponent<UiImage>();
    if (j.contains("sprite")) img->SetSprite(LoadSpriteRef(j["sprite"].get<std::string>()));
    img->SetColor(Col(j, "color", Color::White()));
    // "type" names the component, so the image's own type is "imageType".
    img->SetType(Choice(j, "imageType", kImageTypes, UiImage::Type::Simple));
    img->SetFillAmount(j.value("fillAmount", 1.f));
    img->SetFillMethod(Choice(j, "fillMethod", kFillMethods, UiImage::FillMethod::Horizontal));
    img->SetFillOrigin(Choice(j, "fillOrigin", kFillOrigins, UiImage::FillOrigin::Start));
    img->SetRaycastTarget(j.value("raycastTarget", true));
    img->SetPreserveAspect(j.value("preserveAspect", false));
  };
  f["Text"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* t = o.AddComponent<UiText>();
    t->SetText(j.value("text", std::string()));
    t->SetFontSize(j.value("fontSize", 36));
    t->SetColor(Col(j, "color", Color::White()));
    t->SetAlignment(Choice(j, "alignment", kAnchors, TextAnchor::UpperLeft));
    t->SetWrap(j.value("wrap", true));
    t->SetRaycastTarget(j.value("raycastTarget", false));
  };
  f["Button"] = [](GameObject& o, const Json& j, PrefabLinker& linker) {
    auto* b = o.AddComponent<Button>();
    b->SetInteractable(j.value("interactable", true));
    if (j.contains("targetGraphic"))
      linker.Later(&o, j["targetGraphic"].get<std::string>(), [b](GameObject* g) {
        b->SetTargetGraphic(g->GetComponent<UiGraphic>());
      });
  };
  f["Toggle"] = [](GameObject& o, const Json& j, PrefabLinker& linker) {
    auto* t = o.AddComponent<Toggle>();
    t->SetIsOn(j.value("isOn", false), false);
    t->SetInteractable(j.value("interactable", true));
    if (j.contains("graphic")) linker.Later(&o, j["graphic"].get<std::string>(), [t](GameObject* g) { t->SetGraphic(g); });
  };
  f["SpriteRenderer"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* r = o.AddComponent<SpriteRenderer>();
    if (j.contains("sprite")) r->SetSprite(LoadSpriteRef(j["sprite"].get<std::string>()));
    r->SetColor(Col(j, "color", Color::White()));
    r->SetSortingOrder(j.value("sortingOrder", 0));
    r->SetFlip(j.value("flipX", false), j.value("flipY", false));
  };
  f["Camera"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* c = o.AddComponent<Camera>();
    c->SetOrthographicSize(j.value("orthographicSize", 10.f));
    c->SetBackground(Col(j, "background", c->Background()));
    c->SetMain(j.value("main", true));
    c->SetDepth(j.value("depth", 0));
  };
  f["LineRenderer"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* l = o.AddComponent<LineRenderer>();
    std::vector<Vec2> pts;
    for (const auto& p : j.value("points", Json::array())) pts.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    l->SetPositions(std::move(pts));
    l->SetWidth(j.value("width", 0.05f));
    l->SetColor(Col(j, "color", Color::White()));
    l->SetLoop(j.value("loop", false));
    l->SetUseWorldSpace(j.value("worldSpace", false));
    l->SetDashes(j.value("dash", 0.2f), j.value("gap", 0.f));
    l->SetSortingOrder(j.value("sortingOrder", 0));
  };
  f["BoxCollider2D"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* b = o.AddComponent<BoxCollider2D>();
    b->SetSize(V2(j, "size", {1, 1}));
    b->SetOffset(V2(j, "offset", {0, 0}));
  };
  f["ParticleEffect"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* p = o.AddComponent<ParticleEffect>();
    p->SetRate(j.value("rate", 30.f));
    p->SetLifetime(j.value("lifetime", 0.8f));
    p->SetColor(Col(j, "color", {1, 0.95f, 0.6f, 1}));
    p->SetSortingOrder(j.value("sortingOrder", 0));
  };
  f["SkeletonAnimation"] = [](GameObject& o, const Json& j, PrefabLinker&) {
    auto* a = o.AddComponent<SkeletonAnimation>();
    std::string data = j.value("data", std::string());
    auto text = Resources::LoadText(data);
    std::string error;
    if (!text) throw std::runtime_error("animation data \"" + data + "\" not found");
    if (!a->Load(*text, data, error)) throw std::runtime_error(error);
    a->SetTimeScale(j.value("timeScale", 1.f));
    if (j.contains("animation")) a->SetAnimation(0, j["animation"].get<std::string>(), j.value("loop", false));
  };
}

}  // namespace eng
