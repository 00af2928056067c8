/*
 * Converts records to and from JSON by walking each record type's member table rather than code
 * written per type. Output goes through RecordToJson and MemberToJson, which read each member by
 * its kind through MemberAccess and recurse into nested records and arrays, building ordered_json
 * so members keep table order. Input goes through ReadRecord, ReadMember and ReadRecords, which
 * look up each key in the table, check its JSON type, store the converted value, and throw a
 * UsageError naming the member's path. Nesting depth is counted on the way down and capped at
 * kMaxDepth. ParseJson turns the library's parse exceptions into UsageErrors.
 */
#include "RecordJson.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "UsageError.h"
#include "soap/codec/Base64.h"
#include "soap/model/TypeRegistry.h"
#include "soap/model/XSDateTime.h"

namespace trackdesk::cli {

using nlohmann::json;
using nlohmann::ordered_json;
using soap::MemberAccess;
using soap::MemberInfo;
using soap::RecordBase;
using soap::ValueKind;

namespace {

// Deeper input is refused rather than followed: the walk below recurses.
constexpr unsigned kMaxDepth = 256;

// A null date pointer becomes JSON null, any other date its text form.
ordered_json DateToJson(const soap::XSDateTime* date) {
  return date ? ordered_json(date->ToString()) : ordered_json(nullptr);
}

ordered_json BytesToJson(const soap::ByteArray& bytes) {
  std::string text;
  soap::AppendBase64(text, bytes.data(), bytes.size());
  return text;
}

// A null element becomes JSON null through RecordToJson.
ordered_json RecordsToJson(const soap::RecordArrayStorage& items) {
  ordered_json out = ordered_json::array();
  for (const RecordBase* r : items) out.push_back(RecordToJson(r));
  return out;
}

template <class Array>
ordered_json ValuesToJson(const Array& items) {
  ordered_json out = ordered_json::array();
  for (const auto& v : items) out.push_back(v);
  return out;
}

ordered_json MemberToJson(const RecordBase& record, const MemberInfo& m) {
  switch (m.kind) {
    case ValueKind::Integer: return MemberAccess::Get<std::int64_t>(record, m);
    case ValueKind::Boolean: return MemberAccess::Get<bool>(record, m);
    case ValueKind::Text: return MemberAccess::Get<std::string>(record, m);
    case ValueKind::DateTime: return DateToJson(MemberAccess::Get<soap::XSDateTime*>(record, m));
    case ValueKind::Record: return RecordToJson(MemberAccess::Get<RecordBase*>(record, m));
    case ValueKind::RecordArray:
      return RecordsToJson(MemberAccess::Get<soap::RecordArrayStorage>(record, m));
    case ValueKind::ValueArray:
      return m.array_type->element_kind == ValueKind::Integer
                 ? ValuesToJson(MemberAccess::Get<soap::IntegerArray>(record, m))
                 : ValuesToJson(MemberAccess::Get<soap::TextArray>(record, m));
    // Falls through to the null below.
    case ValueKind::Bytes: break;  // no record has members of this kind
  }
  return nullptr;
}

// --- reading -------------------------------------------------------------

[[noreturn]] void Expected(const std::string& path, std::string_view what, const json& found) {
  // Numbers are quoted by value and other values by their JSON type name, as in "issue.id:
  // expected a 64-bit integer, found string".
  throw UsageError(path + ": expected " + std::string(what) + ", found " +
                   (found.is_number() ? "the number " + found.dump() : std::string(found.type_name())));
}

std::int64_t IntegerFromJson(const json& v, const std::string& path) {
  // Unsigned numbers above the signed maximum are refused rather than wrapped: 9223372036854775808
  // fails. Fractional numbers such as 1.5 pass neither test and reach Expected.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw UsageError(path + ": " + v.dump() + " is outside the 64-bit integer range");
    }
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  Expected(path, "a 64-bit integer", v);
}

std::string ElementPath(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::unique_ptr<RecordBase> ReadRecord(const json& value, const soap::RecordType& type,
                                       const std::string& path, unsigned depth);

soap::RecordArrayStorage ReadRecords(const json& value, const soap::RecordType& element_type,
                                     const std::string& path, unsigned depth) {
  // JSON null gives an empty array.
  if (value.is_null()) return {};
  if (!value.is_array()) Expected(path, "an array of " + std::string(element_type.name) + " or null", value);
  // Elements are held by unique_ptr while reading, so if element i throws, those already built are
  // freed; they are released into the raw-pointer storage only after every element has succeeded.
  std::vector<std::unique_ptr<RecordBase>> built;
  built.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    built.push_back(ReadRecord(value[i], element_type, ElementPath(path, i), depth + 1));
  }
  std::vector<RecordBase*> items;
  items.reserve(built.size());
  for (auto& r : built) items.push_back(r.release());
  return soap::RecordArrayStorage(std::move(items));
}

void ReadMember(RecordBase& record, const MemberInfo& m, const json& v, const std::string& path,
                unsigned depth) {
  switch (m.kind) {
    case ValueKind::Integer:
      // An integer or a flag has no nil on the wire: null is refused
      // rather than sent as 0 or false.
      MemberAccess::Integer(record, m) = IntegerFromJson(v, path);
      break;
    case ValueKind::Boolean:
      if (!v.is_boolean()) Expected(path, "true or false", v);
      MemberAccess::Boolean(record, m) = v.get<bool>();
      break;
    case ValueKind::Text:
      if (!v.is_null() && !v.is_string()) Expected(path, "a string", v);
      // Null is stored as the empty string.
      MemberAccess::Text(record, m) = v.is_null() ? std::string() : v.get<std::string>();
      break;
    case ValueKind::DateTime: {
      std::unique_ptr<soap::XSDateTime> date;
      if (!v.is_null()) {
        if (!v.is_string()) Expected(path, "a date-time string or null", v);
        date = std::make_unique<soap::XSDateTime>();
        if (!date->Parse(v.get<std::string>())) {
          throw UsageError(path + ": " + v.dump() +
                           " is not a date-time (YYYY-MM-DDThh:mm:ss with an optional fraction "
                           "and Z or +hh:mm)");
        }
      }
      // The record takes the date only here, after parsing succeeded; a failed parse frees it
      // through the unique_ptr. Null stores a null pointer.
      MemberAccess::DateTime(record, m) = date.release();
      break;
    }
    case ValueKind::Record: {
      // A nested record is one level deeper.
      auto nested = ReadRecord(v, *m.record_type, path, depth + 1);
      MemberAccess::Record(record, m) = nested.release();
      break;
    }
    case ValueKind::RecordArray:
      // The depth is passed on unchanged because ReadRecords adds one for each element.
      MemberAccess::Array(record, m) = ReadRecords(v, *m.record_type, path, depth);
      break;
    case ValueKind::ValueArray:
      if (m.array_type->element_kind == ValueKind::Integer) {
        MemberAccess::Integers(record, m) = IntegersFromJson(v, path);
      } else {
        MemberAccess::Texts(record, m) = TextsFromJson(v, path);
      }
      break;
    case ValueKind::Bytes:
      throw UsageError(path + ": members of this kind cannot be read");
  }
  // The flag is raised whenever the key was present, null included, so a nil value is still sent.
  if (m.optional) MemberAccess::MarkStored(record, m);
}

std::unique_ptr<RecordBase> ReadRecord(const json& value, const soap::RecordType& type,
                                       const std::string& path, unsigned depth) {
  if (value.is_null()) return nullptr;
  if (!value.is_object()) Expected(path, "an object (" + std::string(type.name) + ") or null", value);
  // The depth test comes after the null and type tests, so null is accepted at any depth; with
  // kMaxDepth 256, an object at depth 257 is refused.
  if (depth > kMaxDepth) {
    throw UsageError(path + ": records nested more than " + std::to_string(kMaxDepth) + " deep");
  }
  // Members whose keys are absent keep what create() gives them and stay unflagged.
  std::unique_ptr<RecordBase> record(type.create());
  for (const auto& [key, v] : value.items()) {
    const MemberInfo* member = nullptr;
    // Members are matched by exact name; a key matching none is refused below.
    for (const MemberInfo& m : type.members) {
      if (m.name == key) member = &m;
    }
    if (!member) {
      throw UsageError(path + ": " + std::string(type.name) + " has no member \"" + key + "\"");
    }
    // A nested object is owned by the record as soon as it is stored, so a
    // failure further on destroys it with the record.
    ReadMember(*record, *member, v, path + "." + key, depth);
  }
  return record;
}

}  // namespace

