// Member-by-member comparison of records through their type descriptions
// (RecordType::members and soap::MemberAccess), so it covers every record
// class and every member without listing any of them.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace e2e {

// Every difference between `a` and `b`: record class, presence flag, value,
// nested record and array element, to any depth. Each entry names its path,
// e.g. "notes[2].reporter.name: \"pellow\" != \"ossian\"". Paths listed in
// `ignore` (same form, without indices: "last_updated", "notes.last_modified")
// are skipped. Empty when the records are equal.
std::vector<std::string> DiffRecords(const soap::RecordBase* a, const soap::RecordBase* b,
                                     const std::set<std::string, std::less<>>& ignore = {});

// The same for two record arrays, element by element.
std::vector<std::string> DiffArrays(const soap::RecordArrayStorage& a,
                                    const soap::RecordArrayStorage& b,
                                    const std::set<std::string, std::less<>>& ignore = {});

template <class T>
std::vector<std::string> DiffArrays(const soap::RecordArray<T>& a, const soap::RecordArray<T>& b,
                                    const std::set<std::string, std::less<>>& ignore = {}) {
  return DiffArrays(a.storage(), b.storage(), ignore);
}

// Names of the members whose presence flag is raised, in declaration order.
std::vector<std::string_view> StoredMembers(const soap::RecordBase& record);

// One entry per line, for failure messages.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace e2e
