// The kinds of values that travel in SOAP messages.
#pragma once

#include <cstdint>
#include <string_view>

namespace soap {

enum class ValueKind : std::uint8_t {
  Text,         // std::string, xsd:string
  Integer,      // std::int64_t, xsd:long
  Boolean,      // bool, xsd:boolean
  Bytes,        // ByteArray, xsd:base64Binary
  DateTime,     // XSDateTime*, xsd:dateTime (inside records only)
  Record,       // pointer to a record
  RecordArray,  // RecordArray<T>, SOAP-encoded array of records
  ValueArray,   // SOAP-encoded array of simple values; its ArrayType says of which:
                // TextArray (xsd:string) or IntegerArray (xsd:long)
};

struct RecordType;

// Description of an array type: its client name and what its elements are.
struct ArrayType {
  std::string_view name;
  ValueKind element_kind;          // Record, or the simple kind of a ValueArray: Text or Integer
  const RecordType* element_type;  // for records
};

// The arrays of simple values.
inline constexpr ArrayType kTextArrayType{"TextArray", ValueKind::Text, nullptr};
inline constexpr ArrayType kIntegerArrayType{"IntegerArray", ValueKind::Integer, nullptr};

}  // namespace soap