ordered_json RecordToJson(const RecordBase* record) {
  if (!record) return nullptr;
  ordered_json out = ordered_json::object();
  for (const MemberInfo& m : record->record_type().members) {
    // An optional member whose flag is down is left out; every other member is always written.
    if (m.optional && !record->IsStored(m.index)) continue;
    out[std::string(m.name)] = MemberToJson(*record, m);
  }
  return out;
}

ordered_json ResultToJson(const soap::DecodedResult& result, const soap::TypeRef& type) {
  switch (type.kind) {
    case ValueKind::Text: return result.text;
    case ValueKind::Integer: return result.integer;
    case ValueKind::Boolean: return result.boolean;
    case ValueKind::Bytes: return BytesToJson(result.bytes);
    case ValueKind::Record: return RecordToJson(result.record.get());
    case ValueKind::RecordArray: return RecordsToJson(result.records);
    case ValueKind::ValueArray:
      return type.array_type->element_kind == ValueKind::Integer ? ValuesToJson(result.integers)
                                                                 : ValuesToJson(result.texts);
    // Falls through to the null below.
    case ValueKind::DateTime: break;  // dates occur only inside records
  }
  return nullptr;
}

std::unique_ptr<RecordBase> RecordFromJson(const json& value, const soap::RecordType& type,
                                           const std::string& path) {
  // The top-level value starts at depth 0.
  return ReadRecord(value, type, path, 0);
}

