// The record classes (one header and source per class, plain declarations
// and accessors), Records.h that includes them all, and the array type
// descriptions, from the record table.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Emit.h"
#include "Text.h"

namespace codegen {
namespace {

// Every record file, Records.h, ArrayTypes.h and RecordList.cmake open with the banner built from
// this path.
constexpr std::string_view kTable = "codegen/RecordTable.cpp";

std::string Str(std::string_view s) { return std::string(s); }

// Escapes only '"' and '\\', exactly like the copy in the operations emitter.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Upper-cases a leading lowercase ASCII letter and adds a full stop unless one is already there,
// so "an issue" becomes "An issue.". An empty string stays empty.
std::string Sentence(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  if (!out.empty() && out.back() != '.') out += '.';
  return out;
}

// The member's enumerator in MemberIndex, such as m_id for a member `id`. The flag accessors pass
// it to MarkStored() and FlagRaised(), and kMembers stores it.
std::string Index(const Member& m) { return "m_" + Str(m.name); }

// Gives the C++ type in which a record stores a member. A plain record may hold integers,
// booleans, text and date-times only; a nested record or an array in one throws logic_error and
// stops generation.
std::string Storage(const Record& r, const Member& m) {
  switch (m.type.kind) {
    case Kind::Integer: return "std::int64_t";
    case Kind::Boolean: return "bool";
    case Kind::Text: return "std::string";
    case Kind::DateTime: return "soap::XSDateTime*";
    case Kind::Record:
      if (r.plain) throw std::logic_error(Str(r.name) + ": plain records hold no nested records");
      return "soap::RecordBase*";
    case Kind::RecordArray:
      if (r.plain) throw std::logic_error(Str(r.name) + ": plain records hold no arrays");
      return "soap::RecordArrayStorage";
    case Kind::ValueArray:
      if (r.plain) throw std::logic_error(Str(r.name) + ": plain records hold no arrays");
      return ValueArrayType(m.type);
    default: throw std::logic_error(Str(r.name) + "." + Str(m.name) + ": no such member kind");
  }
}

// Integers start at 0, booleans at false, and pointer members at nullptr. Text and arrays get no
// initializer and rely on their default constructors.
std::string Initializer(const Member& m) {
  switch (m.type.kind) {
    case Kind::Integer: return " = 0";
    case Kind::Boolean: return " = false";
    case Kind::DateTime:
    case Kind::Record: return " = nullptr";
    default: return "";
  }
}

// Maps a table kind to the soap::ValueKind written into MemberInfo and ArrayType entries. An
// unknown kind throws logic_error.
std::string ValueKind(const Type& t) {
  switch (t.kind) {
    case Kind::Integer: return "soap::ValueKind::Integer";
    case Kind::Boolean: return "soap::ValueKind::Boolean";
    case Kind::Text: return "soap::ValueKind::Text";
    case Kind::DateTime: return "soap::ValueKind::DateTime";
    case Kind::Record: return "soap::ValueKind::Record";
    case Kind::RecordArray: return "soap::ValueKind::RecordArray";
    case Kind::ValueArray: return "soap::ValueKind::ValueArray";
    default: throw std::logic_error("no such member kind");
  }
}

// The accessors of one member of a record with presence flags.
std::string Accessors(const Member& m) {
  // The getter reads the member's `name_` field. Every setter also raises the member's presence
  // flag, which the generated name_stored() reads back.
  const std::string n = Str(m.name);
  const std::string field = n + "_";
  const std::string mark = "    MarkStored(" + Index(m) + ");\n";
  std::string out = Comment("  ", n + ": " + Str(m.description) + ".");
  switch (m.type.kind) {
    case Kind::Integer:
    case Kind::Boolean: {
      const std::string t = m.type.kind == Kind::Integer ? "std::int64_t" : "bool";
      out += "  " + t + " " + n + "() const noexcept { return " + field + "; }\n";
      out += "  void set_" + n + "(" + t + " value) noexcept {\n    " + field + " = value;\n" + mark +
             "  }\n";
      break;
    }
    case Kind::Text:
      out += "  const std::string& " + n + "() const noexcept { return " + field + "; }\n";
      out += "  void set_" + n + "(const std::string& value) {\n    " + field + " = value;\n" + mark +
             "  }\n";
      break;
    case Kind::Record:
    // Pointer members get two setters. The raw-pointer one swaps the pointer and leaves the old
    // object with the caller; the unique_ptr one goes through ReplaceOwned(), which destroys the
    // old object.
    case Kind::DateTime: {
      const std::string t = m.type.kind == Kind::Record ? Str(m.type.cls) : "soap::XSDateTime";
      const std::string get = m.type.kind == Kind::Record
                                  ? "static_cast<" + t + "*>(" + field + ")"
                                  : field;
      out += "  " + t + "* " + n + "() const noexcept { return " + get + "; }\n";
      out += "  // Takes ownership of `value`. The object held before is not destroyed: it is\n"
             "  // the caller's again.\n";
      out += "  void set_" + n + "(" + t + "* value) noexcept {\n    " + field + " = value;\n" +
             mark + "  }\n";
      out += "  // Takes ownership of `value` and destroys the object held before.\n";
      out += "  void set_" + n + "(std::unique_ptr<" + t + "> value) noexcept {\n    ReplaceOwned(" +
             field + ", value.release());\n" + mark + "  }\n";
      break;
    }
    // The getter wraps the stored RecordArrayStorage in <cls>Array. The OwnedArray setter releases
    // its storage into ReplaceOwned(), and the const& setter only copies the storage.
    case Kind::RecordArray: {
      const std::string cls = Str(m.type.cls);
      const std::string arr = cls + "Array";
      out += "  // The array shares storage with the member.\n";
      out += "  " + arr + " " + n + "() const noexcept { return " + arr + "(" + field + "); }\n";
      out += "  // Shares `value`'s storage and owns the records its elements point to from\n"
             "  // now on. The records held before are not destroyed: they are the caller's.\n";
      out += "  void set_" + n + "(const " + arr + "& value) noexcept {\n    " + field +
             " = value.storage();\n" + mark + "  }\n";
      out += "  // Takes the records of `value` and destroys the records held before.\n";
      out += "  void set_" + n + "(soap::OwnedArray<" + cls + "> value) noexcept {\n    ReplaceOwned(" +
             field + ", value.release().storage());\n" + mark + "  }\n";
      break;
    }
    case Kind::ValueArray: {
      const std::string t = ValueArrayType(m.type);
      out += "  // The array shares storage with the member.\n";
      out += "  " + t + " " + n + "() const noexcept { return " + field + "; }\n";
      out += "  void set_" + n + "(" + t + " value) noexcept {\n    " + field +
             " = std::move(value);\n" + mark + "  }\n";
      break;
    }
    default: throw std::logic_error("no such member kind");
  }
  out += "  bool " + n + "_stored() const noexcept { return FlagRaised(" + Index(m) + "); }\n";
  return out;
}

// Scans the members first to decide which standard and soap headers the record needs, and which
// record headers it must include.
std::string Header(const Record& r) {
  std::set<std::string> nested;
  bool has_int = false, has_date = false, has_object = false, has_array = false;
  bool has_values = false;
  for (const Member& m : r.members) {
    has_int |= m.type.kind == Kind::Integer;
    has_values |= m.type.kind == Kind::ValueArray;
    has_date |= m.type.kind == Kind::DateTime;
    has_object |= m.type.kind == Kind::Record || m.type.kind == Kind::DateTime;
    has_array |= m.type.kind == Kind::RecordArray;
    // A member of the record's own class is not included, since that would be the header itself.
    // The std::set both removes duplicates and sorts the includes by name.
    if ((m.type.kind == Kind::Record || m.type.kind == Kind::RecordArray) && m.type.cls != r.name) {
      nested.insert(Str(m.type.cls));
    }
  }
  // A record with more than 64 members stops generation with logic_error.
  if (r.members.size() > 64) throw std::logic_error(Str(r.name) + ": more than 64 members");

  std::string out = Banner(kTable) + "//\n";
  out += Comment("", Str(r.name) + ": " + Str(r.description));
  out += "#pragma once\n\n";
  if (has_int) out += "#include <cstdint>\n";
  // <memory> is needed only for the unique_ptr setters, which plain records never get.
  if (has_object && !r.plain) out += "#include <memory>\n";
  out += "#include <string>\n";
  if (has_values) out += "#include <utility>\n";
  out += "\n";
  for (const std::string& cls : nested) out += "#include \"mantisconnect/records/" + cls + ".h\"\n";
  if (has_array) out += "#include \"soap/model/Ownership.h\"\n";
  out += "#include \"soap/model/RecordArray.h\"\n";
  out += "#include \"soap/model/RecordBase.h\"\n";
  if (has_date) out += "#include \"soap/model/XSDateTime.h\"\n";
  out += "\nnamespace NS_mantisconnect {\n\n";
  out += "class " + Str(r.name) + ";\n";
  // The <Name>Array alias is written only for records whose has_array is set; ArrayTypes.h then
  // gives these the matching k<Name>Array Type description.
  if (r.has_array) out += "using " + Str(r.name) + "Array = soap::RecordArray<" + Str(r.name) + ">;\n";
  out += "\nclass " + Str(r.name) + " : public soap::RecordBase {\n public:\n";
  out += "  ~" + Str(r.name) + "() override;\n\n";
  out += "  // The member table that encoding, decoding, copying and destruction read.\n";
  out += "  static const soap::RecordType kType;\n";
  out += "  const soap::RecordType& record_type() const noexcept override { return kType; }\n";
  // A plain record's fields are public and named after the members. Other records keep private
  // fields with a trailing underscore, reached only through the accessors.
  if (r.plain) {
    out += "\n  // Plain data: every member is always present and always sent.\n";
    for (const Member& m : r.members) {
      std::string line = "  " + Storage(r, m) + " " + Str(m.name) + Initializer(m) + ";";
      std::string note = Str(m.description);
      if (m.type.kind == Kind::DateTime) note += "; owned, destroyed with the record";
      out += Comment("  ", Str(m.name) + ": " + note + ".") + line + "\n";
    }
  } else {
    for (const Member& m : r.members) out += "\n" + Accessors(m);
  }
  // The enumerators follow member order, so kMemberCount equals the number of members and sizes
  // kMembers.
  out += "\n private:\n  enum MemberIndex : unsigned {\n";
  for (const Member& m : r.members) out += "    " + Index(m) + ",\n";
  out += "    kMemberCount\n  };\n";
  out += "  static const soap::MemberInfo kMembers[kMemberCount];\n";
  out += "  static soap::RecordBase* Create();\n";
  if (!r.plain) {
    out += "\n";
    for (const Member& m : r.members) {
      out += "  " + Storage(r, m) + " " + Str(m.name) + "_" + Initializer(m) + ";\n";
    }
  }
  out += "};\n\n}  // namespace NS_mantisconnect\n";
  return out;
}

// Writes one MemberInfo row per member, in the same order as MemberIndex, then kType, the
// destructor and the factory Create().
std::string Source(const Record& r) {
  const std::string c = Str(r.name);
  std::string out = Banner(kTable);
  out += "#include \"mantisconnect/records/" + c + ".h\"\n\n";
  out += "namespace NS_mantisconnect {\n\n";
  out += "constinit const soap::MemberInfo " + c + "::kMembers[kMemberCount] = {\n";
  for (const Member& m : r.members) {
    // Nested records and record arrays point to their class's kType. Every other kind passes
    // nullptr.
    const std::string type_ptr =
        m.type.kind == Kind::Record || m.type.kind == Kind::RecordArray
            ? "&" + Str(m.type.cls) + "::kType"
            : "nullptr";
    // Must match the field name chosen in Header(): no suffix for plain records, a trailing
    // underscore otherwise.
    const std::string field = Str(m.name) + (r.plain ? "" : "_");
    // The third field is "true" only for records with presence flags, the same choice as the
    // RecordType's fourth field.
    std::vector<std::string> parts = {
        Quoted(m.name), ValueKind(m.type), r.plain ? "false" : "true", type_ptr,
        "&soap::detail::FieldOf<" + c + ", &" + c + "::" + field + ">", Index(m),
        Quoted(m.description)};
    // Trailing fields are positional. The value-array description is written when the member is a
    // value array, or as nullptr when a wire name has to follow it.
    if (m.type.kind == Kind::ValueArray || !m.wire.empty()) {
      parts.push_back(m.type.kind == Kind::ValueArray ? "&" + ValueArrayDescription(m.type)
                                                       : "nullptr");
    }
    if (!m.wire.empty()) parts.push_back(Quoted(m.wire));
    out += Wrapped("    ", "{", parts, "},");
  }
  out += "};\n\n";
  out += Wrapped("", "constinit const soap::RecordType " + c + "::kType{",
                 {Quoted(c), "&" + c + "::Create", c + "::kMembers", r.plain ? "false" : "true",
                  Quoted(Sentence(r.description))},
                 "};");
  // The destructor calls DestroyOwnedMembers(), and Create() returns a new default-constructed
  // record, the factory that kType refers to.
  out += "\n" + c + "::~" + c + "() { DestroyOwnedMembers(); }\n\n";
  out += "soap::RecordBase* " + c + "::Create() { return new " + c + "; }\n\n";
  out += "}  // namespace NS_mantisconnect\n";
  return out;
}

// Includes in an order where every record's nested classes come first (the
// headers include them anyway; this only keeps Records.h readable).
std::string AllRecords() {
  std::string out = Banner(kTable);
  out += "//\n// All record classes and record arrays of the service.\n#pragma once\n\n";
  // Lists the records in Records() order; every record's header is included once.
  for (const Record& r : Records()) {
    out += "#include \"mantisconnect/records/" + Str(r.name) + ".h\"\n";
  }
  out += "#include \"soap/model/Ownership.h\"\n";
  out += "\nnamespace NS_mantisconnect {\n\n";
  out += "using soap::ByteArray;\nusing soap::TextArray;\nusing soap::XSDateTime;\n\n";
  out += "// Ownership helpers (soap/model/Ownership.h).\n";
  out += "using soap::Adopt;\nusing soap::Clone;\nusing soap::OwnedArray;\n\n";
  out += "}  // namespace NS_mantisconnect\n";
  return out;
}

// The XML names of the value arrays the tables use, with their descriptions.
struct ValueArrayName {
  std::string_view xml_name;
  Kind element;
};
// The value arrays that registration can name, one for text elements and one for integers.
constexpr ValueArrayName kValueArrays[] = {{"StringArray", Kind::Text},
                                           {"IntegerArray", Kind::Integer}};

// The registration calls, in the order of RegistrationOrder(), which must
// name every record class, record array and value array exactly once.
std::string Registrations() {
  // Collects every name the registration order has already produced, both to reject duplicates and
  // for the completeness checks after the loop.
  std::set<std::string_view> seen;
  std::string out = "\n// Every type the binding registers, in the order it registers them: an array by\n"
                    "// its description, a record by its class, each with its XML type name.\n";
  out += "struct TypeRegistration {\n  const soap::ArrayType* array;\n"
         "  const soap::RecordType* record;\n  std::string_view xml_name;\n};\n\n";
  out += "inline constexpr TypeRegistration kTypeRegistrations[] = {\n";
  for (std::string_view name : RegistrationOrder()) {
    if (!seen.insert(name).second) {
      throw std::logic_error("the registration order names " + Str(name) + " twice");
    }
    std::string entry;
    // A name can match a record class, or "<class>Array" for a record with has_array. A later
    // match overwrites `entry`, and an unmatched name leaves it empty.
    for (const Record& r : Records()) {
      if (r.name == name) entry = "{nullptr, &" + Str(r.name) + "::kType, " + Quoted(name) + "}";
      if (r.has_array && Str(r.name) + "Array" == name) {
        entry = "{&k" + Str(name) + "Type, nullptr, " + Quoted(name) + "}";
      }
    }
    for (const ValueArrayName& v : kValueArrays) {
      if (v.xml_name == name) {
        entry = "{&" + ValueArrayDescription(Type{Kind::ValueArray, {}, v.element}) + ", nullptr, " +
                Quoted(name) + "}";
      }
    }
    // A name that matches no record, record array or value array stops generation.
    if (entry.empty()) throw std::logic_error("the registration order names no type " + Str(name));
    out += "    " + entry + ",\n";
  }
  out += "};\n";
  // The order must also cover every record class, and the array of each record with has_array.
  // Together with the duplicate check above, each one appears exactly once.
  for (const Record& r : Records()) {
    if (!seen.count(r.name) || (r.has_array && !seen.count(Str(r.name) + "Array"))) {
      throw std::logic_error(Str(r.name) + " or its array is missing from the registration order");
    }
  }
  // Value arrays: each one a table uses must be registered.
  auto check = [&](const Type& t, std::string_view where) {
    // Only value-array types matter here. The check fails when the value array for that element
    // kind was never registered, and it names the record or operation that uses it.
    if (t.kind != Kind::ValueArray) return;
    for (const ValueArrayName& v : kValueArrays) {
      if (v.element == t.element && !seen.count(v.xml_name)) {
        throw std::logic_error(Str(where) + ": " + Str(v.xml_name) +
                               " is missing from the registration order");
      }
    }
  };
  // Members of every record are checked first, then each operation's result and parameters.
  for (const Record& r : Records()) {
    for (const Member& m : r.members) check(m.type, r.name);
  }
  for (const Operation& op : Operations()) {
    check(op.result, op.name);
    for (const Param& p : op.params) check(p.type, op.name);
  }
  return out;
}

// Writes one ArrayType per record with has_array, naming its XML type "<Name>Array" and pointing
// to the record's kType, then appends the kTypeRegistrations list.
std::string ArrayTypes() {
  std::string out = Banner(kTable);
  out += R"(//
// The descriptions of the record array types, by which the type registry
// and the operation table name them, and the list of registered types.
#pragma once

#include <string_view>

#include "mantisconnect/binding/Records.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

)";
  for (const Record& r : Records()) {
    if (!r.has_array) continue;
    const std::string a = Str(r.name) + "Array";
    out += Wrapped("", "inline constexpr soap::ArrayType k" + a + "Type{",
                   {Quoted(a), "soap::ValueKind::Record", "&" + Str(r.name) + "::kType"}, "};");
  }
  out += Registrations();
  out += "\n}  // namespace NS_mantisconnect\n";
  return out;
}

// Rejects a member listed twice within one record, and any record or operation that refers to a
// record class missing from the table. Each failure throws logic_error naming the offender.
void Validate() {
  std::set<std::string_view> names;
  for (const Record& r : Records()) names.insert(r.name);
  for (const Record& r : Records()) {
    std::set<std::string_view> members;
    for (const Member& m : r.members) {
      if (!members.insert(m.name).second) {
        throw std::logic_error(Str(r.name) + "." + Str(m.name) + " is listed twice");
      }
      if ((m.type.kind == Kind::Record || m.type.kind == Kind::RecordArray) &&
          !names.count(m.type.cls)) {
        throw std::logic_error(Str(r.name) + "." + Str(m.name) + ": no record class " +
                               Str(m.type.cls));
      }
    }
  }
  for (const Operation& op : Operations()) {
    std::vector<Type> types{op.result};
    for (const Param& p : op.params) types.push_back(p.type);
    for (const Type& t : types) {
      if ((t.kind == Kind::Record || t.kind == Kind::RecordArray) && !names.count(t.cls)) {
        throw std::logic_error(Str(op.name) + ": no record class " + Str(t.cls));
      }
    }
  }
}

}  // namespace

