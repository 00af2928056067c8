// A pull parser over the text of an XmlDocument.
//
// It reads the bytes in place and never writes to them: names, attribute
// values and text runs without references are handed out as views of the
// document. It checks well-formedness as it goes (tags, names, attributes,
// references, characters, namespace prefixes) and throws XmlError at the
// first fault, with the line, column and byte offset.
//
// A reader reads either the whole document or one element that starts at a
// known position (to decode an element met earlier once more). Readers of
// one document nest strictly: a reader made while another is in use is done
// before the other goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "soap/xml/XmlChars.h"
#include "soap/xml/XmlDocument.h"

namespace soap {

// The start tag a reader stands on after Token::kStart.
struct XmlStartTag {
  static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

  std::string_view qname;
  std::string_view local_name;
  std::string_view prefix;
  std::size_t pos = 0;            // of its '<' in the document text
  std::uint32_t scope = 0;        // namespace scope outside the element
  std::uint32_t inner_scope = 0;  // and inside it, with its own declarations
  bool empty = false;             // <name/>
  // Values of the attributes the SOAP decoder looks at, references replaced.
  bool has_id = false;    // unqualified id
  bool has_href = false;  // unqualified href
  bool has_nil = false;   // nil in the XML Schema instance namespace
  std::string_view id;
  std::string_view href;
  std::string_view nil;
  std::uint32_t id_entry = kNoEntry;  // what the document's id sink returned
};

class XmlReader {
 public:
  enum class Token : std::uint8_t {
    kStart,  // a start tag; see tag() and attributes()
    kEnd,    // the end tag of the innermost open element
    kText,   // character data that is not all whitespace, or a CDATA section
    kDone,   // end of the document, or of the single element being read
  };

  // Reads the whole document.
  explicit XmlReader(XmlDocument& doc);
  // Reads the one element whose '<' is at `pos`, in namespace scope `scope`.
  XmlReader(XmlDocument& doc, std::size_t pos, std::uint32_t scope);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  Token Next();
  // The name the next start tag most likely has (a record's next member):
  // when it has, it is recognised without scanning; a wrong guess costs one
  // comparison. `name` must be a well-formed name without a colon and stay
  // valid until the next start tag is read.
  void Expect(std::string_view name) noexcept { expected_ = name; }

  const XmlStartTag& tag() const noexcept { return tag_; }
  std::span<const XmlAttribute> attributes() const noexcept;
  // An attribute's value with references replaced and white space normalised.
  std::string AttributeValue(const XmlAttribute& attribute) const;
  // The raw text of the last kText token (for messages).
  std::string_view text_token() const noexcept { return text_token_; }

  // Right after kStart: reads the element's character data up to and
  // including its end tag, with references replaced, CDATA sections
  // included, comments and processing instructions left out. Sets `text` to
  // a view of the document when nothing needed replacing, else builds it in
  // `buffer`. Returns false, standing before the child's '<', when the
  // element has a child element.
  bool ReadText(std::string& buffer, std::string_view& text);
  // Right after kStart: like ReadText, but takes the text of descendants too.
  void ReadAllText(std::string& out);
  // Right after kStart: skips the rest of the element, checking it.
  void SkipElement();
  // Reads to the end of what this reader reads, checking everything.
  void SkipToEnd();

  std::size_t position() const noexcept { return static_cast<std::size_t>(pos_ - begin_); }
  // Position of the '<' of the last end tag read.
  std::size_t end_tag_position() const noexcept {
    return static_cast<std::size_t>(last_end_tag_ - begin_);
  }
  // Open elements of this reader.
  std::size_t depth() const noexcept { return open_.size() - open_base_; }
  // False after an exception left a token half read.
  bool consistent() const noexcept { return !busy_; }
  XmlDocument& document() const noexcept { return doc_; }

 private:
  using uc = unsigned char;

