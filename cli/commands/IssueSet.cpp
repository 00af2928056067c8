// issue set ID FIELD=VALUE...: names or ids checked against the service's
// lists, and only the members that change are sent, after a check that
// nobody changed the issue since it was read.
#include <CLI/CLI.hpp>

#include <functional>

#include "Command.h"
#include "CommandRegistry.h"
#include "ConflictError.h"
#include "mantisconnect/binding/GuardedUpdate.h"
#include "UsageError.h"
#include "commands/Everyday.h"

namespace trackdesk::cli::commands {

namespace {

using namespace NS_mantisconnect;

using ListCall = ObjectRefArray (Port::*)(const std::string&, const std::string&);
using RefGet = ObjectRef* (IssueData::*)() const noexcept;
using RefSet = void (IssueData::*)(std::unique_ptr<ObjectRef>) noexcept;
using TextGet = const std::string& (IssueData::*)() const noexcept;
using TextSet = void (IssueData::*)(const std::string&);

// A field whose value is a reference picked from a list the service serves. `list` is the Port
// call that fetches that list, and `get` and `set` are the IssueData members that read and write
// the field.
struct RefField {
  const char* name;
  ListCall list;
  RefGet get;
  RefSet set;
};
// Each name is the word accepted before '='. Run finds the entry by this name and calls its
// members through the stored pointers.
const RefField kRefFields[] = {
    {"status", &Port::mc_enum_status, &IssueData::status, &IssueData::set_status},
    {"resolution", &Port::mc_enum_resolutions, &IssueData::resolution, &IssueData::set_resolution},
    {"priority", &Port::mc_enum_priorities, &IssueData::priority, &IssueData::set_priority},
    {"severity", &Port::mc_enum_severities, &IssueData::severity, &IssueData::set_severity},
    {"reproducibility", &Port::mc_enum_reproducibilities, &IssueData::reproducibility, &IssueData::set_reproducibility},
    {"projection", &Port::mc_enum_projections, &IssueData::projection, &IssueData::set_projection},
    {"eta", &Port::mc_enum_etas, &IssueData::eta, &IssueData::set_eta},
    {"view_state", &Port::mc_enum_view_states, &IssueData::view_state, &IssueData::set_view_state},
};

// A field held as plain text. It is compared with the wanted value and written as given, with no
// list lookup.
struct TextField {
  const char* name;
  TextGet get;
  TextSet set;
};
const TextField kTextFields[] = {
    {"summary", &IssueData::summary, &IssueData::set_summary},
    {"description", &IssueData::description, &IssueData::set_description},
    {"category", &IssueData::category, &IssueData::set_category},
    {"version", &IssueData::version, &IssueData::set_version},
    {"target_version", &IssueData::target_version, &IssueData::set_target_version},
    {"fixed_in_version", &IssueData::fixed_in_version, &IssueData::set_fixed_in_version},
    {"build", &IssueData::build, &IssueData::set_build},
    {"platform", &IssueData::platform, &IssueData::set_platform},
    {"os", &IssueData::os, &IssueData::set_os},
    {"os_build", &IssueData::os_build, &IssueData::set_os_build},
    {"steps_to_reproduce", &IssueData::steps_to_reproduce, &IssueData::set_steps_to_reproduce},
    {"additional_information", &IssueData::additional_information, &IssueData::set_additional_information},
};

// Builds the list shown in help and errors: "handler" first, then the reference fields and then
// the text fields in table order, joined by ", ".
std::string KnownFields() {
  std::string out = "handler";
  for (const RefField& f : kRefFields) out += std::string(", ") + f.name;
  for (const TextField& f : kTextFields) out += std::string(", ") + f.name;
  return out;
}

// Runs "issue set". The positional ID, the FIELD=VALUE words and --force fill the private members
// that Run reads.
class Set final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "set"}; }
  std::string Summary() const override {
    return "change fields of an issue: status=resolved resolution=fixed handler=NAME ... (names or ids)";
  }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override {
    app.add_option("ID", id_, "the issue's number")->required();
    app.add_option("FIELD=VALUE", assignments_, "fields: " + KnownFields())->required();
    app.add_flag("--force", force_, "send even when the issue changed since it was read");
  }

  // First every assignment is checked, so usage errors surface before any service call. Then the
  // issue is read once, and that copy serves both as the baseline for each comparison and as the
  // state the guarded update checks against.
  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const std::int64_t id = ParseId(id_, "ID");
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const std::string& a : assignments_) {
      // The word is split at the first '=', so the value may hold more: "summary=a=b" sets summary
      // to "a=b".
      const std::size_t eq = a.find('=');
      std::string field = a.substr(0, eq);
      // Dashes become underscores before the lookup, so "target-version" names target_version.
      std::replace(field.begin(), field.end(), '-', '_');
      // With no '=', substr(0, npos) took the whole word. The check therefore tests eq itself, and
      // only afterwards is substr(eq + 1) read.
      if (eq == std::string::npos || field.empty()) throw UsageError("'" + a + "': expected FIELD=VALUE, e.g. status=resolved");
      const bool known = field == "handler" ||
                         std::any_of(std::begin(kRefFields), std::end(kRefFields), [&](const RefField& f) { return field == f.name; }) ||
                         std::any_of(std::begin(kTextFields), std::end(kTextFields), [&](const TextField& f) { return field == f.name; });
      if (!known) throw UsageError("no field '" + field + "'; the fields: " + KnownFields());
      wanted.emplace_back(field, a.substr(eq + 1));
    }

    const Credentials& c = connection.credentials();
    Port& port = connection.port();
    const auto issue = soap::Adopt(port.mc_issue_get(c.user, c.password, id));
    if (!issue) throw soap::ResponseError("the service sent no issue " + std::to_string(id));

    IssueData changes;  // only the members that change are present, and so sent
    // Keyed by field in the order given. This is the JSON record of what changed, and it is empty
    // when nothing differs.
    nlohmann::ordered_json changed = nlohmann::ordered_json::object();
    std::string said;
    // Records one change twice: as a from/to pair in `changed`, and as text in `said`, e.g.
    // "status new -> resolved, priority normal -> high".
    const auto note = [&](const std::string& field, const std::string& from, const std::string& to) {
      changed[field] = {{"from", from}, {"to", to}};
      said += (said.empty() ? "" : ", ") + field + " " + from + " -> " + to;
    };
    for (const auto& entry : wanted) {
      // Named, not bound: the lambdas below capture them (clang 14 cannot
      // capture a structured binding).
      const std::string& field = entry.first;
      const std::string& value = entry.second;
      // The handler is chosen among the users of the issue's project. An issue with no project
      // asks for project 0.
      if (field == "handler") {
        const std::int64_t project = issue->project() ? issue->project()->id() : 0;
        const auto accounts = soap::Adopt(port.mc_project_get_users(c.user, c.password, project, 0));
        const AccountData& chosen = ChooseAccount(accounts.get(), value, c.user);
        // The same account id as now means no change, so nothing is added for this field.
        if (issue->handler() && issue->handler()->id() == chosen.id()) continue;
        // Only the id and name are copied into a fresh AccountData, so that just these are sent.
        auto handler = std::make_unique<AccountData>();
        handler->set_id(chosen.id());
        handler->set_name(chosen.name());
        changes.set_handler(std::move(handler));
        note(field, NameOf(issue->handler()), chosen.name());
        continue;
      }
      // Reference fields are matched by id. Whether the user typed a name or an id, an unchanged
      // value is skipped.
      if (const auto* f = std::find_if(std::begin(kRefFields), std::end(kRefFields), [&](const RefField& r) { return field == r.name; });
          f != std::end(kRefFields)) {
        // The list is fetched for each assignment, through the member pointer stored in the table
        // entry.
        const auto list = soap::Adopt((port.*f->list)(c.user, c.password));
        const ObjectRef& chosen = Choose(list.get(), value, field);
        const ObjectRef* now = ((*issue).*f->get)();
        if (now && now->id() == chosen.id()) continue;
        auto ref = std::make_unique<ObjectRef>();
        ref->set_id(chosen.id());
        ref->set_name(chosen.name());
        (changes.*f->set)(std::move(ref));
        note(field, NameOf(now), chosen.name());
        continue;
      }
      // Validation already rejected unknown names, and handler and the reference fields returned
      // above. So `f` here always points into kTextFields.
      const auto* f = std::find_if(std::begin(kTextFields), std::end(kTextFields), [&](const TextField& t) { return field == t.name; });
      // The category must be one of the project's own categories, matched exactly. The check runs
      // before the equality test, so a name the project lacks is rejected even if it equals the
      // issue's current text.
      if (field == "category") {
        const std::int64_t project = issue->project() ? issue->project()->id() : 0;
        const TextArray names = port.mc_project_get_categories(c.user, c.password, project);
        if (std::find(names.begin(), names.end(), value) == names.end()) {
          std::string known;
          for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
          throw UsageError("no category '" + value + "' in the issue's project; it has: " + known);
        }
      }
      // Text is compared byte for byte, and equal text leaves the field out of `changes`.
      if (((*issue).*f->get)() == value) continue;
      (changes.*f->set)(value);
      // `issue` itself is never modified, so its getter still returns the old value for the "from"
      // side.
      note(field, ((*issue).*f->get)(), value);
    }

    // Nothing differs, so no update call is made and the output reports an empty `changed`.
    if (changed.empty()) {
      Print(connection, out, {{"id", id}, {"changed", changed}}, [&](const Style&) {
        return "Issue #" + std::to_string(id) + " already has those values; nothing was sent.\n";
      });
      return;
    }
    // --force selects kForce. Otherwise the update is made only if the issue still matches the
    // copy read above.
    const GuardedUpdateResult sent = UpdateIssueIfUnchanged(port, c.user, c.password, id, changes, *issue,
                                                            force_ ? UpdateCheck::kForce : UpdateCheck::kIfUnchanged);
    // Running the command again re-reads the issue, so the comparison starts over from its current
    // state.
    if (!sent.sent) {
      throw ConflictError(ConflictMessage(id, sent, "run the same command again to apply it to the issue as it is now"));
    }
    Print(connection, out, {{"id", id}, {"changed", changed}},
          [&](const Style&) { return "Updated issue #" + std::to_string(id) + ": " + said + ".\n"; });
  }

 private:
  std::string id_;
  std::vector<std::string> assignments_;
  bool force_ = false;
};

}  // namespace

void RegisterIssueSet(CommandRegistry& registry) { registry.Add(std::make_unique<Set>()); }

}  // namespace trackdesk::cli::commands
