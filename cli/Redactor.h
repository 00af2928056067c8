// Keeps the password out of everything the tool writes to stderr: the
// traced requests and responses and the messages of failures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trackdesk::cli {

class Redactor {
 public:
  explicit Redactor(std::string password = {});

  // A request body with the content of every <password> element replaced
  // by ***, whatever its escaping, and then Redact()ed.
  std::string RedactRequest(std::string_view body) const;
  // `text` with every occurrence of the password replaced by ***, however it
  // is written: as typed, with any of its characters as an XML character
  // reference (&amp; &#38; &#x26; ...), or with any of its bytes
  // percent-encoded (%26). A short password counts only where it stands
  // apart, not where it is part of a longer word, so that it does not mask
  // every word it occurs in; a longer one counts everywhere.
  std::string Redact(std::string_view text) const;

 private:
  struct Char {
    std::string bytes;        // as UTF-8
    char32_t code_point = 0;  // 0 where the bytes are not one UTF-8 sequence
  };

  // The end of the password's occurrence that begins at `at`, or npos.
  std::size_t MatchAt(std::string_view text, std::size_t at) const;

  std::vector<Char> chars_;
  bool whole_words_only_ = false;
};

}  // namespace trackdesk::cli
