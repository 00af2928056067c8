// The window over the real binding and HTTP, against a loopback server, and
// start-up against an endpoint where nothing listens.
#ifdef TRACKDESK_HAVE_LOOPBACK

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/ElidedLabel.h"
#include "Runner.h"
#include "form/Unit1.h"
#include "common/CallQueue.h"
#include "WindowTestSupport.h"
#include "support/LoopbackServer.h"

namespace windowtest {
namespace {

using testsupport::CannedResponse;
using testsupport::RecordedRequest;
using testsupport::ReturnResponse;

// The operation named by a request's SOAPAction header ("<endpoint>/<op>").
std::string OperationOf(const RecordedRequest& request) {
  // Strips one pair of surrounding quotes, then keeps the text after the last '/'. Without any
  // '/', rfind gives npos, and npos+1 wraps to 0, so the whole action is returned.
  std::string action = request.Header("SOAPAction");
  if (action.size() >= 2 && action.front() == '"' && action.back() == '"') {
    action = action.substr(1, action.size() - 2);
  }
  return action.substr(action.rfind('/') + 1);
}

// Builds one SOAP-encoded ObjectRef array item. `id` and `name` are inserted as they are, without
// escaping.
std::string ObjectRefItem(const char* id, const char* name) {
  return std::string("<item xsi:type=\"ns1:ObjectRef\"><id xsi:type=\"xsd:integer\">") + id +
         "</id><name xsi:type=\"xsd:string\">" + name + "</name></item>";
}

// A service that knows issue 12938 and accepts any update of it.
CannedResponse DemoService(const RecordedRequest& request) {
  // Dispatches on the operation name. Any operation not listed gets a 500 reply with a SOAP fault
  // naming it, so an unexpected call surfaces as a failure in the window.
  const std::string op = OperationOf(request);
  std::string ret;
  if (op == "mc_version") {
    ret = "<return xsi:type=\"xsd:string\">1.2.19-loop</return>";
  } else if (op == "mc_enum_status") {
    ret = "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns1:ObjectRef[2]\">" +
          ObjectRefItem("10", "new") + ObjectRefItem("80", "resolved") + "</return>";
  } else if (op == "mc_enum_resolutions") {
    ret = "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns1:ObjectRef[2]\">" +
          ObjectRefItem("10", "open") + ObjectRefItem("20", "fixed") + "</return>";
  } else if (op == "mc_issue_get") {
    ret =
        "<return xsi:type=\"ns1:IssueData\">"
        "<id xsi:type=\"xsd:integer\">12938</id>"
        "<status xsi:type=\"ns1:ObjectRef\"><id xsi:type=\"xsd:integer\">10</id>"
        "<name xsi:type=\"xsd:string\">new</name></status>"
        "<summary xsi:type=\"xsd:string\">Crash on start</summary>"
        "<resolution xsi:type=\"ns1:ObjectRef\"><id xsi:type=\"xsd:integer\">10</id>"
        "<name xsi:type=\"xsd:string\">open</name></resolution>"
        "</return>";
  } else if (op == "mc_issue_update") {
    ret = "<return xsi:type=\"xsd:boolean\">true</return>";
  } else {
    return testsupport::Reply(500, "Internal Server Error", "text/xml; charset=utf-8",
                              testsupport::SoapEnvelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client"
                                                        "</faultcode><faultstring>unexpected " +
                                                        op + "</faultstring></SOAP-ENV:Fault>"));
  }
  // Only the body is set; every other field keeps CannedResponse's defaults.
  CannedResponse response;
  response.body = ReturnResponse(op, ret);
  return response;
}

// The element of the Body that `holder`'s href points to.
pugi::xml_node Referenced(const pugi::xml_document& doc, pugi::xml_node holder) {
  // Follows a SOAP-encoding multi-reference: "#x" refers to the element whose id attribute is "x".
  // A missing or too-short href gives a null node. Otherwise the first matching node in the
  // document is returned.
  const std::string href = holder.attribute("href").value();
  if (href.size() < 2) return {};
  const std::string id = href.substr(1);
  return doc.find_node([&](pugi::xml_node n) { return id == n.attribute("id").value(); });
}

// Matches a child by local name, ignoring any prefix, so "ns1:username" matches "username". A
// missing child yields a null node, whose text is empty.
std::string ChildText(pugi::xml_node parent, const char* name) {
  return parent.find_child([&](pugi::xml_node n) {
    const std::string_view full = n.name();
    const auto colon = full.find(':');
    return (colon == std::string_view::npos ? full : full.substr(colon + 1)) == name;
  }).text().get();
}

class LoopbackWindowTest : public ::testing::Test {
 protected:
  // No worker thread may still be running a call when a test ends.
  void TearDown() override { EXPECT_TRUE(WorkersFinished()); }

