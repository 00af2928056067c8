// A request document as the transport sends it: the text the writer wrote,
// with byte content (xsd:base64Binary) left in place as the caller's bytes
// and encoded only as it goes out. A large attachment then never sits in
// memory a second time as base64 text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "soap/model/RecordArray.h"

namespace soap {

class RequestBody {
 public:
  RequestBody() = default;
  // A body of plain text.
  explicit RequestBody(std::string text);

  // Appends text, or byte content to be sent as base64. The bytes are
  // shared, not copied: the caller must not change them while the body is
  // in use.
  void AppendText(std::string_view text);
  void AppendBase64(const ByteArray& bytes);
  // The text written so far, for appending to it in place.
  std::string& text() noexcept { return text_; }
  const std::string& text() const noexcept { return text_; }
  // False when the document is all text(): nothing is left to encode.
  bool has_bytes() const noexcept { return !pieces_.empty(); }

  // Bytes of the whole document.
  std::size_t size() const noexcept { return text_.size() + base64_size_; }
  // The whole document at once.
  std::string ToString() const;

  // Reading it out in pieces: copies the next bytes of the document into
  // `out`, at most `room` of them; returns how many, 0 at the end.
  std::size_t Read(char* out, std::size_t room) noexcept;
  // Reading starts again from the beginning.
  void Rewind() noexcept;

 private:
  // The text from the previous piece's text_end up to this one's, then the
  // bytes as base64. The text after the last piece ends the document.
  struct Piece {
    std::size_t text_end;
    ByteArray bytes;
  };

  std::string text_;
  std::vector<Piece> pieces_;
  std::size_t base64_size_ = 0;  // characters of all the pieces' bytes
  // Where reading stands: in piece `piece_`, at `text_at_` in text_ while
  // in its text, else at byte `byte_at_` of its bytes; `carry_` holds base64
  // characters made but not yet copied.
  std::size_t piece_ = 0;
  std::size_t text_at_ = 0;
  std::size_t byte_at_ = 0;
  bool in_bytes_ = false;
  char carry_[4] = {};
  std::size_t carry_at_ = 0;
  std::size_t carry_end_ = 0;
};

}  // namespace soap
