#pragma once
// Weak references to engine objects. A destroyed object reads as null through
// every Ref that still names it, so game code may keep references to objects
// of an unloaded scene and test them for life instead of dangling.

#include <cstdint>
#include <type_traits>

namespace sl {

// Shared, non-atomic: the engine is single-threaded by design.
struct LifeToken {
  std::uint32_t holders = 1;  // the object itself holds one
  bool alive = true;
};

class Lifetime {
 public:
  Lifetime() : token_(new LifeToken) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { End(); }

  void End() {
    if (!token_) return;
    token_->alive = false;
    if (--token_->holders == 0) delete token_;
    token_ = nullptr;
  }
  LifeToken* token() const { return token_; }

 private:
  LifeToken* token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }
  Ref(const Ref& other) { Reset(other.get()); }
  Ref(Ref&& other) noexcept : object_(other.object_), token_(other.token_) {
    other.object_ = nullptr;
    other.token_ = nullptr;
  }
  Ref& operator=(const Ref& other) {
    if (this != &other) Reset(other.get());
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Release();
      object_ = other.object_;
      token_ = other.token_;
      other.object_ = nullptr;
      other.token_ = nullptr;
    }
    return *this;
  }
  Ref& operator=(T* object) {
    Reset(object);
    return *this;
  }
  ~Ref() { Release(); }

  T* get() const { return token_ && token_->alive ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  void Reset(T* object) {
    Release();
    if (!object) return;
    token_ = object->lifetime().token();
    if (!token_) return;
    ++token_->holders;
    object_ = object;
  }
  void Release() {
    if (token_ && --token_->holders == 0) delete token_;
    token_ = nullptr;
    object_ = nullptr;
  }

  T* object_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace sl
