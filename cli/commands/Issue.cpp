// issue show, issue list, issue note, issue new.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <optional>

#include "Command.h"
#include "CommandRegistry.h"
#include "Input.h"
#include "RecordJson.h"
#include "UsageError.h"
#include "commands/Everyday.h"

namespace trackdesk::cli::commands {

namespace {

using namespace NS_mantisconnect;

// issue show ID: fetches one issue with mc_issue_get and prints it through Print, either as JSON
// from RecordToJson or as the text that Text builds.
class Show final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "show"}; }
  std::string Summary() const override { return "an issue: its fields, description, notes and attachments"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override { app.add_option("ID", id_, "the issue's number")->required(); }

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    // The id is checked before any request, so "0" or "x" ends in a UsageError without contacting
    // the service.
    const std::int64_t id = ParseId(id_, "ID");
    const Credentials& c = connection.credentials();
    const auto issue = soap::Adopt(connection.port().mc_issue_get(c.user, c.password, id));
    // A null reply counts as a malformed answer and is reported with the bad-response status
    // instead of being printed.
    if (!issue) throw soap::ResponseError("the service sent no issue " + std::to_string(id));
    Print(connection, out, RecordToJson(issue.get()), [&](const Style& s) { return Text(*issue, s); });
  }

 private:
  // Builds the text view: a bold title line, labelled fields, then the long texts, notes and
  // attachments, each section only when it has content.
  static std::string Text(const IssueData& i, const Style& s) {
    std::string out = s.Bold("#" + std::to_string(i.id()) + " " + i.summary()) + "\n";
    const auto field = [&](const std::string& name, const std::string& value) {
      // Fields with no value, or with the "-" that NameOf and DateText give for a missing value,
      // are left out.
      if (value.empty() || value == "-") return;
      // Labels are padded to 12 columns: "project" (7 characters) gets 5 spaces, and a label of 12
      // or more characters gets one.
      out += s.Dim(name + std::string(name.size() < 12 ? 12 - name.size() : 1, ' ')) + value + "\n";
    };
    field("project", NameOf(i.project()));
    field("category", i.category());
    field("status", s.Status(NameOf(i.status())));
    field("resolution", NameOf(i.resolution()));
    field("priority", NameOf(i.priority()));
    field("severity", NameOf(i.severity()));
    field("reporter", NameOf(i.reporter()));
    field("handler", NameOf(i.handler()));
    field("version", i.version());
    field("target", i.target_version());
    field("fixed in", i.fixed_in_version());
    field("submitted", DateText(i.date_submitted()));
    field("updated", DateText(i.last_updated()));
    field("due", DateText(i.due_date()));
    // Each line of text, split at '\n', is written after the margin. A trailing newline gives one
    // more line holding only the margin, so "a\n" becomes "  a\n  \n".
    const auto indented = [&](const std::string& text, const std::string& margin) {
      std::size_t start = 0;
      for (;;) {
        const std::size_t end = text.find('\n', start);
        out += margin + text.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
      }
    };
    const auto block = [&](const std::string& title, const std::string& text) {
      if (text.empty()) return;
      out += "\n" + s.Bold(title) + "\n";
      indented(text, "  ");
    };
    block("Description", i.description());
    block("Steps to reproduce", i.steps_to_reproduce());
    block("Additional information", i.additional_information());
    // The count in the heading is the array's length, which includes the null entries skipped
    // below.
    if (i.notes().length() > 0) {
      out += "\n" + s.Bold("Notes (" + std::to_string(i.notes().length()) + ")") + "\n";
      for (const IssueNoteData* n : i.notes()) {
        if (!n) continue;
        out += s.Dim("  #" + std::to_string(n->id()) + " " + NameOf(n->reporter()) + ", " +
                     DateText(n->date_submitted())) + "\n";
        indented(n->text(), "    ");
      }
    }
    if (i.attachments().length() > 0) {
      out += "\n" + s.Bold("Attachments (" + std::to_string(i.attachments().length()) + ")") + "\n";
      for (const AttachmentData* a : i.attachments()) {
        if (!a) continue;
        out += "  #" + std::to_string(a->id()) + "  " + a->filename() + "  " + std::to_string(a->size()) +
               " bytes\n";
      }
    }
    return out;
  }

  std::string id_;
};

