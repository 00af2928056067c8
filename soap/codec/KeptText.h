// Copies of short texts out of a response (ids, element names), for tables
// that outlive the text they came from: a body read as it arrives gives
// back the text its readers are done with.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace soap {

class KeptText {
 public:
  // A copy of `text` that lives as long as this object; it never moves.
  std::string_view Keep(std::string_view text) {
    if (text.size() > left_) {
      const std::size_t size = std::max<std::size_t>(text.size(), kBlock);
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      at_ = blocks_.back().get();
      left_ = size;
    }
    char* const copy = at_;
    std::copy(text.begin(), text.end(), copy);
    at_ += text.size();
    left_ -= text.size();
    return {copy, text.size()};
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* at_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace soap
