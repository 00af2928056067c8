/*
 * Formats transfer progress as one terminal line and redraws it in place. ByteSize and BarLine
 * only format text; TransferBar hands its Draw method to a soap::CallControl listener, takes the
 * counters that match its direction, and throttles redraws under a mutex, so reports from any
 * thread overwrite the same line after a carriage return. The destructor ends that line once
 * something has been drawn.
 */
#include "ProgressBar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Terminal.h"

namespace trackdesk::cli {

std::string ByteSize(std::uint64_t bytes) {
  char text[32];
  // Below 10 KiB the count is exact; 20000 becomes "19.5 KiB" and 4300000 becomes "4.1 MiB".
  if (bytes < 10 * 1024) {
    std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
  } else if (bytes < 10ull * 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  }
  return text;
}

std::string BarLine(std::string_view label, std::uint64_t done, std::uint64_t total, int width) {
  std::string figures;
  int percent = -1;
  if (total > 0) {
    done = std::min(done, total);
    // `done` is clamped first, so the percentage never exceeds 100; 4200000 of 10000000 gives 42.
    percent = static_cast<int>(done * 100 / total);
    figures = "  " + std::to_string(percent) + "%  " + ByteSize(done) + " of " + ByteSize(total);
  } else {
    figures = "  " + ByteSize(done);
  }
  constexpr int kBarCells = 20;
  // 20 cells plus "  [" and "]" take 24 columns; without a total no bar is drawn.
  const int bar_width = percent >= 0 ? kBarCells + 4 : 0;  // two spaces and the brackets
  const int room = std::max(0, width - bar_width - static_cast<int>(figures.size()));
  // The label is cut, by characters, to what is left.
  std::string line;
  int used = 0;
  for (std::size_t i = 0; i < label.size(); ++i) {
    const auto byte = static_cast<unsigned char>(label[i]);
    // Only bytes that begin a UTF-8 character count against `room`, and continuation bytes always
    // follow their lead byte, so no character is split.
    if ((byte & 0xC0) != 0x80) {
      if (used == room) break;
      ++used;
    }
    line += label[i];
  }
  if (percent >= 0) {
    // 42 percent fills 8 cells with '#' and leaves 12 as '.'.
    const int full = percent * kBarCells / 100;
    line += "  [" + std::string(full, '#') + std::string(kBarCells - full, '.') + "]";
  }
  return line + figures;
}

namespace {

int StderrWidth() {
  winsize size{};
  // 80 columns when stderr is not a terminal or reports no width.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

TransferBar::TransferBar(std::ostream* out, std::string label, Direction direction)
    : out_(out),
      label_(std::move(label)),
      direction_(direction),
      width_(out ? StderrWidth() - 1 : 0),  // the last column would wrap on some terminals
      control_([this](const soap::TransferProgress& p) { Draw(p); }) {
  // Draws an initial bar so the label shows before the first report arrives.
  if (out_) Draw({});
}

TransferBar::~TransferBar() {
  std::lock_guard lock(mutex_);
  if (drawn_) *out_ << "\n" << std::flush;
}

void TransferBar::Draw(const soap::TransferProgress& p) {
  if (!out_) return;
  const bool sending = direction_ == Direction::kSend;
  const std::uint64_t done = sending ? p.sent : p.received;
  const std::uint64_t total = sending ? p.send_total : p.receive_total;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  const bool finished = total > 0 && done >= total;
  // At most one redraw per 100 ms, but a finished transfer is always drawn so the last line shows
  // the full total.
  if (drawn_ && !finished && now - drawn_at_ < std::chrono::milliseconds(100)) return;
  drawn_at_ = now;
  drawn_ = true;
  // Erase to the end of the line: the line before may have been longer.
  *out_ << '\r' << BarLine(label_, done, total, width_) << "\x1b[K" << std::flush;
}

}  // namespace trackdesk::cli
