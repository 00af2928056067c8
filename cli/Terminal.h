// How the everyday commands show things: a table and colour on a terminal;
// elsewhere (a pipe, a file) the same rows as tab-separated lines without
// a header or colour, for cut, awk and grep. Colour never with NO_COLOR.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trackdesk::cli {

class Style {
 public:
  // For stdout: a terminal when isatty; colour on a terminal unless
  // NO_COLOR is set (to anything but empty) or TERM is "dumb".
  static Style ForStdout();
  Style(bool terminal, bool colour, int width) : terminal_(terminal), colour_(colour), width_(width) {}

  bool terminal() const noexcept { return terminal_; }
  bool colour() const noexcept { return colour_; }

  std::string Bold(std::string_view text) const { return Paint(text, "1"); }
  std::string Dim(std::string_view text) const { return Paint(text, "2"); }
  // The status name in a colour of its own (new, resolved, closed, ...).
  std::string Status(std::string_view name) const;

  // Rows under `header`: on a terminal, aligned columns with a bold header
  // and the last column cut to the width; elsewhere tab-separated rows
  // (tabs and line breaks in a cell become spaces).
  std::string Table(const std::vector<std::string>& header,
                    const std::vector<std::vector<std::string>>& rows) const;

 private:
  std::string Paint(std::string_view text, std::string_view code) const;

  bool terminal_;
  bool colour_;
  int width_;  // columns; 0 when unknown
};

// Characters (UTF-8 code points) in `text`.
std::size_t Width(std::string_view text);

}  // namespace trackdesk::cli
