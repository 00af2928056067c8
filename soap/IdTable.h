// The ids of a response's multi-reference values: where each element with
// an id attribute is, and which references wait for one not met yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace soap {

class IdTable {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

  struct Entry {
    std::string_view id;               // a view of the document, which outlives the table
    std::size_t pos = kUnknown;        // the element's '<'; kUnknown until it is met
    std::size_t second_pos = kUnknown;  // another element with the same id
    std::uint32_t scope = 0;           // namespace scope around the element
    std::uint32_t first_waiting = kNone;  // list of references waiting for it
    std::uint32_t last_waiting = kNone;
    bool in_progress = false;          // being decoded now (a reference to it is a cycle)
    bool defined_twice = false;
    bool referenced = false;           // an href names it
    bool queued = false;               // met while references were waiting
  };

  // The entry of `id`, added (not yet met) when it is new.
  std::uint32_t FindOrAdd(std::string_view id);
  Entry& operator[](std::uint32_t index) noexcept { return entries_[index]; }
  std::size_t size() const noexcept { return entries_.size(); }

 private:
  static std::uint64_t Hash(std::string_view id) noexcept;
  void Grow();

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> slots_;  // entry index + 1; 0 is free
  std::vector<std::uint32_t> hashes_;  // low bits of each entry's hash
};

}  // namespace soap
