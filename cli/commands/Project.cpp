// project list: the projects the account can see, subprojects indented.
#include <CLI/CLI.hpp>

#include "Command.h"
#include "CommandRegistry.h"
#include "RecordJson.h"
#include "commands/Everyday.h"

namespace trackdesk::cli::commands {

namespace {

using namespace NS_mantisconnect;

// Appends one row per project, depth first, with each subproject right after its parent. The name
// is indented two spaces per level: depth 2 gives "    name". Null entries are skipped.
void Rows(const ProjectDataArray& projects, int depth, std::vector<std::vector<std::string>>& rows) {
  for (const ProjectData* p : projects) {
    if (!p) continue;
    rows.push_back({std::to_string(p->id()), std::string(2 * depth, ' ') + p->name(), NameOf(p->status()),
                    p->enabled() ? "yes" : "no"});
    Rows(p->subprojects(), depth + 1, rows);
  }
}

class List final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"project", "list"}; }
  std::string Summary() const override { return "the projects you can see, with their subprojects"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App&) override {}

  // The JSON output holds one record per top-level project, while the table flattens the whole
  // tree through Rows.
  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const Credentials& c = connection.credentials();
    const auto projects = soap::Adopt(connection.port().mc_projects_get_user_accessible(c.user, c.password));
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const ProjectData* p : projects.get()) json.push_back(RecordToJson(p));
    std::vector<std::vector<std::string>> rows;
    // Starts at depth 0, so top-level names carry no indent.
    Rows(projects.get(), 0, rows);
    Print(connection, out, json, [&](const Style& s) { return s.Table({"ID", "NAME", "STATUS", "ENABLED"}, rows); });
  }
};

}  // namespace

void RegisterProject(CommandRegistry& registry) { registry.Add(std::make_unique<List>()); }

}  // namespace trackdesk::cli::commands
