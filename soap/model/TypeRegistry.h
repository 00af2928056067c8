// Process-wide map from client types (record classes and array types) to
// their XML names. Filled once at start-up; read by every call.
#pragma once

#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "soap/model/RecordBase.h"
#include "soap/model/ValueKind.h"

namespace soap {

enum class MultiRefOption { Default, Always, Never };

struct TypeEntry {
  const void* type;  // the RecordType or ArrayType
  bool is_array;
  std::string client_name;
  std::string uri;
  std::string name;
  std::string ext_name;
  bool is_scalar = false;
  MultiRefOption multi_ref = MultiRefOption::Default;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  void RegisterArrayType(const ArrayType& info, std::string_view uri, std::string_view name,
                         std::string_view ext_name = {});
  void RegisterRecordType(const RecordType& record_class, std::string_view uri,
                          std::string_view name, std::string_view ext_name = {},
                          bool is_scalar = false, MultiRefOption multi_ref = MultiRefOption::Default);

  // The entry of a registered type; throws NotRegisteredError otherwise.
  TypeEntry Lookup(const RecordType& record_class) const;
  TypeEntry Lookup(const ArrayType& array_type) const;
  const TypeEntry* Find(const void* type) const;  // nullptr when unknown

  // Copy of all entries in registration order.
  std::vector<TypeEntry> Entries() const;

 private:
  void Add(TypeEntry entry);

  mutable std::shared_mutex mutex_;
  std::deque<TypeEntry> entries_;  // deque: Find's pointers stay valid
};

}  // namespace soap
