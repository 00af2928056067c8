// Memory that large blocks filled at once are put in: advised to be backed
// by huge pages, so that touching it faults once per 2 MiB instead of once
// per 4 KiB. Used by the record pool, the reader's working tables and the
// room a response body arrives in.
#pragma once

#include <cstddef>

namespace soap::detail {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// `size` bytes (a multiple of kHugePage) mapped from the system, aligned to
// a huge page and advised to be backed by huge pages; freed with munmap.
// With `reserve_only`, the range is only reserved (MAP_NORESERVE): room
// that may stay untouched counts against no commit limit. Throws
// std::bad_alloc.
void* MapHugePages(std::size_t size, bool reserve_only = false);

// Advises the whole huge pages within [p, p + size) to be backed by huge
// pages; memory of the general heap included.
void AdviseHugePages(void* p, std::size_t size) noexcept;

}  // namespace soap::detail
