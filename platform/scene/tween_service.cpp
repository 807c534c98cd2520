/*
 * Animates values over time and groups them into sequences. A Tween is only an id with its
 * service; each chained call looks up the node and does nothing if it has gone. Update adds the
 * frame's time to the top-level nodes and passes the total to Goto, which works out loop,
 * direction and progress afresh, then sets the value or, for a sequence, calls itself on the
 * nested nodes with times relative to their starts. Ended nodes are merely flagged, so references
 * stay valid through callbacks, and Update removes them last.
 */
#include "platform/scene/tween_service.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace eng {

// ---- Tween: a chainable reference -------------------------------------------------------------

#define TWEEN_NODE_OR_RETURN(result)                                \
  TweenService::Node* n = service_ ? service_->Find(id_) : nullptr; \
  if (!n) return result;

Tween& Tween::SetEase(Ease ease) {
  TWEEN_NODE_OR_RETURN(*this);
  n->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  TWEEN_NODE_OR_RETURN(*this);
  n->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  TWEEN_NODE_OR_RETURN(*this);
  n->loops = loops < 0 ? -1 : std::max(1, loops);
  n->loopType = type;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  TWEEN_NODE_OR_RETURN(*this);
  n->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  TWEEN_NODE_OR_RETURN(*this);
  n->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::Append(Tween tween) {
  TWEEN_NODE_OR_RETURN(*this);
  if (TweenService::Node* c = service_->Find(tween.id_)) service_->Adopt(*n, *c, n->duration);
  return *this;
}
Tween& Tween::Join(Tween tween) {
  TWEEN_NODE_OR_RETURN(*this);
  // Appending tweens of 1 s and 2 s puts the second at 1; joining one of 3 s also starts it at 1
  // and stretches the sequence to 4, where the next append begins. An interval or callback in
  // between does not move the join point.
  if (TweenService::Node* c = service_->Find(tween.id_)) service_->Adopt(*n, *c, n->lastStepStart);
  return *this;
}
Tween& Tween::Insert(float atSeconds, Tween tween) {
  TWEEN_NODE_OR_RETURN(*this);
  if (TweenService::Node* c = service_->Find(tween.id_)) service_->Adopt(*n, *c, std::max(0.f, atSeconds));
  return *this;
}
Tween& Tween::AppendInterval(float seconds) {
  TWEEN_NODE_OR_RETURN(*this);
  n->duration += std::max(0.f, seconds);
  return *this;
}
Tween& Tween::AppendCallback(std::function<void()> callback) {
  TWEEN_NODE_OR_RETURN(*this);
  n->steps.push_back({n->duration, 0, std::move(callback), false});
  return *this;
}
void Tween::Kill(bool complete) {
  TWEEN_NODE_OR_RETURN();
  service_->KillNode(*n, complete);
}
bool Tween::IsActive() const {
  TWEEN_NODE_OR_RETURN(false);
  // A completed nested tween still counts as active, because its sequence may play it again.
  return !n->killed && !(n->parent == 0 && n->completed);
}

#undef TWEEN_NODE_OR_RETURN

// ---- TweenService -----------------------------------------------------------------------------

TweenService::~TweenService() = default;

TweenService& TweenService::Main() {
  assert(World::Current() && "no world");
  return World::Current()->Tweens();
}

TweenService::Node* TweenService::Find(uint32_t id) {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.get();
}

TweenService::Node& TweenService::Create() {
  auto node = std::make_unique<Node>();
  node->id = nextId_++;
  Node& ref = *node;
  nodes_[ref.id] = std::move(node);
  topLevel_.push_back(ref.id);
  return ref;
}

template <class T>
Tween TweenService::MakeValue(Handle<Object> target, bool hasTarget, std::function<T()> get, std::function<void(T)> set,
                              T end, float duration) {
  Node& n = Create();
  n.target = target;
  n.hasTarget = hasTarget;
  n.duration = std::max(0.f, duration);
  // Both closures share the start value. Goto calls capture when the tween first plays, so the
  // value is read after any delay or earlier step, not at creation.
  auto start = std::make_shared<T>();
  n.capture = [start, get] { *start = get(); };
  n.apply = [start, set, end](float p) { set(Lerp(*start, end, p)); };
  return Tween(this, n.id);
}

Tween TweenService::To(Handle<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
  return MakeValue<float>(target, static_cast<bool>(target), std::move(get), std::move(set), end, duration);
}
Tween TweenService::To(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                       float duration) {
  return MakeValue<Vec2>(target, static_cast<bool>(target), std::move(get), std::move(set), end, duration);
}
Tween TweenService::To(Handle<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration) {
  return MakeValue<Vec3>(target, static_cast<bool>(target), std::move(get), std::move(set), end, duration);
}
Tween TweenService::To(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
  return MakeValue<Color>(target, static_cast<bool>(target), std::move(get), std::move(set), end, duration);
}

Tween TweenService::Number(float from, float to, float duration, std::function<void(float)> onValue,
                           Handle<Object> target) {
  return MakeValue<float>(
      target, static_cast<bool>(target), [from] { return from; }, std::move(onValue), to, duration);
}

Tween TweenService::Move(GameObject* object, Vec3 worldEnd, float duration) {
  Handle<GameObject> h(object);
  // hasTarget is passed as true, so once the object has gone Goto ends the tween before h is used.
  return MakeValue<Vec3>(
      h, true, [h] { return h->Position(); }, [h](Vec3 v) { h->SetPosition(v); }, worldEnd, duration);
}
Tween TweenService::LocalMove(GameObject* object, Vec3 localEnd, float duration) {
  Handle<GameObject> h(object);
  return MakeValue<Vec3>(
      h, true, [h] { return h->LocalPosition(); }, [h](Vec3 v) { h->SetLocalPosition(v); }, localEnd, duration);
}
Tween TweenService::Scale(GameObject* object, Vec3 end, float duration) {
  Handle<GameObject> h(object);
  return MakeValue<Vec3>(
      h, true, [h] { return h->LocalScale(); }, [h](Vec3 v) { h->SetLocalScale(v); }, end, duration);
}
Tween TweenService::LocalRotate(GameObject* object, float endDegrees, float duration) {
  Handle<GameObject> h(object);
  // Degrees are blended as plain numbers, with no shortest way round: from 350 to 10 the halfway
  // value is 180 under linear ease.
  return MakeValue<float>(
      h, true, [h] { return h->LocalRotation(); }, [h](float v) { h->SetLocalRotation(v); }, endDegrees, duration);
}

Tween TweenService::NewSequence() {
  Node& n = Create();
  n.isSequence = true;
  n.ease = Ease::Linear;
  return Tween(this, n.id);
}

float TweenService::TotalDuration(const Node& n) const {
  if (n.loops < 0) return std::numeric_limits<float>::infinity();
  // The delay counts once, not per loop: a 0.5 s delay and three loops of 2 s give 6.5 s.
  return n.delay + n.duration * static_cast<float>(n.loops);
}

bool TweenService::TargetGone(const Node& n) const { return n.hasTarget && !n.target; }

void TweenService::Adopt(Node& sequence, Node& child, float start) {
  if (child.parent != 0 || &child == &sequence || !sequence.isSequence) return;
  // Otherwise Update would advance the child as well as its sequence.
  std::erase(topLevel_, child.id);
  child.parent = sequence.id;
  // A sequence plays each nested tween once per loop of its own.
  if (child.loops < 0) child.loops = 1;
  sequence.steps.push_back({start, child.id, nullptr, false});
  sequence.lastStepStart = start;
  // The child's length is read here, so its delay and loops must be set before it is added; later
  // changes do not stretch the sequence.
  sequence.duration = std::max(sequence.duration, start + TotalDuration(child));
}

void TweenService::ResetForLoop(Node& n) {
  // The captured flag stays set, so each loop replays from the start value read the first time.
  n.completed = false;
  for (Step& s : n.steps) {
    s.fired = false;
    if (Node* c = Find(s.node)) ResetForLoop(*c);
  }
}

void TweenService::Goto(Node& n, float time) {
  if (n.killed) return;
  if (TargetGone(n)) {
    n.killed = true;
    return;
  }
  const float t = time - n.delay;
  if (t < 0) return;
  const bool finite = n.loops >= 0;
  const float total = finite ? n.duration * static_cast<float>(n.loops) : std::numeric_limits<float>::infinity();
  const bool done = finite && t >= total;
  int loop = 0;
  float local = n.duration;
  if (n.duration > 0) {
    // With duration 2 and 3 loops, t = 5 gives loop 2, local 1 and progress 0.5. At t = 6 the
    // division would give loop 3, local 0, so the end is pinned to loop 2, local 2.
    const float tt = done ? total : t;
    loop = static_cast<int>(std::floor(tt / n.duration));
    local = tt - static_cast<float>(loop) * n.duration;
    if (done) {
      loop = n.loops - 1;
      local = n.duration;
    }
  }
  if (loop != n.loopIndex) {
    // Yoyo loops skip this reset, so step callbacks that have fired stay fired on the way back and
    // after.
    if (n.loopType == LoopType::Restart) ResetForLoop(n);
    n.loopIndex = loop;
  }
  const bool backward = n.loopType == LoopType::Yoyo && (loop % 2) == 1;
  float p = n.duration > 0 ? local / n.duration : 1.f;
  // Flipped before easing, so the way back retraces the same curve: 0.25 becomes 0.75.
  if (backward) p = 1 - p;

  if (!n.isSequence) {
    if (!n.captured) {
      n.captured = true;
      if (n.capture) n.capture();
    }
    if (n.apply) n.apply(EaseValue(n.ease == Ease::Unset ? defaultEase_ : n.ease, p));
  } else {
    // A sequence's own ease is not applied; each nested tween eases itself.
    const float s = p * n.duration;
    for (size_t i = 0; i < n.steps.size(); ++i) {
      Step& step = n.steps[i];
      if (step.node == 0) {
        if (!backward && s >= step.start && !step.fired) {
          // Set before the call, so a callback that completes this sequence through Kill does not
          // fire itself again.
          step.fired = true;
          if (step.callback) step.callback();
          if (n.killed) return;
        }
        continue;
      }
      Node* c = Find(step.node);
      if (!c || c->killed) continue;
      // A captured tween is also driven before its start, at time 0, so that a backward or
      // restarted pass can return it to its start value. Finished ones keep being driven too: of
      // two that set the same property, the one added later wins.
      if (s >= step.start || c->captured) Goto(*c, std::max(0.f, s - step.start));
      if (n.killed) return;
    }
  }
  if (n.onUpdate) n.onUpdate();
  if (done && !n.completed) {
    n.completed = true;
    if (n.onComplete) n.onComplete();
  }
}

void TweenService::ReportFailure(const Node& n, const char* what) {
  const std::string line = "Tween " + std::to_string(n.id) + " ended by an error: " + what;
  if (safeMode_) Log::Warning(line);
  else Log::Error(line);
}

void TweenService::KillNode(Node& n, bool complete) {
  if (n.killed) return;
  if (complete && !n.completed && !TargetGone(n)) {
    try {
      if (n.loops >= 0) {
        Goto(n, TotalDuration(n));
      } else {
        Goto(n, n.delay + n.duration);
        // Goto never reports completion for an endless tween, so it is done here.
        if (n.onComplete) n.onComplete();
      }
    } catch (const std::exception& e) {
      ReportFailure(n, e.what());
    } catch (...) {
      ReportFailure(n, "unknown error");
    }
  }
  // Set only after the jump to the end, since Goto ignores killed nodes.
  n.killed = true;
  for (Step& s : n.steps)
    if (Node* c = Find(s.node)) c->killed = true;
}

int TweenService::KillTweensOf(Handle<Object> target, bool complete) {
  int count = 0;
  // A copy, because completion callbacks may create tweens and grow topLevel_. Tweens nested in
  // sequences are not searched.
  const auto ids = topLevel_;
  for (uint32_t id : ids) {
    Node* n = Find(id);
    if (n && !n->killed && n->hasTarget && n->target == target) {
      KillNode(*n, complete);
      ++count;
    }
  }
  return count;
}

void TweenService::KillAll() {
  const auto ids = topLevel_;
  for (uint32_t id : ids)
    if (Node* n = Find(id)) KillNode(*n, false);
}

void TweenService::Remove(uint32_t id) {
  auto it = nodes_.find(id);
  if (it == nodes_.end()) return;
  // Taken out of the map first, so the nested removals can change nodes_ while the steps are still
  // being read.
  std::unique_ptr<Node> node = std::move(it->second);
  nodes_.erase(it);
  for (Step& s : node->steps)
    if (s.node) Remove(s.node);
}

void TweenService::Update(float deltaSeconds) {
  // A snapshot: tweens created by callbacks get their first update next time.
  const auto ids = topLevel_;
  bool anyEnded = false;
  for (uint32_t id : ids) {
    Node* n = Find(id);
    if (!n) continue;
    if (!n->killed) {
      n->elapsed += deltaSeconds;
      try {
        Goto(*n, n->elapsed);
      } catch (const std::exception& e) {
        ReportFailure(*n, e.what());
        n->killed = true;
      } catch (...) {
        ReportFailure(*n, "unknown error");
        n->killed = true;
      }
    }
    if (n->killed || n->completed) anyEnded = true;
  }
  if (!anyEnded) return;
  std::vector<uint32_t> keep;
  keep.reserve(topLevel_.size());
  // Walks the live list, not the snapshot, so tweens created during this update are kept.
  for (uint32_t id : topLevel_) {
    Node* n = Find(id);
    if (n && !n->killed && !n->completed) keep.push_back(id);
    else Remove(id);
  }
  topLevel_ = std::move(keep);
}

}  // namespace eng
