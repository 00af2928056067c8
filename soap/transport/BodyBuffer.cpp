#include "soap/transport/BodyBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "soap/model/HugePages.h"

namespace soap::detail {

BodyBuffer::BodyBuffer(std::size_t capacity) : capacity_(capacity) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  if (capacity == 0 || capacity > static_cast<std::size_t>(-1) - page) throw std::bad_alloc();
  mapped_ = (capacity + page - 1) / page * page;
  // A body of a few huge pages or more starts on one, so that all of it
  // can be backed by huge pages: fresh memory is then faulted in a few
  // hundred times less often, which matters most on a virtual machine.
  const bool huge = mapped_ >= kHugePage && mapped_ <= static_cast<std::size_t>(-1) - kHugePage;
  const std::size_t asked = huge ? mapped_ + kHugePage : mapped_;
  // Reserved, not committed: only the pages the body fills are ever backed.
  void* m = ::mmap(nullptr, asked, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  char* const begin = static_cast<char*>(m);
  if (!huge) {
    data_ = begin;
    return;
  }
  // The part aligned to a huge page is kept; the rest is given back.
  const auto address = reinterpret_cast<std::uintptr_t>(begin);
  data_ = begin + (kHugePage - address % kHugePage) % kHugePage;
  if (data_ > begin) ::munmap(begin, static_cast<std::size_t>(data_ - begin));
  char* const end = data_ + mapped_;
  if (begin + asked > end) ::munmap(end, static_cast<std::size_t>(begin + asked - end));
  ::madvise(data_, mapped_, MADV_HUGEPAGE);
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

bool BodyBuffer::Append(std::string_view bytes) noexcept {
  if (bytes.size() > capacity_ - size_) return false;
  if (!bytes.empty()) std::memcpy(data_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
  return true;
}

}  // namespace soap::detail
