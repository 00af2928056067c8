/*
 * Answers questions about the binding's static operation table by linear scans: it finds
 * operations and parameters by name, singles out the text username and password parameters,
 * decides whether an operation pages, and names types as help shows them.
 */
#include "OperationCatalog.h"

#include "mantisconnect/binding/Operations.h"
#include "soap/model/TypeRegistry.h"

namespace trackdesk::cli {

using NS_mantisconnect::kOperationCount;
using NS_mantisconnect::kOperations;
using soap::ValueKind;

std::optional<std::size_t> OperationCatalog::Find(std::string_view name) {
  for (std::size_t i = 0; i < kOperationCount; ++i) {
    if (kOperations[i].name == name) return i;
  }
  return std::nullopt;
}

bool OperationCatalog::IsCredential(const soap::ParamInfo& param) {
  // A parameter counts as a credential only by both its name and its text kind; an integer
  // parameter called username would stay a command-line option.
  return param.type.kind == ValueKind::Text && (param.name == "username" || param.name == "password");
}

bool OperationCatalog::NeedsCredentials(const soap::OperationInfo& op) {
  for (const soap::ParamInfo& p : op.params) {
    if (IsCredential(p)) return true;
  }
  return false;
}

std::optional<std::size_t> OperationCatalog::ParamIndex(const soap::OperationInfo& op,
                                                        std::string_view name) {
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    if (op.params[i].name == name) return i;
  }
  return std::nullopt;
}

bool OperationCatalog::IsPaged(const soap::OperationInfo& op) {
  const auto integer = [&](std::string_view name) {
    const auto i = ParamIndex(op, name);
    return i && op.params[*i].type.kind == ValueKind::Integer;
  };
  // Only record arrays and integer arrays (ids) can page; an operation whose result is a string
  // array never counts as paged.
  const bool list = op.result.kind == ValueKind::RecordArray ||
                    (op.result.kind == ValueKind::ValueArray &&
                     op.result.array_type->element_kind == ValueKind::Integer);
  return list && integer("page_number") && integer("per_page");
}

std::string OperationCatalog::TypeName(const soap::TypeRef& type) {
  switch (type.kind) {
    case ValueKind::Text: return "text";
    case ValueKind::Integer: return "integer";
    case ValueKind::Boolean: return "boolean";
    case ValueKind::Bytes: return "bytes";
    case ValueKind::DateTime: return "date-time";
    case ValueKind::Record: return std::string(type.record_type->name);
    case ValueKind::RecordArray:
      // With no array type, the name is built from the element record: a record named TagData
      // gives "TagDataArray".
      return type.array_type ? std::string(type.array_type->name)
                             : std::string(type.record_type->name) + "Array";
    case ValueKind::ValueArray:
      return type.array_type->element_kind == ValueKind::Integer ? "IntegerArray" : "StringArray";
  }
  // Reached only for a kind value outside the enumerators handled above.
  return "?";
}

}  // namespace trackdesk::cli
