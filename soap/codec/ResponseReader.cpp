#include "soap/codec/ResponseReader.h"

#include <exception>
#include <optional>

#include "soap/AsciiText.h"
#include "soap/Errors.h"
#include "soap/xml/HtmlEntities.h"
#include "soap/codec/ValueDecoder.h"
#include "soap/xml/XmlDocument.h"
#include "soap/xml/XmlError.h"
#include "soap/xml/XmlReader.h"

namespace soap {
namespace {

constexpr std::string_view kSoap11Envelope = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::string_view kSoap12Envelope = "http://www.w3.org/2003/05/soap-envelope";
// The return element's XML is quoted in a message up to this size.
constexpr std::size_t kMaxQuotedResponse = 4096;

using Token = XmlReader::Token;

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return std::string(s);
}

bool IsReturnName(std::string_view local) noexcept {
  return EqualsNoCase(local, "return") || EqualsNoCase(local, "result");
}

// Walks the envelope with the document reader and hands the values to the
// decoder: the return element, and every other element, which the decoder
// may need for references.
class EnvelopeReader {
 public:
  EnvelopeReader(XmlReader& reader, ValueDecoder& decoder, const TypeRef& result)
      : r_(reader), doc_(reader.document()), decoder_(decoder), result_(result) {}

  void Read() {
    if (r_.Next() != Token::kStart) throw ResponseError("Invalid SOAP Response");
    const XmlStartTag& root = r_.tag();
    envelope_ns_ = NamespaceOf(root);
    if (root.local_name != "Envelope" ||
        (envelope_ns_ != kSoap11Envelope && envelope_ns_ != kSoap12Envelope)) {
      throw ResponseError("DocumentElement " + std::string(kSoap11Envelope) +
                          ":Envelope expected, " + std::string(envelope_ns_) + ":" +
                          std::string(root.local_name) + " found");
    }
    bool header = false;
    bool body = false;
    for (Token t; (t = r_.Next()) != Token::kEnd;) {
      if (t == Token::kText) continue;
      const std::string_view local = r_.tag().local_name;
      if (local == "Header") {
        if (header) throw ResponseError("Invalid SOAP response");
        header = true;
        Header();
      } else if (local == "Body") {
        if (body) throw ResponseError("Invalid SOAP response");
        body = true;
        Body();
      } else {
        decoder_.Visit(r_);
      }
    }
    r_.SkipToEnd();  // after the Envelope: comments and white space only
    decoder_.Finish();
    if (!body) throw ResponseError("Invalid SOAP Response: the Envelope has no Body");
  }

 private:
  std::string_view NamespaceOf(const XmlStartTag& tag) const {
    std::string_view uri;
    doc_.Resolve(tag.inner_scope, tag.prefix, uri);
    return uri;
  }

  void Header() {
    for (Token t; (t = r_.Next()) != Token::kEnd;) {
      if (t == Token::kText) continue;
      const XmlStartTag& entry = r_.tag();
      for (const XmlAttribute& a : r_.attributes()) {
        if (a.colon == 0 || a.local_name() != "mustUnderstand") continue;
        std::string_view uri;
        if (!doc_.Resolve(entry.inner_scope, a.prefix(), uri) || uri != envelope_ns_) continue;
        const std::string value = Trim(r_.AttributeValue(a));
        if (value == "1" || EqualsNoCase(value, "true")) {
          throw SoapFault("MustUnderstand",
                          "Soap header " + std::string(entry.local_name) +
                              " with attribute 'mustUnderstand' set to true was not handled",
                          {}, {});
        }
      }
      decoder_.Visit(r_);
    }
  }

  void Body() {
    Token t;
    while ((t = r_.Next()) == Token::kText) {
    }
    if (t == Token::kEnd) {
      NoReturn({});  // an empty Body
      return;
    }
    if (r_.tag().local_name == "Fault") Fault();
    Response();
    while ((t = r_.Next()) != Token::kEnd) {
      if (t == Token::kStart) decoder_.Visit(r_);
    }
  }

  // The first child of the Body; its return element is the result.
  void Response() {
    const std::size_t start = r_.tag().pos;
    Token t;
    while ((t = r_.Next()) == Token::kText) {
    }
    if (t == Token::kEnd) {
      NoReturn(Quoted(start));
      return;
    }
    if (IsReturnName(r_.tag().local_name)) {
      decoder_.DecodeReturn(r_);
    } else {
      // A single child is the return element whatever its name; with more
      // the first named return or result is. Look at the others first.
      const std::size_t first_pos = r_.tag().pos;
      const std::uint32_t first_scope = r_.tag().scope;
      decoder_.Visit(r_);
      bool single = true;
      bool found = false;
      while ((t = r_.Next()) != Token::kEnd) {
        if (t == Token::kText) continue;
        single = false;
        if (!found && IsReturnName(r_.tag().local_name)) {
          found = true;
          decoder_.DecodeReturn(r_);
        } else {
          decoder_.Visit(r_);
        }
      }
      if (single) {
        decoder_.DecodeReturnAt(first_pos, first_scope);
      } else if (!found) {
        NoReturn(Quoted(start));
      }
      return;
    }
    while ((t = r_.Next()) != Token::kEnd) {
      if (t == Token::kStart) decoder_.Visit(r_);
    }
  }

