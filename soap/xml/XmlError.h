// A response body that is not well-formed XML.
#pragma once

#include <cstddef>
#include <string>

#include "soap/Errors.h"

namespace soap {

// Thrown by the XML reader. what() reads "Malformed XML response: <problem>
// at line L, column C (byte offset N)"; offset() is N, counted in the body
// as received.
class XmlError : public DecodeError {
 public:
  XmlError(const std::string& what, std::size_t offset, bool unknown_entity)
      : DecodeError(what, {}, offset), unknown_entity_(unknown_entity) {}

  // The document failed at a named entity reference that XML does not
  // define (such as &auml;), the typical mark of HTML text in a response.
  bool unknown_entity() const noexcept { return unknown_entity_; }

 private:
  bool unknown_entity_;
};

}  // namespace soap
