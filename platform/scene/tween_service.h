#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/ease.h"
#include "platform/scene/game_object.h"

namespace eng {

class TweenService;
enum class LoopType { Restart, Yoyo };

// A reference to a tween or sequence owned by the tween service. Setters chain; every call on a
// tween that has ended (or was never made) does nothing.
class Tween {
 public:
  Tween() = default;
  Tween(TweenService* service, uint32_t id) : service_(service), id_(id) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops -1 repeats for ever; Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);

  // Sequences: add a tween after the current end, at the start of the last appended one, at a time.
  Tween& Append(Tween tween);
  Tween& Join(Tween tween);
  Tween& Insert(float atSeconds, Tween tween);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> callback);

  // Stops the tween; with complete, it first jumps to its end and calls its completion.
  void Kill(bool complete = false);
  bool IsActive() const;
  uint32_t Id() const { return id_; }
  explicit operator bool() const { return IsActive(); }

 private:
  TweenService* service_ = nullptr;
  uint32_t id_ = 0;
};

// Runs tweens once a frame after routines. A tween bound to a target object ends quietly when that
// object is gone, whatever the safe-mode switch says; in safe mode an error thrown by a tween's
// setter or callback is logged as a warning, otherwise as an error; either way only that tween ends.
class TweenService {
 public:
  TweenService() = default;
  TweenService(const TweenService&) = delete;
  ~TweenService();

  // The service of the current world.
  static TweenService& Main();

  void SetSafeMode(bool on) { safeMode_ = on; }
  bool SafeMode() const { return safeMode_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }
  Ease DefaultEase() const { return defaultEase_; }

  // A tween of any value between a getter and a setter; `target` (optional) bounds its life.
  Tween To(Handle<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
           float duration);
  Tween To(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  Tween To(Handle<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  Tween To(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
           float duration);
  // A number counted from `from` to `to`, reported on every frame.
  Tween Number(float from, float to, float duration, std::function<void(float)> onValue, Handle<Object> target = {});

  Tween Move(GameObject* object, Vec3 worldEnd, float duration);
  Tween LocalMove(GameObject* object, Vec3 localEnd, float duration);
  Tween Scale(GameObject* object, Vec3 end, float duration);
  Tween Scale(GameObject* object, float end, float duration) { return Scale(object, Vec3{end, end, end}, duration); }
  Tween LocalRotate(GameObject* object, float endDegrees, float duration);

  Tween NewSequence();

  // Kills every tween bound to `target` (optionally completing them first).
  int KillTweensOf(Handle<Object> target, bool complete = false);
  void KillAll();
  size_t ActiveCount() const { return topLevel_.size(); }

  void Update(float deltaSeconds);

 private:
  friend class Tween;
  struct Node;
  struct Step {
    float start = 0;
    uint32_t node = 0;
    std::function<void()> callback;
    bool fired = false;
  };
  struct Node {
    uint32_t id = 0;
    Handle<Object> target;
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onComplete, onUpdate;
    bool isSequence = false;
    std::vector<Step> steps;
    float lastStepStart = 0;
    uint32_t parent = 0;
    float elapsed = 0;
    int loopIndex = 0;
    bool captured = false;
    bool completed = false;
    bool killed = false;
  };

  template <class T>
  Tween MakeValue(Handle<Object> target, bool hasTarget, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration);
  Node* Find(uint32_t id);
  Node& Create();
  float TotalDuration(const Node& n) const;
  bool TargetGone(const Node& n) const;
  void Goto(Node& n, float time);
  void ResetForLoop(Node& n);
  void Adopt(Node& sequence, Node& child, float start);
  void KillNode(Node& n, bool complete);
  void ReportFailure(const Node& n, const char* what);
  void Remove(uint32_t id);

  std::unordered_map<uint32_t, std::unique_ptr<Node>> nodes_;
  std::vector<uint32_t> topLevel_;
  uint32_t nextId_ = 1;
  bool safeMode_ = true;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace eng