// issue list: pages through mc_project_get_issue_headers and filters by status and handler on the
// client side, collecting both a JSON array and table rows.
class List final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "list"}; }
  std::string Summary() const override { return "issues, newest first, one line each (paging on its own)"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override {
    app.add_option("--project", project_, "only this project (name or id) and its subprojects")->type_name("NAME|ID");
    app.add_option("--status", status_, "only issues with this status (name or id)")->type_name("S");
    app.add_option("--assigned-to,--assigned_to", handler_, "only issues assigned to this account (or me)")
        ->type_name("me|USER");
    app.add_option("--limit", limit_, "at most N issues (default 30; 0: all)")->type_name("N");
  }

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    if (limit_ < 0) throw UsageError("--limit: expected a number from 0 up");
    const Credentials& c = connection.credentials();
    Port& port = connection.port();
    // 0 when --project is absent; otherwise the name or id is resolved, subprojects included.
    const std::int64_t project = project_.empty() ? 0 : ProjectId(connection, project_);
    const auto statuses = soap::Adopt(port.mc_enum_status(c.user, c.password));
    std::optional<std::int64_t> status;
    // The status list is fetched even without --status, because it also turns each header's status
    // id into a name.
    if (!status_.empty()) status = Choose(statuses.get(), status_, "status").id();

    // Accounts by project, asked for once per project listed.
    std::map<std::int64_t, soap::OwnedArray<AccountData>> accounts;
    // Looks up an account by id among the users of the header's project, asking the service only
    // on the first look-up for each project.
    const auto account = [&](std::int64_t project_id, std::int64_t id) -> const AccountData* {
      auto it = accounts.find(project_id);
      if (it == accounts.end()) {
        it = accounts.emplace(project_id, soap::Adopt(port.mc_project_get_users(c.user, c.password, project_id, 0))).first;
      }
      for (const AccountData* a : it->second.get()) {
        if (a && a->id() == id) return a;
      }
      return nullptr;
    };
    // Unlike ChooseAccount, the handler filter compares the user name exactly (case included) or
    // the id as text, and is not checked against the service's accounts first.
    const std::string wanted_handler = handler_ == "me" ? c.user : handler_;

    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    std::vector<std::vector<std::string>> rows;
    // Page size is 50 for --limit 0, otherwise the limit held between 10 and 50: --limit 5 asks
    // for 10, --limit 30 for 30 and --limit 200 for 50.
    const std::int64_t per_page = limit_ == 0 ? 50 : std::min<std::int64_t>(std::max<std::int64_t>(limit_, 10), 50);
    std::ostream* progress = Connection::Progress();
    for (std::int64_t page = 1;; ++page) {
      const auto headers = soap::Adopt(port.mc_project_get_issue_headers(c.user, c.password, project, page, per_page));
      for (const IssueHeaderData* h : headers.get()) {
        if (!h || (status && h->status != *status)) continue;
        // A header with no handler (0) gets no account, so it is dropped whenever a handler filter
        // is given.
        const AccountData* handler = h->handler ? account(h->project, h->handler) : nullptr;
        if (!wanted_handler.empty()) {
          const bool match = handler && (handler->name() == wanted_handler || std::to_string(handler->id()) == wanted_handler);
          if (!match) continue;
        }
        std::string status_name = std::to_string(h->status);
        // The last matching status wins; when none matches, the numeric id is shown.
        for (const ObjectRef* r : statuses.get()) {
          if (r && r->id() == h->status) status_name = r->name();
        }
        json.push_back({{"id", h->id},
                        {"project_id", h->project},
                        {"category", h->category},
                        {"status", status_name},
                        {"handler", handler ? nlohmann::ordered_json(handler->name()) : nlohmann::ordered_json()},
                        {"last_updated", DateText(h->last_updated)},
                        {"summary", h->summary}});
        // The table shows only the first ten characters of the date, while the JSON keeps the
        // whole text.
        rows.push_back({std::to_string(h->id), status_name, handler ? handler->name() : "-",
                        DateText(h->last_updated).substr(0, 10), h->summary});
        // Stops this page as soon as the limit is reached, so never more than --limit rows are
        // kept.
        if (limit_ > 0 && static_cast<std::int64_t>(rows.size()) == limit_) break;
      }
      // Progress is shown only from the second page on, rewritten in place with a carriage return.
      if (progress && page > 1) *progress << "\rpage " << page << ", " << rows.size() << " issues" << std::flush;
      // A page shorter than per_page is the last one. With filters, a full page can still yield
      // fewer rows than the limit, so another page is requested: --limit 30 with a status filter
      // that keeps 20 of 30 headers goes on to page 2.
      if (static_cast<std::int64_t>(headers.size()) < per_page ||
          (limit_ > 0 && static_cast<std::int64_t>(rows.size()) >= limit_)) {
        break;
      }
    }
    // Erases the progress line with an ANSI clear-to-end-of-line before the result is printed.
    if (progress && !rows.empty()) *progress << "\r\x1b[K" << std::flush;
    Print(connection, out, json, [&](const Style& s) {
      // The "No issues." line appears only on a terminal; in a pipe an empty table is written,
      // which carries no header there.
      if (rows.empty() && s.terminal()) return std::string("No issues.\n");
      return s.Table({"ID", "STATUS", "HANDLER", "UPDATED", "SUMMARY"}, rows);
    });
  }

 private:
  std::string project_;
  std::string status_;
  std::string handler_;
  std::int64_t limit_ = 30;
};

