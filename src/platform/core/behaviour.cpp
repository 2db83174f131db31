/*
 * Connects a behaviour to its Engine's services: enabling, sequences and delayed calls are all
 * forwarded to the current Engine. Delayed calls name an operation, which Lookup resolves through
 * the class's registered operations.
 */
#include "platform/core/behaviour.h"

#include <stdexcept>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace sl {

const ClassInfo& Behaviour::StaticClass() {
  static const ClassInfo& info =
      DefineClass<Behaviour>("Behaviour", &Component::StaticClass(), nullptr);
  return info;
}

Behaviour::~Behaviour() {
  // Destruction can come after the Engine is gone, so the Engine is reached only while one is
  // current.
  if (!sequences_.empty() && Engine::HasCurrent()) Engine::Get().sequences().StopAll(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the Engine is told, so code run by that call already sees the new state.
  enabled_ = enabled;
  if (!Engine::HasCurrent()) return;
  if (enabled)
    Engine::Get().BehaviourEnabled(*this);
  else
    Engine::Get().BehaviourDisabled(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
  // An inactive object gets an empty handle and nothing starts; enabled_ is not consulted.
  if (!alive() || !entity().activeInHierarchy()) return {};
  return Engine::Get().sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
  Engine::Get().sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
  if (!sequences_.empty()) Engine::Get().sequences().StopAll(*this);
}

namespace {
const OperationInfo& Lookup(const Behaviour& b, OpName name) {
  const OperationInfo* op = b.GetClass().FindOperation(name.name);
  if (!op)
    throw std::logic_error(b.GetClass().name + " has no registered operation " +
                           std::string(name.name));
  return *op;
}
}  // namespace

void Behaviour::ScheduleCall(OpName operation, double delay_seconds) {
  if (!alive()) return;
  Engine& engine = Engine::Get();
  // Counted on time().time, not the unscaled clock. A negative delay counts as 0: at time 10, a
  // delay of -2 is due at 10.
  engine.delayedCalls().Schedule(*this, Lookup(*this, operation),
                                 engine.time().time + std::max(0.0, delay_seconds), engine.frame());
}

void Behaviour::CancelCall(OpName operation) {
  // An unregistered name throws here too, as Lookup runs before the cancel.
  Engine::Get().delayedCalls().Cancel(*this, &Lookup(*this, operation));
}

void Behaviour::CancelAllCalls() {
  Engine::Get().delayedCalls().Cancel(*this, nullptr);
}

bool Behaviour::IsCallScheduled(OpName operation) const {
  return Engine::Get().delayedCalls().IsScheduled(*this, &Lookup(*this, operation));
}

bool Behaviour::IsAnyCallScheduled() const {
  return Engine::Get().delayedCalls().IsScheduled(*this, nullptr);
}

}  // namespace sl
