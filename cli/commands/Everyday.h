// What the everyday commands share: the group they are listed under,
// checking ids and names against the service's lists, and printing a
// result as text or, with --json, as JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Connection.h"
#include "Output.h"
#include "Terminal.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk::cli {
class CommandRegistry;
}

namespace trackdesk::cli::commands {

inline constexpr const char* kEverydayGroup = "Everyday commands";

using Port = NS_mantisconnect::MantisConnectPortType;

// A positive whole number, or a UsageError naming `what`.
std::int64_t ParseId(const std::string& text, const std::string& what);

// `json` with --json, else the text `show` makes for the terminal or pipe.
void Print(Connection& connection, Output& out, const nlohmann::ordered_json& json,
           const std::function<std::string(const Style&)>& show);

// The value of `list` that `value` names, by name (any case) or id; a
// UsageError naming `what` and the choices when none does.
const NS_mantisconnect::ObjectRef& Choose(const NS_mantisconnect::ObjectRefArray& list, const std::string& value,
                                          const std::string& what);

// The id of the project `value` names (by id or name, subprojects too).
std::int64_t ProjectId(Connection& connection, const std::string& value);

// The account of `project` called `value` (user name, real name or id; "me"
// is the signed-in user); a UsageError naming the choices when none is.
const NS_mantisconnect::AccountData& ChooseAccount(const NS_mantisconnect::AccountDataArray& accounts,
                                                   const std::string& value, const std::string& me);

// A date as the service sent it, or "-".
std::string DateText(const soap::XSDateTime* date);
std::string NameOf(const NS_mantisconnect::ObjectRef* ref);
std::string NameOf(const NS_mantisconnect::AccountData* account);

void RegisterLogin(CommandRegistry& registry);
void RegisterIssue(CommandRegistry& registry);
void RegisterIssueSet(CommandRegistry& registry);
void RegisterTransfer(CommandRegistry& registry);
void RegisterProject(CommandRegistry& registry);

}  // namespace trackdesk::cli::commands
