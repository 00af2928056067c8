/*
 * Builds the SOAP RPC/encoded request for one call. WriteRequestBody checks the arguments, then
 * makes a Writer whose first namespace (prefix NS1) is the operation's. A first pass numbers every
 * record reachable from record and record-array arguments, collects each type's namespace prefix
 * and counts an estimate of their size. Write then reserves the document, writes the envelope with
 * all namespaces declared on the Body, the operation element with its arguments (records as href
 * references), and every numbered record as its own element. Byte content is left in the
 * RequestBody as pieces, and WriteRequest flattens it into one string.
 */
#include "soap/codec/RequestWriter.h"

#include <deque>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "soap/codec/XmlEscape.h"
#include "soap/Errors.h"
#include "soap/model/TypeRegistry.h"
#include "soap/model/XSDateTime.h"

namespace soap {
namespace {

constexpr std::string_view kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr std::string_view kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";

// Writes one request in two passes: Number() and NumberArray() give every
// record its reference id and note the namespaces the types need (they are
// declared on the Body, before anything that uses them); Write() then
// writes the document.
class Writer {
 public:
  // The operation namespace is registered first so that it gets prefix NS1, which OperationElement
  // writes as a fixed literal.
  explicit Writer(std::string_view ns) { Prefix(ns); }

  void Number(const RecordBase* record);
  void NumberArray(const RecordArrayStorage& items, const RecordType& element_type);
  RequestBody Write(const OperationInfo& op, std::span<const Arg> args);

 private:
  // A record type's qualified name, looked up once a request.
  struct TypeNames {
    const RecordType* type;
    std::string qname;
  };
  const TypeNames& Names(const RecordType& type);
  std::string QName(std::string_view uri, std::string_view local);
  std::size_t Prefix(std::string_view uri);

  // The frame: envelope, Body, operation element.
  void EnvelopeStart();
  void OperationElement(const OperationInfo& op, std::span<const Arg> args);

  // Elements.
  void Open(std::string_view name);
  void Close(std::string_view name);
  void Nil(std::string_view name);
  void Href(std::string_view name, const RecordBase* record);
  void Typed(std::string_view name, std::string_view type);

  // Values.
  void WriteArg(const ParamInfo& param, const Arg& arg);
  void WriteText(std::string_view name, std::string_view text);
  void WriteInteger(std::string_view name, std::int64_t v, std::string_view type = "xsd:long");
  void WriteBoolean(std::string_view name, bool v);
  void WriteBytes(std::string_view name, const ByteArray* bytes);
  void WriteRecordRef(std::string_view name, const RecordBase* record);
  void WriteDate(std::string_view name, const XSDateTime* date);
  void ArrayHeader(std::string_view name, const std::string& element_qname, std::size_t count);
  void WriteRecordArray(std::string_view name, const RecordArrayStorage& items,
                        const RecordType& element_type);
  void WriteValueArray(std::string_view name, const ArrayType& type, const TextArray* texts,
                       const IntegerArray* integers);
  void WriteRecordElement(const RecordBase& record);
  void WriteMember(const RecordBase& record, const MemberInfo& m);

