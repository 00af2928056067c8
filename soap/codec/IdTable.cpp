#include "soap/codec/IdTable.h"

#include <algorithm>

namespace soap {

std::uint64_t IdTable::Hash(std::string_view id) noexcept {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : id) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

// True when `id` is the common prefix followed by a number without leading
// zeros no larger than max_number_. The prefix is the one of the first id
// that has a number at its end.
bool IdTable::Numbered(std::string_view id, std::size_t& number) {
  std::size_t digits = id.size();
  while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
  const std::size_t count = id.size() - digits;
  if (count == 0 || count > 9 || (count > 1 && id[digits] == '0')) return false;
  const std::string_view prefix = id.substr(0, digits);
  if (!prefix_known_) {
    prefix_known_ = true;
    prefix_.assign(prefix);
  } else if (prefix != prefix_) {
    return false;
  }
  std::size_t n = 0;
  for (std::size_t i = digits; i < id.size(); ++i)
    n = n * 10 + static_cast<std::size_t>(id[i] - '0');
  if (n > max_number_) return false;
  number = n;
  return true;
}

void IdTable::Reserve(std::size_t count) {
  entries_.reserve(count);
  by_number_.reserve(std::min(count, max_number_ + 1));
}

std::uint32_t IdTable::Add(std::string_view id) {
  // The id is kept: an id may be looked up or named after the document's
  // text around it was given back.
  entries_.push_back(Entry{ids_text_.Keep(id)});
  return static_cast<std::uint32_t>(entries_.size() - 1);
}

std::uint32_t IdTable::FindOrAdd(std::string_view id) {
  std::size_t number;
  if (Numbered(id, number)) {
    if (number >= by_number_.size()) {
      by_number_.resize(
          std::min(max_number_ + 1, std::max<std::size_t>(number + 1, by_number_.size() * 2)));
    }
    std::uint32_t& slot = by_number_[number];
    if (slot == 0) slot = Add(id) + 1;
    return slot - 1;
  }
  if ((hashed_ + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t h = Hash(id);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const std::uint32_t slot = slots_[i];
    if (slot == 0) {
      slots_[i] = Add(id) + 1;
      hashes_[i] = static_cast<std::uint32_t>(h);
      ++hashed_;
      return slots_[i] - 1;
    }
    if (hashes_[i] == static_cast<std::uint32_t>(h) && entries_[slot - 1].id == id) return slot - 1;
  }
}

void IdTable::Grow() {
  const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
  LargeTable<std::uint32_t> slots(size, 0);
  LargeTable<std::uint32_t> hashes(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t j = 0; j < slots_.size(); ++j) {
    if (slots_[j] == 0) continue;
    // The low 32 bits of the hash place an entry in any table this size.
    std::size_t i = hashes_[j] & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slots_[j];
    hashes[i] = hashes_[j];
  }
  slots_.swap(slots);
  hashes_.swap(hashes);
}

}  // namespace soap
