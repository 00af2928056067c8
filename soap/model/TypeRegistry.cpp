/*
 * Keeps the process-wide list of registered client types. The Register methods build a TypeEntry
 * and pass it to Add, which replaces or appends under an exclusive lock. Find, Lookup and Entries
 * read under a shared lock. Lookup copies the entry out and throws NotRegisteredError for an
 * unknown type.
 */
#include "soap/model/TypeRegistry.h"

#include "soap/Errors.h"

namespace soap {

TypeRegistry& TypeRegistry::Instance() {
  // A function-local static is made once, on the first call, even when several threads make that
  // call at the same time.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(TypeEntry entry) {
  std::unique_lock lock(mutex_);
  // Registering a type again replaces its entry in place, so it keeps its first position in
  // Entries.
  for (TypeEntry& existing : entries_) {
    if (existing.type == entry.type) {
      existing = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

void TypeRegistry::RegisterArrayType(const ArrayType& info, std::string_view uri,
                                     std::string_view name, std::string_view ext_name) {
  // Array entries take the defaults: is_scalar false and multi_ref Default.
  Add(TypeEntry{&info, true, std::string(info.name), std::string(uri), std::string(name),
                std::string(ext_name)});
}

void TypeRegistry::RegisterRecordType(const RecordType& record_class, std::string_view uri,
                                      std::string_view name, std::string_view ext_name,
                                      bool is_scalar, MultiRefOption multi_ref) {
  Add(TypeEntry{&record_class, false, std::string(record_class.name), std::string(uri),
                std::string(name), std::string(ext_name), is_scalar, multi_ref});
}

const TypeEntry* TypeRegistry::Find(const void* type) const {
  std::shared_lock lock(mutex_);
  for (const TypeEntry& entry : entries_) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

TypeEntry TypeRegistry::Lookup(const RecordType& record_class) const {
  if (const TypeEntry* entry = Find(&record_class)) return *entry;
  throw NotRegisteredError(record_class.name);
}

TypeEntry TypeRegistry::Lookup(const ArrayType& array_type) const {
  if (const TypeEntry* entry = Find(&array_type)) return *entry;
  throw NotRegisteredError(array_type.name);
}

std::vector<TypeEntry> TypeRegistry::Entries() const {
  std::shared_lock lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

}  // namespace soap
