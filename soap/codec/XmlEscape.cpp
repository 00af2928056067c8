#include "soap/codec/XmlEscape.h"

#include <array>
#include <charconv>

#include "soap/Errors.h"

namespace soap {
namespace {

// The bytes that go out as they are: printable ASCII but & < > ", and tab
// and line feed. Every other byte takes the careful path below.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = true;
  plain['&'] = plain['<'] = plain['>'] = plain['"'] = false;
  plain['\t'] = plain['\n'] = true;
  return plain;
}();

}  // namespace

void AppendEscaped(std::string& out, std::string_view text, std::string_view where) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  const auto* run = p;
  auto flush = [&](const unsigned char* upto) {
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(upto - run));
  };
  auto fail = [&](const char* problem) {
    throw Error(std::string("Cannot send ") + std::string(where) + ": " + problem + " at byte " +
                std::to_string(p - reinterpret_cast<const unsigned char*>(text.data())));
  };
  while (p < end) {
    // Runs of plain text are skipped in one tight loop.
    while (p < end && kPlain[*p]) ++p;
    if (p == end) break;
    const unsigned char c = *p;
    if (c >= 0x80) {
      // Validate one UTF-8 sequence (no overlongs, no surrogates, <= U+10FFFF).
      int len = 0;
      std::uint32_t cp = 0;
      if (c >= 0xC2 && c <= 0xDF) {
        len = 2, cp = c & 0x1F;
      } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, cp = c & 0x0F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, cp = c & 0x07;
      } else {
        fail("invalid UTF-8");
      }
      if (end - p < len) fail("truncated UTF-8");
      for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) fail("invalid UTF-8");
        cp = (cp << 6) | (p[i] & 0x3F);
      }
      if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
          (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || cp == 0xFFFE || cp == 0xFFFF) {
        fail("invalid UTF-8");
      }
      p += len;
      continue;
    }
    const char* replacement = nullptr;
    switch (c) {
      case '&': replacement = "&amp;"; break;
      case '<': replacement = "&lt;"; break;
      case '>': replacement = "&gt;"; break;
      case '"': replacement = "&quot;"; break;
      case '\r': replacement = "&#13;"; break;  // a raw CR would be normalised away
      case '\t':
      case '\n': break;
      default:
        if (c < 0x20) fail("a control character that XML cannot carry");
    }
    if (replacement) {
      flush(p);
      out += replacement;
      run = p + 1;
    }
    ++p;
  }
  flush(end);
}

void AppendInteger(std::string& out, std::int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace soap
