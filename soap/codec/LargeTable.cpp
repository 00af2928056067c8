#include "soap/codec/LargeTable.h"

#include <sys/mman.h>

#include <new>

#include "soap/model/HugePages.h"

#if defined(__SANITIZE_ADDRESS__)
#define TD_LARGE_TABLE_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TD_LARGE_TABLE_BYPASS 1
#endif
#endif

namespace soap::detail {
namespace {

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
  return MapHugePages(Mapped(bytes));
}

void FreeLargeTable(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (!OwnMapping(bytes)) return ::operator delete(p);
  ::munmap(p, Mapped(bytes));
}

}  // namespace soap::detail
