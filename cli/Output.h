// stdout for results: written only once a result is complete (or, for a
// paged export, page by page), with write failures reported.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace trackdesk::cli {

// stdout could not be written (disk full, closed pipe).
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Output {
 public:
  explicit Output(std::FILE* file) noexcept : file_(file) {}

  // Writes and flushes `text`; throws OutputError on failure.
  void Write(std::string_view text);

  // `value` as indented JSON text, without a final line break. Throws
  // soap::ResponseError when a text in it is not valid UTF-8.
  static std::string Format(const nlohmann::ordered_json& value);

 private:
  std::FILE* file_;
};

}  // namespace trackdesk::cli
