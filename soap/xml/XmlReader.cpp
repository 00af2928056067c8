/*
 * Reads an XmlDocument's text as a stream of tokens: start tag, end tag, text and done. Next loops
 * over the text; at '<' it calls Markup, which goes to StartTag, EndTag or the CDATA case, or
 * skips a comment or processing instruction, and otherwise it reads character data. StartTag scans
 * the name, puts each attribute on the document's shared attribute stack and resolves prefixes,
 * handing over to DeclareNamespaces when the tag declares namespaces or uses a prefix the outer
 * scope lacks. OpenElement then pushes the element on the shared open-element stack and enters its
 * scope, and EndTag and Pop undo that. Each reader works only above the stack sizes it found when
 * built and trims back to them when destroyed.
 */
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

// The namespace URIs under which a prefixed attribute named nil counts as xsi:nil; Attribute
// compares the resolved URI with each of them.
constexpr std::string_view kXsiNamespaces[] = {
    "http://www.w3.org/2001/XMLSchema-instance",
    "http://www.w3.org/2000/10/XMLSchema-instance",
    "http://www.w3.org/1999/XMLSchema-instance",
};

}  // namespace

// Reads the whole document from content_start() in scope 0. With single_ false, the document-level
// rules apply: one root element and no text outside it.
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

// Reads again from `pos` in `scope`, for example the element an href points to. With single_ set,
// the second-root check is skipped and Next returns kDone once the element starting there is
// closed.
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

// Trims the shared stacks back to the sizes found at construction, so the enclosing reader sees
// its own elements and attributes again even when this reader stopped early or threw.
XmlReader::~XmlReader() {
  open_.resize(open_base_);
  attrs_.resize(attr_base_);
}

void XmlReader::Fail(const uc* at, std::string_view problem, bool unknown_entity) const {
  doc_.Fail(Pos(at), problem, unknown_entity);
}

// Only the last start tag's attributes: they sit above attr_base_ in the shared vector, and
// StartTag sets attr_count_.
std::span<const XmlAttribute> XmlReader::attributes() const noexcept {
  return {attrs_.data() + attr_base_, attr_count_};
}

// Empty when this reader has no open element of its own; used only in error messages.
std::string XmlReader::OpenName() const {
  if (open_.size() == open_base_) return {};
  const auto& top = open_.back();
  return std::string(top.name, top.length);
}

// After an empty-element tag such as <a/>, the kStart has already been returned; this call gives
// the matching kEnd without reading any markup.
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
    // Comments and processing instructions make Markup return false, so the loop goes on to the
    // next piece of text.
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
      // Continues when text is left or More() returns true; otherwise the document ends here.
      if (pos_ < end_ || More()) continue;
      busy_ = false;
      return Token::kDone;
    }
    // White space before a tag inside an element yields no token, and a text token starts after
    // its leading white space: in "<a>  x</a>" the token is "x".
    const uc* q = SkipSpace(p, end_);
    if (q < end_ && *q == '<') {
      pos_ = q;
      continue;
    }
    // The text ran out inside an element. Unless More() returns true, the document ended with an
    // element still open.
    if (q >= end_) {
      if (More()) continue;
      Fail(q, "unexpected end of document: <" + OpenName() + "> is not closed");
    }
    pos_ = CharData(q);
    text_token_ = View(q, pos_);
    busy_ = false;
    return Token::kText;
  }
}

// Allows only white space. Otherwise it fails with an excerpt running to the next '<', and the
// message says whether the text came before or after the root element.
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
  // At least two bytes are needed to look at the character after '<'.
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
      // The data starts after the nine bytes of "<![CDATA[", and the text token runs from there to
      // the end that CData returns.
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
  // Only a whole-document reader counts root elements; a reader started at an element counts none.
  if (open_.size() == open_base_ && !single_) {
    if (saw_root_) Fail(p, "a second root element after the document element");
    saw_root_ = true;
  }
  StartTag();
  token = Token::kStart;
  return true;
}

// Scans as far as the name characters reach and rejects invalid UTF-8. Used here only to name a
// wrong end tag in error messages.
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
  // ScanName reports the end, the colon's index and flags; UTF-8 is checked only when a non-ASCII
  // byte was met. "a:b" gives colon 1, while ":b", "a:", "a:b:c" and "a:1b" all fail.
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
  // FindAttributeStop jumps to the next byte that needs a look. A reference is decoded into a
  // scratch buffer only to check it and find its end. A reference, tab or line break clears
  // `plain`, so Value decodes the value instead of using the raw text. Other control characters
  // fail.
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
  // Two entries keyed on scope and prefix. XOR with 1 makes cache_next_ alternate between 0 and 1,
  // so a new entry replaces the older one. Only found prefixes are cached.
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
  // id and href count only when unprefixed and named exactly so; their values are decoded through
  // Value. A prefixed attribute is nil only when its local name is "nil": for "xsi:nil", colon is
  // 3 and the size is 7, which is colon + 4.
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
    // In non-strict mode an unknown prefix is not yet an error, because a declaration later in the
    // same tag may bind it.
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
  // There must be a byte after the name, and it must not be a name character, so a remembered "id"
  // does not match "ida".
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

