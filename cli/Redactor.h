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
  // `text` with the password, as typed and in its XML-escaped forms,
  // replaced by *** wherever it is not part of a longer word (so that a
  // short password does not mask every word it occurs in).
  std::string Redact(std::string_view text) const;

 private:
  std::vector<std::string> forms_;  // longest first
};

}  // namespace trackdesk::cli
