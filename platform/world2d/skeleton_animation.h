#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ui_event.h"
#include "platform/scene/component.h"

namespace eng {

// Named keyframe animations of child transforms, played on track 0, looping or once, with a time scale.
// Data: {"animations": {"open": {"duration": 0.5, "loop": false, "tracks": {"Cap": [{"t": 0, "x": 0, "y": 0,
// "rot": 0, "sx": 1, "sy": 1}, ...]}}}}; a track names a child by path, a key may leave fields out.
class SkeletonAnimation : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  struct Key {
    float t = 0;
    std::optional<float> x, y, rot, sx, sy;
  };
  struct Animation {
    float duration = 0;
    bool loop = false;
    std::map<std::string, std::vector<Key>> tracks;
  };

  // Reads the animation data; on a fault `error` names `source` and what is wrong, and nothing changes.
  bool Load(const std::string& json_text, const std::string& source, std::string& error);
  bool HasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
  std::vector<std::string> AnimationNames() const;

  // Starts `name` on track 0 (only track 0 exists); false and a logged error for an unknown name.
  bool SetAnimation(int track, const std::string& name, bool loop);
  const std::string& CurrentAnimation() const { return current_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  float TrackTime() const { return time_; }
  bool Complete() const { return complete_; }
  // Called when a one-shot animation reaches its end, or at each loop's end.
  UiEvent<const std::string&>& OnComplete() { return onComplete_; }

  // Applies the pose at the current time (Update does this every frame).
  void Apply();

 protected:
  void Update() override;

 private:
  std::map<std::string, Animation> animations_;
  std::string current_;
  bool loop_ = false, complete_ = false;
  float time_ = 0, timeScale_ = 1;
  UiEvent<const std::string&> onComplete_;
};

}  // namespace eng
