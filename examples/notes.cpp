// Lists the projects an account can see, fetches an issue, adds a note to
// it and prints the issue's notes.
//
//   notes ENDPOINT [USER PASSWORD ISSUE_ID]
//
// ENDPOINT is the service's URL, e.g.
// http://127.0.0.1:8080/demo/api/soap/mantisconnect.php
#include <mantisconnect.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

using namespace NS_mantisconnect;

namespace {

void PrintProjects(const ProjectDataArray& projects, int depth) {
  for (const ProjectData* p : projects) {
    if (!p) continue;
    std::cout << std::string(2 * depth + 2, ' ') << p->id() << " " << p->name() << "\n";
    PrintProjects(p->subprojects(), depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5) {
    std::cerr << "usage: notes ENDPOINT [USER PASSWORD ISSUE_ID]\n";
    return 2;
  }
  const std::string endpoint = argv[1];
  const std::string user = argc == 5 ? argv[2] : "username";
  const std::string password = argc == 5 ? argv[3] : "kelpmint";
  const std::int64_t issue_id = argc == 5 ? std::strtoll(argv[4], nullptr, 10) : 12938;

  try {
    auto port = GetServicePort(false, endpoint);
    const std::string version = port->mc_version();
    std::cout << "Service version " << version << "\n";

    // The caller owns every project in the returned array (and their
    // subprojects); the owner that Adopt returns destroys them.
    const OwnedArray<ProjectData> projects =
        Adopt(port->mc_projects_get_user_accessible(user, password));
    std::cout << "Projects:\n";
    PrintProjects(projects.get(), 0);

    std::unique_ptr<IssueData> issue = Adopt(port->mc_issue_get(user, password, issue_id));
    if (!issue) {
      std::cerr << "The service sent no issue " << issue_id << "\n";
      return 1;
    }
    std::cout << "Issue " << issue->id() << ": " << issue->summary() << "\n";

    // A record passed to an operation is only read: a local one will do.
    IssueNoteData note;
    note.set_text("Seen by the notes example.");
    const std::int64_t note_id = port->mc_issue_note_add(user, password, issue_id, &note);
    std::cout << "Added note " << note_id << "\n";

    issue = Adopt(port->mc_issue_get(user, password, issue_id));
    if (!issue) return 1;
    std::cout << "Notes:\n";
    for (const IssueNoteData* n : issue->notes()) {
      if (!n) continue;
      const std::string who = n->reporter() ? n->reporter()->name() : "?";
      const std::string when = n->date_submitted() ? n->date_submitted()->ToString() : "";
      std::cout << "  #" << n->id() << " " << who << " " << when << ": " << n->text() << "\n";
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "Failed: " << e.what() << "\n";
    return 1;
  }
}