// The element name at p: recognised without a scan when it is the name the
// caller expects (from its own tables: well-formed, no colon), else scanned
// and checked as a qualified name.
[[gnu::always_inline]] inline const XmlReader::uc* XmlReader::ElementName(const uc* p,
                                                                          std::uint32_t& colon) {
  // The expected name applies to this one tag only and is cleared afterwards. The byte after it
  // must not be a name character, so an expected "Body" does not match "Bodyx". colon stays 0
  // because expected names have no colon.
  colon = 0;
  const std::size_t expected = expected_.size();
  const uc* name_end;
  if (expected != 0 && static_cast<std::size_t>(end_ - p) > expected &&
      xmlchars::SameBytes(reinterpret_cast<const char*>(p), expected_.data(), expected) &&
      !Is(p[expected], xmlchars::kName)) {
    name_end = p + expected;
  } else {
    name_end = QName(p, colon);
  }
  expected_ = {};
  return name_end;
}

// Fails when the start tag already has an attribute named `name`
// (`count` attributes so far).
[[gnu::always_inline]] inline void XmlReader::CheckUnique(std::string_view name, const uc* at,
                                                          std::uint32_t count) {
  // `count` excludes the attribute being added, which is appended only after this check. Below
  // kFewAttributes each name is compared with every earlier one. At the threshold the set is
  // filled with the earlier names, and after that each new name is only inserted.
  if (count < kFewAttributes) {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (xmlchars::Same(attrs_[attr_base_ + i].qname, name)) {
        Fail(at, "duplicate attribute '" + std::string(name) + "'");
      }
    }
    return;
  }
  // Many attributes: a set keeps the check linear.
  if (count == kFewAttributes) {
    many_attributes_.clear();
    for (std::uint32_t i = 0; i < count; ++i) many_attributes_.insert(attrs_[attr_base_ + i].qname);
  }
  if (!many_attributes_.insert(name).second) {
    Fail(at, "duplicate attribute '" + std::string(name) + "'");
  }
}

// One attribute, from its name at p (a name start character) through its
// quoted value; appends it to the tag's attributes (`count` so far) and
// returns the position after the closing quote.
[[gnu::always_inline]] inline const XmlReader::uc* XmlReader::ReadAttribute(const uc* p,
                                                                            std::uint32_t count) {
  // A name that matches one of the recent names skips the scan. A new name goes into the ring at
  // known_next_ and becomes the first one tried next time.
  const uc* const attr_name = p;
  std::uint32_t colon = 0;
  if (const uc* known = KnownAttribute(p, colon)) {
    p = known;
  } else {
    p = QName(p, colon);
    known_attributes_[known_next_] = KnownName{View(attr_name, p), colon};
    known_last_ = known_next_;
    known_next_ = (known_next_ + 1) % std::size(known_attributes_);
  }
  const std::string_view name = View(attr_name, p);
  // The common form name="value" takes the quick path; white space is allowed around '='.
  if (p < end_ && *p == '=') {
    ++p;
  } else {
    p = SkipSpace(p, end_);
    if (p >= end_ || *p != '=')
      Fail(p, "expected '=' after the attribute name '" + std::string(name) + "'");
    ++p;
  }
  if (p >= end_ || (*p != '"' && *p != '\'')) {
    p = SkipSpace(p, end_);
    if (p >= end_ || (*p != '"' && *p != '\'')) {
      Fail(p, "expected a quoted value for the attribute '" + std::string(name) + "'");
    }
  }
  const uc quote = *p++;
  bool plain = true;
  const uc* const value_end = AttributeEnd(p, quote, plain);
  CheckUnique(name, attr_name, count);
  attrs_.emplace_back(XmlAttribute{name, View(p, value_end), colon, plain});
  return value_end + 1;
}

// Binds the namespaces the tag at `lt` declares and checks its attributes'
// prefixes in the scope inside it; returns that scope.
std::uint32_t XmlReader::DeclareNamespaces(const uc* lt, std::uint32_t outer, bool has_xmlns) {
  // First pass: each declaration, in attribute order, binds a child scope of the previous one, and
  // a default declaration may bind the empty URI. Second pass: all other attributes are checked
  // strictly in the resulting scope. The id, href and nil flags are reset because that pass notes
  // them again.
  std::uint32_t inner = outer;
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
      // Both directions are checked: xmlns:xml="u" fails, and so does binding another prefix to
      // the XML namespace.
      if ((declared == "xml") != (uri == "http://www.w3.org/XML/1998/namespace")) {
        Fail(lt, "the prefix 'xml' is bound to its own namespace only");
      }
      inner = doc_.Bind(inner, declared, uri, Pos(lt));
    }
  }
  XmlStartTag& t = tag_;
  t.has_id = t.has_href = t.has_nil = false;
  for (std::size_t i = attr_base_; i < attrs_.size(); ++i) {
    const XmlAttribute a = attrs_[i];
    if (a.colon == 5 && a.prefix() == "xmlns") continue;
    if (a.qname != "xmlns") Attribute(a, inner, lt, true);
  }
  return inner;
}

