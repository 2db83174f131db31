/*
 * Converts between C++ fields and Values, one specialisation per family of types, chosen at
 * compile time. Type describes the field, To wraps a value, and From checks the kind first and
 * then the range or class, throwing ValueError before any narrowing or downcast. Lists hand each
 * element to the element's own traits. Entity, component and asset references take none as empty,
 * while the plain types refuse it.
 */
#pragma once
// How each C++ field type maps to a reflected Value. A new field type needs one
// specialisation here (or beside its own type, as event bindings do).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/ref.h"

namespace sl {

// Declared but not defined, so a field of an unsupported type fails to compile. The second
// parameter is there for the enable_if conditions of the specialisations.
template <class T, class = void>
struct FieldTraits;

namespace detail {
[[noreturn]] void ThrowWrongKind(const FieldType& want, const Value& got);
}

template <>
struct FieldTraits<bool> {
  // The description is a function-local static, built on first use and then shared, so its address
  // can be kept.
  static const FieldType& Type() {
    static const FieldType t(FieldKind::Bool);
    return t;
  }
  static Value To(bool v) { return v; }
  static bool From(const Value& v) {
    if (!v.Is<bool>()) detail::ThrowWrongKind(Type(), v);
    return v.As<bool>();
  }
};

// bool is an integral type too, but is left to its own specialisation above.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const FieldType& Type() {
    static const FieldType t = [] {
      FieldType type(FieldKind::Int);
      // The type's own limits become the field's range: std::int8_t gives -128 to 127. The upper
      // one is set only if it fits in 64 signed bits.
      type.int_min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
      if constexpr (std::numeric_limits<T>::max() <= std::uint64_t{INT64_MAX})
        type.int_max = static_cast<std::int64_t>(std::numeric_limits<T>::max());
      return type;
    }();
    return t;
  }
  static Value To(T v) { return static_cast<std::int64_t>(v); }
  static T From(const Value& v) {
    if (!v.Is<std::int64_t>()) detail::ThrowWrongKind(Type(), v);
    auto i = v.As<std::int64_t>();
    // The comparison is made in 64 bits before the cast: 300 for a std::int8_t throws here instead
    // of turning into 44.
    if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
      throw ValueError("integer " + std::to_string(i) + " is out of range");
    return static_cast<T>(i);
  }
};

// Enums travel as integers and share the int description. From checks the int range only, so a
// number that matches no enumerator still passes.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const FieldType& Type() { return FieldTraits<int>::Type(); }
  static Value To(T v) { return static_cast<std::int64_t>(v); }
  static T From(const Value& v) { return static_cast<T>(FieldTraits<int>::From(v)); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const FieldType& Type() {
    static const FieldType t(FieldKind::Real);
    return t;
  }
  static Value To(T v) { return static_cast<double>(v); }
  // Takes any numeric Value. For a float, 1e39 throws because it is finite but above the largest
  // float; a double skips that check.
  static T From(const Value& v) {
    if (!v.IsNumber()) detail::ThrowWrongKind(Type(), v);
    const double real = v.AsReal();
    // Past a float's range the conversion is undefined; infinity and NaN pass.
    if constexpr (std::is_same_v<T, float>)
      if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max())
        throw ValueError("real " + Value(real).ToText() + " is out of range");
    return static_cast<T>(real);
  }
};

template <>
struct FieldTraits<std::string> {
  static const FieldType& Type() {
    static const FieldType t(FieldKind::Text);
    return t;
  }
  static Value To(const std::string& v) { return v; }
  static std::string From(const Value& v) {
    if (!v.Is<std::string>()) detail::ThrowWrongKind(Type(), v);
    return v.As<std::string>();
  }
};

// Shared by the three vector types, which differ only in C++ type and kind. The Value must hold
// exactly V: a vec3 is not accepted for a vec2.
template <class V, FieldKind K>
struct VectorFieldTraits {
  static const FieldType& Type() {
    static const FieldType t{K};
    return t;
  }
  static Value To(V v) { return v; }
  static V From(const Value& v) {
    if (!v.Is<V>()) detail::ThrowWrongKind(Type(), v);
    return v.As<V>();
  }
};
template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<glm::vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<glm::vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<glm::vec4, FieldKind::Vec4> {};

template <class E>
struct FieldTraits<std::vector<E>> {
  static const FieldType& Type() {
    // The list's description points to the element's, which is a static and so stays valid. Nested
    // vectors work by the same recursion.
    static const FieldType t(FieldKind::List, &FieldTraits<E>::Type());
    return t;
  }
  static Value To(const std::vector<E>& v) {
    ValueList out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(FieldTraits<E>::To(e));
    return out;
  }
  static std::vector<E> From(const Value& v) {
    if (!v.Is<ValueList>()) detail::ThrowWrongKind(Type(), v);
    std::vector<E> out;
    // One element that does not convert throws and abandons the whole list; no partial vector is
    // returned.
    for (const auto& e : v.As<ValueList>()) out.push_back(FieldTraits<E>::From(e));
    return out;
  }
};

template <>
struct FieldTraits<Ref<Entity>> {
  static const FieldType& Type() {
    static const FieldType t(FieldKind::Entity);
    return t;
  }
  // An empty reference becomes an EntityLink holding null, not none; From accepts both and gives
  // an empty Ref for either.
  static Value To(const Ref<Entity>& v) { return EntityLink{v.get()}; }
  static Ref<Entity> From(const Value& v) {
    if (v.IsNone()) return {};
    if (!v.Is<EntityLink>()) detail::ThrowWrongKind(Type(), v);
    return Ref<Entity>(v.As<EntityLink>().entity);
  }
};

// is_base_of needs the full definition of C, so a forward declaration is not enough where these
// traits are used.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  // Passed to the description as a function, so that building the description does not itself call
  // StaticClass.
  static const ClassInfo* Class() { return &C::StaticClass(); }
  static const FieldType& Type() {
    static const FieldType t(FieldKind::Component, nullptr, &Class);
    return t;
  }
  static Value To(const Ref<C>& v) { return ComponentLink{v.get()}; }
  static Ref<C> From(const Value& v) {
    if (v.IsNone()) return {};
    if (!v.Is<ComponentLink>()) detail::ThrowWrongKind(Type(), v);
    Component* c = v.As<ComponentLink>().component;
    // This check is what makes the static_cast below valid. A null component has no class to check
    // and gives an empty Ref.
    if (c && !c->GetClass().IsA(C::StaticClass()))
      throw ValueError("expected a " + C::StaticClass().name + ", got a " + c->GetClass().name);
    return Ref<C>(static_cast<C*>(c));
  }
};

// Assets live as long as the program's asset registry, so fields hold plain pointers.
template <class A>
struct FieldTraits<A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static const FieldType& Type() {
    static const FieldType t(FieldKind::Asset, nullptr, nullptr, A::kKind);
    return t;
  }
  static Value To(A* v) { return AssetLink{v}; }
  static A* From(const Value& v) {
    if (v.IsNone()) return nullptr;
    if (!v.Is<AssetLink>()) detail::ThrowWrongKind(Type(), v);
    Asset* a = v.As<AssetLink>().asset;
    // Kinds are compared instead of C++ types, so the downcast relies on A::kKind being reported
    // only by assets that are an A.
    if (a && a->kind() != A::kKind)
      throw ValueError("expected a " + std::string(A::kKind) + ", got a " + std::string(a->kind()));
    return static_cast<A*>(a);
  }
};

}  // namespace sl
