// Memory for the reader's working tables: the ids of a response, the
// references waiting for them and the paths kept for messages. A large
// response needs tens of megabytes of them, taken fresh for every response.
// From the general heap such memory arrives in pages of 4 KiB, each faulted
// in on first touch, and goes back to the system when freed; a table of
// kLargeTableBytes or more is instead mapped on its own and advised to be
// backed by huge pages, which spares all but a few of those faults.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace soap {
namespace detail {

inline constexpr std::size_t kLargeTableBytes = std::size_t{1} << 20;

// Throws std::bad_alloc.
void* AllocateLargeTable(std::size_t bytes);
void FreeLargeTable(void* p, std::size_t bytes) noexcept;

template <class T>
struct LargeTableAllocator {
  using value_type = T;

  LargeTableAllocator() noexcept = default;
  template <class U>
  LargeTableAllocator(const LargeTableAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeTable(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLargeTable(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const LargeTableAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace detail

template <class T>
using LargeTable = std::vector<T, detail::LargeTableAllocator<T>>;

}  // namespace soap
