// Room for a response body that is read while it arrives: one address range
// reserved up to the most the body may be, filled as bytes arrive. What is
// there never moves, so a reader on another thread may hold pointers into
// it; room never touched costs no memory. Freed back to the system at once.
#pragma once

#include <cstddef>
#include <string_view>

namespace soap::detail {

class BodyBuffer {
 public:
  // Reserves room for `capacity` bytes (at least one). Throws
  // std::bad_alloc when the system gives no such range.
  explicit BodyBuffer(std::size_t capacity);
  ~BodyBuffer();
  BodyBuffer(const BodyBuffer&) = delete;
  BodyBuffer& operator=(const BodyBuffer&) = delete;

  const char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  std::string_view view() const noexcept { return {data_, size_}; }

  // Appends `bytes` behind what is there; false, appending nothing, when
  // they do not fit.
  bool Append(std::string_view bytes) noexcept;

  // Gives back to the system the memory of the whole huge pages within
  // [from, upto), bytes that have been appended; they then read as zeros.
  // May run on another thread than Append, which writes only behind them.
  // Returns where what it kept of the range starts: the end of the last
  // page given back, or `from` when there was none.
  std::size_t GiveBack(std::size_t from, std::size_t upto) noexcept;

  // Empties it for another body, giving back to the system the memory
  // touched beyond the first `keep` bytes.
  void Clear(std::size_t keep) noexcept;

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t mapped_ = 0;
  std::size_t touched_ = 0;  // the most it has held
};

}  // namespace soap::detail