  [[noreturn]] void Fail(const uc* at, std::string_view problem, bool unknown_entity = false) const;
  // Past the multi-byte UTF-8 character at `p`; fails when it is not one.
  const uc* SkipUtf8(const uc* p) const {
    const std::size_t n = xmlchars::Utf8Length(p, end_);
    if (n == 0) Fail(p, "invalid UTF-8");
    return p + n;
  }
  std::size_t Pos(const uc* p) const noexcept { return static_cast<std::size_t>(p - begin_); }

  // While the body arrives: lets end_ grow with the document's text; false
  // when it cannot (the text is whole).
  bool More() {
    if (!doc_.arriving() && static_cast<std::size_t>(end_ - begin_) == doc_.text().size()) {
      return false;
    }
    const std::size_t have = static_cast<std::size_t>(end_ - begin_);
    end_ = begin_ + doc_.Grow(have);
    return static_cast<std::size_t>(end_ - begin_) > have;
  }
  // While the body arrives: waits until `terminator` is in the text from
  // `from` on, or the text is whole (markup that may hold a '<').
  void Await(const uc* from, std::string_view terminator);
  bool Markup(Token& token);
  void StartTag();
  const uc* ElementName(const uc* p, std::uint32_t& colon);
  const uc* ReadAttribute(const uc* p, std::uint32_t count);
  void CheckUnique(std::string_view name, const uc* at, std::uint32_t count);
  std::uint32_t DeclareNamespaces(const uc* lt, std::uint32_t outer, bool has_xmlns);
  void OpenElement(const uc* lt, const uc* p, std::string_view qname, std::uint32_t colon,
                   std::uint32_t outer, std::uint32_t inner, bool empty);
  void EndTag();
  void Pop() noexcept;
  void SkipComment();
  void SkipProcessingInstruction();
  const uc* CData(std::string* out);
  const uc* CharData(const uc* p);
  const uc* Reference(const uc* p, char* out, std::size_t& length) const;
  const uc* Name(const uc* p) const;
  const uc* QName(const uc* p, std::uint32_t& colon) const;
  const uc* AttributeEnd(const uc* p, uc quote, bool& plain) const;
  std::string_view Value(const XmlAttribute& attribute);
  bool Attribute(const XmlAttribute& attribute, std::uint32_t scope, const uc* lt, bool strict);
  bool Resolve(std::uint32_t scope, std::string_view prefix, std::string_view& uri);
  bool TextSlow(std::string& buffer, bool descend);
  void DocumentLevelText(const uc* p);
  std::string OpenName() const;

  XmlDocument& doc_;
  std::vector<XmlDocument::OpenElement>& open_;
  std::vector<XmlAttribute>& attrs_;
  const uc* begin_;
  const uc* end_;
  const uc* pos_;
  const uc* last_end_tag_;
  std::size_t open_base_;
  std::size_t attr_base_;
  std::uint32_t attr_count_ = 0;
  std::uint32_t scope_;
  XmlStartTag tag_;
  // Attribute names met lately (xsi:type, href, id), known good: met again
  // they need no second look.
  struct KnownName {
    std::string_view name;
    std::uint32_t colon = 0;
  };
  KnownName known_attributes_[4];
  unsigned known_next_ = 0;  // the one to replace next
  unsigned known_last_ = 0;  // the one that matched last
  const uc* KnownAttribute(const uc* p, std::uint32_t& colon);
  std::string_view expected_;  // see Expect()
  static constexpr std::uint32_t kFewAttributes = 16;
  std::unordered_set<std::string_view> many_attributes_;  // names of a tag with more
  struct Cached {  // a prefix resolved lately (an element's and xsi, typically)
    std::uint32_t scope = XmlDocument::kNoScope;
    std::string_view prefix;
    std::string_view uri;
  };
  Cached cache_[2];
  unsigned cache_next_ = 0;
  std::string_view text_token_;
  bool single_;  // reads one element only
  bool finished_ = false;
  bool pending_end_ = false;  // the last start tag was <name/>
  bool saw_root_ = false;
  bool busy_ = false;
};

}  // namespace soap
