/*
 * Puts field types and limits into words, tests values against limits, and answers name and
 * ancestry questions about component classes. Check takes a value apart into single numbers,
 * Breach compares one number with both ends and words the failure, and Number prints the figures
 * in it. The class lookups climb the base chain from the most derived class. The registry stores
 * pointers to class descriptions, not copies, so a description must stay alive at its address once
 * added.
 */
#include "platform/core/class_info.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sl {

std::string FieldType::Describe() const {
  switch (kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Real:
      return "a real";
    case FieldKind::Text:
      return "a text";
    case FieldKind::Vec2:
      return "a 2-vector";
    case FieldKind::Vec3:
      return "a 3-vector";
    case FieldKind::Vec4:
      return "a 4-vector";
    case FieldKind::List:
      // Recurses through the element type, which must be set for a list. A list of lists of
      // integers reads "a list, each entry a list, each entry an integer".
      return "a list, each entry " + element->Describe();
    case FieldKind::Entity:
      return "an object reference";
    case FieldKind::Component:
      // The class is reached through a function pointer, called here when the text is needed.
      // Without one, the plain word "component" stands in.
      return "a reference to a " + (component_class ? component_class()->name : "component");
    case FieldKind::Asset:
      return "a reference to a " + std::string(asset_kind);
    case FieldKind::Events:
      return "a list of event bindings";
  }
  return "a value";
}

namespace {

// Whole numbers as integers, others in the fewest digits that read back the
// same, so a value just past a limit never prints as the limit itself. A
// vector's numbers are floats, and read back as floats: 0.1, not 0.100000001.
template <class Real>
std::string Number(Real v) {
  // The 1e15 bound keeps the cast within std::int64_t. The finite test comes first because casting
  // NaN or infinity to an integer is undefined.
  if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < Real(1e15))
    return std::to_string(static_cast<std::int64_t>(v));
  char buf[32];
  char* end = buf;
  // Tries one digit, then two, and stops at the first text that reads back equal: 0.25 fails as
  // "0.2" and passes as "0.25". Seventeen digits are enough for any double. NaN equals nothing, so
  // it runs through all the rounds and keeps the last text.
  for (int digits = 1; digits <= 17; ++digits) {
    end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr;
    Real back = 0;
    std::from_chars(buf, end, back);
    if (back == v) break;
  }
  return std::string(buf, end);
}

}  // namespace

std::string FieldLimits::Describe() const {
  const std::string low = min ? (min_exclusive ? "> " : ">= ") + Number(*min) : "";
  const std::string high = max ? (max_exclusive ? "< " : "<= ") + Number(*max) : "";
  // The short form cannot show an excluded end, so one exclusive end is enough to need the long
  // form: above 0 and up to 1 gives "> 0 and <= 1".
  if (min && max && !min_exclusive && !max_exclusive) return Number(*min) + " to " + Number(*max);
  if (min && max) return low + " and " + high;
  return min ? low : high;
}

namespace {

// A template so that a vector's float reaches Number still as a float and is printed with a
// float's digits. An empty result means the value keeps within.
template <class Real>
std::string Breach(const FieldLimits& limits, Real v) {
  // Written so that NaN fails every comparison and so every limit.
  const std::optional<double>& min = limits.min;
  const std::optional<double>& max = limits.max;
  // The minimum is tested first, so NaN against two limits is reported as breaking the minimum.
  // With an exclusive minimum of 0, the value 0 itself fails, since 0 > 0 is false.
  if (min && !(limits.min_exclusive ? v > *min : v >= *min))
    return Number(v) +
           (limits.min_exclusive ? " is not above the field's exclusive minimum "
                                 : " is below the field's minimum ") +
           Number(*min);
  if (max && !(limits.max_exclusive ? v < *max : v <= *max))
    return Number(v) +
           (limits.max_exclusive ? " is not below the field's exclusive maximum "
                                 : " is above the field's maximum ") +
           Number(*max);
  return {};
}

}  // namespace

std::string FieldLimits::Violation(double v) const {
  return Breach(*this, v);
}

std::optional<LimitBreach> FieldLimits::Check(const Value& v) const {
  if (empty()) return std::nullopt;
  if (v.IsNumber()) {
    std::string reason = Violation(v.AsReal());
    if (reason.empty()) return std::nullopt;
    // A lone number has no position, so both indices stay empty.
    return LimitBreach{std::nullopt, std::nullopt, std::move(reason)};
  }
  if (v.Is<ValueList>()) {
    const ValueList& items = v.As<ValueList>();
    // The inner call reports a vector's number as its item, and one level up that becomes the
    // number. With a minimum of 0, the list (1, 2), (3, -1) gives item 1, number 1.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (auto breach = Check(items[i]))
        return LimitBreach{i, breach->item, std::move(breach->reason)};
    return std::nullopt;
  }
  float numbers[4];
  std::size_t count = 0;
  if (v.Is<glm::vec2>()) {
    const glm::vec2 x = v.As<glm::vec2>();
    numbers[0] = x.x, numbers[1] = x.y, count = 2;
  } else if (v.Is<glm::vec3>()) {
    const glm::vec3 x = v.As<glm::vec3>();
    numbers[0] = x.x, numbers[1] = x.y, numbers[2] = x.z, count = 3;
  } else if (v.Is<glm::vec4>()) {
    const glm::vec4 x = v.As<glm::vec4>();
    numbers[0] = x.x, numbers[1] = x.y, numbers[2] = x.z, numbers[3] = x.w, count = 4;
  }
  // A value of some other kind leaves the count at 0 and so passes.
  for (std::size_t i = 0; i < count; ++i) {
    std::string reason = Breach(*this, numbers[i]);
    if (!reason.empty()) return LimitBreach{i, std::nullopt, std::move(reason)};
  }
  return std::nullopt;
}

// A field of a derived class hides a base field of the same name. The pointer leads into the
// class's own vector, so adding fields later may invalidate it.
const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view operation) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& o : c->operations)
      if (o.name == operation) return &o;
  return nullptr;
}

// Recursion puts the root class's fields first. A name declared in both base and derived class
// appears twice here, although FindField gives just the derived one.
std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

// Classes are compared by address, not by name, and a class counts as its own kind.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

ClassRegistry& ClassRegistry::Get() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(const ClassInfo& info) {
  // A taken name leaves the old entry in place, and comparing addresses then tells a repeated Add
  // of one description from a clash of two.
  auto [it, inserted] = classes_.emplace(info.name, &info);
  if (!inserted && it->second != &info) {
    // Two classes under one name would make scene files ambiguous; this is a
    // build fault, caught the first time the program starts.
    std::fprintf(stderr, "strikeline: two component classes are named %s\n", info.name.c_str());
    std::abort();
  }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  // The map's transparent comparison lets a string_view be looked up without building a string.
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

// The result is in name order, whatever the order of registration, because the map is sorted by
// name.
std::vector<const ClassInfo*> ClassRegistry::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : classes_) out.push_back(info);
  return out;
}

}  // namespace sl
