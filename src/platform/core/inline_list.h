#pragma once
// A list that keeps its first N items in place and only the rest on the
// heap. The engine snapshots an object's components or children before
// running hooks on them (a hook may add or remove some); objects have a few
// of each, so a snapshot on the stack costs no allocation, which keeps a
// pooled copy's activation and a message free of them.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace sl {

// What an object's snapshots of its components or children keep in place.
inline constexpr std::size_t kSnapshotInline = 8;

template <class T, std::size_t N>
class InlineList {
 public:
  void push_back(T item) {
    if (size_ < N)
      inline_[size_] = std::move(item);
    else
      heap_.push_back(std::move(item));
    ++size_;
  }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return i < N ? inline_[i] : heap_[i - N]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

}  // namespace sl
