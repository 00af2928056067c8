// A response body that is still arriving, read while it arrives.
//
// The bytes already there never move and never change; more are appended
// behind them until the body is whole or the transfer ends.
#pragma once

#include <cstddef>

namespace soap {

class ArrivingText {
 public:
  // The first byte of the body. Bytes before the count WaitBeyond last
  // returned may be read; they stay at this address.
  virtual const char* data() const noexcept = 0;
  // The size of the whole body, as announced before it arrived; when none
  // was announced (see length_known), the most it may be.
  virtual std::size_t expected_size() const noexcept = 0;
  // False for a body whose length was not announced (one sent in chunks,
  // or ended by closing the connection): it is whole when no more comes.
  virtual bool length_known() const noexcept { return true; }
  // Waits until more than `have` bytes have arrived and returns how many
  // there are, or returns `have` when no more will come (the body is whole,
  // or the transfer ended early when that is less than expected_size() of
  // a known length).
  virtual std::size_t WaitBeyond(std::size_t have) = 0;
  // The reader will not read the bytes in [from, upto) again, all of which
  // have arrived: their memory may go back to the system, after which they
  // may read as anything. Returns whether some went back; the reader then
  // cannot have the body read whole again in its stead. The default keeps
  // them.
  virtual bool Release(std::size_t from, std::size_t upto) noexcept {
    static_cast<void>(from);
    static_cast<void>(upto);
    return false;
  }

 protected:
  ~ArrivingText() = default;
};

}  // namespace soap
