// The desk over a large project of a running service, as a user meets it:
// from signing in to the first rows on screen, the longest the event loop
// goes without running while the rest of the list loads in the background,
// and the memory the loaded list costs next to the size of the short-form
// responses it came from.
//
//   service/run-service --large-project 20000 PORT DBFILE &
//   desk_load_bench http://127.0.0.1:PORT/demo/api/soap/mantisconnect.php "Large Project"
//
// Optional third and fourth arguments: user and password (default the demo
// developer account). Prints one line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "common/Session.h"
#include "desk/DeskActions.h"
#include "desk/DeskWindow.h"
#include "desk/IssueListPanel.h"
#include "desk/IssueTableModel.h"
#include "soap/transport/HttpInvoker.h"
#include "soap/transport/HttpTransport.h"

namespace {

using trackdesk::desk::ProjectNode;

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

std::int64_t FindProject(const std::vector<ProjectNode>& nodes, const std::string& name) {
  for (const ProjectNode& node : nodes) {
    if (node.name == name) return node.id;
    if (const std::int64_t id = FindProject(node.children, name)) return id;
  }
  return 0;
}

// Counts the bytes of the response bodies that pass.
class CountingTransport : public soap::HttpTransport {
 public:
  CountingTransport() : inner_(soap::MakeCurlTransport()) {}
  soap::HttpResponse Post(const std::string& url, const std::string& action, const std::string& body) override {
    soap::HttpResponse response = inner_->Post(url, action, body);
    bytes += response.body.size();
    return response;
  }
  soap::HttpResponse Get(const std::string& url) override { return inner_->Get(url); }
  std::uint64_t bytes = 0;

 private:
  std::unique_ptr<soap::HttpTransport> inner_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ENDPOINT PROJECT_NAME [USER PASSWORD]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const std::string endpoint = argv[1];
  const std::string project_name = argv[2];
  trackdesk::Credentials who{argc > 3 ? argv[3] : "username", argc > 4 ? argv[4] : "kelpmint"};
  trackdesk::Settings settings;
  settings.endpoint = endpoint;
  const std::int64_t per_page = 500;

  const long rss_start = ResidentKiB();
  QElapsedTimer clock;
  clock.start();
  const trackdesk::Session direct(settings, {}, who);
  auto port = direct.OpenPort();
  trackdesk::desk::SignInData data = trackdesk::desk::SignIn(*port, who);
  const std::int64_t project = FindProject(data.projects, project_name);
  if (project == 0) {
    std::fprintf(stderr, "no project named %s\n", project_name.c_str());
    return 1;
  }
  const double signed_in = clock.nsecsElapsed() / 1e6;
  trackdesk::Session session(settings, [port] { return port; }, who);
  trackdesk::desk::DeskWindow desk(session, std::move(data));
  desk.SetPageSize(per_page);
  desk.show();
  const long rss_window = ResidentKiB();
  desk.OpenProject(project);

  // The event loop's longest gap: a zero timer runs on every turn.
  qint64 last = clock.nsecsElapsed();
  qint64 longest = 0;
  QTimer beat;
  beat.setInterval(0);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  beat.start();

  auto& model = desk.issues()->model();
  double first_rows = 0;
  while (model.rowCount() == 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QApplication::processEvents();  // the rows are painted
  first_rows = clock.nsecsElapsed() / 1e6;
  // The first page costs what it costs; the stall is measured after it.
  longest = 0;
  last = clock.nsecsElapsed();
  while (desk.loading() || desk.busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const double all_rows = clock.nsecsElapsed() / 1e6;
  beat.stop();
  const long rss_loaded = ResidentKiB();

  // The short-form responses of the same list, counted on a port of their own.
  auto counting = std::make_unique<CountingTransport>();
  CountingTransport* counter = counting.get();
  soap::HttpInvoker invoker(std::move(counting));
  auto count_port = NS_mantisconnect::GetServicePort(false, endpoint, &invoker);
  for (std::int64_t page = 1;; ++page) {
    const auto rows = trackdesk::desk::LoadHeaderPage(*count_port, who, project, 0, page, per_page);
    if (rows.last) break;
  }

  std::printf("rows loaded: %d\n", model.rowCount());
  std::printf("sign-in (projects and lists): %.0f ms\n", signed_in);
  std::printf("sign-in to first rows on screen: %.0f ms\n", first_rows);
  std::printf("sign-in to the whole list: %.0f ms\n", all_rows);
  std::printf("longest event-loop stall while loading: %.1f ms\n", longest / 1e6);
  std::printf("resident memory: %ld KiB at start, %ld KiB with the window, %ld KiB with the list\n", rss_start,
              rss_window, rss_loaded);
  std::printf("short-form responses: %.1f MiB; the list costs %.1f MiB (%.2fx)\n", counter->bytes / 1048576.0,
              (rss_loaded - rss_window) / 1024.0, (rss_loaded - rss_window) * 1024.0 / double(counter->bytes));
  return 0;
}
