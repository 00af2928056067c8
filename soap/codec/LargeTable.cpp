#include "soap/codec/LargeTable.h"

#include <sys/mman.h>

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define TD_LARGE_TABLE_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_LARGE_TABLE_BYPASS 1
#endif
#endif

namespace soap::detail {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t Mapped(std::size_t bytes) noexcept {
  return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

bool OwnMapping(std::size_t bytes) noexcept {
#ifdef TD_LARGE_TABLE_BYPASS
  (void)bytes;
  return false;  // the checked heap sees every overrun
#else
  return bytes >= kLargeTableBytes;
#endif
}

}  // namespace

void* AllocateLargeTable(std::size_t bytes) {
  if (!OwnMapping(bytes)) return ::operator new(bytes);
  if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePage) throw std::bad_alloc();
  const std::size_t size = Mapped(bytes);
  // Mapped a huge page larger, so that a part aligned to one can be kept.
  void* m = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  char* const begin = static_cast<char*>(m);
  const auto address = reinterpret_cast<std::uintptr_t>(begin);
  char* const aligned = begin + (kHugePage - address % kHugePage) % kHugePage;
  if (aligned > begin) ::munmap(begin, static_cast<std::size_t>(aligned - begin));
  char* const end = aligned + size;
  if (begin + size + kHugePage > end) {
    ::munmap(end, static_cast<std::size_t>(begin + size + kHugePage - end));
  }
  ::madvise(aligned, size, MADV_HUGEPAGE);
  return aligned;
}

void FreeLargeTable(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (!OwnMapping(bytes)) return ::operator delete(p);
  ::munmap(p, Mapped(bytes));
}

}  // namespace soap::detail
