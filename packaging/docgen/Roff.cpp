/*
 * Escapes text for man(7) source. Backslashes become \e, newlines become spaces, and hyphens
 * become \- in names and examples. A line starting with a dot or a quote gets a \& prefix so roff
 * reads it as text. RoffExample wraps lines in an indented no-fill block.
 */
#include "Roff.h"

namespace trackdesk::docgen {

namespace {

std::string Escaped(std::string_view text, bool minus) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && minus) {
      out += "\\-";
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// A line that starts with '.' or '\'' would be read as a request.
std::string GuardLineStart(std::string line) {
  if (!line.empty() && (line.front() == '.' || line.front() == '\'')) line.insert(0, "\\&");
  return line;
}

}  // namespace

std::string RoffText(std::string_view text) { return GuardLineStart(Escaped(text, false)); }

std::string RoffName(std::string_view name) { return GuardLineStart(Escaped(name, true)); }

// No line-start guard is needed, since the result begins with a font escape.
std::string Bold(std::string_view name) { return "\\fB" + Escaped(name, true) + "\\fR"; }

std::string Italic(std::string_view name) { return "\\fI" + Escaped(name, true) + "\\fR"; }

std::string RoffExample(std::string_view lines) {
  std::string out = ".PP\n.RS 4\n.nf\n";
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    out += GuardLineStart(Escaped(line, true)) + "\n";
    // A final newline ends the loop, so "a\nb\n" gives two lines, not a blank third.
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
  }
  return out + ".fi\n.RE\n";
}

}  // namespace trackdesk::docgen
