// The description of the service from which the binding's code and its
// reference page are written: every operation and every record class, once.
#pragma once

#include <string_view>
#include <vector>

namespace codegen {

// ValueArray: a SOAP array of simple values, its element kind in Type::element.
enum class Kind { Text, Integer, Boolean, Bytes, DateTime, Record, RecordArray, ValueArray };

// A parameter, result or member type. `cls` names the record class of a
// Record, or the element class of a RecordArray; `element` is the kind of
// a ValueArray's elements (Text or Integer).
struct Type {
  Kind kind;
  std::string_view cls = {};
  Kind element = Kind::Text;
};

inline constexpr Type kText{Kind::Text};
inline constexpr Type kInteger{Kind::Integer};
inline constexpr Type kBoolean{Kind::Boolean};
inline constexpr Type kBytes{Kind::Bytes};
inline constexpr Type kDateTime{Kind::DateTime};
inline constexpr Type kTexts{Kind::ValueArray, {}, Kind::Text};
inline constexpr Type kIntegers{Kind::ValueArray, {}, Kind::Integer};
constexpr Type Rec(std::string_view cls) { return {Kind::Record, cls}; }
constexpr Type Arr(std::string_view cls) { return {Kind::RecordArray, cls}; }

// The generation of the interface that first has an operation or a record:
// 1, the original interface every server speaks; 2, the newer one.
inline constexpr int kOriginal = 1;
inline constexpr int kNewer = 2;

struct Param {
  std::string_view name;
  Type type;
  std::string_view description;
};

struct Operation {
  std::string_view name;
  std::string_view family;
  std::string_view summary;  // one line, a sentence
  std::vector<Param> params;
  Type result;
  int since = kOriginal;
  // Paged, and a page past the end answers the last page again (rather
  // than an empty one): paging stops on a page that repeats the one before.
  bool last_page_repeats = false;
};

struct Member {
  std::string_view name;
  Type type;
  std::string_view description;  // what it holds
  // The xsi:type written for it when not the kind's usual one (xsd:byte),
  // and how the service's description declares it when the service takes
  // it otherwise (a list that travels as one text).
  std::string_view wire = {};
  std::string_view declared = {};
};

struct Record {
  std::string_view name;
  std::string_view family;
  std::string_view description;  // one line
  bool plain = false;             // public data members, always sent, no presence flags
  bool has_array = true;          // a <name>Array type exists
  std::vector<Member> members;
  int since = kOriginal;
};

// The families, in the order the reference lists them.
inline constexpr std::string_view kFamilies[] = {"Lookup", "Issue", "Project",
                                                 "Filter, profile and tag"};

// In the interface's declaration order.
const std::vector<Operation>& Operations();
// In the order the reference lists them.
const std::vector<Record>& Records();
// Every record class, record array and value array by its XML type name, in
// the order the binding registers them.
const std::vector<std::string_view>& RegistrationOrder();

}  // namespace codegen