void EmitRecords(Files& files) {
  // Validation runs before any file is produced, so a table error leaves `files` unchanged by this
  // emitter.
  Validate();
  for (const Record& r : Records()) {
    files["mantisconnect/records/" + Str(r.name) + ".h"] = Header(r);
    files["mantisconnect/records/" + Str(r.name) + ".cpp"] = Source(r);
  }
  files["mantisconnect/binding/Records.h"] = AllRecords();
  // Turns the banner into CMake comments. For a banner such as "// A\n// B\n", substr(3) leaves
  // "A\n// B\n", the prefix gives "# A\n// B\n", and the replace below gives "# A\n# B\n".
  std::string list = "# " + Banner(kTable).substr(3);
  list.replace(list.find("\n//"), 3, "\n#");
  // One record name per line, in Records() order, inside a set() of MANTISCONNECT_RECORDS.
  list += "# The record classes; each has <name>.h (public) and <name>.cpp.\nset(MANTISCONNECT_RECORDS\n";
  for (const Record& r : Records()) list += "  " + Str(r.name) + "\n";
  list += ")\n";
  files["mantisconnect/records/RecordList.cmake"] = list;
  // ArrayTypes.h also runs the registration checks, so an incomplete or duplicated registration
  // order throws while it is built.
  files["mantisconnect/binding/ArrayTypes.h"] = ArrayTypes();
}

}  // namespace codegen
