#pragma once
// Tables with fixed index ranges, as the program's BASIC dimensioned them:
// an index outside its range is the subscript failure (kind 9), so no read
// or write ever lands beside a table.

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <utility>

#include "pc/errors.h"

namespace drawstat {

// One index range, from First to Last.
template <long First, long Last>
struct Dim {
  static_assert(First <= Last);
  static constexpr long first = First, last = Last;
  static constexpr size_t size = size_t(Last - First + 1);
};

[[noreturn]] inline void FailIndex(const std::string& index, long first, long last) {
  throw pc::Failure(pc::kSubscriptOutOfRange,
                    "index " + index + " outside the table's " + std::to_string(first) + " to " + std::to_string(last));
}

// A table of one or more dimensions. table[i] for one dimension,
// table(i, j, ...) for several; every index is checked against its range.
template <class T, class... Dims>
class CheckedTable {
 public:
  static constexpr size_t kSize = (Dims::size * ...);

  constexpr CheckedTable() : items_{} {}
  constexpr explicit CheckedTable(const std::array<T, kSize>& items) : items_(items) {}

  template <std::integral... I>
  requires(sizeof...(I) == sizeof...(Dims)) T& operator()(I... index) { return items_[Slot(index...)]; }
  template <std::integral... I>
  requires(sizeof...(I) == sizeof...(Dims)) const T& operator()(I... index) const { return items_[Slot(index...)]; }
  template <std::integral I>
  requires(sizeof...(Dims) == 1) T& operator[](I index) { return items_[Slot(index)]; }
  template <std::integral I>
  requires(sizeof...(Dims) == 1) const T& operator[](I index) const { return items_[Slot(index)]; }

  void fill(const T& value) { items_.fill(value); }
  // Every entry in index order (the last index running fastest).
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const CheckedTable&) const = default;

 private:
  template <std::integral... I>
  static size_t Slot(I... index) {
    size_t slot = 0;
    (Step<Dims>(slot, index), ...);
    return slot;
  }
  template <class D, std::integral I>
  static void Step(size_t& slot, I index) {
    // Compared as written, before any conversion can wrap it into range.
    if (std::cmp_less(index, D::first) || std::cmp_greater(index, D::last))
      FailIndex(std::to_string(index), D::first, D::last);
    slot = slot * D::size + size_t(long(index) - D::first);
  }

  std::array<T, kSize> items_;
};

// The common case: one dimension, from First to Last.
template <class T, long First, long Last>
using Table = CheckedTable<T, Dim<First, Last>>;

}  // namespace drawstat
