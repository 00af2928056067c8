// Short texts for records in assertions: "a,b,c" from a record array, and
// an ObjectRef as "id name".
#pragma once

#include <string>

#include "mantisconnect.h"

namespace e2e {

template <class T, class F>
std::string Join(const soap::RecordArray<T>& items, F text) {
  std::string out;
  for (const T* item : items) {
    if (!out.empty()) out += ',';
    out += item ? text(*item) : std::string("(null)");
  }
  return out;
}

inline std::string RefText(const NS_mantisconnect::ObjectRef* ref) {
  return ref ? std::to_string(ref->id()) + " " + ref->name() : "(null)";
}

}  // namespace e2e
