// A raw operation as the command line gave it: the operation and the text
// of each parameter, with where it stood.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace trackdesk::cli {

// A parameter's value as typed, with where it stood on the command line.
struct ArgText {
  std::string text;
  int position = 0;  // index in argv of the value (1: the first argument)
};

struct Invocation {
  std::size_t op = 0;
  std::vector<std::optional<ArgText>> values;  // one per parameter of the operation
};

}  // namespace trackdesk::cli
