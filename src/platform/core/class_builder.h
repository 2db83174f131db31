#pragma once
// The registration helpers a component's .cpp uses to describe its class:
//
//   SL_DEFINE_COMPONENT(LevelHandler, Behaviour) {
//     b.Field("playerPos", &LevelHandler::playerPos);
//     b.Operation("ShowMissionCompleteScreen", &LevelHandler::ShowMissionCompleteScreen);
//   }

#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/field_traits.h"
#include "platform/core/sequence.h"

namespace sl {

template <class T>
constexpr std::uint32_t HookMaskOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
      mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
      mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) mask |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::OnDrag), void (Behaviour::*)(const PointerEvent&)>)
      mask |= kHookDrag;
    return mask;
  }
}

template <class V>
constexpr bool kHasLimits = std::is_arithmetic_v<V> && !std::is_same_v<V, bool>;
template <>
inline constexpr bool kHasLimits<glm::vec2> = true;
template <>
inline constexpr bool kHasLimits<glm::vec3> = true;
template <>
inline constexpr bool kHasLimits<glm::vec4> = true;
template <class E>
constexpr bool kHasLimits<std::vector<E>> = kHasLimits<E>;

// What may be required: a reference to an object, a component or an asset,
// or a list of them.
template <class V>
constexpr bool kIsReference = false;
template <class T>
constexpr bool kIsReference<Ref<T>> = true;
template <class A>
constexpr bool kIsReference<A*> = std::is_base_of_v<Asset, A>;
template <class E>
constexpr bool kIsReference<std::vector<E>> = kIsReference<E>;

// What Field and Property return: the limits of the field just declared, for
// integer, real and vector fields and lists of them (each item, and each
// number of a vector, keeps them):
//
//   b.Field("speed", &NavigationAgent::speed).AtLeast(0);
//   b.Field("fieldOfView", &Camera::fieldOfView).Above(0).Below(180);
//   b.Field("wID", &SwtichingWeaponsScript::wID).Within(0, 7);
//
// Scene files, templates and the script's `set` are refused a value outside
// them; values set by code at run time are not checked.
//
// And, for a reference or a list of references the component cannot run
// without, that a scene must fill it:
//
//   b.Field("Player", &Soldier::Player).Required();
//   b.Field("targets", &NavigationManager::targets).Required();  // one at least
//
// Templates may leave it null (their copies fill it); a scene, once built, may not.
template <class V>
class FieldDeclaration {
 public:
  FieldDeclaration(ClassInfo& info, std::size_t index) : info_(info), index_(index) {}

  FieldDeclaration& AtLeast(double min) { return Min(min, false); }
  FieldDeclaration& Above(double min) { return Min(min, true); }
  FieldDeclaration& AtMost(double max) { return Max(max, false); }
  FieldDeclaration& Below(double max) { return Max(max, true); }
  // Both ends included.
  FieldDeclaration& Within(double min, double max) { return AtLeast(min).AtMost(max); }
  FieldDeclaration& Required() {
    static_assert(kIsReference<V>, "only references and lists of them can be required");
    info_.fields[index_].required = true;
    return *this;
  }

 private:
  FieldDeclaration& Min(double min, bool exclusive) {
    static_assert(kHasLimits<V>, "limits are for integer and real fields and lists of them");
    limits().min = min;
    limits().min_exclusive = exclusive;
    return *this;
  }
  FieldDeclaration& Max(double max, bool exclusive) {
    static_assert(kHasLimits<V>, "limits are for integer and real fields and lists of them");
    limits().max = max;
    limits().max_exclusive = exclusive;
    return *this;
  }
  // By index: the class's field list may grow (and move) before a declaration kept aside is used.
  FieldLimits& limits() { return info_.fields[index_].limits; }

