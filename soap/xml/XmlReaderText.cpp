// The parts of the XML reader that read character data: text, references,
// comments, processing instructions and CDATA sections, and skipping.
#include "soap/xml/XmlReader.h"

#include <cstring>

#include "soap/Errors.h"
#include "soap/xml/XmlChars.h"
#include "soap/xml/XmlError.h"
#include "soap/xml/XmlScan.h"

namespace soap {
namespace {

using xmlchars::Is;
using xmlscan::Excerpt;
using xmlscan::Hex;
using xmlscan::SkipSpace;
using xmlscan::StartsWith;
using xmlscan::View;
using uc = unsigned char;

}  // namespace

// Scans only the bytes that arrived since the last round, but starts each new scan
// terminator.size() - 1 bytes back, so a terminator split across two arrivals is still found. It
// returns as soon as the terminator is seen. Otherwise it waits until the document stops arriving.
void XmlReader::Await(const uc* from, std::string_view terminator) {
  const uc* scanned = from;
  while (doc_.arriving()) {
    if (end_ > scanned &&
        ::memmem(scanned, static_cast<std::size_t>(end_ - scanned), terminator.data(),
                 terminator.size())) {
      return;
    }
    // A terminator that starts in what was scanned ends in what comes.
    const std::size_t overlap = terminator.size() - 1;
    // For "-->" the overlap is 2, so a "--" at the old end followed by an arriving ">" is still
    // matched. While fewer than overlap bytes lie past `from`, the scan keeps starting at `from`.
    if (end_ - from > static_cast<std::ptrdiff_t>(overlap)) scanned = end_ - overlap;
    More();
  }
  // After arrival ends, one last More() extends end_ to the full text, so the callers' scans see
  // every byte.
  More();  // the text is whole: take all of it
}

// pos_ is on "<!--", so the content starts at pos_ + 4. Await comes first so that a terminator
// still arriving is inside end_ before the loop decides that the comment is unterminated.
void XmlReader::SkipComment() {
  Await(pos_ + 4, "-->");
  const uc* p = pos_ + 4;
  for (;;) {
    if (p >= end_) Fail(pos_, "unterminated comment");
    const uc c = *p;
    // Any "--" must be the start of "-->". "a--b" inside a comment fails.
    if (c == '-' && p + 1 < end_ && p[1] == '-') {
      if (p + 2 < end_ && p[2] == '>') {
        pos_ = p + 3;
        return;
      }
      Fail(p, "'--' inside a comment");
    }
    // Multi-byte characters are checked and skipped whole. Bytes below 0x80 are only checked
    // against the control class.
    if (c >= 0x80) {
      p = SkipUtf8(p);
      continue;
    }
    if (Is(c, xmlchars::kControl)) Fail(p, "invalid character " + Hex(c));
    ++p;
  }
}

void XmlReader::SkipProcessingInstruction() {
  Await(pos_ + 2, "?>");
  const uc* p = pos_ + 2;
  // The target starts right after "<?" and must begin with a name-start character. For example,
  // "<?1x?>" fails here.
  if (p >= end_ || !Is(*p, xmlchars::kNameStart)) Fail(pos_, "malformed processing instruction");
  const uc* target_end = Name(p);
  const std::string_view target = View(p, target_end);
  // "xml" is rejected in any mix of case ("XmL" too), so this routine never accepts a declaration.
  if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
      (target[2] | 0x20) == 'l') {
    Fail(pos_, "XML declaration not at the start of the document");
  }
  p = target_end;
  // After the target there must be either "?>" at once or white space. "<?pi?>" and "<?pi data?>"
  // pass, and "<?pi!?>" fails. At the end of the text, the loop below reports the section as
  // unterminated.
  if (p < end_ && !(p + 1 < end_ && p[0] == '?' && p[1] == '>') && !Is(*p, xmlchars::kSpace)) {
    Fail(p, "malformed processing instruction");
  }
  for (;;) {
    if (p >= end_) Fail(pos_, "unterminated processing instruction");
    const uc c = *p;
    if (c == '?' && p + 1 < end_ && p[1] == '>') {
      pos_ = p + 2;
      return;
    }
    if (c >= 0x80) {
      p = SkipUtf8(p);
      continue;
    }
    if (Is(c, xmlchars::kControl)) Fail(p, "invalid character " + Hex(c));
    ++p;
  }
}

