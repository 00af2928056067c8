// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/binding/MantisConnectPortType.h"

#include "soap/Errors.h"

namespace NS_mantisconnect {

UserData* MantisConnectPortType::mc_login(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_login");
}

IssueDataArray MantisConnectPortType::mc_issues_get(const std::string&, const std::string&,
                                                    const soap::IntegerArray&) {
  throw soap::NotImplementedError("mc_issues_get");
}

IssueHeaderDataArray MantisConnectPortType::mc_issues_get_header(const std::string&,
                                                                 const std::string&,
                                                                 const soap::IntegerArray&) {
  throw soap::NotImplementedError("mc_issues_get_header");
}

HistoryDataArray MantisConnectPortType::mc_issue_get_history(const std::string&, const std::string&,
                                                             std::int64_t) {
  throw soap::NotImplementedError("mc_issue_get_history");
}

IssueDataArray MantisConnectPortType::mc_project_get_issues_for_user(const std::string&,
                                                                     const std::string&,
                                                                     std::int64_t,
                                                                     const std::string&,
                                                                     const AccountData*,
                                                                     std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_issues_for_user");
}

IssueDataArray MantisConnectPortType::mc_filter_search_issues(const std::string&,
                                                              const std::string&,
                                                              const FilterSearchData*, std::int64_t,
                                                              std::int64_t) {
  throw soap::NotImplementedError("mc_filter_search_issues");
}

IssueHeaderDataArray MantisConnectPortType::mc_filter_search_issue_headers(const std::string&,
                                                                           const std::string&,
                                                                           const FilterSearchData*,
                                                                           std::int64_t,
                                                                           std::int64_t) {
  throw soap::NotImplementedError("mc_filter_search_issue_headers");
}

soap::IntegerArray MantisConnectPortType::mc_filter_search_issue_ids(const std::string&,
                                                                     const std::string&,
                                                                     const FilterSearchData*,
                                                                     std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_filter_search_issue_ids");
}

}  // namespace NS_mantisconnect