  ClassInfo& info_;
  std::size_t index_;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M, class C>
  FieldDeclaration<std::remove_cv_t<M>> Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    using Traits = FieldTraits<std::remove_cv_t<M>>;
    info_.fields.push_back(FieldInfo{
        name, &Traits::Type(),
        [member](const Component& c) { return Traits::To(static_cast<const T&>(c).*member); },
        [member](Component& c, const Value& v) { static_cast<T&>(c).*member = Traits::From(v); }});
    return FieldDeclaration<std::remove_cv_t<M>>(info_, info_.fields.size() - 1);
  }

  // A field read and written through accessors, for values with a rule on
  // every write (a clamp, a silent set beside a notifying one).
  template <class Getter, class Setter>
  auto Property(const char* name, Getter getter, Setter setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    using Traits = FieldTraits<V>;
    info_.fields.push_back(FieldInfo{name, &Traits::Type(),
                                     [getter](const Component& c) {
                                       return Traits::To(
                                           std::invoke(getter, static_cast<const T&>(c)));
                                     },
                                     [setter](Component& c, const Value& v) {
                                       std::invoke(setter, static_cast<T&>(c), Traits::From(v));
                                     }});
    return FieldDeclaration<V>(info_, info_.fields.size() - 1);
  }

  // The class's components cannot run without a component of class C on
  // their object (one they take there when they wake): a scene that leaves
  // one without it is refused once built.
  template <class C>
  ClassBuilder& RequiresComponent() {
    static_assert(std::is_base_of_v<Component, C>);
    info_.required_components.push_back([] { return &C::StaticClass(); });
    return *this;
  }

  // A rule each component of the class keeps in a scene as built, which one
  // field's limits cannot say (a collider's size in the world, with its
  // object's scale): `rule` answers why a component breaks it, or nothing.
  // The loader asks it once a scene file is built.
  ClassBuilder& SceneRule(std::string (*rule)(const T&)) {
    info_.scene_rules.push_back(
        [rule](const Component& c) { return rule(static_cast<const T&>(c)); });
    return *this;
  }

  // Where the class's first runs go among those due together (lower first);
  // for a rule that must see another's first run done, whatever the scene order.
  ClassBuilder& FirstRunOrder(int order) {
    info_.first_run_order = order;
    return *this;
  }

  // A name declared once as an OpName constant beside the operation.
  template <class R, class C, class... Args>
  ClassBuilder& Operation(OpName name, R (C::*method)(Args...)) {
    return Operation(std::string(name.name), method);
  }

  template <class R, class C, class... Args>
  ClassBuilder& Operation(std::string name, R (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.operations.push_back(
        OperationInfo{name,
                      {&FieldTraits<std::remove_cvref_t<Args>>::Type()...},
                      [method, name](Component& c, std::span<const Value> args) {
                        if (args.size() != sizeof...(Args))
                          throw ValueError(name + " takes " + std::to_string(sizeof...(Args)) +
                                           " argument(s), got " + std::to_string(args.size()));
                        Call(static_cast<T&>(c), method, args, std::index_sequence_for<Args...>{});
                      }});
    return *this;
  }

 private:
  template <class R, class C, class... Args, std::size_t... I>
  static void Call(T& self, R (C::*method)(Args...), [[maybe_unused]] std::span<const Value> args,
                   std::index_sequence<I...>) {
    std::tuple<std::remove_cvref_t<Args>...> converted{
        FieldTraits<std::remove_cvref_t<Args>>::From(args[I])...};
    if constexpr (std::is_same_v<R, Sequence>) {
      self.StartSequence((self.*method)(std::get<I>(converted)...));
    } else {
      (self.*method)(std::get<I>(converted)...);
    }
  }

  ClassInfo& info_;
};

template <class T>
const ClassInfo& DefineClass(const char* name, const ClassInfo* base,
                             void (*bind)(ClassBuilder<T>&)) {
  static ClassInfo info;
  info.name = name;
  info.base = base;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info.hooks = HookMaskOf<T>();
  info.first_run_order = base ? base->first_run_order : 0;
  ClassBuilder<T> builder(info);
  if (bind) bind(builder);
  return info;
}

}  // namespace sl

// In the class body. Leaves the access at public.
#define SL_COMPONENT(Type, Base)                     \
 public:                                             \
  using Super = Base;                                \
  static const ::sl::ClassInfo& StaticClass();       \
  const ::sl::ClassInfo& GetClass() const override { \
    return StaticClass();                            \
  }                                                  \
                                                     \
 public:

// In the class's .cpp, inside the class's namespace, followed by the body of
// the registration function, which receives `b`. The description is built on
// first use; scene files and scripts know the class once its library's
// Install lists it (platform/core/installer.h).
#define SL_DEFINE_COMPONENT(Type, Base)                                       \
  static void SlBind_##Type(::sl::ClassBuilder<Type>& b);                     \
  const ::sl::ClassInfo& Type::StaticClass() {                                \
    static const ::sl::ClassInfo& info =                                      \
        ::sl::DefineClass<Type>(#Type, &Base::StaticClass(), &SlBind_##Type); \
    return info;                                                              \
  }                                                                           \
  static void SlBind_##Type([[maybe_unused]] ::sl::ClassBuilder<Type>& b)
