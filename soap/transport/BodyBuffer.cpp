#include "soap/transport/BodyBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "soap/model/HugePages.h"

namespace soap::detail {

BodyBuffer::BodyBuffer(std::size_t capacity) : capacity_(capacity) {
  if (capacity == 0 || capacity > static_cast<std::size_t>(-1) - kHugePage) throw std::bad_alloc();
  // Reserved, not committed: only the pages the body fills are ever backed.
  if (capacity >= kHugePage) {
    // Whole huge pages from the start: fresh memory is then faulted in a
    // few hundred times less often, which matters most on a virtual machine.
    mapped_ = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    data_ = static_cast<char*>(MapHugePages(mapped_, /*reserve_only=*/true));
    return;
  }
  mapped_ = capacity;
  void* m = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(m);
}

BodyBuffer::~BodyBuffer() { ::munmap(data_, mapped_); }

void BodyBuffer::Clear(std::size_t keep) noexcept {
  touched_ = std::max(touched_, size_);
  size_ = 0;
  const std::size_t from = (keep + kHugePage - 1) / kHugePage * kHugePage;
  if (touched_ > from && from < mapped_) {
    ::madvise(data_ + from, mapped_ - from, MADV_DONTNEED);
    touched_ = from;
  }
}

std::size_t BodyBuffer::GiveBack(std::size_t from, std::size_t upto) noexcept {
  const std::size_t first = (from + kHugePage - 1) / kHugePage * kHugePage;
  const std::size_t end = std::min(upto, mapped_) / kHugePage * kHugePage;
  if (first >= end) return from;
  ::madvise(data_ + first, end - first, MADV_DONTNEED);
  return end;
}

bool BodyBuffer::Append(std::string_view bytes) noexcept {
  if (bytes.size() > capacity_ - size_) return false;
  if (!bytes.empty()) std::memcpy(data_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
  return true;
}

}  // namespace soap::detail
