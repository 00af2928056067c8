/*
 * Writes results with an immediate flush and turns write failures and invalid UTF-8 into typed
 * errors.
 */
#include "Output.h"

#include <cerrno>
#include <cstring>

#include "soap/Errors.h"

namespace trackdesk::cli {

void Output::Write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    throw OutputError(std::string("cannot write the result: ") + std::strerror(errno));
  }
}

std::string Output::Format(const nlohmann::ordered_json& value) {
  try {
    return value.dump(2);
  } catch (const nlohmann::json::type_error& e) {
    throw soap::ResponseError(std::string("the response holds a text that is not valid UTF-8: ") + e.what());
  }
}

}  // namespace trackdesk::cli
