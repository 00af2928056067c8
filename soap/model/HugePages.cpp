/*
 * Maps anonymous memory aligned to 2 MiB and advised for huge pages, or advises the whole huge
 * pages inside an existing range.
 */
#include "soap/model/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace soap::detail {

void* MapHugePages(std::size_t size, bool reserve_only) {
  // Guards the size + kHugePage below against overflow.
  if (size > static_cast<std::size_t>(-1) - kHugePage) throw std::bad_alloc();
  // Mapped a huge page larger, so that a part aligned to one can be kept;
  // the rest is given back.
  const std::size_t mapped = size + kHugePage;
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (reserve_only ? MAP_NORESERVE : 0);
  void* m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  char* const begin = static_cast<char*>(m);
  const auto address = reinterpret_cast<std::uintptr_t>(begin);
  // Gap to the next boundary, 0 when already aligned: at 0x1FF000 past one, it is 0x1000.
  char* const aligned = begin + (kHugePage - address % kHugePage) % kHugePage;
  if (aligned > begin) ::munmap(begin, static_cast<std::size_t>(aligned - begin));
  char* const end = aligned + size;
  // With head and tail trimmed, exactly size bytes stay mapped.
  if (begin + mapped > end) ::munmap(end, static_cast<std::size_t>(begin + mapped - end));
  ::madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

void AdviseHugePages(void* p, std::size_t size) noexcept {
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  // Start rounded up, end rounded down; a range shorter than 2 MiB advises nothing.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  const std::uintptr_t last = (begin + size) & ~std::uintptr_t{kHugePage - 1};
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace soap::detail
