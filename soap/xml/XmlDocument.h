// One response body being read as XML: its text, the namespace bindings met
// so far and the state that every reader over it shares.
//
// The body is never modified or copied, except that a document declared as
// ISO-8859-1 is transcoded to UTF-8 once before reading. Readers keep plain
// positions into text(), so any region can be read again later (an href to
// an element met earlier is decoded by reading that element once more).
#pragma once

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <vector>

#include "soap/xml/ArrivingText.h"

// How much text gathers before it is given back. The fuzz build sets it
// small, so that inputs of a few kilobytes reach the giving back.
#ifndef TRACKDESK_RELEASE_STEP
#define TRACKDESK_RELEASE_STEP (std::size_t{4} << 20)
#endif

namespace soap {

// One attribute of the start tag a reader stands on.
struct XmlAttribute {
  std::string_view qname;
  std::string_view raw_value;  // between the quotes, references not yet replaced
  std::uint32_t colon;         // index of ':' in qname; 0 when unprefixed
  bool plain;                  // raw_value is the value (no reference, no tab or line break)

  std::string_view prefix() const noexcept { return qname.substr(0, colon); }
  std::string_view local_name() const noexcept { return colon ? qname.substr(colon + 1) : qname; }
};

// Told about every element that carries an unqualified id attribute, in
// every region read. Returns a number the reader hands back in its tag.
class XmlIdSink {
 public:
  virtual std::uint32_t OnId(std::string_view id, std::size_t pos, std::uint32_t scope) = 0;

 protected:
  ~XmlIdSink() = default;
};

class XmlDocument {
 public:
  static constexpr std::uint32_t kNoScope = 0xFFFFFFFFu;

  // An element whose end tag has not been read yet.
  struct OpenElement {
    const char* name;
    std::uint32_t length;
    std::uint32_t scope;  // namespace scope to restore after the element
  };

  // Prepares `body` for reading: skips a UTF-8 byte order mark, reads the
  // XML declaration and transcodes an ISO-8859-1 document to UTF-8. Throws
  // XmlError for a malformed declaration or an encoding other than UTF-8,
  // US-ASCII and ISO-8859-1. `body` must outlive the document.
  //
  // `charset` is the encoding named outside the document (the charset of
  // the response's Content-Type); it applies when the document declares
  // none. Throws ResponseError naming it when it is none of those three.
  XmlDocument(std::string_view body, unsigned max_depth, std::string_view charset = {});
  // The same over a body that is still arriving: text() then grows as the
  // body arrives, always ending before a '<' (so that what it holds is
  // whole markup, except for a comment, a processing instruction or a CDATA
  // section, which may hold a '<' of its own), until the body is whole.
  // Waits for the start of the body here. An ISO-8859-1 body is read only
  // once it is whole. Throws ResponseError when the body ends short of its
  // announced size.
  XmlDocument(ArrivingText& body, unsigned max_depth, std::string_view charset = {});
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // The UTF-8 text that readers read, and where its content starts (after
  // the declaration).
  std::string_view text() const noexcept { return text_; }
  std::size_t content_start() const noexcept { return content_start_; }
  // The size text() has once the body is whole; for a body of unknown
  // length still arriving, the most it may have.
  std::size_t full_size() const noexcept {
    return arriving_ ? arriving_->expected_size() - skipped_ : text_.size();
  }
  // What to size working tables by: full_size(), or what has arrived of a
  // body of unknown length (the tables then grow with it).
  std::size_t size_hint() const noexcept {
    return arriving_ && !arriving_->length_known() ? arrived_ : full_size();
  }
  // Whether text() may still grow.
  bool arriving() const noexcept { return arriving_ != nullptr; }
  // Waits until text() is longer than `have` bytes or whole, and returns
  // its size.
  std::size_t Grow(std::size_t have) {
    while (text_.size() <= have && arriving_) Arrive();
    return text_.size();
  }

