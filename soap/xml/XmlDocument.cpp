#include "soap/xml/XmlDocument.h"

#include <algorithm>
#include <cstring>

#include "soap/AsciiText.h"
#include "soap/xml/XmlChars.h"
#include "soap/xml/XmlError.h"

namespace soap {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool IsSpace(char c) noexcept {
  return xmlchars::Is(static_cast<unsigned char>(c), xmlchars::kSpace);
}

// Encoding names are compared without regard to case.
bool IsUtf8Name(std::string_view enc) {
  return EqualsNoCase(enc, "utf-8") || EqualsNoCase(enc, "utf8") || EqualsNoCase(enc, "us-ascii") ||
         EqualsNoCase(enc, "ascii");
}

bool IsLatin1Name(std::string_view enc) {
  return EqualsNoCase(enc, "iso-8859-1") || EqualsNoCase(enc, "iso_8859-1") ||
         EqualsNoCase(enc, "iso8859-1") || EqualsNoCase(enc, "latin1") ||
         EqualsNoCase(enc, "latin-1");
}

}  // namespace

// A SOAP envelope declares a few namespaces and nests a few elements deep:
// room for that up front spares growing the stacks step by step, which a
// small response would otherwise pay for on every call.
void XmlDocument::ReserveStacks() {
  bindings_.reserve(kStackRoom);
  open_.reserve(kStackRoom);
  attributes_.reserve(kStackRoom);
  bindings_.push_back(Binding{"xml", kXmlNamespace, kNoScope, 1});
}

XmlDocument::XmlDocument(std::string_view body, unsigned max_depth, std::string_view charset)
    : text_(body), max_depth_(max_depth) {
  ReserveStacks();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(body[i]); };
  if (body.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    skipped_ = 3;
    text_ = body.substr(3);
  } else if (body.size() >= 2 &&
             ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE))) {
    Fail(0, "UTF-16 documents are not supported");
  }
  ReadDeclaration(charset);
}

XmlDocument::XmlDocument(ArrivingText& body, unsigned max_depth, std::string_view charset)
    : text_(body.data(), 0), arriving_(&body), source_(&body), max_depth_(max_depth) {
  ReserveStacks();
  // Enough of the start to tell a byte order mark.
  while (arriving_ && arrived_ < 3) {
    const std::size_t before = arrived_;
    arrived_ = body.WaitBeyond(arrived_);
    if (arrived_ == before) Arrive();  // ends the wait: whole or short
  }
  const std::string_view start(body.data(), std::min<std::size_t>(arrived_, 3));
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(start[i]); };
  if (start.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    skipped_ = 3;
  } else if (start.size() >= 2 &&
             ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE))) {
    Fail(0, "UTF-16 documents are not supported");
  }
  if (arriving_) {
    text_ = std::string_view(body.data() + skipped_, 0);
    Extend(skipped_);
  } else {
    text_.remove_prefix(std::min(skipped_, text_.size()));
  }
  // The declaration is whole once a '<' after its own has arrived.
  Grow(0);
  ReadDeclaration(charset);
}

// Waits for more of the body and lets text() grow up to the last '<' of it,
// or over all of it once it is whole.
void XmlDocument::Arrive() {
  const std::size_t before = arrived_;
  arrived_ = arriving_->WaitBeyond(arrived_);
  const std::size_t expected = arriving_->expected_size();
  if (arrived_ == before || arrived_ >= expected) {
    if (arrived_ < expected && arriving_->length_known()) {
      throw ResponseError("The response ended before its announced length");
    }
    text_ = std::string_view(arriving_->data() + skipped_, arrived_ - skipped_);
    arriving_ = nullptr;
    return;
  }
  Extend(before);
}