// Completes the tag read from `lt` up to `p` and makes it the innermost
// open element.
[[gnu::always_inline]] inline void XmlReader::OpenElement(const uc* lt, const uc* p,
                                                          std::string_view qname,
                                                          std::uint32_t colon, std::uint32_t outer,
                                                          std::uint32_t inner, bool empty) {
  // The element's prefix resolves in the inner scope, since the tag's own declarations apply to
  // it. Depth counts only the elements this reader opened, and going too deep throws DecodeError
  // with the position and the body offset.
  XmlStartTag& t = tag_;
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
  // The saved scope is the outer one, so Pop restores it when the element closes.
  open_.push_back(
      XmlDocument::OpenElement{qname.data(), static_cast<std::uint32_t>(qname.size()), outer});
  scope_ = inner;
  pos_ = p;
  pending_end_ = empty;
  if (t.has_id) {
    // The sink gets the outer scope, which is the one a reader started at t.pos needs, because
    // that reader reads the tag's declarations again.
    if (XmlIdSink* sink = doc_.id_sink()) t.id_entry = sink->OnId(t.id, t.pos, outer);
  }
}

void XmlReader::StartTag() {
  const uc* const lt = pos_;
  const uc* p = lt + 1;
  if (p >= end_ || !Is(*p, xmlchars::kNameStart)) Fail(lt, "'<' not followed by an element name");
  std::uint32_t colon;
  const uc* const name_end = ElementName(p, colon);
  const std::string_view qname = View(p, name_end);
  p = name_end;

  // Drops the previous tag's attributes from the shared stack.
  attrs_.resize(attr_base_);
  XmlStartTag& t = tag_;
  t.has_id = t.has_href = t.has_nil = false;
  t.id_entry = XmlStartTag::kNoEntry;
  const std::uint32_t outer = scope_;
  std::uint32_t count = 0;
  bool has_xmlns = false;
  // While no declaration has been seen, prefixes resolve at once in the outer scope. In <a x:y="1"
  // xmlns:x="u">, x:y does not resolve there, which sets again, and DeclareNamespaces then binds x
  // and checks x:y once more.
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
    // Right after the name, a stray byte means a bad name; after an attribute, it means white
    // space is missing.
    if (!Is(c, xmlchars::kSpace)) {
      if (p == name_end)
        Fail(p, "invalid character in the element name '" + std::string(qname) + "'");
      Fail(p, "expected white space between attributes");
    }
    // White space, then another attribute or the end of the tag.
    do {
      ++p;
    } while (p < end_ && Is(*p, xmlchars::kSpace));
    // When the tag ends here or at '>' or '/', the top of the loop handles it, including the
    // end-of-document failure.
    if (p >= end_) continue;
    c = *p;
    if (c == '>' || c == '/') continue;
    if (!Is(c, xmlchars::kNameStart)) Fail(p, "invalid attribute name");
    p = ReadAttribute(p, count++);
    const XmlAttribute& a = attrs_.back();
    if (a.qname.size() >= 5 && xmlchars::SameBytes(a.qname.data(), "xmlns", 5)) {
      has_xmlns = again = true;
    } else if (!again) {
      // Without declarations on this tag so far, the prefixes resolve in
      // the outer scope; a prefix not found there may be declared later on.
      again = !Attribute(a, outer, lt, false);
    }
  }
  attr_count_ = count;

  // Namespace declarations apply to the tag that carries them.
  const std::uint32_t inner = again ? DeclareNamespaces(lt, outer, has_xmlns) : outer;
  OpenElement(lt, p, qname, colon, outer, inner, empty);
}

// The end tag must repeat the innermost open name byte for byte and must not continue it: with
// <ab> open, </abc> fails. White space is allowed before '>'.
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

// Restores the scope saved when the element opened. A single-element reader finishes once its own
// element is closed.
void XmlReader::Pop() noexcept {
  scope_ = open_.back().scope;
  open_.pop_back();
  if (open_.size() == open_base_ && single_) finished_ = true;
}

// A plain value is its raw text. Any other value is decoded and kept by the document, so the view
// lives as long as the document does.
std::string_view XmlReader::Value(const XmlAttribute& a) {
  return a.plain ? a.raw_value : doc_.Keep(AttributeValue(a));
}


}  // namespace soap