  // Readers will not read the text in [from, upto) again: the body may give
  // its memory back to the system (see ArrivingText::Release). Cheap to call
  // often; the body is told only when enough has gathered. Nothing is given
  // back of a body that is not arriving, or that was transcoded.
  static constexpr std::size_t kReleaseStep = TRACKDESK_RELEASE_STEP;
  void Release(std::size_t from, std::size_t upto) noexcept {
    if (upto >= release_mark_ + kReleaseStep && source_ && !latin1_) GiveBack(from, upto);
  }

  // Whether the text at `pos` may have been given back.
  bool MayBeGone(std::size_t pos) const noexcept { return released_ != 0 && pos < release_mark_; }

  // Throws XmlError for a problem at position `pos` of text(), with the line,
  // the column and the byte offset in the body as received (only the byte
  // offset once text before it was given back).
  [[noreturn]] void Fail(std::size_t pos, std::string_view problem,
                         bool unknown_entity = false) const;
  // The byte offset in the received body of position `pos` of text().
  std::size_t BodyOffset(std::size_t pos) const noexcept;
  // "line L, column C (byte offset N)" of position `pos`.
  std::string Where(std::size_t pos) const;

  // Namespace bindings form a tree: a scope is a node, its bindings are the
  // node and its ancestors. Scope 0 binds only the prefix "xml".
  // Throws DecodeError when more than kMaxBindingsInScope declarations
  // would be in scope (which would make every lookup slow); `pos` is the
  // declaring element's, for the message.
  static constexpr std::uint32_t kMaxBindingsInScope = 128;
  std::uint32_t Bind(std::uint32_t scope, std::string_view prefix, std::string_view uri,
                     std::size_t pos);
  // The namespace bound to `prefix` ("" for the default namespace) in
  // `scope`; false when the prefix is not declared there. The default
  // namespace resolves to "" when none is declared.
  bool Resolve(std::uint32_t scope, std::string_view prefix, std::string_view& uri) const;

  // Keeps a decoded attribute value alive as long as the document.
  std::string_view Keep(std::string value);

  // State shared by all readers of this document. Readers nest strictly (a
  // reader started while another is open finishes first), so they share
  // these stacks, each working above the size it found.
  std::vector<OpenElement>& open_elements() noexcept { return open_; }
  std::vector<XmlAttribute>& attributes() noexcept { return attributes_; }

  XmlIdSink* id_sink() const noexcept { return id_sink_; }
  void set_id_sink(XmlIdSink* sink) noexcept { id_sink_ = sink; }
  unsigned max_depth() const noexcept { return max_depth_; }

 private:
  struct Binding {
    std::string_view prefix;
    std::string_view uri;
    std::uint32_t parent;
    std::uint32_t in_scope;  // bindings on the way to the root, this one included
  };
  struct Memo {
    std::string_view prefix;
    std::string_view uri;
    std::uint32_t scope = kNoScope;
  };

  static constexpr std::size_t kStackRoom = 16;
  void ReserveStacks();
  void Arrive();
  void Extend(std::size_t from);
  void GiveBack(std::size_t from, std::size_t upto) noexcept;
  void ReadDeclaration(std::string_view charset);
  void ReadDeclaredEncoding(std::string_view& encoding, std::size_t& encoding_pos);

  std::string_view text_;
  ArrivingText* arriving_ = nullptr;  // while the body is arriving
  ArrivingText* source_ = nullptr;    // a body read while it arrived
  std::size_t release_mark_ = 0;      // where the last release ended
  std::size_t released_ = 0;          // bytes of text given back
  std::size_t arrived_ = 0;           // bytes of it there so far
  std::string transcoded_;   // the body in UTF-8 when it was declared ISO-8859-1
  std::size_t skipped_ = 0;  // bytes of a byte order mark before text_
  bool latin1_ = false;
  std::size_t content_start_ = 0;
  unsigned max_depth_;
  XmlIdSink* id_sink_ = nullptr;

  std::vector<Binding> bindings_;
  mutable Memo memo_[4];
  mutable unsigned memo_next_ = 0;
  std::forward_list<std::string> kept_;  // allocates nothing until used
  std::vector<OpenElement> open_;
  std::vector<XmlAttribute> attributes_;
};

}  // namespace soap