  static void Settle(const trackdesk::TForm1& form) {
    // The ASSERT only leaves Settle itself; the calling test goes on after a failure here.
    ASSERT_TRUE(WaitFor([&] { return !form.busy(); })) << "call did not end";
  }

  // Members are built in declaration order, so the server exists before `endpoint` reads its URL.
  testsupport::LoopbackServer server;
  ScopedEnv endpoint{"TRACKDESK_ENDPOINT", server.url()};
  // With both lookup variables unset, start-up uses the built-in lookup account.
  ScopedEnv user{"TRACKDESK_LOOKUP_USER", std::nullopt};
  ScopedEnv password{"TRACKDESK_LOOKUP_PASSWORD", std::nullopt};
  ScreenSpy spy;
};

TEST_F(LoopbackWindowTest, StartsAndUpdatesThroughTheConfiguredEndpoint) {
  server.Respond(&DemoService);
  // Building the form performs the start-up calls at once, against the loopback server.
  trackdesk::TForm1 form;  // the default factory, which reads TRACKDESK_ENDPOINT

  EXPECT_EQ(form.Edit1->text(), "1.2.19-loop");
  EXPECT_EQ(form.Memo1->toPlainText(), "10: new\n80: resolved\n\n10: open\n20: fixed");
  const auto startup = server.requests();
  // Start-up makes exactly three requests. Since the form is never shown, no on-show look-up
  // follows.
  ASSERT_EQ(startup.size(), 3u);
  EXPECT_EQ(OperationOf(startup[0]), "mc_version");
  EXPECT_EQ(startup[0].target, "/demo/api/soap/mantisconnect.php");
  // The second start-up request carries the built-in lookup account's name.
  EXPECT_NE(startup[1].body.find("tarnwick"), std::string::npos);

  form.ComboBox1->setCurrentIndex(1);
  form.ComboBox2->setCurrentIndex(1);
  form.Edit3->setText("alice");
  form.Button1->click();
  Settle(form);
  EXPECT_TRUE(spy.boxes.empty()) << spy.boxes[0].text.toStdString();

  const auto all = server.requests();
  // The three start-up requests, then the update's fetch, the update itself and its read-back.
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(OperationOf(all[3]), "mc_issue_get");
  EXPECT_EQ(OperationOf(all[4]), "mc_issue_update");
  EXPECT_EQ(OperationOf(all[5]), "mc_issue_get");
  EXPECT_EQ(form.StatusLine->fullText(), "Issue 12938 updated: status new, resolution open.");

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(all[4].body.c_str())) << all[4].body;
  // The element is found by name suffix, so the test does not depend on the namespace prefix the
  // binding picks.
  const pugi::xml_node call =
      doc.find_node([](pugi::xml_node n) { return std::string_view(n.name()).ends_with("mc_issue_update"); });
  ASSERT_TRUE(call) << all[4].body;
  EXPECT_EQ(ChildText(call, "username"), "alice");
  EXPECT_EQ(ChildText(call, "issueId"), "12938");
  // The issue argument may be sent inline or as an href to a separate element; Referenced follows
  // the href.
  const pugi::xml_node issue = Referenced(doc, call.find_child([](pugi::xml_node n) {
    return std::string_view(n.name()).ends_with("issue");
  }));
  ASSERT_TRUE(issue) << all[4].body;
  EXPECT_FALSE(issue.find_child([](pugi::xml_node n) { return std::string_view(n.name()) == "summary"; }))
      << "only status and resolution are sent: " << all[4].body;
  struct Ref {
    const char* member;
    const char* id;
    const char* name;
  };
  // The ids are the chosen entries' (index 1: status 80, resolution 20), while the names are still
  // those of the fetched issue.
  for (const Ref& ref : {Ref{"status", "80", "new"}, Ref{"resolution", "20", "open"}}) {
    SCOPED_TRACE(ref.member);
    const pugi::xml_node holder = issue.find_child([&](pugi::xml_node n) {
      return std::string_view(n.name()) == ref.member;
    });
    // Each member is read in place, or through its href when the binding emits a multi-reference.
    const pugi::xml_node record = holder.attribute("href") ? Referenced(doc, holder) : holder;
    ASSERT_TRUE(record) << all[4].body;
    EXPECT_EQ(ChildText(record, "id"), ref.id);
    EXPECT_EQ(ChildText(record, "name"), ref.name);
  }
}

