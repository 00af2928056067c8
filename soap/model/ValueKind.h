// The kinds of values that travel in SOAP messages.
#pragma once

#include <cstdint>

namespace soap {

enum class ValueKind : std::uint8_t {
  Text,         // std::string, xsd:string
  Integer,      // std::int64_t, xsd:long
  Boolean,      // bool, xsd:boolean
  Bytes,        // ByteArray, xsd:base64Binary
  DateTime,     // XSDateTime*, xsd:dateTime (inside records only)
  Record,       // pointer to a record
  RecordArray,  // RecordArray<T>, SOAP-encoded array of records
  TextArray,    // TextArray, SOAP-encoded array of xsd:string
};

}  // namespace soap
