#include "soap/codec/RequestWriter.h"

#include <charconv>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "soap/codec/Base64.h"
#include "soap/Errors.h"
#include "soap/model/TypeRegistry.h"
#include "soap/model/XSDateTime.h"

namespace soap {
namespace {

constexpr std::string_view kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::string_view kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";

// Appends `text` escaped for element content or an attribute value. Rejects
// what an XML 1.0 document cannot carry: bytes that are not UTF-8 and
// control characters other than tab, line feed and carriage return.
void AppendEscaped(std::string& out, std::string_view text, std::string_view where) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  const auto* run = p;
  auto flush = [&](const unsigned char* upto) {
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(upto - run));
  };
  auto fail = [&](const char* problem) {
    throw Error(std::string("Cannot send ") + std::string(where) + ": " + problem + " at byte " +
                std::to_string(p - reinterpret_cast<const unsigned char*>(text.data())));
  };
  while (p < end) {
    const unsigned char c = *p;
    if (c >= 0x80) {
      // Validate one UTF-8 sequence (no overlongs, no surrogates, <= U+10FFFF).
      int len = 0;
      std::uint32_t cp = 0;
      if (c >= 0xC2 && c <= 0xDF) {
        len = 2, cp = c & 0x1F;
      } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3, cp = c & 0x0F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4, cp = c & 0x07;
      } else {
        fail("invalid UTF-8");
      }
      if (end - p < len) fail("truncated UTF-8");
      for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) fail("invalid UTF-8");
        cp = (cp << 6) | (p[i] & 0x3F);
      }
      if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
          (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || cp == 0xFFFE || cp == 0xFFFF) {
        fail("invalid UTF-8");
      }
      p += len;
      continue;
    }
    const char* replacement = nullptr;
    switch (c) {
      case '&': replacement = "&amp;"; break;
      case '<': replacement = "&lt;"; break;
      case '>': replacement = "&gt;"; break;
      case '"': replacement = "&quot;"; break;
      case '\r': replacement = "&#13;"; break;  // a raw CR would be normalised away
      case '\t':
      case '\n': break;
      default:
        if (c < 0x20) fail("a control character that XML cannot carry");
    }
    if (replacement) {
      flush(p);
      out += replacement;
      run = p + 1;
    }
    ++p;
  }
  flush(end);
}