  RequestBody body_;
  // Bound to the text of body_, which is declared earlier and so constructed first. Every element
  // is appended through it.
  std::string& out_ = body_.text();
  // Entry i is the namespace written as prefix NS(i+1).
  std::vector<std::string> prefixes_;
  // Record to reference id, starting at 1. order_ keeps the records in numbering order, which is
  // the order of their elements in the Body.
  std::unordered_map<const RecordBase*, unsigned> ids_;
  std::vector<const RecordBase*> order_;
  // A deque, so references returned by Names stay valid as more types are added.
  std::deque<TypeNames> types_;
  // What the records' elements will take, counted by the first pass (see
  // Write).
  std::size_t records_size_ = 0;
};

// Bytes an element of this name takes around its value: the start tag with
// its type attribute, and the end tag.
constexpr std::size_t ElementSize(std::string_view name) noexcept { return 2 * name.size() + 40; }

// --- First pass: reference ids and namespaces --------------------------------

// Numbers every distinct record depth-first, in the order the parameters
// and members are met.
void Writer::Number(const RecordBase* record) {
  // A null or already numbered record stops here. Since the id is stored before recursing into
  // members, shared records and cycles are numbered and written once.
  if (!record || ids_.count(record)) return;
  ids_.emplace(record, static_cast<unsigned>(order_.size() + 1));
  order_.push_back(record);
  const RecordType& type = record->record_type();
  // The record's element, plus room for its id attribute.
  records_size_ += ElementSize(Names(type).qname) + 40;
  for (const MemberInfo& m : type.members) {
    // Unstored optional members are skipped, just as WriteRecordElement skips them.
    if (m.optional && !record->IsStored(m.index)) continue;
    records_size_ += ElementSize(m.name);
    switch (m.kind) {
      case ValueKind::Text:
        records_size_ += MemberAccess::Get<std::string>(*record, m).size();
        break;
      case ValueKind::Record:
        Number(MemberAccess::Get<RecordBase*>(*record, m));
        break;
      case ValueKind::RecordArray: {
        const RecordArrayStorage& items = MemberAccess::Get<RecordArrayStorage>(*record, m);
        // An estimate of 60 bytes for the array header and 30 per href item.
        records_size_ += 60 + items.length() * 30;
        NumberArray(items, *m.record_type);
        break;
      }
      case ValueKind::ValueArray:
        if (m.array_type->element_kind == ValueKind::Integer) {
          records_size_ += 60 + MemberAccess::Get<IntegerArrayStorage>(*record, m).length() * 35;
        } else {
          for (const std::string& text : MemberAccess::Get<TextArrayStorage>(*record, m)) {
            records_size_ += 15 + text.size();
          }
        }
        break;
      default:
        records_size_ += 32;  // a number, a boolean or a date
        break;
    }
  }
}

void Writer::NumberArray(const RecordArrayStorage& items, const RecordType& element_type) {
  // Looked up even for an empty array, so that the element type's prefix is known before the
  // Body's declarations are written. Adding it later would leave ArrayHeader using an undeclared
  // prefix.
  Names(element_type);
  for (const RecordBase* r : items) Number(r);
}

const Writer::TypeNames& Writer::Names(const RecordType& type) {
  // A linear search by type address; each type is looked up in the registry only once per request.
  for (const TypeNames& names : types_) {
    if (names.type == &type) return names;
  }
  const TypeEntry entry = TypeRegistry::Instance().Lookup(type);
  types_.push_back({&type, QName(entry.uri, entry.name)});
  return types_.back();
}

// "NSn" prefix of a namespace, declared on the Body.
std::string Writer::QName(std::string_view uri, std::string_view local) {
  // For example, the third distinct namespace gives "NS3:" followed by the local name.
  std::string q = "NS" + std::to_string(Prefix(uri));
  q += ':';
  q += local;
  return q;
}

std::size_t Writer::Prefix(std::string_view uri) {
  for (std::size_t i = 0; i < prefixes_.size(); ++i) {
    // Prefix numbers are 1-based: entry 0 is NS1.
    if (prefixes_[i] == uri) return i + 1;
  }
  prefixes_.emplace_back(uri);
  return prefixes_.size();
}

// --- The document --------------------------------------------------------------

RequestBody Writer::Write(const OperationInfo& op, std::span<const Arg> args) {
  // Room for the whole document at once. Grown by doubling instead, a large
  // request left the earlier, smaller copies of itself with the allocator,
  // which kept them: an issue with 1,000 notes took twice its size. Texts
  // that need escaping may still outgrow this; the string then grows.
  std::size_t size = 1024 + records_size_ + records_size_ / 8;
  // Both bounds are checked here, although CheckArgs has already made the counts equal.
  for (std::size_t i = 0; i < args.size() && i < op.params.size(); ++i) {
    size += ElementSize(op.params[i].name);
    if (args[i].kind == ValueKind::Text) size += args[i].text.size();
    if (args[i].integers) size += args[i].integers->length() * 35;
    if (args[i].texts) {
      for (const std::string& text : *args[i].texts) size += 15 + text.size();
    }
  }
  // For example, records_size_ 8000 gives 1024 + 8000 + 1000 = 10024 bytes plus the arguments.
  out_.reserve(size);
  EnvelopeStart();
  OperationElement(op, args);
  // Each numbered record gets exactly one element after the operation element; the hrefs written
  // earlier point at these ids.
  for (const RecordBase* record : order_) WriteRecordElement(*record);
  out_ += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  // The body, text and byte pieces, leaves the Writer, which is not used again.
  return std::move(body_);
}

void Writer::EnvelopeStart() {
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"";
  out_ += kEnvelopeNs;
  out_ +=
      "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"";
  out_ += kEncodingNs;
  out_ += "\"><SOAP-ENV:Body";
  // Every prefix must be known by now, since these declarations are written once. The first pass
  // exists to register them all in advance.
  for (std::size_t i = 0; i < prefixes_.size(); ++i) {
    out_ += " xmlns:NS";
    AppendInteger(out_, static_cast<std::int64_t>(i + 1));
    out_ += "=\"";
    AppendEscaped(out_, prefixes_[i], "a namespace");
    out_ += '"';
  }
  out_ += '>';
}

void Writer::OperationElement(const OperationInfo& op, std::span<const Arg> args) {
  out_ += "<NS1:";
  out_ += op.name;
  out_ += " SOAP-ENV:encodingStyle=\"";
  out_ += kEncodingNs;
  out_ += '"';
  // With no parameters the operation element closes itself.
  if (op.params.empty()) {
    out_ += "/>";
    return;
  }
  out_ += '>';
  // Arguments pair with parameters by index.
  for (std::size_t i = 0; i < op.params.size(); ++i) WriteArg(op.params[i], args[i]);
  out_ += "</NS1:";
  out_ += op.name;
  out_ += '>';
}

// --- Elements ------------------------------------------------------------------

void Writer::Open(std::string_view name) {
  out_ += '<';
  out_ += name;
}

void Writer::Close(std::string_view name) {
  out_ += "</";
  out_ += name;
  out_ += '>';
}

void Writer::Nil(std::string_view name) {
  Open(name);
  out_ += " xsi:nil=\"true\"/>";
}

void Writer::Href(std::string_view name, const RecordBase* record) {
  Open(name);
  out_ += " href=\"#";
  // ids_.at throws std::out_of_range for a record the first pass did not number.
  AppendInteger(out_, ids_.at(record));
  out_ += "\"/>";
}

void Writer::Typed(std::string_view name, std::string_view type) {
  Open(name);
  out_ += " xsi:type=\"";
  out_ += type;
  out_ += "\">";
}

// --- Values --------------------------------------------------------------------

void Writer::WriteArg(const ParamInfo& param, const Arg& arg) {
  const std::string_view name = param.name;
  switch (param.type.kind) {
    case ValueKind::Text: return WriteText(name, arg.text);
    case ValueKind::Integer: return WriteInteger(name, arg.integer);
    case ValueKind::Boolean: return WriteBoolean(name, arg.boolean);
    case ValueKind::Bytes: return WriteBytes(name, arg.bytes);
    case ValueKind::DateTime: return;  // dates travel inside records only
    case ValueKind::Record: return WriteRecordRef(name, arg.record);
    case ValueKind::RecordArray:
      // A null array pointer is written as an empty array with count 0.
      return WriteRecordArray(name, arg.records ? *arg.records : RecordArrayStorage(),
                              *param.type.record_type);
    case ValueKind::ValueArray:
      return WriteValueArray(name, *param.type.array_type, arg.texts, arg.integers);
  }
}

void Writer::WriteText(std::string_view name, std::string_view text) {
  Typed(name, "xsd:string");
  AppendEscaped(out_, text, name);
  Close(name);
}

void Writer::WriteInteger(std::string_view name, std::int64_t v, std::string_view type) {
  Typed(name, type);
  AppendInteger(out_, v);
  Close(name);
}

void Writer::WriteBoolean(std::string_view name, bool v) {
  Typed(name, "xsd:boolean");
  out_ += v ? "true" : "false";
  Close(name);
}

// The bytes are encoded as the body is sent (RequestBody).
void Writer::WriteBytes(std::string_view name, const ByteArray* bytes) {
  Typed(name, "xsd:base64Binary");
  // With null bytes the element stays empty. Otherwise the bytes become a piece at this text
  // offset, so their base64 falls between the start and end tags.
  if (bytes) body_.AppendBase64(*bytes);
  Close(name);
}

void Writer::WriteRecordRef(std::string_view name, const RecordBase* record) {
  if (record) {
    Href(name, record);
  } else {
    Nil(name);
  }
}

void Writer::WriteDate(std::string_view name, const XSDateTime* date) {
  // A null date becomes xsi:nil="true" instead of a typed element.
  if (!date) return Nil(name);
  Typed(name, "xsd:dateTime");
  out_ += date->ToString();
  Close(name);
}

void Writer::ArrayHeader(std::string_view name, const std::string& element_qname,
                         std::size_t count) {
  Open(name);
  out_ += " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"";
  out_ += element_qname;
  out_ += '[';
  // The array type reads like "NS2:Item[3]", the element qname followed by the count.
  AppendInteger(out_, static_cast<std::int64_t>(count));
  out_ += "]\">";
}

void Writer::WriteRecordArray(std::string_view name, const RecordArrayStorage& items,
                              const RecordType& element_type) {
  ArrayHeader(name, Names(element_type).qname, items.length());
  // Each item is an href to its record's element, or nil for a null entry.
  for (const RecordBase* r : items) WriteRecordRef("item", r);
  Close(name);
}

void Writer::WriteValueArray(std::string_view name, const ArrayType& type, const TextArray* texts,
                             const IntegerArray* integers) {
  if (type.element_kind == ValueKind::Integer) {
    const std::size_t count = integers ? integers->length() : 0;
    // A null array is written as an empty xsd:long array with count 0.
    ArrayHeader(name, "xsd:long", count);
    for (std::size_t i = 0; i < count; ++i) {
      out_ += "<item>";
      AppendInteger(out_, integers->data()[i]);
      out_ += "</item>";
    }
  } else {
    const std::size_t count = texts ? texts->length() : 0;
    ArrayHeader(name, "xsd:string", count);
    for (std::size_t i = 0; i < count; ++i) {
      out_ += "<item>";
      AppendEscaped(out_, texts->data()[i], name);
      out_ += "</item>";
    }
  }
  Close(name);
}

// A multi-reference record: its own element in the Body, with its id.
void Writer::WriteRecordElement(const RecordBase& record) {
  const RecordType& type = record.record_type();
  const std::string& qname = Names(type).qname;
  Open(qname);
  out_ += " id=\"";
  // The same id the href attributes name after "#".
  AppendInteger(out_, ids_.at(&record));
  out_ += "\" xsi:type=\"";
  out_ += qname;
  out_ += "\">";
  for (const MemberInfo& m : type.members) {
    if (m.optional && !record.IsStored(m.index)) continue;
    WriteMember(record, m);
  }
  Close(qname);
}

void Writer::WriteMember(const RecordBase& record, const MemberInfo& m) {
  switch (m.kind) {
    case ValueKind::Integer:
      return WriteInteger(m.name, MemberAccess::Get<std::int64_t>(record, m),
                          m.wire_type.empty() ? "xsd:long" : m.wire_type);
    case ValueKind::Boolean: return WriteBoolean(m.name, MemberAccess::Get<bool>(record, m));
    case ValueKind::Text: return WriteText(m.name, MemberAccess::Get<std::string>(record, m));
    case ValueKind::Record:
      return WriteRecordRef(m.name, MemberAccess::Get<RecordBase*>(record, m));
    case ValueKind::DateTime:
      return WriteDate(m.name, MemberAccess::Get<XSDateTime*>(record, m));
    case ValueKind::RecordArray:
      return WriteRecordArray(m.name, MemberAccess::Get<RecordArrayStorage>(record, m),
                              *m.record_type);
    case ValueKind::ValueArray:
      return m.array_type->element_kind == ValueKind::Integer
                 ? WriteValueArray(m.name, *m.array_type, nullptr,
                                   &MemberAccess::Get<IntegerArrayStorage>(record, m))
                 : WriteValueArray(m.name, *m.array_type,
                                   &MemberAccess::Get<TextArrayStorage>(record, m), nullptr);
    // A Bytes member writes nothing.
    case ValueKind::Bytes: return;  // not a record member
  }
}

// Rejects a mismatched count or kind before anything is written, by throwing std::logic_error that
// names the operation.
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

RequestBody WriteRequestBody(std::string_view ns, const OperationInfo& operation,
                             std::span<const Arg> args) {
  CheckArgs(operation, args);
  Writer writer(ns);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ParamInfo& p = operation.params[i];
    if (p.type.kind == ValueKind::Record) {
      // Only non-null records are numbered; a null one is written as nil.
      if (args[i].record) writer.Number(args[i].record);
    } else if (p.type.kind == ValueKind::RecordArray) {
      // The lookup result is discarded. It is made during the first pass, before anything is
      // written.
      if (p.type.array_type) TypeRegistry::Instance().Lookup(*p.type.array_type);
      if (args[i].records) writer.NumberArray(*args[i].records, *p.type.record_type);
    } else if (p.type.kind == ValueKind::ValueArray) {
      TypeRegistry::Instance().Lookup(*p.type.array_type);
    }
  }
  return writer.Write(operation, args);
}

std::string WriteRequest(std::string_view ns, const OperationInfo& operation,
                         std::span<const Arg> args) {
  // When there are no byte pieces the text is already the whole document and is moved out;
  // otherwise ToString encodes the pieces into it.
  RequestBody body = WriteRequestBody(ns, operation, args);
  // A document of text alone is already whole.
  return body.has_bytes() ? body.ToString() : std::move(body.text());
}

}  // namespace soap
