// The ids of a response's multi-reference values: where each element with
// an id attribute is, and which references wait for one not met yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "soap/codec/KeptText.h"
#include "soap/codec/LargeTable.h"

namespace soap {

class RecordBase;

class IdTable {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

  struct Entry {
    std::string_view id;                  // kept by the table: the document's text may go
    std::size_t pos = kUnknown;           // the element's '<'; kUnknown until it is met
    std::uint32_t scope = 0;              // namespace scope around the element
    std::uint32_t first_waiting = kNone;  // list of references waiting for it
    std::uint32_t last_waiting = kNone;
    bool in_progress = false;    // being decoded now (a reference to it is a cycle)
    bool defined_twice = false;  // another element has the same id
    bool referenced = false;     // an href names it
    bool queued = false;         // met while references were waiting
    // The record the element was first read into, to copy for a reference
    // met once its text may have been given back.
    RecordBase* value = nullptr;
  };

  // `max_number`: ids that are a common prefix and a number up to this
  // (the usual "1", "2", ... or "ref1", "ref2", ...) are found by index
  // rather than by hash; keep it proportional to the document size.
  explicit IdTable(std::size_t max_number) : max_number_(max_number) {}

  // Room for about `count` ids, reserved ahead.
  void Reserve(std::size_t count);

  // The entry of `id`, added (not yet met) when it is new.
  std::uint32_t FindOrAdd(std::string_view id);
  Entry& operator[](std::uint32_t index) noexcept { return entries_[index]; }
  std::size_t size() const noexcept { return entries_.size(); }

 private:
  static std::uint64_t Hash(std::string_view id) noexcept;
  bool Numbered(std::string_view id, std::size_t& number);
  std::uint32_t Add(std::string_view id);
  void Grow();

  LargeTable<Entry> entries_;
  // Numbered ids: entry index + 1 by number, 0 when unused.
  std::size_t max_number_;
  bool prefix_known_ = false;
  std::string prefix_;
  KeptText ids_text_;
  LargeTable<std::uint32_t> by_number_;
  // Other ids: open addressing, entry index + 1 per slot, 0 when free.
  LargeTable<std::uint32_t> slots_;
  LargeTable<std::uint32_t> hashes_;  // low bits of the hash of each hashed entry, by slot
  std::size_t hashed_ = 0;
};

}  // namespace soap