void AppendInteger(std::string& out, std::int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

class Writer {
 public:
  explicit Writer(std::string_view ns) { Prefix(ns); }

  // First pass: number every distinct record depth-first, in the order the
  // parameters and members are met; note every namespace the types need.
  void Number(const RecordBase* record) {
    if (!record || ids_.count(record)) return;
    ids_.emplace(record, static_cast<unsigned>(order_.size() + 1));
    order_.push_back(record);
    const RecordType& type = record->record_type();
    Prefix(TypeRegistry::Instance().Lookup(type).uri);
    for (const MemberInfo& m : type.members) {
      if (m.optional && !record->IsStored(m.index)) continue;
      if (m.kind == ValueKind::Record) {
        Number(MemberAccess::Get<RecordBase*>(*record, m));
      } else if (m.kind == ValueKind::RecordArray) {
        NumberArray(MemberAccess::Get<RecordArrayStorage>(*record, m), *m.record_type);
      }
    }
  }
  void NumberArray(const RecordArrayStorage& items, const RecordType& element_type) {
    Prefix(TypeRegistry::Instance().Lookup(element_type).uri);
    for (const RecordBase* r : items) Number(r);
  }

  std::string Write(const OperationInfo& op, std::span<const Arg> args) {
    out_.reserve(1024);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"";
    out_ += kEnvelopeNs;
    out_ +=
        "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"";
    out_ += kEncodingNs;
    out_ += "\"><SOAP-ENV:Body";
    for (std::size_t i = 0; i < prefixes_.size(); ++i) {
      out_ += " xmlns:NS";
      AppendInteger(out_, static_cast<std::int64_t>(i + 1));
      out_ += "=\"";
      AppendEscaped(out_, prefixes_[i], "a namespace");
      out_ += '"';
    }
    out_ += "><NS1:";
    out_ += op.name;
    out_ += " SOAP-ENV:encodingStyle=\"";
    out_ += kEncodingNs;
    out_ += '"';
    if (op.params.empty()) {
      out_ += "/>";
    } else {
      out_ += '>';
      for (std::size_t i = 0; i < op.params.size(); ++i) WriteArg(op.params[i], args[i]);
      out_ += "</NS1:";
      out_ += op.name;
      out_ += '>';
    }
    for (const RecordBase* record : order_) WriteRecordElement(*record);
    out_ += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return std::move(out_);
  }

 private:
  // "NSn" prefix of a namespace, declared on the Body.
  std::string QName(std::string_view uri, std::string_view local) {
    std::string q = "NS" + std::to_string(Prefix(uri));
    q += ':';
    q += local;
    return q;
  }
  std::size_t Prefix(std::string_view uri) {
    for (std::size_t i = 0; i < prefixes_.size(); ++i) {
      if (prefixes_[i] == uri) return i + 1;
    }
    prefixes_.emplace_back(uri);
    return prefixes_.size();
  }

  void Open(std::string_view name) {
    out_ += '<';
    out_ += name;
  }
  void Close(std::string_view name) {
    out_ += "</";
    out_ += name;
    out_ += '>';
  }
  void Nil(std::string_view name) {
    Open(name);
    out_ += " xsi:nil=\"true\"/>";
  }
  void Href(std::string_view name, const RecordBase* record) {
    Open(name);
    out_ += " href=\"#";
    AppendInteger(out_, ids_.at(record));
    out_ += "\"/>";
  }
  void Typed(std::string_view name, std::string_view type) {
    Open(name);
    out_ += " xsi:type=\"";
    out_ += type;
    out_ += "\">";
  }

  void WriteText(std::string_view name, std::string_view text) {
    Typed(name, "xsd:string");
    AppendEscaped(out_, text, name);
    Close(name);
  }
  void WriteInteger(std::string_view name, std::int64_t v) {
    Typed(name, "xsd:long");
    AppendInteger(out_, v);
    Close(name);
  }
  void WriteBoolean(std::string_view name, bool v) {
    Typed(name, "xsd:boolean");
    out_ += v ? "true" : "false";
    Close(name);
  }
  void WriteRecordRef(std::string_view name, const RecordBase* record) {
    if (record) {
      Href(name, record);
    } else {
      Nil(name);
    }
  }
  void WriteDate(std::string_view name, const XSDateTime* date) {
    if (!date) return Nil(name);
    Typed(name, "xsd:dateTime");
    out_ += date->ToString();
    Close(name);
  }
  void ArrayHeader(std::string_view name, const std::string& element_qname, std::size_t count) {
    Open(name);
    out_ += " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"";
    out_ += element_qname;
    out_ += '[';
    AppendInteger(out_, static_cast<std::int64_t>(count));
    out_ += "]\">";
  }
  void WriteRecordArray(std::string_view name, const RecordArrayStorage& items,
                        const RecordType& element_type) {
    const TypeEntry entry = TypeRegistry::Instance().Lookup(element_type);
    ArrayHeader(name, QName(entry.uri, entry.name), items.length());
    for (const RecordBase* r : items) WriteRecordRef("item", r);
    Close(name);
  }

  void WriteArg(const ParamInfo& param, const Arg& arg) {
    const std::string_view name = param.name;
    switch (param.type.kind) {
      case ValueKind::Text: return WriteText(name, arg.text);
      case ValueKind::Integer: return WriteInteger(name, arg.integer);
      case ValueKind::Boolean: return WriteBoolean(name, arg.boolean);
      case ValueKind::Bytes: {
        Typed(name, "xsd:base64Binary");
        if (arg.bytes) AppendBase64(out_, arg.bytes->data(), arg.bytes->length());
        return Close(name);
      }
      case ValueKind::DateTime: return;  // dates travel inside records only
      case ValueKind::Record: return WriteRecordRef(name, arg.record);
      case ValueKind::RecordArray:
        return WriteRecordArray(name, arg.records ? *arg.records : RecordArrayStorage(),
                                *param.type.record_type);
      case ValueKind::TextArray: {
        const TextArray empty;
        const TextArray& texts = arg.texts ? *arg.texts : empty;
        ArrayHeader(name, "xsd:string", texts.length());
        for (const std::string& t : texts) {
          out_ += "<item>";
          AppendEscaped(out_, t, name);
          out_ += "</item>";
        }
        return Close(name);
      }
    }
  }

  void WriteRecordElement(const RecordBase& record) {
    const RecordType& type = record.record_type();
    const TypeEntry entry = TypeRegistry::Instance().Lookup(type);
    const std::string qname = QName(entry.uri, entry.name);
    Open(qname);
    out_ += " id=\"";
    AppendInteger(out_, ids_.at(&record));
    out_ += "\" xsi:type=\"";
    out_ += qname;
    out_ += "\">";
    for (const MemberInfo& m : type.members) {
      if (m.optional && !record.IsStored(m.index)) continue;
      switch (m.kind) {
        case ValueKind::Integer:
          WriteInteger(m.name, MemberAccess::Get<std::int64_t>(record, m));
          break;
        case ValueKind::Boolean: WriteBoolean(m.name, MemberAccess::Get<bool>(record, m)); break;
        case ValueKind::Text: WriteText(m.name, MemberAccess::Get<std::string>(record, m)); break;
        case ValueKind::Record:
          WriteRecordRef(m.name, MemberAccess::Get<RecordBase*>(record, m));
          break;
        case ValueKind::DateTime:
          WriteDate(m.name, MemberAccess::Get<XSDateTime*>(record, m));
          break;
        case ValueKind::RecordArray:
          WriteRecordArray(m.name, MemberAccess::Get<RecordArrayStorage>(record, m),
                           *m.record_type);
          break;
        case ValueKind::Bytes:
        case ValueKind::TextArray: break;  // not record members
      }
    }
    Close(qname);
  }

  std::string out_;
  std::vector<std::string> prefixes_;
  std::unordered_map<const RecordBase*, unsigned> ids_;
  std::vector<const RecordBase*> order_;
};

void CheckArgs(const OperationInfo& op, std::span<const Arg> args) {
  if (args.size() != op.params.size()) {
    throw std::logic_error(std::string(op.name) + ": " + std::to_string(args.size()) +
                           " arguments for " + std::to_string(op.params.size()) + " parameters");
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].kind != op.params[i].type.kind) {
      throw std::logic_error(std::string(op.name) + ": argument " +
                             std::string(op.params[i].name) + " has the wrong kind");
    }
  }
}

}  // namespace

std::string WriteRequest(std::string_view ns, const OperationInfo& operation,
                         std::span<const Arg> args) {
  CheckArgs(operation, args);
  Writer writer(ns);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ParamInfo& p = operation.params[i];
    if (p.type.kind == ValueKind::Record) {
      if (args[i].record) writer.Number(args[i].record);
    } else if (p.type.kind == ValueKind::RecordArray) {
      if (p.type.array_type) TypeRegistry::Instance().Lookup(*p.type.array_type);
      if (args[i].records) writer.NumberArray(*args[i].records, *p.type.record_type);
    } else if (p.type.kind == ValueKind::TextArray) {
      TypeRegistry::Instance().Lookup(kTextArrayType);
    }
  }
  return writer.Write(operation, args);
}

}  // namespace soap
