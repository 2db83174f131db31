#pragma once
// A stable sort of a vector, for lists whose equal items must keep their
// order (animation events at one time, weapons of one name, hits at one
// distance). std::stable_sort of the GCC 12 library borrows its buffer through
// get_temporary_buffer, which clang 19 reports as deprecated in every file that
// sorts; this sorts positions instead, tie-broken by position, and moves the
// items once.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace sl {

template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (less(items[a], items[b])) return true;
    if (less(items[b], items[a])) return false;
    return a < b;
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (std::size_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace sl
