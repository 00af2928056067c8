#include "soap/IdTable.h"

namespace soap {

std::uint64_t IdTable::Hash(std::string_view id) noexcept {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : id) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

std::uint32_t IdTable::FindOrAdd(std::string_view id) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t h = Hash(id);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const std::uint32_t slot = slots_[i];
    if (slot == 0) {
      entries_.push_back(Entry{id});
      hashes_.push_back(static_cast<std::uint32_t>(h));
      slots_[i] = static_cast<std::uint32_t>(entries_.size());
      return static_cast<std::uint32_t>(entries_.size() - 1);
    }
    const std::uint32_t index = slot - 1;
    if (hashes_[index] == static_cast<std::uint32_t>(h) && entries_[index].id == id) return index;
  }
}

void IdTable::Grow() {
  const std::size_t size = slots_.empty() ? 64 : slots_.size() * 2;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    // The low 32 bits of the hash place an entry in any table this size.
    std::size_t i = hashes_[index] & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(index + 1);
  }
}

}  // namespace soap
