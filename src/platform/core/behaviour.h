#pragma once
// A component with engine hooks, an enabled flag, timed sequences and delayed
// calls. The lifecycle and the frame order are the engine contract of
// docs/architecture.md.

#include <cstdint>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace sl {

class Collider;
struct PointerEvent;

class Behaviour : public Component {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& GetClass() const override { return StaticClass(); }
  Behaviour* AsBehaviour() override { return this; }
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an entity active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return running_; }

  // Hooks. Only classes that override a per-frame hook are put on its list.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}

  // Timed sequences owned by this behaviour: they end when its entity is
  // deactivated or destroyed, not when it is only disabled. A sequence started
  // on an inactive entity is dropped, unrun.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  std::size_t runningSequences() const { return sequences_.size(); }

  // Delayed calls by name, in game time: they survive deactivation and disabling,
  // and are dropped when the behaviour is destroyed.
  void ScheduleCall(OpName operation, double delay_seconds);
  void CancelCall(OpName operation);
  void CancelAllCalls();
  bool IsCallScheduled(OpName operation) const;
  bool IsAnyCallScheduled() const;

 private:
  friend class Engine;
  friend class SequenceRunner;
  friend class Entity;

  bool enabled_ = true;
  bool running_ = false;  // OnEnable delivered and OnDisable not yet
  bool started_ = false;
  bool start_queued_ = false;
  std::uint32_t hooks_ = 0;
  std::int32_t hook_slot_[4] = {-1, -1, -1, -1};
  std::vector<std::uint32_t> sequences_;  // runner slots
};

}  // namespace sl