// Looks for the last '<' among the bytes from `from` on.
void XmlDocument::Extend(std::size_t from) {
  from = std::max(from, skipped_);
  if (from >= arrived_) return;
  const char* const data = arriving_->data();
  const void* lt = ::memrchr(data + from, '<', arrived_ - from);
  if (lt) {
    text_ = std::string_view(data + skipped_,
                             static_cast<std::size_t>(static_cast<const char*>(lt) - data) - skipped_);
  }
}

// The encoding is the declared one, else the one named outside the
// document, else UTF-8; a byte order mark has said UTF-8 already.
void XmlDocument::ReadDeclaration(std::string_view charset) {
  std::string_view t = text_;
  std::string_view encoding;
  std::size_t encoding_pos = 0;
  if (t.size() >= 6 && t.substr(0, 5) == "<?xml" && IsSpace(t[5])) {
    ReadDeclaredEncoding(encoding, encoding_pos);
  }
  if (encoding.empty() && !charset.empty() && skipped_ == 0) {
    // Named by the transport: the document said nothing of its own.
    if (!IsUtf8Name(charset) && !IsLatin1Name(charset)) {
      throw ResponseError("Unsupported charset '" + std::string(charset) +
                          "' in the response's Content-Type");
    }
    encoding = charset;
    encoding_pos = 0;
  }
  if (encoding.empty()) return;
  if (IsUtf8Name(encoding)) return;
  if (!IsLatin1Name(encoding)) {
    Fail(encoding_pos, "unsupported encoding '" + std::string(encoding) + "'");
  }
  // ISO-8859-1: every byte is the code point of the same value. Transcoded
  // whole, so the whole body is needed.
  while (arriving_) Arrive();
  t = text_;
  const std::size_t high = static_cast<std::size_t>(std::count_if(
      t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  transcoded_.reserve(t.size() + high);
  for (const char c : t) xmlchars::AppendUtf8(transcoded_, static_cast<unsigned char>(c));
  text_ = transcoded_;
  latin1_ = true;
}

// <?xml version="1.x" [encoding="..."] [standalone="yes|no"] ?> at the start
// of text_: checks it, notes where the content starts, and gives the
// declared encoding (empty when none is declared).
void XmlDocument::ReadDeclaredEncoding(std::string_view& encoding, std::size_t& encoding_pos) {
  const std::string_view t = text_;
  std::size_t pos = 5;
  auto skip_space = [&] {
    const std::size_t from = pos;
    while (pos < t.size() && IsSpace(t[pos])) ++pos;
    return pos > from;
  };
  // Reads one pseudo-attribute; returns its name, and its value in `value`.
  std::string_view value;
  std::size_t value_pos = 0;
  auto pseudo_attribute = [&]() -> std::string_view {
    const std::size_t start = pos;
    while (pos < t.size() && ((t[pos] >= 'a' && t[pos] <= 'z'))) ++pos;
    const std::string_view name = t.substr(start, pos - start);
    if (name.empty()) Fail(pos, "malformed XML declaration");
    skip_space();
    if (pos >= t.size() || t[pos] != '=') Fail(pos, "malformed XML declaration: expected '='");
    ++pos;
    skip_space();
    if (pos >= t.size() || (t[pos] != '"' && t[pos] != '\'')) {
      Fail(pos, "malformed XML declaration: expected a quoted value");
    }
    const char quote = t[pos++];
    const std::size_t end = t.find(quote, pos);
    if (end == std::string_view::npos ||
        t.substr(pos, end - pos).find_first_of("<>?") != std::string_view::npos) {
      Fail(pos, "malformed XML declaration: unterminated value");
    }
    value = t.substr(pos, end - pos);
    value_pos = pos;
    pos = end + 1;
    return name;
  };

  int stage = 0;  // 0: version next, 1: encoding or standalone, 2: standalone, 3: done
  for (;;) {
    const bool spaced = skip_space();
    if (pos + 1 < t.size() && t[pos] == '?' && t[pos + 1] == '>') {
      pos += 2;
      break;
    }
    if (pos >= t.size()) Fail(pos, "unterminated XML declaration");
    if (!spaced) Fail(pos, "malformed XML declaration: expected whitespace");
    const std::size_t name_pos = pos;
    const std::string_view name = pseudo_attribute();
    if (name == "version" && stage == 0) {
      const bool ok =
          value.size() >= 3 && value.substr(0, 2) == "1." &&
          std::all_of(value.begin() + 2, value.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!ok) Fail(value_pos, "unsupported XML version '" + std::string(value) + "'");
      stage = 1;
    } else if (name == "encoding" && stage == 1) {
      encoding = value;
      encoding_pos = value_pos;
      stage = 2;
    } else if (name == "standalone" && (stage == 1 || stage == 2)) {
      if (value != "yes" && value != "no") Fail(value_pos, "malformed XML declaration: standalone");
      stage = 3;
    } else {
      Fail(name_pos, "malformed XML declaration: unexpected '" + std::string(name) + "'");
    }
  }
  if (stage == 0) Fail(5, "malformed XML declaration: no version");
  content_start_ = pos;
}

std::size_t XmlDocument::BodyOffset(std::size_t pos) const noexcept {
  pos = std::min(pos, text_.size());
  if (!latin1_) return skipped_ + pos;
  // Each byte of 0x80 and above became two bytes; count the second ones.
  const std::size_t extra = static_cast<std::size_t>(
      std::count_if(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos),
                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
  return skipped_ + pos - extra;
}

void XmlDocument::GiveBack(std::size_t from, std::size_t upto) noexcept {
  from = std::max(from, release_mark_);
  upto = std::min(upto, text_.size());
  release_mark_ = upto;
  if (from >= upto) return;
  if (source_->Release(skipped_ + from, skipped_ + upto)) released_ += upto - from;
}

std::string XmlDocument::Where(std::size_t pos) const {
  pos = std::min(pos, text_.size());
  // The lines before `pos` can no longer be counted.
  if (released_ != 0) return "byte offset " + std::to_string(BodyOffset(pos));
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < pos; ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  std::size_t column = 1;
  for (std::size_t i = line_start; i < pos; ++i) {
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte offset " +
         std::to_string(BodyOffset(pos)) + ")";
}

void XmlDocument::Fail(std::size_t pos, std::string_view problem, bool unknown_entity) const {
  std::string what = "Malformed XML response: ";
  what += problem;
  what += " at ";
  what += Where(pos);
  throw XmlError(what, BodyOffset(pos), unknown_entity);
}

std::uint32_t XmlDocument::Bind(std::uint32_t scope, std::string_view prefix, std::string_view uri,
                                std::size_t pos) {
  const std::uint32_t in_scope = bindings_[scope].in_scope + 1;
  if (in_scope > kMaxBindingsInScope) {
    throw DecodeError("More than " + std::to_string(kMaxBindingsInScope) +
                          " namespace declarations in scope at " + Where(pos),
                      {}, BodyOffset(pos));
  }
  bindings_.push_back(Binding{prefix, uri, scope, in_scope});
  return static_cast<std::uint32_t>(bindings_.size() - 1);
}

bool XmlDocument::Resolve(std::uint32_t scope, std::string_view prefix,
                          std::string_view& uri) const {
  for (const Memo& m : memo_) {
    if (m.scope == scope && xmlchars::Same(m.prefix, prefix)) {
      uri = m.uri;
      return true;
    }
  }
  for (std::uint32_t s = scope; s != kNoScope; s = bindings_[s].parent) {
    if (bindings_[s].prefix == prefix) {
      uri = bindings_[s].uri;
      memo_[memo_next_++ % std::size(memo_)] = Memo{prefix, uri, scope};
      return true;
    }
  }
  if (prefix.empty()) {
    uri = {};
    return true;
  }
  return false;
}

std::string_view XmlDocument::Keep(std::string value) {
  kept_.push_front(std::move(value));
  return kept_.front();
}

}  // namespace soap
