#include "Redactor.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace trackdesk::cli {

namespace {

constexpr std::string_view kMask = "***";

// Passwords shorter than this are masked only where they stand apart: a
// longer one inside a word is much more likely itself than a chance hit.
constexpr std::size_t kWholeWordsBelow = 6;

bool IsWordByte(unsigned char c) {
  return std::isalnum(c) || c >= 0x80;  // bytes of UTF-8 sequences count as letters
}

bool IsNameEnd(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Length of the UTF-8 sequence at the start of `s` with its code point, or 0.
std::size_t DecodeUtf8(std::string_view s, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[0]);
  std::size_t len = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3, cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4, cp = c & 0x07;
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return len;
}

// The character reference at the start of `s` (&name; &#N; &#xH;): its code
// point and length, or 0.
std::size_t DecodeReference(std::string_view s, char32_t& cp) {
  if (s.size() < 3 || s[0] != '&') return 0;
  const std::size_t semi = s.find(';', 1);
  if (semi == std::string_view::npos || semi > 16) return 0;
  const std::string_view name = s.substr(1, semi - 1);
  static constexpr struct {
    std::string_view name;
    char32_t cp;
  } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& n : kNamed) {
    if (name == n.name) {
      cp = n.cp;
      return semi + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
  cp = value;
  return semi + 1;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Redactor::Redactor(std::string password) {
  for (std::size_t at = 0; at < password.size();) {
    Char c;
    std::size_t len = DecodeUtf8(std::string_view(password).substr(at), c.code_point);
    if (len == 0) len = 1, c.code_point = 0;
    c.bytes = password.substr(at, len);
    chars_.push_back(std::move(c));
    at += len;
  }
  whole_words_only_ = chars_.size() < kWholeWordsBelow;
}

std::string Redactor::RedactRequest(std::string_view body) const {
  constexpr std::string_view kOpen = "<password";
  constexpr std::string_view kClose = "</password>";
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = body.find(kOpen); at != std::string_view::npos; at = body.find(kOpen, at + 1)) {
    const std::size_t name_end = at + kOpen.size();
    if (name_end >= body.size() || !IsNameEnd(body[name_end])) continue;
    const std::size_t tag_end = body.find('>', name_end);
    if (tag_end == std::string_view::npos) break;
    if (body[tag_end - 1] == '/') continue;  // <password/>: nothing to hide
    const std::size_t close = body.find(kClose, tag_end);
    if (close == std::string_view::npos) break;
    out.append(body.substr(from, tag_end + 1 - from));
    out.append(kMask);
    from = close;
    at = close;
  }
  out.append(body.substr(from));
  return Redact(out);
}

std::size_t Redactor::MatchAt(std::string_view text, std::size_t at) const {
  // A character may match more than one way (a password '&' is the raw byte
  // and the start of "&amp;"), so every way is followed: `ends` holds where
  // the characters matched so far may end.
  std::vector<std::size_t> ends{at}, next;
  for (const Char& c : chars_) {
    next.clear();
    for (const std::size_t from : ends) {
      if (from >= text.size()) continue;
      char32_t referenced = 0;
      const std::size_t len = DecodeReference(text.substr(from), referenced);
      if (len != 0 && c.code_point != 0 && referenced == c.code_point) next.push_back(from + len);
      // Byte by byte, each as it is or as %HH.
      std::vector<std::size_t> bytes_end{from}, step;
      for (const char b : c.bytes) {
        step.clear();
        for (const std::size_t p : bytes_end) {
          if (p < text.size() && text[p] == b) step.push_back(p + 1);
          if (p + 2 < text.size() && text[p] == '%' && HexValue(text[p + 1]) >= 0 &&
              HexValue(text[p + 2]) >= 0 && HexValue(text[p + 1]) * 16 + HexValue(text[p + 2]) == static_cast<unsigned char>(b)) {
            step.push_back(p + 3);
          }
        }
        bytes_end.swap(step);
      }
      next.insert(next.end(), bytes_end.begin(), bytes_end.end());
    }
    if (next.empty()) return std::string_view::npos;
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    ends.swap(next);
  }
  return ends.back();  // the longest
}

std::string Redactor::Redact(std::string_view text) const {
  if (chars_.empty()) return std::string(text);
  const bool word_front = IsWordByte(static_cast<unsigned char>(chars_.front().bytes.front()));
  const bool word_back = IsWordByte(static_cast<unsigned char>(chars_.back().bytes.back()));
  std::string out;
  out.reserve(text.size());
  const char first = chars_.front().bytes.front();
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const std::size_t end = c == first || c == '&' || c == '%' ? MatchAt(text, at) : std::string_view::npos;
    const bool apart =
        !whole_words_only_ ||
        !((word_front && at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]))) ||
          (word_back && end < text.size() && IsWordByte(static_cast<unsigned char>(text[end]))));
    if (end != std::string_view::npos && apart) {
      out.append(kMask);
      at = end;
    } else {
      out.push_back(text[at]);
      ++at;
    }
  }
  return out;
}

}  // namespace trackdesk::cli
