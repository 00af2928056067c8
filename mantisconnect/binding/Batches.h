// Helpers for the operations that fetch many issues at once: which of the
// ids asked for a server left out, and every page of a paged operation.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "mantisconnect/binding/Records.h"
#include "soap/model/Ownership.h"

namespace NS_mantisconnect {

namespace detail {
inline std::int64_t IdOf(const IssueData* issue) { return issue ? issue->id() : 0; }
inline std::int64_t IdOf(const IssueHeaderData* header) { return header ? header->id : 0; }
inline std::int64_t IdOf(std::int64_t id) { return id; }

// The ids of `asked` that are not in `present`, in the order asked.
std::vector<std::int64_t> MissingOf(const soap::IntegerArray& asked,
                                    std::vector<std::int64_t> present);
}  // namespace detail

// The ids of `asked` that `got` holds no issue for, in the order asked.
// mc_issues_get and mc_issues_get_header leave out, without a fault, the
// ids that do not exist or that the account may not see.
template <class Got>
[[nodiscard]] std::vector<std::int64_t> MissingIds(const soap::IntegerArray& asked, const Got& got) {
  std::vector<std::int64_t> present;
  for (const auto& item : got) present.push_back(detail::IdOf(item));
  return detail::MissingOf(asked, std::move(present));
}

// Every page of a paged operation as one array: `fetch(page_number)` makes
// the call for pages 1, 2, ... until a page holds fewer than `per_page`
// entries or the same entries as the page before, which is then dropped
// (newer servers answer a search page past the end with the last page
// again). A `per_page` below 1 asks for everything at once: one call.
//
//   auto all = AllPages<IssueHeaderData>(50, [&](std::int64_t page) {
//     return port->mc_filter_search_issue_headers(user, password, &filter, page, 50);
//   });
template <class T, class Fetch>
[[nodiscard]] soap::OwnedArray<T> AllPages(std::int64_t per_page, Fetch fetch) {
  std::vector<T*> all;
  std::vector<std::int64_t> previous;
  struct Guard {
    std::vector<T*>& records;
    bool armed = true;
    ~Guard() {
      if (armed) {
        for (T* r : records) delete r;
      }
    }
  } guard{all};
  for (std::int64_t page = 1;; ++page) {
    soap::OwnedArray<T> got = soap::Adopt(fetch(page));
    std::vector<std::int64_t> ids;
    for (T* r : got) ids.push_back(detail::IdOf(r));
    if (page > 1 && !ids.empty() && ids == previous) break;  // the last page again
    const bool last = per_page < 1 || static_cast<std::int64_t>(ids.size()) < per_page;
    all.reserve(all.size() + got.size());
    soap::RecordArray<T> records = got.release();
    for (T* r : records) all.push_back(r);
    if (last) break;
    previous = std::move(ids);
  }
  soap::RecordArray<T> out(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) out[static_cast<std::ptrdiff_t>(i)] = all[i];
  guard.armed = false;
  return soap::Adopt(std::move(out));
}

// The same for an operation that returns ids (mc_filter_search_issue_ids).
template <class Fetch>
[[nodiscard]] soap::IntegerArray AllIdPages(std::int64_t per_page, Fetch fetch) {
  std::vector<std::int64_t> all;
  std::vector<std::int64_t> previous;
  for (std::int64_t page = 1;; ++page) {
    const soap::IntegerArray got = fetch(page);
    std::vector<std::int64_t> ids(got.begin(), got.end());
    if (page > 1 && !ids.empty() && ids == previous) break;
    const bool last = per_page < 1 || static_cast<std::int64_t>(ids.size()) < per_page;
    all.insert(all.end(), ids.begin(), ids.end());
    if (last) break;
    previous = std::move(ids);
  }
  return soap::IntegerArray(std::move(all));
}

}  // namespace NS_mantisconnect
