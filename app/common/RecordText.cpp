/*
 * Turns service references into text and plain values. RefText uses a reference's name, or its
 * numeric id when the name is empty. ListEntries copies an array into ListEntry values and throws
 * on a null slot instead of skipping it.
 */
#include "common/RecordText.h"

#include <stdexcept>

namespace trackdesk {

std::string RefText(const NS_mantisconnect::ObjectRef* ref) {
  if (!ref) return "none";
  return ref->name().empty() ? std::to_string(ref->id()) : ref->name();
}

std::vector<ListEntry> ListEntries(const NS_mantisconnect::ObjectRefArray& refs,
                                   const char* list) {
  std::vector<ListEntry> entries;
  entries.reserve(refs.length());
  for (const NS_mantisconnect::ObjectRef* ref : refs) {
    if (!ref) {
      throw std::runtime_error(std::string("The service sent an empty entry in the ") + list +
                               " list");
    }
    entries.push_back({ref->id(), ref->name()});
  }
  return entries;
}

}  // namespace trackdesk
