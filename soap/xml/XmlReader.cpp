#include "soap/xml/XmlReader.h"

#include <cstring>

#include "soap/Errors.h"
#include "soap/xml/XmlChars.h"
#include "soap/xml/XmlError.h"

namespace soap {
namespace {

using xmlchars::Is;
using uc = unsigned char;

constexpr std::string_view kXsiNamespaces[] = {
    "http://www.w3.org/2001/XMLSchema-instance",
    "http://www.w3.org/2000/10/XMLSchema-instance",
    "http://www.w3.org/1999/XMLSchema-instance",
};

bool StartsWith(const uc* p, const uc* end, std::string_view s) noexcept {
  return static_cast<std::size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
}

const uc* SkipSpace(const uc* p, const uc* end) noexcept {
  // Mostly there is one space, or none.
  if (p < end && *p == ' ') ++p;
  while (p < end && Is(*p, xmlchars::kSpace)) ++p;
  return p;
}

std::string_view View(const uc* from, const uc* to) noexcept {
  return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
}

// A short, printable excerpt for messages.
std::string Excerpt(std::string_view s) {
  constexpr std::size_t kMax = 40;
  std::string out;
  for (const char c : s.substr(0, kMax)) {
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  if (s.size() > kMax) {
    // Drop a character the cut went through.
    std::size_t i = out.size();
    while (i > 0 && (static_cast<unsigned char>(out[i - 1]) & 0xC0) == 0x80) --i;
    if (i > 0 && static_cast<unsigned char>(out[i - 1]) >= 0xC0) {
      const unsigned char lead = static_cast<unsigned char>(out[i - 1]);
      const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (out.size() - (i - 1) < need) out.resize(i - 1);
    }
    out += "...";
  }
  return out;
}

std::string Hex(unsigned c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "U+00";
  s += kDigits[(c >> 4) & 15];
  s += kDigits[c & 15];
  return s;
}

}  // namespace

XmlReader::XmlReader(XmlDocument& doc)
    : doc_(doc),
      open_(doc.open_elements()),
      attrs_(doc.attributes()),
      begin_(reinterpret_cast<const uc*>(doc.text().data())),
      end_(begin_ + doc.text().size()),
      pos_(begin_ + doc.content_start()),
      last_end_tag_(pos_),
      open_base_(open_.size()),
      attr_base_(attrs_.size()),
      scope_(0),
      single_(false) {}

XmlReader::XmlReader(XmlDocument& doc, std::size_t pos, std::uint32_t scope)
    : doc_(doc),
      open_(doc.open_elements()),
      attrs_(doc.attributes()),
      begin_(reinterpret_cast<const uc*>(doc.text().data())),
      end_(begin_ + doc.text().size()),
      pos_(begin_ + pos),
      last_end_tag_(pos_),
      open_base_(open_.size()),
      attr_base_(attrs_.size()),
      scope_(scope),
      single_(true) {}

XmlReader::~XmlReader() {
  open_.resize(open_base_);
  attrs_.resize(attr_base_);
}

void XmlReader::Fail(const uc* at, std::string_view problem, bool unknown_entity) const {
  doc_.Fail(Pos(at), problem, unknown_entity);
}

std::span<const XmlAttribute> XmlReader::attributes() const noexcept {
  return {attrs_.data() + attr_base_, attr_count_};
}

std::string XmlReader::OpenName() const {
  if (open_.size() == open_base_) return {};
  const auto& top = open_.back();
  return std::string(top.name, top.length);
}

XmlReader::Token XmlReader::Next() {
  if (pending_end_) {
    pending_end_ = false;
    Pop();
    return Token::kEnd;
  }
  if (finished_) return Token::kDone;
  busy_ = true;
  for (;;) {
    const uc* p = pos_;
    if (p < end_ && *p == '<') {
      Token token;
      if (Markup(token)) {
        busy_ = false;
        return token;
      }
      continue;
    }
    if (open_.size() == open_base_) {
      // Outside the root element: white space only, up to the end.
      DocumentLevelText(p);
      if (pos_ < end_) continue;
      busy_ = false;
      return Token::kDone;
    }
    const uc* q = SkipSpace(p, end_);
    if (q < end_ && *q == '<') {
      pos_ = q;
      continue;
    }
    if (q >= end_) Fail(q, "unexpected end of document: <" + OpenName() + "> is not closed");
    pos_ = CharData(q);
    text_token_ = View(q, pos_);
    busy_ = false;
    return Token::kText;
  }
}

void XmlReader::DocumentLevelText(const uc* p) {
  const uc* q = SkipSpace(p, end_);
  if (q < end_ && *q != '<') {
    const uc* stop = q;
    while (stop < end_ && *stop != '<') ++stop;
    const std::string excerpt = Excerpt(View(q, stop));
    if (saw_root_) Fail(q, "text after the root element: '" + excerpt + "'");
    Fail(q, "text outside an element: '" + excerpt + "'");
  }
  pos_ = q;
}

// At '<': reads one piece of markup. Returns true with the token for a start
// tag, an end tag or a CDATA section; false for a comment or a processing
// instruction, which yield no token.
bool XmlReader::Markup(Token& token) {
  const uc* p = pos_;
  if (end_ - p < 2) Fail(p, "unexpected end of document after '<'");
  const uc c = p[1];
  if (c == '/') {
    EndTag();
    token = Token::kEnd;
    return true;
  }
  if (c == '!') {
    if (StartsWith(p, end_, "<!--")) {
      SkipComment();
      return false;
    }
    if (StartsWith(p, end_, "<![CDATA[")) {
      if (open_.size() == open_base_) Fail(p, "CDATA section outside an element");
      const uc* data = p + 9;
      const uc* data_end = CData(nullptr);
      text_token_ = View(data, data_end);
      token = Token::kText;
      return true;
    }
    if (StartsWith(p, end_, "<!DOCTYPE")) Fail(p, "a DOCTYPE is not allowed in a SOAP message");
    Fail(p, "malformed markup after '<!'");
  }
  if (c == '?') {
    SkipProcessingInstruction();
    return false;
  }
  if (open_.size() == open_base_ && !single_) {
    if (saw_root_) Fail(p, "a second root element after the document element");
    saw_root_ = true;
  }
  StartTag();
  token = Token::kStart;
  return true;
}

const XmlReader::uc* XmlReader::Name(const uc* p) const {
  while (p < end_) {
    const uc c = *p;
    if (!Is(c, xmlchars::kName)) break;
    if (c < 0x80) {
      ++p;
      continue;
    }
    const std::size_t n = xmlchars::Utf8Length(p, end_);
    if (n == 0) Fail(p, "invalid UTF-8 in a name");
    p += n;
  }
  return p;
}

// Scans a name (p is at a name start character) and checks it as a
// qualified name: at most one colon, with a name on either side. Sets
// `colon` to its index, 0 when there is none.
[[gnu::always_inline]] inline const XmlReader::uc* XmlReader::QName(const uc* p,
                                                                    std::uint32_t& colon) const {
  const uc* const start = p;
  const xmlchars::NameRun run = xmlchars::ScanName(p, end_);
  if (run.flags & xmlchars::NameRun::kNonAscii) {
    for (const uc* q = start; q < run.end;) {
      if (*q < 0x80) {
        ++q;
        continue;
      }
      const std::size_t n = xmlchars::Utf8Length(q, end_);
      if (n == 0) Fail(q, "invalid UTF-8 in a name");
      q += n;
    }
  }
  colon = 0;
  if (run.flags & xmlchars::NameRun::kColon) {
    const uc* c = start + run.colon;
    if ((run.flags & xmlchars::NameRun::kColons) || c == start || c + 1 == run.end ||
        !Is(c[1], xmlchars::kNameStart)) {
      Fail(start, "invalid qualified name '" + Excerpt(View(start, run.end)) + "'");
    }
    colon = run.colon;
  }
  return run.end;
}

[[gnu::always_inline]] inline const XmlReader::uc* XmlReader::AttributeEnd(const uc* p, uc quote,
                                                                           bool& plain) const {
  const uc* start = p;
  for (;;) {
    p = xmlchars::FindAttributeStop(p, end_, quote);
    if (p >= end_) Fail(start, "unterminated attribute value");
    const uc c = *p;
    if (c == quote) return p;
    if (c == '<') Fail(p, "'<' in an attribute value");
    if (c == '&') {
      char ignored[4];
      std::size_t n;
      p = Reference(p, ignored, n);
      plain = false;
    } else if (c >= 0x80) {
      p = SkipUtf8(p);
    } else if (c == '\t' || c == '\n' || c == '\r') {
      plain = false;
      ++p;
    } else {
      Fail(p, "invalid character " + Hex(c) + " in an attribute value");
    }
  }
}

// Resolves a prefix, trying the last one this reader resolved first.
[[gnu::always_inline]] inline bool XmlReader::Resolve(std::uint32_t scope, std::string_view prefix,
                                                      std::string_view& uri) {
  for (const Cached& c : cache_) {
    if (scope == c.scope && xmlchars::Same(prefix, c.prefix)) {
      uri = c.uri;
      return true;
    }
  }
  if (!doc_.Resolve(scope, prefix, uri)) return false;
  cache_[cache_next_] = Cached{scope, prefix, uri};
  cache_next_ ^= 1;
  return true;
}

// Checks an attribute's prefix in `scope` and notes the attributes the
// SOAP decoder looks at: unqualified id and href, and xsi:nil. An
// undeclared prefix fails when `strict`, else returns false.
[[gnu::always_inline]] inline bool XmlReader::Attribute(const XmlAttribute& a, std::uint32_t scope,
                                                        const uc* lt, bool strict) {
  XmlStartTag& t = tag_;
  if (a.colon == 0) {
    if (a.qname.size() == 2 && a.qname[0] == 'i' && a.qname[1] == 'd') {
      t.has_id = true;
      t.id = Value(a);
    } else if (a.qname.size() == 4 && xmlchars::SameBytes(a.qname.data(), "href", 4)) {
      t.has_href = true;
      t.href = Value(a);
    }
    return true;
  }
  const std::string_view prefix = a.prefix();
  std::string_view uri;
  if (!Resolve(scope, prefix, uri)) {
    if (!strict) return false;
    Fail(lt, "undeclared namespace prefix '" + std::string(prefix) + "'");
  }
  if (a.qname.size() == a.colon + 4u &&
      xmlchars::SameBytes(a.qname.data() + a.colon + 1, "nil", 3)) {
    for (const std::string_view xsi : kXsiNamespaces) {
      if (uri == xsi) {
        t.has_nil = true;
        t.nil = Value(a);
      }
    }
  }
  return true;
}

// An attribute name met lately, again at p: returns its end (and colon),
// else nullptr. The one matched last time is tried first.
[[gnu::always_inline]] inline const XmlReader::uc* XmlReader::KnownAttribute(const uc* p,
                                                                             std::uint32_t& colon) {
  const auto matches = [&](const KnownName& k) {
    const std::size_t n = k.name.size();
    return n != 0 && static_cast<unsigned char>(k.name[0]) == *p &&
           static_cast<std::size_t>(end_ - p) > n &&
           xmlchars::SameBytes(reinterpret_cast<const char*>(p), k.name.data(), n) &&
           !Is(p[n], xmlchars::kName);
  };
  if (matches(known_attributes_[known_last_])) {
    colon = known_attributes_[known_last_].colon;
    return p + known_attributes_[known_last_].name.size();
  }
  for (unsigned i = 0; i < std::size(known_attributes_); ++i) {
    if (i != known_last_ && matches(known_attributes_[i])) {
      known_last_ = i;
      colon = known_attributes_[i].colon;
      return p + known_attributes_[i].name.size();
    }
  }
  return nullptr;
}

void XmlReader::StartTag() {
  const uc* const lt = pos_;
  const uc* p = lt + 1;
  if (p >= end_ || !Is(*p, xmlchars::kNameStart)) Fail(lt, "'<' not followed by an element name");
  std::uint32_t colon = 0;
  const uc* name_end;
  const std::size_t expected = expected_.size();
  if (expected != 0 && static_cast<std::size_t>(end_ - p) > expected &&
      xmlchars::SameBytes(reinterpret_cast<const char*>(p), expected_.data(), expected) &&
      !Is(p[expected], xmlchars::kName)) {
    name_end = p + expected;  // a name from the caller's tables, good and without colon
  } else {
    name_end = QName(p, colon);
  }
  expected_ = {};
  const std::string_view qname = View(p, name_end);
  p = name_end;

  attrs_.resize(attr_base_);
  XmlStartTag& t = tag_;
  t.has_id = t.has_href = t.has_nil = false;
  t.id_entry = XmlStartTag::kNoEntry;
  const std::uint32_t outer = scope_;
  std::uint32_t count = 0;
  bool has_xmlns = false;
  bool again = false;  // look at the attributes again once the tag is read
  bool empty;
  for (;;) {
    if (p >= end_)
      Fail(p, "unexpected end of document in the start tag of <" + std::string(qname) + ">");
    uc c = *p;
    if (c == '>') {
      ++p;
      empty = false;
      break;
    }
    if (c == '/') {
      if (p + 1 < end_ && p[1] == '>') {
        p += 2;
        empty = true;
        break;
      }
      Fail(p, "expected '>' after '/'");
    }
    if (!Is(c, xmlchars::kSpace)) {
      if (p == name_end)
        Fail(p, "invalid character in the element name '" + std::string(qname) + "'");
      Fail(p, "expected white space between attributes");
    }
    // White space, then another attribute or the end of the tag.
    do {
      ++p;
    } while (p < end_ && Is(*p, xmlchars::kSpace));
    if (p >= end_) continue;
    c = *p;
    if (c == '>' || c == '/') continue;
    if (!Is(c, xmlchars::kNameStart)) Fail(p, "invalid attribute name");
    const uc* const attr_name = p;
    std::uint32_t acolon = 0;
    if (const uc* known = KnownAttribute(p, acolon)) {
      p = known;
    } else {
      p = QName(p, acolon);
      known_attributes_[known_next_] = KnownName{View(attr_name, p), acolon};
      known_last_ = known_next_;
      known_next_ = (known_next_ + 1) % std::size(known_attributes_);
    }
    const std::string_view aname = View(attr_name, p);
    if (p < end_ && *p == '=') {
      ++p;
    } else {
      p = SkipSpace(p, end_);
      if (p >= end_ || *p != '=')
        Fail(p, "expected '=' after the attribute name '" + std::string(aname) + "'");
      ++p;
    }
    if (p >= end_ || (*p != '"' && *p != '\'')) {
      p = SkipSpace(p, end_);
      if (p >= end_ || (*p != '"' && *p != '\'')) {
        Fail(p, "expected a quoted value for the attribute '" + std::string(aname) + "'");
      }
    }
    const uc quote = *p++;
    bool plain = true;
    const uc* const value_end = AttributeEnd(p, quote, plain);
    if (count < kFewAttributes) {
      for (std::uint32_t i = 0; i < count; ++i) {
        if (xmlchars::Same(attrs_[attr_base_ + i].qname, aname)) {
          Fail(attr_name, "duplicate attribute '" + std::string(aname) + "'");
        }
      }
    } else {
      // Many attributes: a set keeps the check linear.
      if (count == kFewAttributes) {
        many_attributes_.clear();
        for (std::uint32_t i = 0; i < count; ++i)
          many_attributes_.insert(attrs_[attr_base_ + i].qname);
      }
      if (!many_attributes_.insert(aname).second) {
        Fail(attr_name, "duplicate attribute '" + std::string(aname) + "'");
      }
    }
    const XmlAttribute& a = attrs_.emplace_back(XmlAttribute{aname, View(p, value_end), acolon, plain});
    ++count;
    p = value_end + 1;
    if (aname.size() >= 5 && xmlchars::SameBytes(aname.data(), "xmlns", 5)) {
      has_xmlns = again = true;
    } else if (!again) {
      // Without declarations on this tag so far, the prefixes resolve in
      // the outer scope; a prefix not found there may be declared later on.
      again = !Attribute(a, outer, lt, false);
    }
  }
  attr_count_ = count;

  // Namespace declarations apply to the tag that carries them.
  std::uint32_t inner = outer;
  if (again) {
    for (std::size_t i = attr_base_; has_xmlns && i < attrs_.size(); ++i) {
      const XmlAttribute a = attrs_[i];
      if (a.qname == "xmlns") {
        inner = doc_.Bind(inner, {}, Value(a), Pos(lt));
      } else if (a.colon == 5 && a.prefix() == "xmlns") {
        const std::string_view declared = a.local_name();
        const std::string_view uri = Value(a);
        if (declared == "xmlns") Fail(lt, "the prefix 'xmlns' cannot be declared");
        if (uri.empty())
          Fail(lt, "empty namespace name for the prefix '" + std::string(declared) + "'");
        if ((declared == "xml") != (uri == "http://www.w3.org/XML/1998/namespace")) {
          Fail(lt, "the prefix 'xml' is bound to its own namespace only");
        }
        inner = doc_.Bind(inner, declared, uri, Pos(lt));
      }
    }
    t.has_id = t.has_href = t.has_nil = false;
    for (std::size_t i = attr_base_; i < attrs_.size(); ++i) {
      const XmlAttribute a = attrs_[i];
      if (a.colon == 5 && a.prefix() == "xmlns") continue;
      if (a.qname != "xmlns") Attribute(a, inner, lt, true);
    }
  }

  t.qname = qname;
  t.prefix = qname.substr(0, colon);
  t.local_name = colon ? qname.substr(colon + 1) : qname;
  t.pos = Pos(lt);
  t.scope = outer;
  t.inner_scope = inner;
  t.empty = empty;
  if (colon) {
    if (t.prefix == "xmlns") Fail(lt, "an element cannot use the prefix 'xmlns'");
    std::string_view uri;
    if (!Resolve(inner, t.prefix, uri)) {
      Fail(lt, "undeclared namespace prefix '" + std::string(t.prefix) + "'");
    }
  }

  if (open_.size() - open_base_ >= doc_.max_depth()) {
    throw DecodeError("Element nesting deeper than " + std::to_string(doc_.max_depth()) +
                          " levels at " + doc_.Where(Pos(lt)),
                      {}, doc_.BodyOffset(Pos(lt)));
  }
  open_.push_back(
      XmlDocument::OpenElement{qname.data(), static_cast<std::uint32_t>(qname.size()), outer});
  scope_ = inner;
  pos_ = p;
  pending_end_ = empty;
  if (t.has_id) {
    if (XmlIdSink* sink = doc_.id_sink()) t.id_entry = sink->OnId(t.id, t.pos, outer);
  }
}

void XmlReader::EndTag() {
  const uc* const lt = pos_;
  const uc* p = lt + 2;
  if (open_.size() == open_base_) {
    Fail(lt, "end tag </" + std::string(View(p, Name(p))) + "> without a start tag");
  }
  const auto& top = open_.back();
  if (static_cast<std::size_t>(end_ - p) >= top.length &&
      xmlchars::SameBytes(reinterpret_cast<const char*>(p), top.name, top.length) &&
      (p + top.length == end_ || !Is(p[top.length], xmlchars::kName))) {
    p += top.length;
  } else {
    Fail(lt, "mismatched end tag: expected </" + OpenName() + ">, found </" +
                 Excerpt(View(p, Name(p))) + ">");
  }
  p = SkipSpace(p, end_);
  if (p >= end_ || *p != '>') Fail(p, "expected '>' to close the end tag </" + OpenName() + ">");
  last_end_tag_ = lt;
  pos_ = p + 1;
  Pop();
}

void XmlReader::Pop() noexcept {
  scope_ = open_.back().scope;
  open_.pop_back();
  if (open_.size() == open_base_ && single_) finished_ = true;
}

void XmlReader::SkipComment() {
  const uc* p = pos_ + 4;
  for (;;) {
    if (p >= end_) Fail(pos_, "unterminated comment");
    const uc c = *p;
    if (c == '-' && p + 1 < end_ && p[1] == '-') {
      if (p + 2 < end_ && p[2] == '>') {
        pos_ = p + 3;
        return;
      }
      Fail(p, "'--' inside a comment");
    }
    if (c >= 0x80) {
      p = SkipUtf8(p);
      continue;
    }
    if (Is(c, xmlchars::kControl)) Fail(p, "invalid character " + Hex(c));
    ++p;
  }
}

void XmlReader::SkipProcessingInstruction() {
  const uc* p = pos_ + 2;
  if (p >= end_ || !Is(*p, xmlchars::kNameStart)) Fail(pos_, "malformed processing instruction");
  const uc* target_end = Name(p);
  const std::string_view target = View(p, target_end);
  if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
      (target[2] | 0x20) == 'l') {
    Fail(pos_, "XML declaration not at the start of the document");
  }
  p = target_end;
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
  const uc* p = pos_ + 9;
  const uc* run = p;
  for (;;) {
    if (p >= end_) Fail(pos_, "unterminated CDATA section");
    const uc c = *p;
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
      if (cp > 0x10FFFF) {
        too_big = true;
        cp = 0x110000;
      }
    }
    if (s == digits || s >= end_ || *s != ';') Fail(p, "malformed character reference");
    if (too_big || !xmlchars::IsXmlChar(cp)) {
      Fail(p, "character reference '" + std::string(View(p, s + 1)) +
                  "' to a character XML does not allow");
    }
    length = xmlchars::EncodeUtf8(out, cp);
    return s + 1;
  }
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

std::string_view XmlReader::Value(const XmlAttribute& a) {
  return a.plain ? a.raw_value : doc_.Keep(AttributeValue(a));
}

bool XmlReader::ReadText(std::string& buffer, std::string_view& text) {
  if (pending_end_) {
    pending_end_ = false;
    Pop();
    text = {};
    return true;
  }
  busy_ = true;
  const uc* const start = pos_;
  const uc* p = start;
  for (;;) {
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
    if (p >= end_) Fail(p, "unexpected end of document: <" + OpenName() + "> is not closed");
    {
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
        if (pending_end_) {
          pending_end_ = false;
          Pop();
        }
      }
      p = pos_;
    }
  }
}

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
    if (pos_ >= end_) Fail(pos_, "unexpected end of document: <" + OpenName() + "> is not closed");
    Token token;
    Markup(token);
    if (pending_end_) {
      pending_end_ = false;
      Pop();
    }
  }
  busy_ = false;
}

void XmlReader::SkipToEnd() {
  while (Next() != Token::kDone) {
  }
}

}  // namespace soap
