// The command of a raw operation: one option per parameter of the
// operation table (credentials excepted), named as the service names it;
// the values converted by the parameter kinds and the result printed as
// JSON.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Command.h"

namespace trackdesk::cli {

class OperationCommand final : public Command {
 public:
  explicit OperationCommand(std::size_t op);

  std::vector<std::string> Path() const override;
  std::string Summary() const override;
  std::string Group() const override;
  void AddOptions(CLI::App& app) override;
  void Run(Connection& connection, Output& out, const std::vector<std::string_view>& argv) override;

  std::size_t op() const noexcept { return op_; }

 private:
  std::size_t op_;
  CLI::App* app_ = nullptr;
  std::vector<std::string> values_;  // option storage per parameter
  bool force_ = false;               // --force of an edit through a whole issue record
};

// The help text after an operation's options: its result, which parameters
// may be left out, the credentials and the members of its record types.
std::string OperationFooter(std::size_t op);

}  // namespace trackdesk::cli
