// A bar on stderr for a long transfer, drawn from what the call reports
// through its soap::CallControl:
//
//   receiving report.pdf  [########............]  42%  4.2 MiB of 10.0 MiB
//
// Only when stderr is a terminal; redrawn at most ten times a second, on
// whichever thread receives.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "soap/CallControl.h"

namespace trackdesk::cli {

// "512 B", "12.5 KiB", "3.0 MiB".
std::string ByteSize(std::uint64_t bytes);

// One line of the bar, `width` columns at most: the label, then with a
// known total a bar, the percentage and "done of total", else "done" alone.
std::string BarLine(std::string_view label, std::uint64_t done, std::uint64_t total, int width);

class TransferBar {
 public:
  enum class Direction { kSend, kReceive };

  // Draws on `out`, or nothing when it is null.
  TransferBar(std::ostream* out, std::string label, Direction direction);
  ~TransferBar();  // ends the line it drew on
  TransferBar(const TransferBar&) = delete;
  TransferBar& operator=(const TransferBar&) = delete;

  // Put in place around the call with soap::CallControlScope.
  soap::CallControl& control() noexcept { return control_; }

 private:
  void Draw(const soap::TransferProgress& progress);

  std::ostream* out_;
  std::string label_;
  Direction direction_;
  int width_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point drawn_at_{};
  bool drawn_ = false;
  soap::CallControl control_;  // last: its listener uses the members above
};

}  // namespace trackdesk::cli