// At "<![CDATA[": checks the section and appends its text (line ends
// normalised) to *out when out is set. Returns the end of its data.
const XmlReader::uc* XmlReader::CData(std::string* out) {
  // `run` marks where the bytes not yet copied begin. Each '\r' flushes that run and writes '\n',
  // and a following '\n' is swallowed, so "a\r\nb" is appended as "a\nb". When out is null, the
  // section is only checked.
  Await(pos_ + 9, "]]>");
  const uc* p = pos_ + 9;
  const uc* run = p;
  for (;;) {
    if (p >= end_) Fail(pos_, "unterminated CDATA section");
    const uc c = *p;
    // All three bytes must be inside end_. Await has already pulled in a "]]>" that was still
    // arriving.
    if (c == ']' && p + 2 < end_ && p[1] == ']' && p[2] == '>') {
      if (out) out->append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
      pos_ = p + 3;
      return p;
    }
    if (c >= 0x80) {
      p = SkipUtf8(p);
    } else if (c == '\r') {
      if (out) {
        out->append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        *out += '\n';
      }
      ++p;
      if (p < end_ && *p == '\n') ++p;
      run = p;
    } else if (Is(c, xmlchars::kControl)) {
      Fail(p, "invalid character " + Hex(c));
    } else {
      ++p;
    }
  }
}

// Checks character data from p up to the next '<' (or the end).
const XmlReader::uc* XmlReader::CharData(const uc* p) {
  // The routine only checks the text. A reference is decoded into a scratch array that is thrown
  // away, and '\r' needs no check. Any other byte below 0x80 that FindTextStop stops on is
  // reported as an invalid character.
  for (;;) {
    p = xmlchars::FindTextStop(p, end_);
    if (p >= end_) return p;
    const uc c = *p;
    if (c == '<') return p;
    if (c == '&') {
      char ignored[4];
      std::size_t n;
      p = Reference(p, ignored, n);
    } else if (c == '\r') {
      ++p;
    } else if (c == ']') {
      // "]]>" may not appear in text, while a lone "]" or "]]" is allowed.
      if (end_ - p >= 3 && p[1] == ']' && p[2] == '>') Fail(p, "']]>' in text");
      ++p;
    } else if (c >= 0x80) {
      p = SkipUtf8(p);
    } else {
      Fail(p, "invalid character " + Hex(c));
    }
  }
}

// At '&': checks one reference and puts the UTF-8 of what it stands for at
// `out` (room for 4 bytes, never more than the reference's own length).
// Returns the position after its ';'.
const XmlReader::uc* XmlReader::Reference(const uc* p, char* out, std::size_t& length) const {
  const uc* s = p + 1;
  if (s < end_ && *s == '#') {
    ++s;
    // Only a lowercase 'x' marks hex. In "&#X41;" the 'X' ends the digits at once, so the
    // reference is reported as malformed.
    const bool hex = s < end_ && *s == 'x';
    if (hex) ++s;
    const uc* const digits = s;
    std::uint32_t cp = 0;
    bool too_big = false;
    for (; s < end_; ++s) {
      unsigned d;
      const uc c = *s;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
        d = (c | 0x20) - 'a' + 10;
      } else {
        break;
      }
      cp = cp * (hex ? 16 : 10) + d;
      // Clamping keeps cp from overflowing however many digits follow. In "&#99999999999;", cp
      // goes over 0x10FFFF and is set to 0x110000. Every further step, at most 0x110000 * 16 + 15,
      // fits in 32 bits and is clamped again.
      if (cp > 0x10FFFF) {
        too_big = true;
        cp = 0x110000;
      }
    }
    // This needs at least one digit and a closing ';'. Both "&#;" and "&#65" fail.
    if (s == digits || s >= end_ || *s != ';') Fail(p, "malformed character reference");
    if (too_big || !xmlchars::IsXmlChar(cp)) {
      Fail(p, "character reference '" + std::string(View(p, s + 1)) +
                  "' to a character XML does not allow");
    }
    length = xmlchars::EncodeUtf8(out, cp);
    return s + 1;
  }
  // Named references are limited to the five predefined entities. Any other name fails with
  // unknown_entity set, so the error can say so.
  if (s >= end_ || !Is(*s, xmlchars::kNameStart))
    Fail(p, "'&' not followed by a reference (write &amp;)");
  const uc* const name = s;
  while (s < end_ && Is(*s, xmlchars::kName)) ++s;
  if (s >= end_ || *s != ';') Fail(p, "'&' not followed by a reference (write &amp;)");
  const std::string_view n = View(name, s);
  char c;
  if (n == "lt") {
    c = '<';
  } else if (n == "gt") {
    c = '>';
  } else if (n == "amp") {
    c = '&';
  } else if (n == "quot") {
    c = '"';
  } else if (n == "apos") {
    c = '\'';
  } else {
    Fail(p, "unknown entity '&" + Excerpt(n) + ";'", true);
  }
  out[0] = c;
  length = 1;
  return s + 1;
}

