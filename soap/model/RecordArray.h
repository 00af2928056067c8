// Typed view of a reference-counted array of record pointers.
//
// RecordArray<T> shares its storage with the record member it came from;
// writing an element through any value is seen through all of them. The
// array never destroys the records its elements point to: only the record
// that holds the array does, in its destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "soap/model/DynArray.h"
#include "soap/model/RecordBase.h"

namespace soap {

template <class T>
class RecordArray {
 public:
  using element_type = T;

  // Assignable handle to one element.
  class reference {
   public:
    explicit reference(RecordBase*& slot) noexcept : slot_(slot) {}
    operator T*() const noexcept { return static_cast<T*>(slot_); }
    T* operator->() const noexcept { return static_cast<T*>(slot_); }
    T* get() const noexcept { return static_cast<T*>(slot_); }
    reference& operator=(T* record) noexcept {
      slot_ = record;
      return *this;
    }
    reference& operator=(const reference& other) noexcept { return *this = other.get(); }

   private:
    RecordBase*& slot_;
  };

  RecordArray() noexcept = default;
  explicit RecordArray(std::size_t length) : items_(length) {}
  explicit RecordArray(RecordArrayStorage storage) noexcept : items_(std::move(storage)) {}
  RecordArray(std::initializer_list<T*> records) {
    std::vector<RecordBase*> v(records.begin(), records.end());
    items_ = RecordArrayStorage(std::move(v));
  }

  std::size_t length() const noexcept { return items_.length(); }
  void set_length(std::size_t length) { items_.set_length(length); }
  reference operator[](std::ptrdiff_t index) const { return reference(items_[index]); }

  long use_count() const noexcept { return items_.use_count(); }
  const RecordArrayStorage& storage() const noexcept { return items_; }

  class iterator {
   public:
    explicit iterator(RecordBase** p) noexcept : p_(p) {}
    T* operator*() const noexcept { return static_cast<T*>(*p_); }
    iterator& operator++() noexcept {
      ++p_;
      return *this;
    }
    bool operator==(const iterator&) const = default;

   private:
    RecordBase** p_;
  };
  iterator begin() const noexcept { return iterator(items_.begin()); }
  iterator end() const noexcept { return iterator(items_.end()); }

 private:
  RecordArrayStorage items_;
};

// Arrays of simple values (ValueKind::ValueArray), and the bytes of base64
// content (ValueKind::Bytes).
using TextArray = DynArray<std::string>;
using IntegerArray = DynArray<std::int64_t>;
using ByteArray = DynArray<std::uint8_t>;

}  // namespace soap
