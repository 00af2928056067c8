/*
 * Formats text for stdout: counts display width, adds ANSI colour and lays out tables.
 * Style::ForStdout decides once whether stdout is a terminal, whether colour is allowed and how
 * wide the terminal is; Paint, Status and Table then consult those settings, so a Style built for
 * a pipe prints plain tab-separated rows. Width counts one column for each character by skipping
 * UTF-8 continuation bytes.
 */
#include "Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace trackdesk::cli {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// `text` cut to `width` characters, with "…" in place of what is cut.
std::string Cut(std::string_view text, std::size_t width) {
  // Keeps width-1 characters and adds the ellipsis: "abcdef" cut to 4 gives "abc…".
  if (Width(text) <= width) return std::string(text);
  if (width == 0) return "";
  std::size_t chars = 0, i = 0;
  for (; i < text.size(); ++i) {
    // Stops at the lead byte of character number `width`, so no multi-byte character is split.
    if (!Continuation(static_cast<unsigned char>(text[i])) && chars++ == width - 1) break;
  }
  return std::string(text.substr(0, i)) + "\u2026";
}

std::string Flat(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // A cell then stays on one row, and tab-separated output keeps its columns.
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

}  // namespace

std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !Continuation(static_cast<unsigned char>(c)); }));
}

Style Style::ForStdout() {
  const bool terminal = ::isatty(STDOUT_FILENO);
  const char* no_colour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  // Colour only on a terminal, with NO_COLOR unset or empty and TERM not "dumb".
  const bool colour = terminal && !(no_colour && *no_colour) && !(term && std::string_view(term) == "dumb");
  int width = 0;
  winsize size{};
  // The width stays 0 when unknown, and Table then cuts nothing.
  if (terminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) width = size.ws_col;
  return Style(terminal, colour, width);
}

std::string Style::Paint(std::string_view text, std::string_view code) const {
  if (!colour_) return std::string(text);
  return "\x1b[" + std::string(code) + "m" + std::string(text) + "\x1b[0m";
}

std::string Style::Status(std::string_view name) const {
  if (name == "new") return Paint(name, "31");
  if (name == "feedback") return Paint(name, "35");
  if (name == "acknowledged" || name == "confirmed") return Paint(name, "33");
  if (name == "assigned") return Paint(name, "34");
  if (name == "resolved" || name == "closed") return Paint(name, "32");
  return std::string(name);
}

std::string Style::Table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows) const {
  std::string out;
  // Not a terminal: no header, no padding, cells separated by tabs.
  if (!terminal_) {
    for (const auto& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + Flat(row[i]);
      out += "\n";
    }
    return out;
  }
  std::vector<std::size_t> widths(header.size());
  for (std::size_t i = 0; i < header.size(); ++i) widths[i] = Width(header[i]);
  for (const auto& row : rows) {
    // Each column is as wide as the widest of its header and cells; cells beyond the header's
    // count are left out.
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) widths[i] = std::max(widths[i], Width(Flat(row[i])));
  }
  std::size_t before_last = 0;
  // The columns before the last plus two spaces after each; widths 4, 10 and 30 give 16.
  for (std::size_t i = 0; i + 1 < widths.size(); ++i) before_last += widths[i] + 2;
  const auto line = [&](const std::vector<std::string>& cells, bool bold) {
    std::string text;
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
      std::string cell = Flat(cells[i]);
      const bool last = i + 1 == widths.size();
      // The last column gets what remains of the terminal, 64 of 80 in the example above; when the
      // earlier columns fill the screen it is cut to 1, leaving only "…".
      if (last && width_ > 0) cell = Cut(cell, before_last < static_cast<std::size_t>(width_) ? width_ - before_last : 1);
      std::string padded = cell;
      if (!last) padded += std::string(widths[i] + 2 - Width(cell), ' ');
      text += bold ? Bold(padded) : padded;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + "\n";
  };
  out += line(header, true);
  for (const auto& row : rows) out += line(row, false);
  return out;
}

}  // namespace trackdesk::cli
