#pragma once
// An ordered list of callbacks with removable entries, the building block of
// the player's activities, attempts and messages. Handlers must not add to or
// remove from the list they are being called from.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sl {

template <class Signature>
class CallbackList {
 public:
  using Function = std::function<Signature>;
  using Id = std::uint32_t;

  // Returns the key that removes it again; ids are never reused.
  Id Add(Function f) {
    entries_.push_back(Entry{++last_id_, std::move(f)});
    return last_id_;
  }
  bool Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Every callback in the order added.
  template <class... A>
  void CallAll(A&&... args) const {
    for (const Entry& e : entries_) e.f(args...);
  }
  // True when every callback answers true (or there is none); stops at the first false.
  template <class... A>
  bool AllTrue(A&&... args) const {
    for (const Entry& e : entries_)
      if (!e.f(args...)) return false;
    return true;
  }
  // True at the first callback that answers true; false when none does.
  template <class... A>
  bool AnyTrue(A&&... args) const {
    for (const Entry& e : entries_)
      if (e.f(args...)) return true;
    return false;
  }

 private:
  struct Entry {
    Id id;
    Function f;
  };
  std::vector<Entry> entries_;
  Id last_id_ = 0;
};

}  // namespace sl
