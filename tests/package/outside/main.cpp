// A program outside the project, built against the installed library only:
// the chief header, records with their ownership helpers, a fake port and
// the library's errors.
#include <mantisconnect.h>

#include <cstring>
#include <iostream>
#include <memory>

using namespace NS_mantisconnect;

class VersionOnly : public UnimplementedPort {
 public:
  std::string mc_version() override { return "fake"; }
};

int main() {
  auto issue = std::make_unique<IssueData>();
  issue->set_status(std::make_unique<ObjectRef>());
  issue->status()->set_id(80);
  issue->set_notes(Adopt(IssueNoteDataArray{new IssueNoteData}));
  auto copy = Clone(issue.get());
  if (!copy->status_stored() || copy->status()->id() != 80 || copy->notes().length() != 1) return 1;

  VersionOnly fake;
  MantisConnectPortType& port = fake;
  if (port.mc_version() != "fake") return 2;
  try {
    Adopt(port.mc_issue_get("u", "p", 1));
    return 3;
  } catch (const soap::Exception& e) {
    std::cout << e.what() << "\n";
  }
  try {
    GetServicePort(false, "ftp://example.invalid/");
    return 4;
  } catch (const soap::Error& e) {
    std::cout << e.what() << "\n";
    return std::strstr(e.what(), "Invalid url") ? 0 : 5;
  }
}
