#include "platform/world2d/skeleton_animation.h"


#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/base/log.h"
#include "platform/base/json.h"
#include "platform/scene/component_types.h"
#include "platform/render/asset_refs.h"

namespace eng {
namespace {

std::optional<float> Field(const Json& key, const char* name) {
  auto it = key.find(name);
  if (it == key.end() || !it->is_number()) return std::nullopt;
  return it->get<float>();
}

// The value of one field at time t: linear between the keys that have it, held outside them.
std::optional<float> Sample(const std::vector<SkeletonAnimation::Key>& keys, float t,
                            std::optional<float> SkeletonAnimation::Key::*field) {
  const SkeletonAnimation::Key* before = nullptr;
  for (const auto& k : keys) {
    if (!(k.*field)) continue;
    if (k.t >= t) {
      if (!before || k.t == before->t) return k.*field;
      float u = (t - before->t) / (k.t - before->t);
      return *(before->*field) + (*(k.*field) - *(before->*field)) * u;
    }
    before = &k;
  }
  return before ? before->*field : std::nullopt;
}

}  // namespace

bool SkeletonAnimation::Load(const std::string& json_text, const std::string& source, std::string& error) {
  Json doc = ParseJson(json_text).value_or(Json());
  if (!doc.is_object() || !doc.contains("animations") || !doc["animations"].is_object()) {
    error = "animation data \"" + source + "\" is not an object with \"animations\"";
    return false;
  }
  std::map<std::string, Animation> loaded;
  for (auto& [name, a] : doc["animations"].items()) {
    if (!a.is_object() || !a.value("tracks", Json()).is_object()) {
      error = "animation \"" + name + "\" in \"" + source + "\" has no \"tracks\" object";
      return false;
    }
    Animation anim;
    anim.duration = a.value("duration", 0.f);
    anim.loop = a.value("loop", false);
    for (auto& [part, keys] : a["tracks"].items()) {
      if (!keys.is_array()) {
        error = "track \"" + part + "\" of \"" + name + "\" in \"" + source + "\" is not a list of keys";
        return false;
      }
      auto& list = anim.tracks[part];
      for (auto& k : keys)
        if (k.is_object())
          list.push_back({k.value("t", 0.f), Field(k, "x"), Field(k, "y"), Field(k, "rot"), Field(k, "sx"), Field(k, "sy")});
      std::stable_sort(list.begin(), list.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    }
    loaded[name] = std::move(anim);
  }
  animations_ = std::move(loaded);
  return true;
}

std::vector<std::string> SkeletonAnimation::AnimationNames() const {
  std::vector<std::string> names;
  for (auto& [n, a] : animations_) names.push_back(n);
  return names;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  if (track != 0 || !HasAnimation(name)) {
    Log::Error("no animation \"" + name + "\" on track " + std::to_string(track) + " of " + gameObject()->Name());
    return false;
  }
  current_ = name;
  loop_ = loop;
  time_ = 0;
  complete_ = false;
  Apply();
  return true;
}

void SkeletonAnimation::Update() {
  if (current_.empty() || (complete_ && !loop_)) return;
  const Animation& a = animations_[current_];
  time_ += Time::DeltaTime() * time_scale_;
  if (time_ >= a.duration) {
    if (loop_ && a.duration > 0) {
      time_ = std::fmod(time_, a.duration);
    } else {
      time_ = a.duration;
      complete_ = true;
    }
    Apply();
    std::string name = current_;
    on_complete_.Invoke(name);
    return;
  }
  Apply();
}

void SkeletonAnimation::Apply() {
  auto it = animations_.find(current_);
  if (it == animations_.end()) return;
  for (auto& [part, keys] : it->second.tracks) {
    GameObject* bone = gameObject()->Find(part);
    if (!bone) continue;
    Vec3 p = bone->LocalPosition(), s = bone->LocalScale();
    if (auto v = Sample(keys, time_, &Key::x)) p.x = *v;
    if (auto v = Sample(keys, time_, &Key::y)) p.y = *v;
    if (auto v = Sample(keys, time_, &Key::sx)) s.x = *v;
    if (auto v = Sample(keys, time_, &Key::sy)) s.y = *v;
    if (auto v = Sample(keys, time_, &Key::rot)) bone->SetLocalRotation(*v);
    bone->SetLocalPosition(p);
    bone->SetLocalScale(s);
  }
}

void SkeletonAnimation::RegisterPrefabType() {
  ComponentTypes::Register("SkeletonAnimation", [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
    auto* animation = node.AddComponent<SkeletonAnimation>();
    std::string data, name;
    float timeScale = 1;
    bool loop = false;
    fields.Read("data", data);
    fields.Read("timeScale", timeScale);
    fields.Read("animation", name);
    fields.Read("loop", loop);
    std::optional<std::string> text = AssetRefs::LoadText(data);
    std::string error;
    if (!text) {
      fields.AddFault(fields.PathOf("data"), "animation data \"" + data + "\" not found");
      return;
    }
    if (!animation->Load(*text, data, error)) {
      fields.AddFault(fields.PathOf("data"), error);
      return;
    }
    animation->SetTimeScale(timeScale);
    if (fields.Has("animation")) animation->SetAnimation(0, name, loop);
  });
}

}  // namespace eng
