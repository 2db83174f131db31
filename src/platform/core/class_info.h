#pragma once
// Run-time class descriptions: each component class lists its fields and public
// operations by name in one registration function in its .cpp (see
// SL_DEFINE_COMPONENT). Scene files, delayed calls, messages, UI bindings and
// the automation script all go through these descriptions; the registry
// holds the classes the program's libraries installed (Installer::Class).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace sl {

class Component;
class ClassInfo;

// A value could not be converted to what a field or parameter wants.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FieldKind : std::uint8_t {
  Bool,
  Int,
  Real,
  Text,
  Vec2,
  Vec3,
  Vec4,
  List,
  Entity,
  Component,
  Asset,
  Events,
};

struct FieldType {
  explicit FieldType(FieldKind k, const FieldType* e = nullptr, const ClassInfo* (*cls)() = nullptr,
                     std::string_view asset = {})
      : kind(k), element(e), component_class(cls), asset_kind(asset) {}
  FieldKind kind;
  const FieldType* element = nullptr;               // List
  const ClassInfo* (*component_class)() = nullptr;  // Component: the class the target must be
  std::string_view asset_kind;                      // Asset: the asset kind's name
  // Int: the range of the C++ type, so a value that cannot fit is refused where
  // it is read (a script is checked before it runs).
  std::int64_t int_min = INT64_MIN;
  std::int64_t int_max = INT64_MAX;
  std::string Describe() const;
};

// Where a value broke a field's limits: the list item at fault (none for the
// value itself; for a vector, the number), the number within that item when
// the item is a vector, and why, "-1 is below the field's minimum 0".
struct LimitBreach {
  std::optional<std::size_t> item;
  std::optional<std::size_t> number;
  std::string reason;
};

// The bounds an integer, real or vector field (each number of a vector, each
// item of a list of them) keeps when a scene file, a template or a script
// gives it its value. Either end may be open or exclusive. Values set by code
// at run time are not checked: the game's own rules may move a value past
// what a file may write (health below 0).
struct FieldLimits {
  std::optional<double> min;
  std::optional<double> max;
  bool min_exclusive = false;
  bool max_exclusive = false;

  bool empty() const { return !min && !max; }
  // ">= 0", "> 0", "0 to 7", "> 0 and < 180"; empty without limits.
  std::string Describe() const;
  // Empty when `v` keeps within; otherwise why not. NaN keeps within no limit.
  std::string Violation(double v) const;
  // The first number of `v` (an integer, a real, a vector, or a list of them)
  // that breaks the limits; none when all keep within or `v` holds no number.
  std::optional<LimitBreach> Check(const Value& v) const;
};

struct FieldInfo {
  std::string name;
  const FieldType* type;
  std::function<Value(const Component&)> get;
  std::function<void(Component&, const Value&)> set;  // throws ValueError
  FieldLimits limits{};  // checked where values enter from files and scripts, not by `set`
  // A reference (or a list of them) the component cannot run without: a
  // scene is refused when, once built, it leaves the reference null or the
  // list empty (docs/scene-format.md, "Required wiring").
  bool required = false;
};

struct OperationInfo {
  std::string name;
  std::vector<const FieldType*> params;
  // Runs the operation; a returned timed sequence is started on the component.
  std::function<void(Component&, std::span<const Value>)> invoke;  // throws ValueError
};

// Which per-frame hooks a behaviour class overrides; the frame loop only calls
// behaviours that have the hook.
enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookGui = 1u << 3,
  // Not a frame list: the class takes pointer drags (overrides OnDrag), so the
  // pointer can land on its objects (an area that turns the view).
  kHookDrag = 1u << 4,
};

class ClassInfo {
 public:
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract classes
  std::uint32_t hooks = 0;
  // First runs due together run lowest order first, then in the order their
  // behaviours were enabled; a class takes its base's order unless it sets its own.
  int first_run_order = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Classes of which its object must carry a component (the soldier's
  // navigation agent), and the rules its components keep in a scene as
  // built, beyond what one field can say (a collider's size in the world):
  // each answers why a component breaks it, or nothing. Checked as for
  // required fields, and kept by derived classes.
  std::vector<const ClassInfo* (*)()> required_components;
  std::vector<std::function<std::string(const Component&)>> scene_rules;

  // Both look through base classes too, most derived first.
  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
  // Every field of this class and its bases, base fields first.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(const ClassInfo& other) const;
};

class ClassRegistry {
 public:
  static ClassRegistry& Get();
  // Harmless again with the same class; two classes of one name abort.
  void Add(const ClassInfo& info);
  const ClassInfo* Find(std::string_view name) const;
  std::vector<const ClassInfo*> All() const;

 private:
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

// The name of an operation reached by name (a delayed call or a message),
// declared once beside the operation so a misspelt name fails to compile.
struct OpName {
  std::string_view name;
};

}  // namespace sl