// This follows attribute-value normalisation. A "\r\n" pair becomes one space, and each tab,
// newline or lone '\r' becomes a space. Decoded references are appended without being normalised,
// so "&#9;" stays a tab.
std::string XmlReader::AttributeValue(const XmlAttribute& a) const {
  std::string out;
  const uc* p = reinterpret_cast<const uc*>(a.raw_value.data());
  const uc* const end = p + a.raw_value.size();
  out.reserve(a.raw_value.size());
  while (p < end) {
    const uc c = *p;
    if (c == '&') {
      char decoded[4];
      std::size_t n;
      p = Reference(p, decoded, n);
      out.append(decoded, n);
    } else if (c == '\r') {
      out += ' ';
      ++p;
      if (p < end && *p == '\n') ++p;
    } else {
      out += (c == '\t' || c == '\n') ? ' ' : static_cast<char>(c);
      ++p;
    }
  }
  return out;
}

bool XmlReader::ReadText(std::string& buffer, std::string_view& text) {
  // pending_end_ means the start tag was <name/>. The element has no text and is closed here
  // without reading anything.
  if (pending_end_) {
    pending_end_ = false;
    Pop();
    text = {};
    return true;
  }
  // busy_ stays true only while a token is half read. If an exception leaves it set, consistent()
  // returns false.
  busy_ = true;
  const uc* const start = pos_;
  const uc* p = start;
  for (;;) {
    // The loop stops at the first byte that needs more than a check: '<', '&', '\r' or a bad
    // character.
    p = xmlchars::FindTextStop(p, end_);
    if (p >= end_) break;
    const uc c = *p;
    if (c >= 0x80) {
      p = SkipUtf8(p);
    } else if (c == ']') {
      if (end_ - p >= 3 && p[1] == ']' && p[2] == '>') Fail(p, "']]>' in text");
      ++p;
    } else {
      break;
    }
  }
  // The common case: plain text right up to this element's own end tag.
  if (end_ - p >= 2 && p[0] == '<' && p[1] == '/') {
    const auto& top = open_.back();
    const uc* s = p + 2;
    // The strict ">" check keeps s[top.length] inside end_.
    if (static_cast<std::size_t>(end_ - s) > top.length &&
        xmlchars::SameBytes(reinterpret_cast<const char*>(s), top.name, top.length) &&
        s[top.length] == '>') {
      last_end_tag_ = p;
      pos_ = s + top.length + 1;
      Pop();
      text = View(start, p);
      busy_ = false;
      return true;
    }
  }
  // The bytes already checked are copied into buffer, and TextSlow goes on from p. The returned
  // view points into buffer and stays valid until buffer changes.
  buffer.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
  pos_ = p;
  const bool ok = TextSlow(buffer, false);
  text = buffer;
  busy_ = false;
  return ok;
}

void XmlReader::ReadAllText(std::string& out) {
  out.clear();
  if (pending_end_) {
    pending_end_ = false;
    Pop();
    return;
  }
  busy_ = true;
  TextSlow(out, true);
  busy_ = false;
}

