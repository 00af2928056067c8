// The everyday commands against the reference service: what each prints
// (tab-separated rows when piped, JSON with --json) and what it changed,
// checked through the library.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CliFixture.h"

namespace {

using clitest::CliOptions;
using clitest::CliResult;
using clitest::RunCli;
using e2e::kDeveloper;
using nlohmann::ordered_json;
using Port = NS_mantisconnect::MantisConnectPortType;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Splits stdout into lines, then each line on tabs; getline drops an empty cell after a final tab.
std::vector<std::vector<std::string>> Rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Each process gets a scratch folder, and Piped points XDG_CONFIG_HOME at it, so any configuration
// the tool looks for there is the test's folder rather than the tester's own.
class EverydayTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    clitest::CliTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("trackdesk-everyday-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    clitest::CliTest::TearDown();
  }
  CliOptions Piped(const std::string& stdin_text = "") const {
    CliOptions o = Options();
    o.env["XDG_CONFIG_HOME"] = dir_.string();
    o.stdin_text = stdin_text;
    return o;
  }
  // Reads the issue through the library, independently of the tool, so results are checked against
  // the service itself.
  std::unique_ptr<NS_mantisconnect::IssueData> Issue(std::int64_t id) {
    return soap::Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, id));
  }

  std::filesystem::path dir_;
};

// The cases run in order against one service and build on each other: the set case expects 4 notes
// because the note case added one to the 3 that show reports.
TEST_F(EverydayTest, EachCommandDoesItsJob) {
  const std::string u = kDeveloper.user, p = kDeveloper.password;
  const std::string upload = (dir_ / "build log.txt").string();
  std::ofstream(upload) << "line 1\nline 2\n";
  const std::string saved = (dir_ / "saved.png").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string stdin_text;
    // Only a part of stdout is matched; `check` then inspects what the command changed.
    std::string out;                                    // a part of stdout
    std::function<void(const CliResult&)> check = {};  // and what it did
  } cases[] = {
      {"set what is already so", {"issue", "set", "12938", "status=assigned", "category=UI"}, "",
       "already has those values; nothing was sent",
       [&](const CliResult&) { EXPECT_EQ(Issue(12938)->last_updated()->ToString(), "2024-05-02T17:45:10Z"); }},
      {"show", {"issue", "show", "12938"}, "", "#12938 Status combo box loses selection after refresh\n",
       [&](const CliResult& r) {
         for (const char* part : {"status      assigned\n", "handler     username\n", "Notes (3)", "#1  screenshot.png  264 bytes"}) {
           EXPECT_TRUE(Contains(r.out, part)) << part;
         }
       }},
      {"show as JSON", {"--json", "issue", "show", "12938"}, "", "\"summary\"",
       [&](const CliResult& r) {
         // The tool's JSON must equal the library's record passed through the same RecordToJson
         // conversion.
         EXPECT_EQ(ordered_json::parse(r.out), clitest::AsJson(port().mc_issue_get(u, p, 12938)));
       }},
      {"list", {"issue", "list", "--project", "Tidewater", "--limit", "3"}, "", "\t",
       [&](const CliResult& r) {
         const auto rows = Rows(r.out);
         ASSERT_EQ(rows.size(), 3u) << r.out;
         for (const auto& row : rows) EXPECT_EQ(row.size(), 5u);
         // The first column holds ids, so the list is expected newest first.
         EXPECT_GT(std::stoll(rows[0][0]), std::stoll(rows[1][0]));
       }},
      {"list by status and handler", {"issue", "list", "--project", "1", "--status", "assigned", "--assigned-to", "me"}, "",
       "12938\tassigned\tusername\t",
       [&](const CliResult& r) {
         for (const auto& row : Rows(r.out)) {
           EXPECT_EQ(row[1], "assigned");
           EXPECT_EQ(row[2], "username");
         }
       }},
      {"list as JSON", {"--json", "issue", "list", "--limit", "2"}, "", "\"summary\"",
       [&](const CliResult& r) { EXPECT_EQ(ordered_json::parse(r.out).size(), 2u); }},
      {"note", {"issue", "note", "12938", "Seen again on build 1188"}, "", "Added note #",
       [&](const CliResult&) {
         const auto issue = Issue(12938);
         EXPECT_EQ(issue->notes().length(), 4u);
         std::string last;
         // The last note in the list is taken as the one just added.
         for (const NS_mantisconnect::IssueNoteData* n : issue->notes()) last = n->text();
         EXPECT_EQ(last, "Seen again on build 1188");
       }},
      {"note from stdin", {"issue", "note", "12939", "-"}, "first line\nsecond line\n", "to issue #12939.",
       [&](const CliResult&) {
         const auto issue = Issue(12939);
         std::string last;
         for (const NS_mantisconnect::IssueNoteData* n : issue->notes()) last = n->text();
         EXPECT_EQ(last, "first line\nsecond line\n");
       }},
      {"set", {"issue", "set", "12938", "status=resolved", "resolution=20", "handler=tarnwick"}, "",
       "Updated issue #12938: status assigned -> resolved, resolution open -> fixed, handler username -> tarnwick.\n",
       [&](const CliResult&) {
         const auto issue = Issue(12938);
         EXPECT_EQ(issue->status()->name(), "resolved");
         EXPECT_EQ(issue->resolution()->name(), "fixed");
         EXPECT_EQ(issue->handler()->name(), "tarnwick");
         EXPECT_EQ(issue->summary(), "Status combo box loses selection after refresh");
         EXPECT_EQ(issue->notes().length(), 4u);  // the note added above stays
       }},
      {"attach", {"issue", "attach", "12938", upload}, "", "Attached build log.txt to issue #12938 as #",
       [&](const CliResult&) {
         const auto issue = Issue(12938);
         const NS_mantisconnect::AttachmentData* added = nullptr;
         // The last attachment is taken as the newly added one.
         for (const NS_mantisconnect::AttachmentData* a : issue->attachments()) added = a;
         ASSERT_NE(added, nullptr);
         EXPECT_EQ(added->filename(), "build log.txt");
         const soap::ByteArray bytes = port().mc_issue_attachment_get(u, p, added->id());
         EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "line 1\nline 2\n");
       }},
      {"download", {"issue", "download", "12938", "1", "-o", saved}, "", "Saved " + saved + " (264 B).\n",
       [&](const CliResult&) {
         std::ifstream in(saved, std::ios::binary);
         const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         const soap::ByteArray want = port().mc_issue_attachment_get(u, p, 1);
         EXPECT_EQ(got, std::string(want.begin(), want.end()));
       }},
      {"new", {"issue", "new", "--project", "Tidewater", "--category", "UI", "--summary", "Tooltip cut off",
               "--description", "-"}, "The tooltip of the status box ends mid-word.", "Created issue #",
       [&](const CliResult& r) {
         // The id follows the '#'; stoll stops at the first non-digit.
         const std::int64_t id = std::stoll(r.out.substr(r.out.find('#') + 1));
         const auto issue = Issue(id);
         EXPECT_EQ(issue->summary(), "Tooltip cut off");
         EXPECT_EQ(issue->category(), "UI");
         EXPECT_EQ(issue->project()->id(), 1);
         EXPECT_EQ(issue->description(), "The tooltip of the status box ends mid-word.");
       }},
      {"projects", {"project", "list"}, "", "1\tTidewater\t",
       [&](const CliResult& r) { EXPECT_TRUE(Contains(r.out, "\t  Tidewater Core\t")) << r.out; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case must succeed with nothing on stderr and no terminal control sequence on stdout,
    // since stdout is a pipe here.
    const CliResult r = RunCli(c.args, Piped(c.stdin_text));
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "") << r;
    EXPECT_TRUE(Contains(r.out, c.out)) << r;
    EXPECT_FALSE(Contains(r.out, "\x1b[")) << r;
    if (c.check) c.check(r);
  }
}