RecordArrayOwner RecordsFromJson(const json& value, const soap::RecordType& element_type,
                                 const std::string& path) {
  return RecordArrayOwner(ReadRecords(value, element_type, path, 0));
}

soap::TextArray TextsFromJson(const json& value, const std::string& path) {
  if (value.is_null()) return {};
  if (!value.is_array()) Expected(path, "an array of strings or null", value);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Each element is checked with its own path, such as "tags[2]".
    if (!value[i].is_string()) Expected(ElementPath(path, i), "a string", value[i]);
    texts.push_back(value[i].get<std::string>());
  }
  return soap::TextArray(std::move(texts));
}

soap::IntegerArray IntegersFromJson(const json& value, const std::string& path) {
  if (value.is_null()) return {};
  if (!value.is_array()) Expected(path, "an array of integers or null", value);
  std::vector<std::int64_t> integers;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Each element goes through IntegerFromJson, so the same 64-bit range rule and element paths
    // apply.
    integers.push_back(IntegerFromJson(value[i], ElementPath(path, i)));
  }
  return soap::IntegerArray(std::move(integers));
}

json ParseJson(std::string_view text, std::string_view source) {
  try {
    return json::parse(text);
  } catch (const json::out_of_range& e) {
    // A number beyond what a double holds (1e400, thousands of digits).
    throw UsageError(std::string(source) + ": a number in it is out of range (JSON numbers here fit in 64 bits)");
  } catch (const json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 9: ..."
    std::string why = e.what();
    // The library prefix up to "] " is cut only when the message begins with it; any other message
    // is kept whole.
    if (const auto end = why.find("] "); why.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
      why.erase(0, end + 2);
    }
    throw UsageError(std::string(source) + ": malformed JSON: " + why);
  }
}

}  // namespace trackdesk::cli