TEST_F(LoopbackWindowTest, FaultDuringUpdateIsShownWithTheServiceText) {
  // Every `mc_issue_get` faults, while all other operations get DemoService's answers.
  server.Respond([](const RecordedRequest& request) {
    if (OperationOf(request) != "mc_issue_get") return DemoService(request);
    return testsupport::Reply(
        500, "Internal Server Error", "text/xml; charset=utf-8",
        testsupport::SoapEnvelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                                  "<faultstring>Issue #12938 not found</faultstring></SOAP-ENV:Fault>"));
  });
  trackdesk::TForm1 form;
  form.ComboBox1->setCurrentIndex(0);
  form.ComboBox2->setCurrentIndex(0);
  form.show();
  Settle(form);
  // The on-show look-up shows the service's fault text with a full stop added.
  EXPECT_EQ(form.IssueLine->fullText(), "Issue #12938 not found.");
  form.Button1->click();
  Settle(form);
  ASSERT_EQ(spy.boxes.size(), 1u);
  EXPECT_EQ(spy.boxes[0].text, "Issue #12938 not found.");
  EXPECT_EQ(form.StatusLine->fullText(), "Issue 12938 not updated.");
  EXPECT_TRUE(form.isVisible());
  // Three start-up calls, the on-show look-up and the update's fetch make five; no
  // `mc_issue_update` is sent once the fetch failed.
  EXPECT_EQ(server.requests().size(), 5u) << "no update after a failed fetch";
  form.close();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The filter returns false, so the widget still receives and handles every event.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// A service that holds every mc_issue_update at `gate`.
std::function<CannedResponse(const RecordedRequest&)> SlowUpdates(Gate& gate) {
  // `gate` is captured by reference, so it must outlive every request the server handles with this
  // handler.
  return [&gate](const RecordedRequest& request) {
    if (OperationOf(request) == "mc_issue_update") gate.Pass();
    return DemoService(request);
  };
}

TEST_F(LoopbackWindowTest, WhileTheServiceTakesItsTimeTheWindowPaintsAndUpdateWaits) {
  Gate gate;
  server.Respond(SlowUpdates(gate));
  trackdesk::TForm1 form;
  form.ComboBox1->setCurrentIndex(1);
  form.ComboBox2->setCurrentIndex(1);
  form.show();
  Settle(form);
  // The counter is installed only after start-up has settled, so only paints during the held call
  // are counted.
  const PaintCounter paints(&form);

  form.Button1->click();
  ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; })) << "the update did not reach the service";
  EXPECT_TRUE(form.Button1->isEnabled()) << "disabling it would move the focus";
  const QCursor* cursor = QApplication::overrideCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->shape(), Qt::BusyCursor);
  const int before = paints.count;
  // A repaint during the held update shows that the event loop keeps running while the call is in
  // progress.
  form.update();
  EXPECT_TRUE(WaitFor([&] { return paints.count > before; })) << "no repaint during the call";
  QTest::keyClicks(form.Edit3, "x");
  // Typing during the call is accepted, so the box reads its default text plus "x".
  EXPECT_EQ(form.Edit3->text(), "usernamex") << "no input during the call";
  EXPECT_EQ(gate.waiting(), 1) << "the call must still be running";

  gate.Open();
  Settle(form);
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form.StatusLine->fullText(), "Issue 12938 updated: status new, resolution open.");
  EXPECT_TRUE(spy.boxes.empty());
  form.close();
}

TEST_F(LoopbackWindowTest, ClosingDuringACallLetsTheCallEndAlone) {
  Gate gate;
  server.Respond(SlowUpdates(gate));
  auto form = std::make_unique<trackdesk::TForm1>();
  form->ComboBox1->setCurrentIndex(1);
  form->ComboBox2->setCurrentIndex(1);
  form->show();
  Settle(*form);
  form->Button1->click();
  ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; }));

  // Closing and destroying the form while the update is held must restore the cursor and leave the
  // call running in CallQueue.
  form->close();
  form.reset();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(trackdesk::CallQueue::Unfinished(), 1);
  gate.Open();
  ASSERT_TRUE(WorkersFinished());
  // Anything the finished call had queued for the form would be handled here; no message box may
  // result.
  QCoreApplication::processEvents();  // anything the call had posted would run now
  EXPECT_TRUE(spy.boxes.empty());
  const auto requests = server.requests();
  // Three start-up calls, the on-show look-up, the update's fetch, the update and its read-back.
  ASSERT_EQ(requests.size(), 7u) << "the update, once sent, is finished and read back";
  EXPECT_EQ(OperationOf(requests[6]), "mc_issue_get");
}

