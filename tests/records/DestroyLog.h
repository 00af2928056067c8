// Records every record and date destroyed, in order, by a label the test
// gave it (through the test builds' destroy hook).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "soap/model/DestroyObserver.h"

class DestroyLog {
 public:
  DestroyLog() {
    current_ = this;
    soap::detail::SetDestroyObserver(&DestroyLog::Observe);
  }
  ~DestroyLog() {
    soap::detail::SetDestroyObserver(nullptr);
    current_ = nullptr;
  }
  DestroyLog(const DestroyLog&) = delete;
  DestroyLog& operator=(const DestroyLog&) = delete;

  template <class T>
  T* Make(const std::string& label) {
    T* object = new T;
    labels_[object] = label;
    return object;
  }
  // Labels an object made elsewhere (a copy, a decoded record).
  void Label(const void* object, const std::string& label) { labels_[object] = label; }
  // Puts a marker between destructions, to show what happened when.
  void Mark(const std::string& marker) { destroyed_.push_back("<" + marker + ">"); }
  const std::vector<std::string>& destroyed() const { return destroyed_; }

 private:
  static void Observe(const void* object, std::string_view) {
    auto it = current_->labels_.find(object);
    if (it == current_->labels_.end()) return;
    current_->destroyed_.push_back(it->second);
    current_->labels_.erase(it);  // the address may be reused by an object of its own
  }
  static inline DestroyLog* current_ = nullptr;
  std::unordered_map<const void*, std::string> labels_;
  std::vector<std::string> destroyed_;
};
