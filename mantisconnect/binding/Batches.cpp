/*
 * Finds the asked ids that are absent from the present ids, keeping the asked order and any
 * repeats.
 */
#include "mantisconnect/binding/Batches.h"

#include <algorithm>

namespace NS_mantisconnect::detail {

std::vector<std::int64_t> MissingOf(const soap::IntegerArray& asked,
                                    std::vector<std::int64_t> present) {
  // std::binary_search needs a sorted range, and present is taken by value, so sorting it leaves
  // the caller's vector as it was.
  std::sort(present.begin(), present.end());
  std::vector<std::int64_t> missing;
  for (std::int64_t id : asked) {
    if (!std::binary_search(present.begin(), present.end(), id)) missing.push_back(id);
  }
  return missing;
}

}  // namespace NS_mantisconnect::detail
