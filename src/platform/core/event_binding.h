#pragma once
// UI event bindings: a control's event (a click, a toggle's change, a slider's
// move) calls a list of registered operations, each on a component found by
// its object and class. Scene files fill these lists (docs/scene-format.md,
// "Event bindings").

#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/entity.h"
#include "platform/core/field_traits.h"
#include "platform/core/ref.h"
#include "platform/core/value.h"

namespace sl {

// One bound call: the operation `op` of the first `type` component on `target`.
struct EventBinding {
  Ref<Entity> target;
  const ClassInfo* type = nullptr;
  const OperationInfo* op = nullptr;  // from type's registry; takes 0 or 1 argument
  Value arg;                          // none: the event's own value, if the operation takes one
};

class EventList;
template <>
struct FieldTraits<EventList>;

class EventList {
 public:
  // Throws ValueError when the operation is not in the type's registry, takes
  // more than one argument, or `arg` is given to an operation without one.
  void Add(Entity& target, const ClassInfo& type, std::string_view operation, Value arg = {});
  void Clear() { bindings_.clear(); }
  const std::vector<EventBinding>& bindings() const { return bindings_; }
  bool empty() const { return bindings_.empty(); }
  std::size_t size() const { return bindings_.size(); }

  // Calls every binding in order, on enabled or disabled components, active or
  // inactive objects alike. A binding whose target or component is gone is
  // skipped, and so is one that waits for the event's value when there is none.
  void Invoke() const { Invoke(Value{}); }
  // `dynamic` goes to bindings whose operation takes one argument and that give
  // no fixed one; a value the operation cannot take throws ValueError.
  void Invoke(const Value& dynamic) const;

 private:
  friend struct FieldTraits<EventList>;
  static EventBinding Bind(Entity* target, const ClassInfo& type, std::string_view operation,
                           Value arg);
  std::vector<EventBinding> bindings_;
};

// As a reflected value, an event list is a list with one entry per binding:
// [object link to the target, class name, operation name, fixed argument or
// none]. Copying a template remaps the object links, so the copy's bindings
// reach the copy's objects.
template <>
struct FieldTraits<EventList> {
  static const FieldType& Type();
  static Value To(const EventList& list);
  static EventList From(const Value& value);
};

}  // namespace sl
