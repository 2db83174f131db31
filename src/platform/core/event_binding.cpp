/*
 * Turns named operations into checked calls and runs them when an event fires. Bind resolves the
 * operation and checks a fixed argument once, so Invoke only has to find the component and choose
 * which argument to pass. The traits at the end convert a list to plain values and back, and the
 * way back goes through Bind again, so stored data meets the same checks as Add.
 */
#include "platform/core/event_binding.h"

#include <span>

#include "platform/core/component.h"

namespace sl {
namespace {

// A fixed argument is a plain value or a reference of the parameter's kind
// (a component of its class or a base of it); vectors and lists are never fixed.
bool Fits(const FieldType& param, const Value& arg) {
  switch (param.kind) {
    case FieldKind::Bool:
      return arg.Is<bool>();
    case FieldKind::Int:
      return arg.Is<std::int64_t>();
    case FieldKind::Real:
      return arg.IsNumber();
    case FieldKind::Text:
      return arg.Is<std::string>();
    case FieldKind::Entity:
      return arg.Is<EntityLink>();
    case FieldKind::Component:
      // A null link fits any component parameter, since it has no class to compare.
      return arg.Is<ComponentLink>() &&
             (!arg.As<ComponentLink>().component ||
              arg.As<ComponentLink>().component->GetClass().IsA(*param.component_class()));
    case FieldKind::Asset:
      return arg.Is<AssetLink>();
    default:
      return false;
  }
}

}  // namespace

// The binding keeps the addresses of the class and its operation, so both must outlive the list.
// The target may be null here; Invoke then skips the binding.
EventBinding EventList::Bind(Entity* target, const ClassInfo& type, std::string_view operation,
                             Value arg) {
  const OperationInfo* op = type.FindOperation(operation);
  if (!op)
    throw ValueError(type.name + " has no registered operation \"" + std::string(operation) + "\"");
  if (op->params.size() > 1)
    throw ValueError(type.name + "." + op->name + " takes " + std::to_string(op->params.size()) +
                     " arguments; a binding passes at most one");
  // An operation with one parameter and no fixed argument is accepted: it waits for the event's
  // own value.
  if (!arg.IsNone()) {
    if (op->params.empty())
      throw ValueError(type.name + "." + op->name + " takes no argument, but one is given");
    if (!Fits(*op->params[0], arg))
      throw ValueError(type.name + "." + op->name + " takes " + op->params[0]->Describe() +
                       ", got " + arg.KindName());
  }
  return EventBinding{Ref<Entity>(target), &type, op, std::move(arg)};
}

void EventList::Add(Entity& target, const ClassInfo& type, std::string_view operation, Value arg) {
  bindings_.push_back(Bind(&target, type, operation, std::move(arg)));
}

void EventList::Invoke(const Value& dynamic) const {
  // A call may rewrite the list that holds it (through its field); run what was bound when the
  // event fired.
  const std::vector<EventBinding> calls = bindings_;
  for (const EventBinding& b : calls) {
    Entity* target = b.target.get();
    if (!target) continue;
    // The component is looked up at each call, not stored, so one removed by an earlier call of
    // the same event is not reached.
    Component* c = target->GetComponent(*b.type);
    if (!c) continue;
    // If a slider sends 0.5, a binding with the fixed value 1 passes 1, one without a fixed value
    // passes 0.5, and an operation without parameters gets nothing.
    if (b.op->params.empty()) {
      b.op->invoke(*c, {});
    } else if (!b.arg.IsNone()) {
      b.op->invoke(*c, std::span<const Value>(&b.arg, 1));
    } else if (!dynamic.IsNone()) {
      b.op->invoke(*c, std::span<const Value>(&dynamic, 1));
    }
  }
}

const FieldType& FieldTraits<EventList>::Type() {
  static const FieldType t(FieldKind::Events);
  return t;
}

Value FieldTraits<EventList>::To(const EventList& list) {
  ValueList out;
  out.reserve(list.size());
  // Class and operation are written by name, in the order that From reads back by index.
  for (const EventBinding& b : list.bindings())
    out.push_back(ValueList{EntityLink{b.target.get()}, b.type->name, b.op->name, b.arg});
  return out;
}

EventList FieldTraits<EventList>::From(const Value& value) {
  if (value.IsNone()) return {};
  if (!value.Is<ValueList>()) detail::ThrowWrongKind(Type(), value);
  EventList list;
  for (const Value& entry : value.As<ValueList>()) {
    // The size is checked before the entry is indexed; every binding has four items, with none
    // standing for a missing argument.
    if (!entry.Is<ValueList>() || entry.As<ValueList>().size() != 4)
      throw ValueError("an event binding is [object, class, operation, argument], got " +
                       entry.ToText());
    const ValueList& e = entry.As<ValueList>();
    if (!e[0].Is<EntityLink>() || !e[1].Is<std::string>() || !e[2].Is<std::string>())
      throw ValueError("an event binding is [object, class, operation, argument], got " +
                       entry.ToText());
    // The name is resolved through the registry again, so the class must be registered before the
    // list is read.
    const ClassInfo* type = ClassRegistry::Get().Find(e[1].As<std::string>());
    if (!type) throw ValueError("unknown component type \"" + e[1].As<std::string>() + "\"");
    // A target destroyed since the list was read stays bound, and is skipped when invoked.
    list.bindings_.push_back(
        EventList::Bind(e[0].As<EntityLink>().entity, *type, e[2].As<std::string>(), e[3]));
  }
  return list;
}

}  // namespace sl
