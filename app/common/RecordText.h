// How the windows show the service's records as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk {

// A reference (a status, a resolution, a project) as the user reads it: its
// name, or its id when the service sent no name; "none" for no reference.
std::string RefText(const NS_mantisconnect::ObjectRef* ref);

// One entry of a list of references, as plain values.
struct ListEntry {
  std::int64_t id = 0;
  std::string name;
};

// The entries of `refs` in the service's order. Throws std::runtime_error
// naming `list` ("status") when the service sent an empty slot.
std::vector<ListEntry> ListEntries(const NS_mantisconnect::ObjectRefArray& refs,
                                   const char* list);

}  // namespace trackdesk