// Each mistake must give the listed exit status, an empty stdout and exactly one line on stderr,
// and must leave the issue untouched: the same last_updated and still 2 attachments.
TEST_F(EverydayTest, MistakesSayWhatToDoAndChangeNothing) {
  const std::string existing = (dir_ / "screenshot.png").string();
  std::ofstream(existing) << "mine";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"issue", "show", "twelve"}, 2, "ID: expected a number from 1 up, got 'twelve'"},
      {{"issue", "shwo", "12938"}, 2, "unknown command 'issue shwo' (argument 2); did you mean show?"},
      {{"issue", "list", "--stauts", "new"}, 2, "did you mean --status?"},
      {{"issue", "list", "--status", "finished"}, 2, "no status 'finished'; the service knows: new, feedback"},
      {{"issue", "list", "--project", "Atlantis"}, 2, "no project 'Atlantis' that username can see; the projects: "},
      {{"issue", "set", "12938", "status=done"}, 2, "no status 'done'; the service knows: "},
      {{"issue", "set", "12938", "colour=red"}, 2, "no field 'colour'; the fields: handler, status"},
      {{"issue", "set", "12938", "handler=nobody"}, 2, "no account 'nobody' in the issue's project"},
      {{"issue", "set", "12938", "category=Kitchen"}, 2, "no category 'Kitchen' in the issue's project; it has: Backend, General, UI"},
      {{"issue", "set", "99999", "status=new"}, 5, "Issue '99999' does not exist."},
      {{"issue", "download", "12938", "7"}, 2, "issue 12938 has no attachment 7; 'trackdesk-cli issue show 12938' lists them"},
      {{"issue", "attach", "12938", "/nonexistent/file"}, 2, "FILE: cannot read '/nonexistent/file'"},
      {{"issue", "new", "--project", "1", "--category", "Kitchen", "--summary", "x"}, 2, "--category: project '1' has no category 'Kitchen'"},
  };
  const std::string before = Issue(12938)->last_updated()->ToString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    CliOptions o = Piped();
    const CliResult r = RunCli(c.args, o);
    EXPECT_EQ(r.status, c.status) << r;
    EXPECT_EQ(r.out, "") << r;
    EXPECT_TRUE(Contains(r.err, c.err)) << r;
    // The only newline must be the last character, so the message is a single line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r;
  }
  EXPECT_EQ(Issue(12938)->last_updated()->ToString(), before);
  EXPECT_EQ(Issue(12938)->attachments().length(), 2u);

  // A download keeps a file of the attachment's name that is there, and
  // leaves nothing of its own behind, also when it cannot write.
  CliOptions o = Piped();
  // Without -o a download writes into the working folder, here the scratch folder that already
  // holds screenshot.png.
  o.cwd = dir_.string();
  const CliResult kept = RunCli({"issue", "download", "12938", "1"}, o);
  EXPECT_EQ(kept.status, 2) << kept;
  EXPECT_TRUE(Contains(kept.err, "'screenshot.png' exists; give -o FILE")) << kept;
  std::ifstream in(existing);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "mine");
  // -o into a folder that does not exist must fail.
  const CliResult nowhere = RunCli({"issue", "download", "12938", "2", "-o", (dir_ / "no" / "such").string()}, o);
  EXPECT_NE(nowhere.status, 0) << nowhere;
  // Only the pre-existing screenshot.png may remain, so neither failed download left a partial
  // file.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1u);
  const CliResult fresh = RunCli({"issue", "download", "12938", "2"}, o);
  EXPECT_EQ(fresh.status, 0) << fresh;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "trace.log"));
}