  // The response element as it stands in the body, just read to its end.
  std::string Quoted(std::size_t start) const {
    std::string_view xml = doc_.text().substr(start, r_.position() - start);
    if (xml.size() <= kMaxQuotedResponse) return std::string(xml);
    std::size_t n = kMaxQuotedResponse;
    while (n > 0 && (static_cast<unsigned char>(xml[n]) & 0xC0) == 0x80) --n;
    return std::string(xml.substr(0, n)) + "...";
  }

  void NoReturn(const std::string& quoted) const {
    if (result_.kind == ValueKind::Record) return;  // a null record
    throw ResponseError(
        "SOAP Response Packet: element matching function return not found, received \"" + quoted +
        "\"");
  }

  // SOAP 1.1 faultcode, faultstring, faultactor, detail; or SOAP 1.2
  // Code/Value, Reason/Text, Role, Detail.
  [[noreturn]] void Fault() {
    std::string code, text, actor, detail;
    for (Token t; (t = r_.Next()) != Token::kEnd;) {
      if (t == Token::kText) continue;
      const std::string_view local = r_.tag().local_name;
      if (local == "faultcode") {
        r_.ReadAllText(code);
      } else if (local == "faultstring") {
        r_.ReadAllText(text);
      } else if (local == "faultactor" || local == "Role") {
        r_.ReadAllText(actor);
      } else if (local == "detail" || local == "Detail") {
        const bool empty = r_.tag().empty;
        const std::size_t from = r_.position();
        r_.SkipElement();
        if (!empty) detail = doc_.text().substr(from, r_.end_tag_position() - from);
      } else if (local == "Code") {
        ChildText("Value", code);
      } else if (local == "Reason") {
        ChildText("Text", text);
      } else {
        r_.SkipElement();
      }
    }
    throw SoapFault(Trim(code), text, Trim(actor), detail);
  }

  // The text of the first child named `name` of the current element.
  void ChildText(std::string_view name, std::string& out) {
    bool found = false;
    for (Token t; (t = r_.Next()) != Token::kEnd;) {
      if (t == Token::kText) continue;
      if (!found && r_.tag().local_name == name) {
        found = true;
        r_.ReadAllText(out);
      } else {
        r_.SkipElement();
      }
    }
  }

  XmlReader& r_;
  XmlDocument& doc_;
  ValueDecoder& decoder_;
  const TypeRef& result_;
  std::string_view envelope_ns_;
};

DecodedResult ReadDocument(XmlDocument& doc, const TypeRef& result, const ReaderLimits& limits) {
  ValueDecoder decoder(doc, result, limits);
  XmlReader reader(doc);
  try {
    EnvelopeReader(reader, decoder, result).Read();
  } catch (const XmlError&) {
    throw;
  } catch (const Error&) {
    // A body that is not well-formed is reported as such, even when reading
    // the SOAP message failed first: check the rest of it.
    if (reader.consistent()) {
      try {
        reader.SkipToEnd();
      } catch (const XmlError&) {
        throw;
      } catch (const Error&) {
      }
    }
    throw;
  }
  return decoder.TakeResult();
}

DecodedResult ReadOnce(std::string_view body, const TypeRef& result, const ReaderLimits& limits,
                       std::string_view charset) {
  XmlDocument doc(body, limits.max_depth, charset);
  return ReadDocument(doc, result, limits);
}

}  // namespace

DecodedResult ReadResponse(std::string_view body, const TypeRef& result,
                           const ReaderLimits& limits, std::string_view charset) {
  try {
    return ReadOnce(body, result, limits, charset);
  } catch (const XmlError& first) {
    if (!first.unknown_entity()) throw;
    const std::optional<std::string> replaced = ReplaceHtmlEntities(body);
    if (!replaced) throw;
    const std::exception_ptr error = std::current_exception();
    try {
      return ReadOnce(*replaced, result, limits, charset);
    } catch (const XmlError&) {
      std::rethrow_exception(error);
    }
  }
}

}  // namespace soap

namespace soap {

DecodedResult ReadArrivingResponse(ArrivingText& body, const TypeRef& result,
                                   const ReaderLimits& limits, std::string_view charset) {
  XmlDocument doc(body, limits.max_depth, charset);
  DecodedResult decoded = ReadDocument(doc, result, limits);
  // The reader stops at the end of the root element; what follows it must
  // have arrived and been checked too, as when the body is read whole.
  if (doc.arriving()) throw ResponseError("The response was read before it was whole");
  return decoded;
}

}  // namespace soap
