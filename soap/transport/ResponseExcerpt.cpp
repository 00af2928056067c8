/*
 * Builds a short, readable excerpt from the first kExcerptScanBytes of a response body.
 * ReadableExcerpt first widens ISO-8859-1 bytes to UTF-8. When the body starts with '<' or the
 * media type mentions html, it runs MarkupText, which drops tags, comments, scripts and styles and
 * resolves references through AppendReference; that result is used only if some non-space text
 * remains. Runs of white space are then collapsed, the text goes through Readable, and "..." marks
 * a cut after max_chars characters.
 */
#include "soap/transport/ResponseExcerpt.h"

#include <algorithm>
#include <cstdint>

#include "soap/AsciiText.h"
#include "soap/Readable.h"
#include "soap/transport/ContentType.h"
#include "soap/xml/HtmlEntities.h"
#include "soap/xml/XmlChars.h"

namespace soap {
namespace {

std::size_t FindNoCase(std::string_view text, std::size_t from, std::string_view what) {
  // The loop runs only while `what` still fits. Searching "</style" (7 bytes) in a 10-byte text
  // from 5 tries nothing and gives npos.
  for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
    if (StartsWithNoCase(text.substr(i), what)) return i;
  }
  return std::string_view::npos;
}

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Appends `cp` as UTF-8 unless no character may stand for it.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  // Zero is dropped as well, so a NUL byte in a Latin-1 body writes nothing.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
  xmlchars::AppendUtf8(out, cp);
}

// At '&': appends what a character reference stands for and returns the
// position after it; a '&' that starts none is kept as it is.
std::size_t AppendReference(std::string& out, std::string_view text, std::size_t pos) {
  const std::size_t semicolon = text.find(';', pos);
  // Without a ';' within 32 bytes, the '&' is plain text, as in "a & b".
  if (semicolon == std::string_view::npos || semicolon - pos > 32) {
    out += '&';
    return pos + 1;
  }
  const std::string_view name = text.substr(pos + 1, semicolon - pos - 1);
  std::uint32_t cp = 0;
  // "&#x41;": name "#x41", hex, digits "41", cp = 4*16+1 = 65, 'A'.
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    bool ok = !digits.empty();
    for (const char c : digits) {
      std::uint32_t d;
      if (c >= '0' && c <= '9') {
        d = static_cast<std::uint32_t>(c - '0');
      } else if (hex && AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f') {
        d = static_cast<std::uint32_t>(AsciiLower(c) - 'a' + 10);
      } else {
        ok = false;
        break;
      }
      cp = cp * (hex ? 16 : 10) + d;
      // Stopping once past U+10FFFF keeps the running value from overflowing 32 bits.
      if (cp > 0x10FFFF) ok = false;
      if (!ok) break;
    }
    if (!ok) cp = 0;
  } else if (name == "apos") {
    cp = '\'';
  } else {
    cp = HtmlEntityCodePoint(name);
  }
  // Zero covers bad digits, unknown names and "&#0;". Only the '&' is consumed, so the rest of the
  // name is copied as text.
  if (cp == 0) {
    out += '&';
    return pos + 1;
  }
  // A surrogate such as "&#xD800;" is consumed but writes nothing.
  AppendUtf8(out, cp);
  return semicolon + 1;
}

// The text of an HTML page or XML document: tags give way to a space,
// scripts, styles and comments go, references are replaced.
std::string MarkupText(std::string_view html) {
  std::string out;
  std::size_t pos = 0;
  while (pos < html.size()) {
    const char c = html[pos];
    if (c == '&') {
      pos = AppendReference(out, html, pos);
      continue;
    }
    if (c != '<') {
      out += c;
      ++pos;
      continue;
    }
    std::size_t end;
    // CDATA content is copied verbatim, without replacing references; unterminated, it runs to the
    // end.
    if (html.substr(pos, 9) == "<![CDATA[") {
      end = html.find("]]>", pos + 9);
      out += ' ';
      out += html.substr(pos + 9, end == std::string_view::npos ? std::string_view::npos : end - pos - 9);
      end = end == std::string_view::npos ? html.size() : end + 3;
    } else if (html.substr(pos, 4) == "<!--") {
      end = html.find("-->", pos + 4);
      end = end == std::string_view::npos ? html.size() : end + 3;
    } else {
      // For a script or style, skipping goes on to the '>' of its closing tag. Without one, the
      // rest of the page is dropped.
      const bool script = StartsWithNoCase(html.substr(pos), "<script");
      const bool style = StartsWithNoCase(html.substr(pos), "<style");
      end = html.find('>', pos);
      if (end != std::string_view::npos && (script || style)) {
        end = FindNoCase(html, end, script ? "</script" : "</style");
        if (end != std::string_view::npos) end = html.find('>', end);
      }
      end = end == std::string_view::npos ? html.size() : end + 1;
    }
    // Each tag becomes a space so that words do not join: "a<br>b" gives "a b".
    out += ' ';
    pos = end;
  }
  return out;
}

bool IsMarkup(std::string_view body) {
  std::size_t pos = 0;
  // Skips a UTF-8 byte order mark before the white space.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < body.size() && IsSpace(body[pos])) ++pos;
  return pos < body.size() && body[pos] == '<';
}

bool HasText(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return !IsSpace(c); });
}

}  // namespace

std::string ReadableExcerpt(std::string_view body, std::string_view content_type,
                            std::size_t max_chars) {
  // Only the scanned prefix is ever read, whatever the body's size.
  body = body.substr(0, kExcerptScanBytes);
  std::string text;
  if (IsLatin1Charset(CharsetOf(content_type))) {
    for (const char c : body) AppendUtf8(text, static_cast<unsigned char>(c));
  } else {
    text.assign(body);
  }
  // Markup gives way to its text, unless it has none (a bare element).
  if (IsMarkup(text) || MediaTypeOf(content_type).find("html") != std::string::npos) {
    std::string reduced = MarkupText(text);
    // "<ok/>" reduces to " ", so the markup itself is kept.
    if (HasText(reduced)) text = std::move(reduced);
  }

  std::string collapsed;
  collapsed.reserve(std::min(text.size(), max_chars * 4 + 8));
  bool space = false;
  for (const char c : text) {
    if (IsSpace(c)) {
      // A space is only noted after some text and is written before the next character. Leading
      // and trailing white space therefore vanish.
      space = !collapsed.empty();
      continue;
    }
    if (space) collapsed += ' ';
    space = false;
    collapsed += c;
    if (collapsed.size() > max_chars * 4 + 4) break;  // more than enough to cut from
  }

  const std::string readable = Readable(collapsed);
  std::size_t chars = 0;
  // Counts characters by skipping UTF-8 continuation bytes. With max_chars 3, "abcd" cuts at 'd'
  // and gives "abc..."; "abc" stays whole.
  for (std::size_t i = 0; i < readable.size(); ++i) {
    if ((static_cast<unsigned char>(readable[i]) & 0xC0) == 0x80) continue;
    if (chars == max_chars) return readable.substr(0, i) + "...";
    ++chars;
  }
  return readable;
}

}  // namespace soap
