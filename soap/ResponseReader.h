// Reads a SOAP response body and decodes its return element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "soap/Operation.h"
#include "soap/RecordArray.h"
#include "soap/RecordBase.h"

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
    records = std::move(other.records);
    record = std::move(other.record);
    return *this;
  }
  ~DecodedResult() { DestroyRecords(); }

  std::string text;
  std::int64_t integer = 0;
  bool boolean = false;
  ByteArray bytes;
  TextArray texts;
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
struct ReaderLimits {
  unsigned max_depth = 256;              // element nesting plus href chains
  std::uint64_t max_objects = 4'000'000; // records and dates created per response
};

// Parses `body` as a SOAP envelope (SOAP 1.1, or 1.2 which passes the same
// test) and decodes the return element of the first Body child as `result`.
//
// Throws SoapFault for a fault in the Body, ResponseError when the message is
// not a readable SOAP response (including no return element for a non-record
// result), DecodeError for malformed XML or values. Leaks nothing on failure.
DecodedResult ReadResponse(std::string_view body, const TypeRef& result,
                           const ReaderLimits& limits = {});

}  // namespace soap
