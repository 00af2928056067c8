// Ownership of what operations return: the caller owns every record of a
// returned record array and must destroy them.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "soap/model/RecordArray.h"

namespace e2e {

// A record array whose records are destroyed with it.
template <class T>
class OwnedArray {
 public:
  OwnedArray() = default;
  explicit OwnedArray(soap::RecordArray<T> items) noexcept : items_(std::move(items)) {}
  OwnedArray(OwnedArray&& other) noexcept : items_(std::exchange(other.items_, {})) {}
  OwnedArray& operator=(OwnedArray&& other) noexcept {
    if (this != &other) {
      Destroy();
      items_ = std::exchange(other.items_, {});
    }
    return *this;
  }
  OwnedArray(const OwnedArray&) = delete;
  OwnedArray& operator=(const OwnedArray&) = delete;
  ~OwnedArray() { Destroy(); }

  const soap::RecordArray<T>& get() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.length(); }
  T* operator[](std::size_t i) const { return items_[static_cast<std::ptrdiff_t>(i)]; }
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }

 private:
  void Destroy() noexcept {
    for (T* record : items_) delete record;
    items_ = {};
  }
  soap::RecordArray<T> items_;
};

template <class T>
OwnedArray<T> Own(soap::RecordArray<T> items) {
  return OwnedArray<T>(std::move(items));
}

template <class T>
std::unique_ptr<T> Own(T* record) {
  return std::unique_ptr<T>(record);
}

}  // namespace e2e