// Appends decoded character data to `buffer` up to the end tag of the
// current element. Without `descend`, stops before a child element and
// returns false; with it, takes the children's text too.
bool XmlReader::TextSlow(std::string& buffer, bool descend) {
  // The current element sits at open_.size() - 1. Reading is done when EndTag pops open_ back down
  // to that size. With descend set, the end tags of children pop open_ only down to deeper levels.
  const std::size_t stop_depth = open_.size() - 1;
  const uc* p = pos_;
  for (;;) {
    // Character data up to the next markup, decoded straight into the
    // buffer: decoding never makes text longer, so its raw length is room
    // enough.
    const uc* lt = static_cast<const uc*>(std::memchr(p, '<', static_cast<std::size_t>(end_ - p)));
    if (!lt) lt = end_;
    if (p < lt) {
      const std::size_t old = buffer.size();
      buffer.resize(old + static_cast<std::size_t>(lt - p));
      char* const first = buffer.data();
      char* out = first + old;
      while (p < lt) {
        const uc* const stop = xmlchars::FindTextStop(p, lt);
        std::memcpy(out, p, static_cast<std::size_t>(stop - p));
        out += stop - p;
        p = stop;
        if (p == lt) break;
        const uc c = *p;
        if (c == '&') {
          std::size_t n;
          p = Reference(p, out, n);
          out += n;
        } else if (c == '\r') {
          *out++ = '\n';
          ++p;
          if (p < lt && *p == '\n') ++p;
        } else if (c == ']') {
          if (end_ - p >= 3 && p[1] == ']' && p[2] == '>') Fail(p, "']]>' in text");
          *out++ = ']';
          ++p;
        } else if (c >= 0x80) {
          const std::size_t n = xmlchars::Utf8Length(p, end_);
          if (n == 0) Fail(p, "invalid UTF-8");
          std::memcpy(out, p, n);
          out += n;
          p += n;
        } else {
          Fail(p, "invalid character " + Hex(c));
        }
      }
      buffer.resize(static_cast<std::size_t>(out - first));
    }
    // While the body is still arriving, More() may add text and the scan resumes. Otherwise an
    // element is still open at the end of the text.
    if (p >= end_) {
      if (More()) continue;
      Fail(p, "unexpected end of document: <" + OpenName() + "> is not closed");
    }
    {
      // pos_ is set first because EndTag, SkipComment, CData and the other markup readers all
      // start from pos_.
      pos_ = p;
      if (end_ - p < 2) Fail(p, "unexpected end of document after '<'");
      const uc next = p[1];
      if (next == '/') {
        EndTag();
        if (open_.size() == stop_depth) return true;
      } else if (next == '!') {
        if (StartsWith(p, end_, "<!--")) {
          SkipComment();
        } else if (StartsWith(p, end_, "<![CDATA[")) {
          CData(&buffer);
        } else {
          Token ignored;
          Markup(ignored);  // reports the fault
        }
      } else if (next == '?') {
        SkipProcessingInstruction();
      } else {
        if (!descend) return false;
        StartTag();
        // StartTag opens an empty child <c/> and leaves it pending. Popping it here keeps the
        // depth count right.
        if (pending_end_) {
          pending_end_ = false;
          Pop();
        }
      }
      p = pos_;
    }
  }
}

// The routine loops until open_ drops below the skipped element's own level. CharData checks the
// text between tags, and Markup reads each tag, comment, PI or CDATA section in turn.
void XmlReader::SkipElement() {
  if (pending_end_) {
    pending_end_ = false;
    Pop();
    return;
  }
  busy_ = true;
  const std::size_t stop_depth = open_.size() - 1;
  while (open_.size() > stop_depth) {
    pos_ = CharData(pos_);
    if (pos_ >= end_) {
      if (More()) continue;
      Fail(pos_, "unexpected end of document: <" + OpenName() + "> is not closed");
    }
    Token token;
    Markup(token);
    // An empty child opened by Markup is closed at once so that the loop's depth test stays
    // correct.
    if (pending_end_) {
      pending_end_ = false;
      Pop();
    }
  }
  busy_ = false;
}

// Each token is read through Next, so the rest of the input gets the full checks of normal
// reading.
void XmlReader::SkipToEnd() {
  while (Next() != Token::kDone) {
  }
}

}  // namespace soap
