/*
 * Helpers shared by the everyday commands. Text is matched against the service's lists by id or by
 * case-folded name, and a miss becomes a UsageError listing the names the service knows. Print
 * chooses between JSON and styled text from the connection's options.
 */
#include "commands/Everyday.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "UsageError.h"

namespace trackdesk::cli::commands {

using NS_mantisconnect::AccountData;
using NS_mantisconnect::ObjectRef;
using NS_mantisconnect::ProjectData;

namespace {

// Lengths must be equal and every byte must be equal after tolower, so "Open" matches "open".
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::int64_t> AsId(std::string_view text) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: "12" gives 12, "12a" and "" give nothing, and "-3" gives -3,
  // which ParseId then rejects.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

const ProjectData* FindProject(const NS_mantisconnect::ProjectDataArray& projects, std::string_view value,
                               std::optional<std::int64_t> id, std::string& names) {
  for (const ProjectData* p : projects) {
    if (!p) continue;
    // Each project is checked before its subprojects, depth first, by id and by name, and the
    // first hit in that order wins. Each project passed over, subprojects included, is added to
    // names for the error message.
    if ((id && p->id() == *id) || SameText(p->name(), value)) return p;
    names += (names.empty() ? "" : ", ") + p->name();
    if (const ProjectData* sub = FindProject(p->subprojects(), value, id, names)) return sub;
  }
  return nullptr;
}

}  // namespace

std::int64_t ParseId(const std::string& text, const std::string& what) {
  const std::optional<std::int64_t> id = AsId(text);
  if (!id || *id < 1) throw UsageError(what + ": expected a number from 1 up, got '" + text + "'");
  return *id;
}

void Print(Connection& connection, Output& out, const nlohmann::ordered_json& json,
           const std::function<std::string(const Style&)>& show) {
  if (connection.options().json) {
    // Output::Format's text gets a trailing newline; with --json, show is never called.
    out.Write(Output::Format(json) + "\n");
  } else {
    out.Write(show(Style::ForStdout()));
  }
}

const ObjectRef& Choose(const NS_mantisconnect::ObjectRefArray& list, const std::string& value,
                        const std::string& what) {
  const std::optional<std::int64_t> id = AsId(value);
  std::string names;
  for (const ObjectRef* r : list) {
    if (!r) continue;
    if ((id && r->id() == *id) || SameText(r->name(), value)) return *r;
    names += (names.empty() ? "" : ", ") + r->name();
  }
  throw UsageError("no " + what + " '" + value + "'; the service knows: " + names);
}

std::int64_t ProjectId(Connection& connection, const std::string& value) {
  const Credentials& c = connection.credentials();
  const auto projects = soap::Adopt(connection.port().mc_projects_get_user_accessible(c.user, c.password));
  std::string names;
  if (const ProjectData* p = FindProject(projects.get(), value, AsId(value), names)) return p->id();
  throw UsageError("no project '" + value + "' that " + c.user + " can see; the projects: " + names);
}

const AccountData& ChooseAccount(const NS_mantisconnect::AccountDataArray& accounts, const std::string& value,
                                 const std::string& me) {
  // "me" is swapped for the signed-in user before matching, so it then matches by name like any
  // other value.
  const std::string wanted = value == "me" ? me : value;
  const std::optional<std::int64_t> id = AsId(wanted);
  std::string names;
  for (const AccountData* a : accounts) {
    if (!a) continue;
    // A real name is compared only when it is set, so an empty real name is never matched against
    // the value.
    if ((id && a->id() == *id) || SameText(a->name(), wanted) || (!a->real_name().empty() && SameText(a->real_name(), wanted))) {
      return *a;
    }
    names += (names.empty() ? "" : ", ") + a->name();
  }
  throw UsageError("no account '" + wanted + "' in the issue's project; the accounts: " + names);
}

std::string DateText(const soap::XSDateTime* date) { return date ? date->ToString() : "-"; }

std::string NameOf(const ObjectRef* ref) { return ref ? ref->name() : "-"; }

std::string NameOf(const AccountData* account) { return account ? account->name() : "-"; }

}  // namespace trackdesk::cli::commands