// The program's own ending, in a child process: the window is closed while
// the service never answers, and the process still ends at once, with the
// event loop's code.
TEST(WindowProcessTest, ClosingDuringACallEndsTheProcess) {
  // The "threadsafe" style runs the statement in a freshly started child process instead of a
  // plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // `never` is never opened, so the update cannot finish. A 10 ms timer clicks Update once the
  // form is idle and closes the window once the update is held. Exit code 3 means no call was
  // running, and 4 means LeaveIfCallsRunning returned; the test requires it to end the process
  // with the loop's code, 0.
  EXPECT_EXIT(
      {
        Gate never;
        testsupport::LoopbackServer server;
        server.Respond(SlowUpdates(never));
        ::setenv("TRACKDESK_ENDPOINT", server.url().c_str(), 1);
        ScreenSpy spy;
        spy.on_window_shown = [&never](QWidget* window) {
          auto* form = qobject_cast<trackdesk::TForm1*>(window);
          if (!form) return;
          form->ComboBox1->setCurrentIndex(0);
          form->ComboBox2->setCurrentIndex(0);
          // As a user would: click once the window is idle, close once the
          // update is on its way.
          auto* step = new QTimer(form);
          QObject::connect(step, &QTimer::timeout, form, [form, &never] {
            if (form->Button1->isEnabled() && !form->busy()) form->Button1->click();
            if (never.waiting() == 1) form->close();
          });
          step->start(10);
        };
        const int code = trackdesk::RunMainWindow();
        if (trackdesk::CallQueue::Unfinished() == 0) std::exit(3);  // the call must still run
        trackdesk::LeaveIfCallsRunning(code);
        std::exit(4);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(UnreachableServiceTest, StartupShowsTheTransportMessageAndNoWindow) {
  // A port on which nothing listens, so the version request fails in the transport.
  const std::string url =
      "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/demo/api/soap/mantisconnect.php";
  ScopedEnv endpoint("TRACKDESK_ENDPOINT", url);
  ScreenSpy spy;

  EXPECT_NE(trackdesk::RunMainWindow(), 0);
  ASSERT_EQ(spy.boxes.size(), 1u);
  const std::string text = spy.boxes[0].text.toStdString();
  const auto line_end = text.find('\n');
  ASSERT_NE(line_end, std::string::npos) << text;
  const std::string transport = text.substr(0, line_end);
  // The first line of the box is the transport error. It carries the configured URL, but its
  // SOAPAction is built from the default endpoint URL plus "/mc_version".
  EXPECT_NE(transport.find(" - URL:" + url + " - SOAPAction:"), std::string::npos) << text;
  EXPECT_TRUE(
      transport.ends_with(std::string(NS_mantisconnect::DefaultEndpointURL) + "/mc_version."))
      << text;
  // The endpoint note and the account note follow the error, one per line.
  EXPECT_EQ(text.substr(line_end + 1),
            "Service address: " + url +
                " (from TRACKDESK_ENDPOINT).\nLookup account: tarnwick (built in; set "
                "TRACKDESK_LOOKUP_USER and TRACKDESK_LOOKUP_PASSWORD to use another).");
  EXPECT_TRUE(spy.windows.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A service that takes the connection and never answers: start-up ends
// with the time-out's message (the server holds the connection open, so
// only the stall time-out can end it).
TEST(SilentServiceTest, StartupEndsWithTheTimeOutMessage) {
  testsupport::LoopbackServer server;
  CannedResponse silent;
  silent.silent = true;
  server.Respond(silent);
  ScopedEnv endpoint("TRACKDESK_ENDPOINT", server.url());
  // A one-second stall time-out, so the held connection ends the start-up quickly.
  ScopedEnv stall("TRACKDESK_STALL_TIMEOUT", "1");
  ScreenSpy spy;

  EXPECT_NE(trackdesk::RunMainWindow(), 0);
  ASSERT_EQ(spy.boxes.size(), 1u);
  const std::string text = spy.boxes[0].text.toStdString();
  EXPECT_TRUE(text.starts_with("Stall time-out: ")) << text;
  EXPECT_NE(text.find(" - URL:" + server.url() + " - SOAPAction:"), std::string::npos) << text;
  // At most the start-up progress dialog appeared, never the window.
  for (const QString& window : spy.windows) EXPECT_EQ(window, "StartupProgress");
}

}  // namespace
}  // namespace windowtest

#endif  // TRACKDESK_HAVE_LOOPBACK
