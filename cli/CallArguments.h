// The values of one call, converted from the command line by the kinds in
// the operation table, and owned here for as long as the call needs them.
//
// Texts are taken as typed. Integers are decimal 64-bit, booleans true,
// false, 1 or 0. Bytes are @FILE (the file's bytes), - (stdin) or base64
// text. Records and arrays are JSON: @FILE, - or the JSON text itself.
// Every fault is a UsageError that names the parameter and its position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Invocation.h"
#include "RecordJson.h"
#include "soap/model/Operation.h"

namespace trackdesk::cli {

class CallArguments {
 public:
  // Everything stdin holds; called at most once.
  using StdinReader = std::function<std::string()>;

  // Converts every parameter of `op` that `call` gives. A parameter that
  // the call lacks is a UsageError unless it is in `optional`.
  CallArguments(const soap::OperationInfo& op, const Invocation& call, const StdinReader& read_stdin,
                std::span<const std::string_view> optional = {});
  ~CallArguments();
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  bool Has(std::size_t param) const;
  std::int64_t Integer(std::size_t param) const;
  void SetInteger(std::size_t param, std::int64_t value);
  void SetText(std::size_t param, std::string value);
  // The record given for a record parameter; null for JSON null.
  const soap::RecordBase* Record(std::size_t param) const;

  // Views of the values, one per parameter, valid until the next change.
  std::span<const soap::Arg> args() const;

 private:
  struct Value;
  void Convert(const soap::ParamInfo& param, const ArgText& given, Value& value,
               const StdinReader& read_stdin);

  const soap::OperationInfo& op_;
  std::vector<Value> values_;
  mutable std::vector<soap::Arg> args_;
  bool stdin_used_ = false;
};

}  // namespace trackdesk::cli
