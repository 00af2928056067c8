// What the tool asks of the binding's operation table beyond what it holds
// directly: lookup by name, which parameters the command line takes, which
// operations page, and the type names shown for parameters and results.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "soap/model/Operation.h"

namespace trackdesk::cli {

class OperationCatalog {
 public:
  // Index of the operation called `name` in the table, if there is one.
  static std::optional<std::size_t> Find(std::string_view name);

  // The credentials are not command-line parameters: they come from the
  // settings (--user, TRACKDESK_USER, TRACKDESK_PASSWORD, the prompt).
  static bool IsCredential(const soap::ParamInfo& param);
  static bool NeedsCredentials(const soap::OperationInfo& op);

  // Paged: takes page_number and per_page and returns a record array (or
  // an array of ids).
  static bool IsPaged(const soap::OperationInfo& op);
  // Index of the parameter called `name`, if the operation has one.
  static std::optional<std::size_t> ParamIndex(const soap::OperationInfo& op, std::string_view name);

  // "integer", "IssueData", "TagDataArray", ... as --help shows them.
  static std::string TypeName(const soap::TypeRef& type);
};

}  // namespace trackdesk::cli
