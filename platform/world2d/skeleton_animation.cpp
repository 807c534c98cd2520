#include "platform/world2d/skeleton_animation.h"

#include <cmath>

#include "platform/base/json.h"
#include "platform/base/json_field_reader.h"
#include "platform/base/log.h"
#include "platform/render/asset_refs.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/prefab_fields.h"

namespace eng {
namespace {

// A key's field, absent when the key leaves it out.
std::optional<float> Field(JsonFieldReader& key, const char* name) {
  // Absent must stay distinct from 0: Sample passes over keys without the field, while a 0 would
  // pull the curve to zero.
  if (!key.Has(name)) return std::nullopt;
  float value = 0;
  key.Read(name, value);
  return value;
}

// The value of one field at time t: linear between the keys that have it, held outside them.
std::optional<float> Sample(const std::vector<SkeletonAnimation::Key>& keys, float t,
                            std::optional<float> SkeletonAnimation::Key::*field) {
  // Needs keys in ascending time. With x = 0 at 0 s and x = 10 at 0.5 s, sampling at 0.2 s gives u
  // = 0.4 and x = 4.
  const SkeletonAnimation::Key* before = nullptr;
  for (const auto& k : keys) {
    if (!(k.*field)) continue;
    if (k.t >= t) {
      // With no earlier key holding the field, t is at or before the first one, whose value is
      // held.
      if (!before || k.t == before->t) return k.*field;
      float u = (t - before->t) / (k.t - before->t);
      return *(before->*field) + (*(k.*field) - *(before->*field)) * u;
    }
    before = &k;
  }
  // Past the last key its value is held; if no key has the field, the result is empty and the
  // caller leaves that property alone.
  return before ? before->*field : std::nullopt;
}

}  // namespace

bool SkeletonAnimation::Load(const std::string& json_text, const std::string& source, std::string& error) {
  std::string parseError;
  std::optional<Json> doc = ParseJson(json_text, &parseError);
  if (!doc) {
    error = "animation data \"" + source + "\" is not JSON (" + parseError + ")";
    return false;
  }
  if (!doc->is_object() || !doc->contains("animations") || !(*doc)["animations"].is_object()) {
    error = "animation data \"" + source + "\" is not an object with \"animations\"";
    return false;
  }
  // The field readers append here instead of stopping, so parsing goes on and the first fault is
  // reported at the end.
  std::vector<std::string> faults;
  std::map<std::string, Animation> loaded;
  for (auto& [name, a] : (*doc)["animations"].items()) {
    const std::string path = "/animations/" + name;
    if (!a.is_object() || !a.contains("tracks") || !a["tracks"].is_object()) {
      error = "animation \"" + name + "\" in \"" + source + "\" has no \"tracks\" object";
      return false;
    }
    JsonFieldReader fields(a, "animation data \"" + source + "\"", path, faults);
    Animation anim;
    fields.Read("duration", anim.duration);
    fields.Read("loop", anim.loop);
    for (auto& [part, keys] : a["tracks"].items()) {
      if (!keys.is_array()) {
        error = "track \"" + part + "\" of \"" + name + "\" in \"" + source + "\" is not a list of keys";
        return false;
      }
      auto& list = anim.tracks[part];
      for (std::size_t i = 0; i < keys.size(); ++i) {
        // An entry that is not an object is skipped without a fault.
        if (!keys[i].is_object()) continue;
        JsonFieldReader key(keys[i], fields.File(), path + "/tracks/" + part + "/" + std::to_string(i), faults);
        Key read{0, Field(key, "x"), Field(key, "y"), Field(key, "rot"), Field(key, "sx"), Field(key, "sy")};
        key.Read("t", read.t);
        list.push_back(read);
      }
      // Sample relies on this order. Stability keeps keys with equal times in file order, which
      // allows a jump: of two keys at 0.3 s, the first counts up to 0.3 and the second after it.
      std::stable_sort(list.begin(), list.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    }
    loaded[name] = std::move(anim);
  }
  if (!faults.empty()) {
    error = faults.front();
    return false;
  }
  // Replaced only once everything has parsed, so a failed load keeps the earlier animations.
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
  // The first pose shows at once instead of waiting for the next Update.
  Apply();
  return true;
}

void SkeletonAnimation::Update() {
  if (current_.empty() || (complete_ && !loop_)) return;
  const Animation& a = animations_[current_];
  time_ += Time::DeltaTime() * timeScale_;
  if (time_ >= a.duration) {
    // A zero duration takes the other branch, because fmod by zero gives NaN.
    if (loop_ && a.duration > 0) {
      // Keeps the overshoot so loops do not drift: with a duration of 0.5, a time of 0.6 becomes
      // 0.1.
      time_ = std::fmod(time_, a.duration);
    } else {
      time_ = a.duration;
      complete_ = true;
    }
    Apply();
    // The handler gets a copy because it may call SetAnimation, which overwrites current_ while
    // the argument is still in use.
    std::string name = current_;
    onComplete_.Invoke(name);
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
    // Starts from the child's present values, so a property without keys keeps what it had.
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

namespace {

// A skeletal animation as prefab data describes it: its data, and the animation to start, if any.
struct SkeletonAnimationDef {
  std::string data;
  float timeScale = 1;
  std::optional<std::string> animation;
  bool loop = false;
};

const PrefabFields<SkeletonAnimationDef>& SkeletonAnimationFields() {
  using F = PrefabFields<SkeletonAnimationDef>;
  static const F fields = {
      F::Member("data", &SkeletonAnimationDef::data),
      F::Member("timeScale", &SkeletonAnimationDef::timeScale),
      F::Member("animation", &SkeletonAnimationDef::animation),
      F::Member("loop", &SkeletonAnimationDef::loop),
  };
  return fields;
}

}  // namespace

void SkeletonAnimation::RegisterPrefabType() {
  ComponentTypes::Register(
      "SkeletonAnimation",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* animation = node.AddComponent<SkeletonAnimation>();
        const SkeletonAnimationDef def = SkeletonAnimationFields().Read(fields);
        std::optional<std::string> text = AssetRefs::LoadText(def.data);
        std::string error;
        if (!text) {
          fields.AddFault(fields.PathOf("data"), "animation data \"" + def.data + "\" not found");
          return;
        }
        if (!animation->Load(*text, def.data, error)) {
          fields.AddFault(fields.PathOf("data"), error);
          return;
        }
        animation->SetTimeScale(def.timeScale);
        if (def.animation) animation->SetAnimation(0, *def.animation, def.loop);
      },
      SkeletonAnimationFields().Names());
}

}  // namespace eng