// TEXT, or stdin for "-".
std::string TextOrStdin(const std::string& text) { return text == "-" ? ReadStdin() : text; }

// issue note ID TEXT: adds one note, with the text given or read from stdin, and reports the new
// note's id.
class Note final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "note"}; }
  std::string Summary() const override { return "add a note to an issue (the text, or - for stdin)"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override {
    app.add_option("ID", id_, "the issue's number")->required();
    app.add_option("TEXT", text_, "the note, or - to read it from stdin")->required();
  }

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    const std::int64_t id = ParseId(id_, "ID");
    const std::string text = TextOrStdin(text_);
    // A note made only of spaces, tabs and line breaks is refused before any request is sent.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw UsageError("TEXT: the note is empty");
    IssueNoteData note;
    note.set_text(text);
    const Credentials& c = connection.credentials();
    const std::int64_t note_id = connection.port().mc_issue_note_add(c.user, c.password, id, &note);
    Print(connection, out, {{"issue_id", id}, {"note_id", note_id}}, [&](const Style&) {
      return "Added note #" + std::to_string(note_id) + " to issue #" + std::to_string(id) + ".\n";
    });
  }

 private:
  std::string id_;
  std::string text_;
};

// issue new: checks the summary and the category against the project, then creates the issue with
// mc_issue_add and reports its id.
class New final : public Command {
 public:
  std::vector<std::string> Path() const override { return {"issue", "new"}; }
  std::string Summary() const override { return "report a new issue"; }
  std::string Group() const override { return kEverydayGroup; }
  void AddOptions(CLI::App& app) override {
    app.add_option("--project", project_, "the project (name or id)")->type_name("P")->required();
    app.add_option("--category", category_, "the category (one of the project's)")->type_name("C")->required();
    app.add_option("--summary", summary_, "the one-line summary")->type_name("S")->required();
    app.add_option("--description", description_, "the description, or - to read it from stdin (default: the summary)")
        ->type_name("TEXT|-");
  }

  void Run(Connection& connection, Output& out, const std::vector<std::string_view>&) override {
    // Only spaces and tabs count as blank here, so a summary made of just a line break is sent.
    if (summary_.find_first_not_of(" \t") == std::string::npos) throw UsageError("--summary: it is empty");
    // The description falls back to the summary only when --description is absent or empty; "-"
    // reads it from stdin.
    const std::string description = description_.empty() ? summary_ : TextOrStdin(description_);
    const Credentials& c = connection.credentials();
    Port& port = connection.port();
    const std::int64_t project = ProjectId(connection, project_);
    std::string known;
    bool found = false;
    // The category must match one of the project's categories exactly, case included, unlike names
    // resolved by Choose; every category is gathered for the error message.
    for (const std::string& name : port.mc_project_get_categories(c.user, c.password, project)) {
      if (name == category_) found = true;
      known += (known.empty() ? "" : ", ") + name;
    }
    if (!found) throw UsageError("--category: project '" + project_ + "' has no category '" + category_ + "'; it has: " + known);
    IssueData issue;
    // The project reference carries only the resolved id, not a name.
    auto ref = std::make_unique<ObjectRef>();
    ref->set_id(project);
    issue.set_project(std::move(ref));
    issue.set_category(category_);
    issue.set_summary(summary_);
    issue.set_description(description);
    const std::int64_t id = port.mc_issue_add(c.user, c.password, &issue);
    Print(connection, out, {{"id", id}}, [&](const Style&) { return "Created issue #" + std::to_string(id) + ".\n"; });
  }

 private:
  std::string project_;
  std::string category_;
  std::string summary_;
  std::string description_;
};

}  // namespace

// Adds the four issue commands to the registry, each as its own Command object.
void RegisterIssue(CommandRegistry& registry) {
  registry.Add(std::make_unique<Show>());
  registry.Add(std::make_unique<List>());
  registry.Add(std::make_unique<Note>());
  registry.Add(std::make_unique<New>());
}

}  // namespace trackdesk::cli::commands
