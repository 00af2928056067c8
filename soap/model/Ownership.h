// Ownership helpers beside the raw interface.
//
// The interface hands out raw pointers: the caller owns every record an
// operation returns, everything nested in it, and every element of a
// returned record array. Dropping a returned array frees only the array,
// never its elements. These helpers make that ownership automatic:
//
//   auto issue = Adopt(port->mc_issue_get(user, password, 12938));  // std::unique_ptr<IssueData>
//   for (ProjectData* p : Adopt(port->mc_projects_get_user_accessible(user, password)))
//     std::cout << p->name() << "\n";  // every project is destroyed after the loop
//
// Setters. Beside set_x(T*), which takes the new object but does not destroy
// the one it replaces, every nested record and date member has
// set_x(std::unique_ptr<T>), which destroys what it replaces, and every array
// member has set_x(OwnedArray<T>), which destroys the records it replaces:
//
//   issue->set_status(std::make_unique<ObjectRef>());  // the old status is destroyed
//
// Share or copy. An array member's getter returns a value that shares its
// storage with the member, and the record owns the elements. Handing that
// value to another record's set_x(const XArray&) makes two records own the
// same elements, and both would destroy them. To give another record the
// same content, copy it:
//
//   b.set_notes(Clone(a->notes()));  // deep copies; b's old notes are destroyed
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace soap {

// A deep copy of `record`, of the same class; the caller owns it.
[[nodiscard]] RecordBase* CloneRecord(const RecordBase& record);

namespace detail {
// Copies of the records `items` points to (null elements stay null).
[[nodiscard]] RecordArrayStorage CloneElements(const RecordArrayStorage& items);
// Destroys the records `items` points to, except those that `keep` holds too.
void DestroyElements(const RecordArrayStorage& items, const RecordArrayStorage& keep) noexcept;
}  // namespace detail

// Owner of the records of a record array: destroys every element (the null
// ones excepted) when it is destroyed or reset. Movable, not copyable.
// Another array value that shares the storage sees the same pointers, which
// are dangling once the owner has destroyed them.
template <class T>
class OwnedArray {
 public:
  using iterator = typename RecordArray<T>::iterator;

  OwnedArray() noexcept = default;
  // Takes ownership of the records that `items` points to.
  explicit OwnedArray(RecordArray<T> items) noexcept : items_(std::move(items)) {}
  OwnedArray(OwnedArray&& other) noexcept : items_(other.release()) {}
  OwnedArray& operator=(OwnedArray&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  OwnedArray(const OwnedArray&) = delete;
  OwnedArray& operator=(const OwnedArray&) = delete;
  ~OwnedArray() { detail::DestroyElements(items_.storage(), {}); }

  std::size_t size() const noexcept { return items_.length(); }
  bool empty() const noexcept { return items_.length() == 0; }
  // Checked: an index outside 0 to size() - 1 throws ArrayIndexOutOfRange.
  T* operator[](std::ptrdiff_t index) const { return items_[index]; }
  iterator begin() const noexcept { return items_.begin(); }
  iterator end() const noexcept { return items_.end(); }

  // The array, still owned here (for example to pass it to an operation).
  const RecordArray<T>& get() const noexcept { return items_; }
  // Gives up ownership: the caller destroys the elements from now on.
  [[nodiscard]] RecordArray<T> release() noexcept {
    return std::exchange(items_, RecordArray<T>());
  }
  // Destroys the records held, except any that `items` holds too, and takes
  // ownership of those of `items`.
  void reset(RecordArray<T> items = RecordArray<T>()) noexcept {
    RecordArray<T> old = std::exchange(items_, std::move(items));
    detail::DestroyElements(old.storage(), items_.storage());
  }

 private:
  RecordArray<T> items_;
};

// Adoption of a single returned record (or date) into a std::unique_ptr.
template <class T>
std::unique_ptr<T> Adopt(T* object) noexcept {
  return std::unique_ptr<T>(object);
}

// Adoption of a returned record array: its elements are destroyed with the owner.
template <class T>
OwnedArray<T> Adopt(RecordArray<T> items) noexcept {
  return OwnedArray<T>(std::move(items));
}

// Deep copies. A record's copy has every member's value and presence flag,
// and copies of its nested records, dates and array elements; it shares
// nothing with the original. A null record or element stays null.
template <class T>
[[nodiscard]] std::unique_ptr<T> Clone(const T* record) {
  return std::unique_ptr<T>(record ? static_cast<T*>(CloneRecord(*record)) : nullptr);
}
template <class T>
[[nodiscard]] std::unique_ptr<T> Clone(const std::unique_ptr<T>& record) {
  return Clone(record.get());
}
template <class T>
[[nodiscard]] OwnedArray<T> Clone(const RecordArray<T>& items) {
  return OwnedArray<T>(RecordArray<T>(detail::CloneElements(items.storage())));
}
template <class T>
[[nodiscard]] OwnedArray<T> Clone(const OwnedArray<T>& items) {
  return Clone(items.get());
}
[[nodiscard]] std::unique_ptr<XSDateTime> Clone(const XSDateTime* date);

}  // namespace soap
