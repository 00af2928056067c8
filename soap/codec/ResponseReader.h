// Reads a SOAP response body and decodes its return element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "soap/model/Operation.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/xml/ArrivingText.h"

namespace soap {

// The decoded result of one call. It owns every record it holds until the
// caller takes them; destroying it unreleased destroys them.
class DecodedResult {
 public:
  DecodedResult() = default;
  DecodedResult(DecodedResult&&) noexcept = default;
  DecodedResult& operator=(DecodedResult&& other) noexcept {
    DestroyRecords();
    text = std::move(other.text);
    integer = other.integer;
    boolean = other.boolean;
    bytes = std::move(other.bytes);
    texts = std::move(other.texts);
    integers = std::move(other.integers);
    records = std::move(other.records);
    record = std::move(other.record);
    return *this;
  }
  ~DecodedResult() { DestroyRecords(); }

  std::string text;
  std::int64_t integer = 0;
  bool boolean = false;
  ByteArray bytes;
  TextArray texts;                     // value array result of texts
  IntegerArray integers;               // value array result of integers
  RecordArrayStorage records;          // record array result
  std::unique_ptr<RecordBase> record;  // single record result; null for a null result

  // Hands the elements of a record array result to the caller.
  RecordArrayStorage ReleaseRecords() noexcept { return std::move(records); }

 private:
  void DestroyRecords() noexcept {
    if (records.use_count() == 1) {
      for (RecordBase* r : records) delete r;
    }
    records = RecordArrayStorage();
  }
};

// Limits that keep a hostile response from exhausting the stack or memory.
// References (href) let a small message stand for a large value; these
// bound what one response can make.
struct ReaderLimits {
  unsigned max_depth = 256;               // element nesting plus href chains
  std::uint64_t max_objects = 4'000'000;  // records, dates and array elements created,
                                          // and references followed, per response
  std::uint64_t max_text_bytes = 0;       // text and bytes decoded per response;
                                          // 0: four times the body size plus 1 MiB
  std::uint64_t max_reread_bytes = 0;     // bytes read again to follow references
                                          // to elements met before; 0: four times
                                          // the body size plus 1 MiB
};

// Parses `body` as a SOAP envelope (SOAP 1.1, or 1.2 which passes the same
// test) and decodes the return element of the first Body child as `result`.
//
// Throws SoapFault for a fault in the Body (or a header entry that must be
// understood), ResponseError when the message is not a readable SOAP
// response (including no return element for a non-record result),
// DecodeError for values that cannot be decoded or exceed `limits`, and
// XmlError (a DecodeError) for a body that is not well-formed XML, which is
// reported in preference to the others. Leaks nothing on failure.
//
// A body that is not well-formed only because of HTML entity references
// (&auml;, &nbsp;, as services write into fault text) is read once more with
// them replaced, so that the service's own message comes through.
//
// `charset` is the charset parameter of the response's Content-Type, if
// any: it says how to read a body that does not declare its encoding
// itself. One other than UTF-8, US-ASCII and ISO-8859-1 is a ResponseError
// naming it.
DecodedResult ReadResponse(std::string_view body, const TypeRef& result,
                           const ReaderLimits& limits = {}, std::string_view charset = {});

// ReadResponse over a body that is still arriving: decodes what has come
// while the rest comes. Any exception means only that this way did not give
// the result (the body ended early, or needs the HTML entity retry, or is
// bad); the caller then reads the whole body with ReadResponse, which says
// what is wrong with it. A result it returns is the one ReadResponse gives.
DecodedResult ReadArrivingResponse(ArrivingText& body, const TypeRef& result,
                                   const ReaderLimits& limits = {},
                                   std::string_view charset = {});

}  // namespace soap
