// A reference-counted dynamic array with shared storage.
//
// Copying a DynArray shares its storage block and bumps an atomic count;
// the block is freed when the last value referring to it goes away. Element
// writes through one value are seen by every value sharing the block.
// Changing the length of a shared array first gives this value a private copy.
// An empty array has no storage block.
#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "soap/Errors.h"

namespace soap {

template <class T>
class DynArray {
 public:
  using value_type = T;

  DynArray() noexcept = default;
  explicit DynArray(std::size_t length) { set_length(length); }
  DynArray(std::initializer_list<T> items) {
    if (items.size() != 0) block_ = new Block{{1}, std::vector<T>(items)};
  }
  explicit DynArray(std::vector<T>&& items) {
    if (!items.empty()) block_ = new Block{{1}, std::move(items)};
  }

  DynArray(const DynArray& other) noexcept : block_(other.block_) { Acquire(block_); }
  DynArray(DynArray&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  DynArray& operator=(const DynArray& other) noexcept {
    // Take the new reference before dropping the old one, so assigning an
    // array to itself (or to a value sharing its block) keeps the block.
    Block* incoming = other.block_;
    Acquire(incoming);
    Release(std::exchange(block_, incoming));
    return *this;
  }
  DynArray& operator=(DynArray&& other) noexcept {
    if (this != &other) Release(std::exchange(block_, std::exchange(other.block_, nullptr)));
    return *this;
  }
  ~DynArray() { Release(block_); }

  std::size_t length() const noexcept { return block_ ? block_->items.size() : 0; }
  std::size_t size() const noexcept { return length(); }
  bool empty() const noexcept { return length() == 0; }

  // Resizes this value. New elements are value-initialised. A block shared
  // with other values is copied first, so they keep their length.
  void set_length(std::size_t length) {
    if (length == this->length()) return;
    if (length == 0) {
      Release(std::exchange(block_, nullptr));
      return;
    }
    if (block_ && block_->refs.load(std::memory_order_acquire) == 1) {
      block_->items.resize(length);
      return;
    }
    std::vector<T> items;
    items.reserve(length);
    if (block_) {
      const std::size_t have = block_->items.size();
      const std::size_t keep = length < have ? length : have;
      items.assign(block_->items.begin(), block_->items.begin() + keep);
    }
    items.resize(length);
    Release(std::exchange(block_, new Block{{1}, std::move(items)}));
  }

  T& operator[](std::ptrdiff_t index) const {
    const std::size_t at = Check(index);  // before touching the block, which may be null
    return block_->items[at];
  }
  T& at(std::ptrdiff_t index) const { return (*this)[index]; }

  T* begin() const noexcept { return block_ ? block_->items.data() : nullptr; }
  T* end() const noexcept { return block_ ? block_->items.data() + block_->items.size() : nullptr; }
  T* data() const noexcept { return begin(); }

  // Number of values sharing the storage block (0 for an empty array).
  long use_count() const noexcept {
    return block_ ? static_cast<long>(block_->refs.load(std::memory_order_acquire)) : 0;
  }
  bool shares_storage_with(const DynArray& other) const noexcept { return block_ == other.block_; }

 private:
  struct Block {
    std::atomic<std::size_t> refs;
    std::vector<T> items;
  };

  std::size_t Check(std::ptrdiff_t index) const {
    const auto n = length();
    if (index < 0 || static_cast<std::size_t>(index) >= n) throw ArrayIndexOutOfRange(index, n);
    return static_cast<std::size_t>(index);
  }
  static void Acquire(Block* b) noexcept {
    if (b) b->refs.fetch_add(1, std::memory_order_relaxed);
  }
  static void Release(Block* b) noexcept {
    if (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete b;
  }

  Block* block_ = nullptr;
};

}  // namespace soap
