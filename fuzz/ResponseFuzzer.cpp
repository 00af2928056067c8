// Any bytes as the response of one operation (FUZZ_OPERATION picks which,
// and so the result kind): a result or a clean soap::Error, never a crash,
// a leak or undefined behaviour. Read while they arrive, in pieces, the
// same bytes give the same result or none; the text the reader gives back
// on the way turns to poison, so reading it again would show. (One limit
// differs: a reference to an element whose text is gone copies its record
// and reads nothing again, so it does not count towards the bytes read
// again, which can stop the whole read alone.) The excerpt that errors carry
// is made of the same bytes and must stay short and readable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/RegisterBinding.h"
#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/codec/RequestWriter.h"
#include "soap/codec/ResponseReader.h"
#include "soap/transport/ResponseExcerpt.h"

namespace {

// The bytes arriving in pieces of one size; each wait brings the next. Of
// unknown length, as a body ended by closing the connection, or announced.
class Pieces final : public soap::ArrivingText {
 public:
  Pieces(std::string_view body, std::size_t piece, bool length_known)
      : body_(body), text_(body), piece_(piece), length_known_(length_known) {}
  const char* data() const noexcept override { return text_.data(); }
  bool Release(std::size_t from, std::size_t upto) noexcept override {
    if (from > upto || upto > arrived_) __builtin_trap();
    std::fill(text_.begin() + static_cast<std::ptrdiff_t>(from),
              text_.begin() + static_cast<std::ptrdiff_t>(upto), '\x01');
    return true;
  }
  std::size_t expected_size() const noexcept override {
    return length_known_ ? body_.size() : body_.size() + (std::size_t{1} << 20);
  }
  bool length_known() const noexcept override { return length_known_; }
  std::size_t WaitBeyond(std::size_t have) override {
    if (have < arrived_) return arrived_;
    arrived_ = std::min(body_.size(), arrived_ + piece_);
    return arrived_;
  }

 private:
  std::string_view body_;
  std::string text_;
  std::size_t piece_;
  bool length_known_;
  std::size_t arrived_ = 0;
};

// A result written out as a request argument, to compare two of them.
std::string Canonical(const soap::DecodedResult& r, const soap::TypeRef& type) {
  const soap::ParamInfo param{"value", type};
  const soap::OperationInfo op{"canonical", std::span(&param, 1), type};
  soap::Arg arg = soap::Arg::Integer(r.integer);
  switch (type.kind) {
    case soap::ValueKind::Text: arg = soap::Arg::Text(r.text); break;
    case soap::ValueKind::Boolean: arg = soap::Arg::Boolean(r.boolean); break;
    case soap::ValueKind::Bytes: arg = soap::Arg::Bytes(r.bytes); break;
    case soap::ValueKind::ValueArray:
      arg = type.array_type->element_kind == soap::ValueKind::Integer ? soap::Arg::Integers(r.integers)
                                                                      : soap::Arg::Texts(r.texts);
      break;
    case soap::ValueKind::Record: arg = soap::Arg::Record(r.record.get()); break;
    case soap::ValueKind::RecordArray: arg = soap::Arg::Records(r.records); break;
    default: break;
  }
  try {
    return soap::WriteRequest("urn:canonical", op, std::span(&arg, 1));
  } catch (const soap::Error& e) {
    return std::string("unwritable: ") + e.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (NS_mantisconnect::RegisterBinding(), true);
  (void)registered;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const soap::TypeRef& result =
      NS_mantisconnect::kOperations[NS_mantisconnect::Op::FUZZ_OPERATION].result;
  std::optional<std::string> whole;
  bool reread_limit = false;
  try {
    soap::DecodedResult decoded = soap::ReadResponse(body, result);
    whole = Canonical(decoded, result);
    // The caller owns the records of an array result.
    for (soap::RecordBase* record : decoded.ReleaseRecords()) delete record;
  } catch (const soap::Error& e) {
    reread_limit = std::string_view(e.what()).starts_with("Following the references reads more than");
  }

  const std::uint8_t last = size == 0 ? 0 : data[size - 1];
  Pieces pieces(body, 1 + last % 97, last < 0x80);
  try {
    soap::DecodedResult decoded = soap::ReadArrivingResponse(pieces, result);
    if (whole ? Canonical(decoded, result) != *whole : !reread_limit) __builtin_trap();
    for (soap::RecordBase* record : decoded.ReleaseRecords()) delete record;
  } catch (const soap::Error&) {
  }

  const std::string excerpt = soap::ReadableExcerpt(body, "text/html; charset=ISO-8859-1");
  if (soap::Readable(excerpt) != excerpt || excerpt.size() > 4 * 300 + 3) __builtin_trap();
  return 0;
}
