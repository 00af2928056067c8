// Static description of a remote operation and the values of one call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/TypeRegistry.h"
#include "soap/model/ValueKind.h"

namespace soap {

// A parameter or result type: its kind and, for records and record arrays,
// the record class (the element class for arrays) and the array type; for a
// value array, the array type, which says what its elements are.
struct TypeRef {
  ValueKind kind;
  const RecordType* record_type = nullptr;
  const ArrayType* array_type = nullptr;
};

struct ParamInfo {
  std::string_view name;
  TypeRef type;
  std::string_view description = {};  // a few words for help texts
};

struct OperationInfo {
  std::string_view name;
  std::span<const ParamInfo> params;
  TypeRef result;
  std::string_view family = {};   // the group it is listed under, e.g. "Issue"
  std::string_view summary = {};  // what it does, one line
  int since = 1;  // the interface generation that first has it: 1 the original, 2 the newer
  // Paged, and a page past the end answers the last page again: paging
  // stops on a page that repeats the one before.
  bool last_page_repeats = false;
};

// One argument of a call: a view of the caller's value, valid while the
// request is written.
struct Arg {
  ValueKind kind;
  std::string_view text;
  std::int64_t integer = 0;
  bool boolean = false;
  const ByteArray* bytes = nullptr;
  const RecordBase* record = nullptr;
  const RecordArrayStorage* records = nullptr;
  const TextArray* texts = nullptr;
  const IntegerArray* integers = nullptr;

  static Arg Text(std::string_view v) { return Arg{ValueKind::Text, v}; }
  static Arg Integer(std::int64_t v) { return Arg{ValueKind::Integer, {}, v}; }
  static Arg Boolean(bool v) { return Arg{ValueKind::Boolean, {}, 0, v}; }
  static Arg Bytes(const ByteArray& v) { return Arg{ValueKind::Bytes, {}, 0, false, &v}; }
  static Arg Record(const RecordBase* v) {
    return Arg{ValueKind::Record, {}, 0, false, nullptr, v};
  }
  static Arg Records(const RecordArrayStorage& v) {
    return Arg{ValueKind::RecordArray, {}, 0, false, nullptr, nullptr, &v};
  }
  static Arg Texts(const TextArray& v) {
    return Arg{ValueKind::ValueArray, {}, 0, false, nullptr, nullptr, nullptr, &v};
  }
  static Arg Integers(const IntegerArray& v) {
    return Arg{ValueKind::ValueArray, {}, 0, false, nullptr, nullptr, nullptr, nullptr, &v};
  }
};

}  // namespace soap
