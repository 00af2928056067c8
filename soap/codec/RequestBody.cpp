/*
 * Holds a request document as text plus byte pieces, each tied to the text offset it follows. It
 * produces the whole document either at once with ToString or in chunks with Read. Read keeps its
 * cursor across calls (piece, text offset, byte offset, carry buffer), and Rewind resets it so the
 * document can be read again from the start.
 */
#include "soap/codec/RequestBody.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "soap/codec/Base64.h"

namespace soap {

RequestBody::RequestBody(std::string text) : text_(std::move(text)) {}

void RequestBody::AppendText(std::string_view text) { text_ += text; }

void RequestBody::AppendBase64(const ByteArray& bytes) {
  // The piece is placed at the current end of the text. Text appended later, even in place through
  // text(), lands after its base64.
  pieces_.push_back(Piece{text_.size(), bytes});
  base64_size_ += Base64Length(bytes.length());
}

std::string RequestBody::ToString() const {
  std::string out;
  // size() counts the text plus the base64 length of every piece, so the string is allocated once.
  out.reserve(size());
  std::size_t at = 0;
  for (const Piece& piece : pieces_) {
    out.append(text_, at, piece.text_end - at);
    soap::AppendBase64(out, piece.bytes.data(), piece.bytes.length());
    at = piece.text_end;
  }
  out.append(text_, at);
  return out;
}

void RequestBody::Rewind() noexcept {
  piece_ = 0;
  text_at_ = 0;
  byte_at_ = 0;
  in_bytes_ = false;
  carry_at_ = carry_end_ = 0;
}

std::size_t RequestBody::Read(char* out, std::size_t room) noexcept {
  std::size_t written = 0;
  while (written < room) {
    // Characters left over from a group encoded into carry_ go out before anything else.
    if (carry_at_ < carry_end_) {
      const std::size_t n = std::min(room - written, carry_end_ - carry_at_);
      std::memcpy(out + written, carry_ + carry_at_, n);
      carry_at_ += n;
      written += n;
      continue;
    }
    if (!in_bytes_) {
      const std::size_t text_end =
          piece_ < pieces_.size() ? pieces_[piece_].text_end : text_.size();
      if (text_at_ < text_end) {
        const std::size_t n = std::min(room - written, text_end - text_at_);
        std::memcpy(out + written, text_.data() + text_at_, n);
        text_at_ += n;
        written += n;
        continue;
      }
      // Past the last piece and through its trailing text: the document is done, and later calls
      // return 0.
      if (piece_ == pieces_.size()) break;  // the end
      in_bytes_ = true;
      byte_at_ = 0;
    }
    const ByteArray& bytes = pieces_[piece_].bytes;
    const std::size_t left = bytes.length() - byte_at_;
    if (left == 0) {
      in_bytes_ = false;
      ++piece_;
      continue;
    }
    const std::size_t space = room - written;
    // With room for at least one four-character group, at most space/4*3 bytes are taken. For
    // example, space 10 gives 6 bytes and 8 characters, so the output never passes room.
    if (space >= 4) {
      // Whole groups of three bytes, or the rest of the bytes.
      const std::size_t take = std::min(space / 4 * 3, left);
      written += EncodeBase64(bytes.data() + byte_at_, take, out + written);
      byte_at_ += take;
    } else {
      // Fewer than four characters of room: one group is encoded into carry_, and the next pass
      // copies what fits. Any rest goes out on the next call.
      const std::size_t take = std::min<std::size_t>(3, left);
      carry_at_ = 0;
      carry_end_ = EncodeBase64(bytes.data() + byte_at_, take, carry_);
      byte_at_ += take;
    }
  }
  return written;
}

}  // namespace soap
