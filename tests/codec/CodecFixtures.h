// Shared pieces of the codec tests: envelopes around inline fixtures, the
// result types of the operations, and a counter of destroyed objects.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "mantisconnect/binding/ArrayTypes.h"
#include "mantisconnect/binding/Records.h"
#include "soap/model/RecordBase.h"
#include "soap/codec/ResponseReader.h"
#include "soap/model/DestroyObserver.h"
#include "soap/model/TypeRegistry.h"
#include "soap/xml/XmlError.h"

namespace codec_test {

using namespace NS_mantisconnect;

// The XML declaration and the open Envelope start tag, binding the SOAP-ENV, SOAP-ENC, xsd, xsi
// and ns1 prefixes that the fixtures use. It is left open so that callers can add a Header before
// the Body. The declaration is 38 bytes long, which is why `Response(...).substr(38)` gives the
// same envelope without it.
inline constexpr std::string_view kEnvelopeOpen =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
    R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" )"
    R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xmlns:ns1="http://localhost/mantisconnect">)";

// A SOAP 1.1 envelope whose Body holds `body`.
inline std::string Envelope(std::string_view body) {
  std::string s(kEnvelopeOpen);
  s += "<SOAP-ENV:Body>";
  s += body;
  s += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return s;
}

// An envelope with a response element around `content`.
inline std::string Response(std::string_view content) {
  // The response element's content is used exactly as given, so a case picks its own return
  // element, its types and any elements next to it.
  std::string body = "<ns1:opResponse>";
  body += content;
  body += "</ns1:opResponse>";
  return Envelope(body);
}

// The first field is the value kind. For records and record arrays the second names the record
// class, and the third names the array type, which is where an array's element kind is read from.
inline const soap::TypeRef kText{soap::ValueKind::Text};
inline const soap::TypeRef kInteger{soap::ValueKind::Integer};
inline const soap::TypeRef kBoolean{soap::ValueKind::Boolean};
inline const soap::TypeRef kBytes{soap::ValueKind::Bytes};
// A text array has no record class, only the array type.
inline const soap::TypeRef kTexts{soap::ValueKind::ValueArray, nullptr, &soap::kTextArrayType};
inline const soap::TypeRef kIssue{soap::ValueKind::Record, &IssueData::kType};
inline const soap::TypeRef kProject{soap::ValueKind::Record, &ProjectData::kType};
inline const soap::TypeRef kTagSearch{soap::ValueKind::Record, &TagDataSearchResult::kType};
inline const soap::TypeRef kObjectRefs{soap::ValueKind::RecordArray, &ObjectRef::kType,
                                       &kObjectRefArrayType};
inline const soap::TypeRef kProjects{soap::ValueKind::RecordArray, &ProjectData::kType,
                                     &kProjectDataArrayType};
inline const soap::TypeRef kHeaders{soap::ValueKind::RecordArray, &IssueHeaderData::kType,
                                    &kIssueHeaderDataArrayType};

// "line 1, column C (byte offset N)" of the first `needle` in a body of
// one line and ASCII up to there.
inline std::string At(std::string_view body, std::string_view needle) {
  const std::size_t pos = body.find(needle);
  EXPECT_NE(pos, std::string_view::npos) << needle;
  return "line 1, column " + std::to_string(pos + 1) + " (byte offset " + std::to_string(pos) + ")";
}

// What a failed ReadResponse threw.
enum class Thrown { kNothing, kXmlError, kResponseError, kSoapFault, kDecodeError, kOther };

// `kind` stays kNothing and `offset` stays npos when ReadResponse returns normally, so a test can
// tell "nothing thrown" apart from any failure.
struct Failure {
  Thrown kind = Thrown::kNothing;
  std::string what;
  std::size_t offset = std::string::npos;     // DecodeError and XmlError
  std::string faultcode, faultactor, detail;  // SoapFault
};

inline const char* Name(Thrown kind) {
  switch (kind) {
    case Thrown::kNothing:
      return "nothing";
    case Thrown::kXmlError:
      return "XmlError";
    case Thrown::kResponseError:
      return "ResponseError";
    case Thrown::kSoapFault:
      return "SoapFault";
    case Thrown::kDecodeError:
      return "DecodeError";
    case Thrown::kOther:
      return "another exception";
  }
  // Reached only by a value outside the listed enumerators.
  return "?";
}

// The handlers are tried in order, so an exception matching more than one is recorded under the
// first. Anything else derived from std::exception becomes kOther, and other exceptions propagate.
// The decoded result is discarded at once.
inline Failure ReadFailure(std::string_view body, const soap::TypeRef& type,
                           const soap::ReaderLimits& limits = {}) {
  Failure f;
  try {
    soap::ReadResponse(body, type, limits);
  } catch (const soap::XmlError& e) {
    f.kind = Thrown::kXmlError;
    f.what = e.what();
    f.offset = e.offset();
  } catch (const soap::DecodeError& e) {
    f.kind = Thrown::kDecodeError;
    f.what = e.what();
    f.offset = e.offset();
  } catch (const soap::SoapFault& e) {
    f.kind = Thrown::kSoapFault;
    f.what = e.what();
    f.faultcode = e.faultcode();
    f.faultactor = e.faultactor();
    f.detail = e.detail();
  } catch (const soap::ResponseError& e) {
    f.kind = Thrown::kResponseError;
    f.what = e.what();
  } catch (const std::exception& e) {
    f.kind = Thrown::kOther;
    f.what = e.what();
  }
  return f;
}

// The record result as its class; fails the test when it is another.
template <class T>
T* RecordAs(const soap::DecodedResult& result) {
  // Gives null both for a null record and for one of another class. EXPECT_NE does not stop the
  // test, so callers ASSERT on the pointer before using it.
  T* record = dynamic_cast<T*>(result.record.get());
  EXPECT_NE(record, nullptr) << "no record of the expected class";
  return record;
}

template <class T>
T* ElementAs(const soap::DecodedResult& result, std::ptrdiff_t index) {
  // The index is not checked here, so callers assert the array length first.
  T* record = dynamic_cast<T*>(result.records[index]);
  EXPECT_NE(record, nullptr) << "element " << index << " is not of the expected class";
  return record;
}

// Counts the records and dates destroyed while it lives, by kind.
class DestroyCounter {
 public:
  // The map is a static that outlives each counter, so it is cleared to count only from here on.
  DestroyCounter() {
    counts().clear();
    soap::detail::SetDestroyObserver(&Observe);
  }
  // Removes the observer so that destructions after this counter's scope are not counted.
  ~DestroyCounter() { soap::detail::SetDestroyObserver(nullptr); }
  // A copy would clear the same shared map and remove the same observer in its own destructor.
  DestroyCounter(const DestroyCounter&) = delete;
  DestroyCounter& operator=(const DestroyCounter&) = delete;

  // A kind that was never destroyed counts 0. Keys are the names the observer is given, such as
  // "ObjectRef".
  int count(const std::string& what) const {
    auto it = counts().find(what);
    return it == counts().end() ? 0 : it->second;
  }
  int total() const {
    int n = 0;
    for (const auto& [what, count] : counts()) n += count;
    return n;
  }

 private:
  // Kept as a function-local static because `Observe` is a plain function pointer with no counter
  // object to reach.
  static std::map<std::string, int>& counts() {
    static std::map<std::string, int> c;
    return c;
  }
  // Only the kind name is used; the object's address is ignored.
  static void Observe(const void*, std::string_view what) { ++counts()[std::string(what)]; }
};

}  // namespace codec_test
