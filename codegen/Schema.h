// The description of the service from which the binding's code and its
// reference page are written: every operation and every record class, once.
#pragma once

#include <string_view>
#include <vector>

namespace codegen {

enum class Kind { Text, Integer, Boolean, Bytes, DateTime, Record, RecordArray, TextArray };

// A parameter, result or member type. `cls` names the record class of a
// Record, or the element class of a RecordArray.
struct Type {
  Kind kind;
  std::string_view cls = {};
};

inline constexpr Type kText{Kind::Text};
inline constexpr Type kInteger{Kind::Integer};
inline constexpr Type kBoolean{Kind::Boolean};
inline constexpr Type kBytes{Kind::Bytes};
inline constexpr Type kDateTime{Kind::DateTime};
inline constexpr Type kTexts{Kind::TextArray};
constexpr Type Rec(std::string_view cls) { return {Kind::Record, cls}; }
constexpr Type Arr(std::string_view cls) { return {Kind::RecordArray, cls}; }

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
};

struct Member {
  std::string_view name;
  Type type;
  std::string_view description;  // what it holds
};

struct Record {
  std::string_view name;
  std::string_view family;
  std::string_view description;  // one line
  bool plain = false;             // public data members, always sent, no presence flags
  bool has_array = true;          // a <name>Array type exists
  std::vector<Member> members;
};

// The families, in the order the reference lists them.
inline constexpr std::string_view kFamilies[] = {"Lookup", "Issue", "Project",
                                                 "Filter, profile and tag"};

// In the interface's declaration order.
const std::vector<Operation>& Operations();
// In the order the reference lists them.
const std::vector<Record>& Records();

}  // namespace codegen