// A long transfer draws a bar on stderr when it is a terminal, and nothing
// there otherwise; the bytes arrive whole either way.
TEST_F(EverydayTest, LongTransfersShowABarOnATerminalOnly) {
  // Without /dev/ptmx no pseudo-terminal can be opened, so the test is skipped instead of failing.
  if (::access("/dev/ptmx", R_OK | W_OK) != 0) GTEST_SKIP() << "no pseudo-terminals on this machine";
  const std::filesystem::path big = dir_ / "big.bin";
  // A little over 3 MiB of bytes that vary from one position to the next, so a truncated or
  // reordered transfer would not compare equal.
  std::string content(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 131 % 251);
  std::ofstream(big, std::ios::binary) << content;
  // The same upload and download run twice; the bar text must appear exactly when stderr is a
  // terminal.
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "stderr a terminal" : "stderr a pipe");
    CliOptions o = Piped();
    o.terminal_stderr = terminal;
    const CliResult sent = RunCli({"issue", "attach", "12938", big.string(), "--json"}, o);
    ASSERT_EQ(sent.status, 0) << sent;
    EXPECT_EQ(Contains(sent.err, "sending big.bin  ["), terminal) << sent;
    EXPECT_EQ(Contains(sent.err, "[####################]  100%  "), terminal) << sent;
    // With --json, attach prints an array whose first element carries the new attachment's id.
    const auto id = ordered_json::parse(sent.out).at(0).at("id").get<std::int64_t>();
    const std::string saved = (dir_ / (terminal ? "back-t.bin" : "back-p.bin")).string();
    const CliResult got = RunCli({"issue", "download", "12938", std::to_string(id), "-o", saved}, o);
    ASSERT_EQ(got.status, 0) << got;
    EXPECT_EQ(Contains(got.err, "receiving " + saved), terminal) << got;
    EXPECT_EQ(Contains(got.err, "]  100%  "), terminal) << got;
    std::ifstream in(saved, std::ios::binary);
    // The downloaded bytes must equal the uploaded content exactly.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == content);
  }
}

TEST_F(EverydayTest, VersionAndHelpWithoutArguments) {
  // Default options carry no TRACKDESK_ variables, so --version and the help text must work
  // without any service settings.
  const CliResult version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("trackdesk-cli ", 0), 0u) << version;
  const CliResult help = RunCli({});
  EXPECT_EQ(help.status, 0) << help;
  EXPECT_TRUE(Contains(help.out, "Everyday commands")) << help.out;
  EXPECT_TRUE(Contains(help.out, "mc_issue_get")) << help.out;
}

}  // namespace
