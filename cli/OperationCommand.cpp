/*
 * Turns one entry of the operation table into a command. AddOptions registers a CLI11 option per
 * non-credential parameter, bound to values_, plus --force for whole-issue edits and a help
 * footer; it must run before Run, which reads app_ and values_. Run gathers the typed texts with
 * their argv positions, converts them through CallArguments, fills in credentials from the
 * Connection, then sends a guarded issue update, pages through PagedExport, or makes one call and
 * prints the result as JSON.
 */
#include "OperationCommand.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "CallArguments.h"
#include "ConflictError.h"
#include "Connection.h"
#include "Input.h"
#include "OperationCatalog.h"
#include "Output.h"
#include "PagedExport.h"
#include "RecordJson.h"
#include "UsageError.h"
#include "mantisconnect/binding/GuardedUpdate.h"
#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk::cli {

namespace {

using NS_mantisconnect::kOperations;
using soap::ValueKind;

// Page size of an --all-pages export when per_page is left out; the footer text states the same
// 50.
constexpr std::int64_t kDefaultPerPage = 50;
// Parameters that CallArguments may take as absent during an --all-pages export, because
// PreparePaging fills them in.
constexpr std::string_view kPagingParams[] = {"page_number", "per_page"};

std::string ValueLabel(const soap::TypeRef& type) {
  switch (type.kind) {
    case ValueKind::Text: return "TEXT";
    case ValueKind::Integer: return "INTEGER";
    case ValueKind::Boolean: return "true|false";
    case ValueKind::Bytes: return "BYTES";
    default: return OperationCatalog::TypeName(type);
  }
}

std::string ResultLine(const soap::TypeRef& type) {
  const std::string name = OperationCatalog::TypeName(type);
  switch (type.kind) {
    case ValueKind::Text: return "text (a JSON string)";
    case ValueKind::Integer: return "integer (a JSON number)";
    case ValueKind::Boolean: return "boolean (true or false)";
    case ValueKind::Bytes: return "bytes (a base64 JSON string)";
    case ValueKind::Record: return name + " (a JSON object, or null)";
    case ValueKind::RecordArray: return name + " (a JSON array of " + std::string(type.record_type->name) + ")";
    case ValueKind::ValueArray:
      return name + (type.array_type->element_kind == ValueKind::Integer
                         ? " (a JSON array of integers)"
                         : " (a JSON array of strings)");
    case ValueKind::DateTime: break;
  }
  return name;
}

// "Members of IssueData: id integer, view_state ObjectRef, ..." wrapped.
std::string MemberList(const soap::RecordType& type) {
  std::string out = "Members of " + std::string(type.name) + ":";
  std::size_t column = out.size();
  for (std::size_t i = 0; i < type.members.size(); ++i) {
    const soap::MemberInfo& m = type.members[i];
    soap::TypeRef ref{m.kind, m.record_type, m.array_type};
    std::string item = " " + std::string(m.name) + " " + OperationCatalog::TypeName(ref);
    // A record-array member shows its element type in brackets, so a member m of records R reads "
    // m [R]" instead of the array type name.
    if (m.kind == ValueKind::RecordArray) item = " " + std::string(m.name) + " [" + std::string(m.record_type->name) + "]";
    if (i + 1 < type.members.size()) item += ",";
    // Wraps before an item that would pass column 78. The new line starts with one space and the
    // item brings its own, so a wrapped line begins with two: at column 70, an 11-character item
    // gives 81 and wraps.
    if (column + item.size() > 78) {
      out += "\n ";
      column = 1;
    }
    out += item;
    column += item.size();
  }
  return out + "\n";
}

// Where the value of option `name` stands in argv.
int PositionOf(const std::vector<std::string_view>& argv, std::string_view name) {
  const std::string flag = "--" + std::string(name);
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string_view a = argv[i];
    // In "--per_page 20" the value is the next argument, so the index is i+1; in "--per_page=20"
    // it sits in the same argument, so the index is i.
    if (a == flag) return static_cast<int>(i + 1);
    if (a.substr(0, flag.size() + 1) == flag + "=") return static_cast<int>(i);
  }
  return 0;
}

// "--issueId,--issue_id,--issue-id": the service's spelling, then the same
// words joined by '_' and by '-'.
std::string OptionNames(std::string_view name) {
  std::string snake;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // Each capital starts a new word: it gets a '_' before it unless it opens the name or follows
    // one, and is lowered, so "issueId" becomes "issue_id".
    if (c >= 'A' && c <= 'Z') {
      if (i > 0 && name[i - 1] != '_') snake += '_';
      snake += static_cast<char>(c - 'A' + 'a');
    } else {
      snake += c;
    }
  }
  std::string kebab = snake;
  std::replace(kebab.begin(), kebab.end(), '_', '-');
  std::string names = "--" + std::string(name);
  // A spelling identical to an earlier one is left out, so CLI11 is never given a name twice;
  // "page_number" yields "--page_number,--page-number".
  if (snake != name) names += ",--" + snake;
  if (kebab != snake) names += ",--" + kebab;
  return names;
}

// The parameters of an operation that replaces an issue with a record it is
// sent (mc_issue_update): the issue's id and the record.
struct IssueEdit {
  std::size_t id;
  std::size_t record;
};
std::optional<IssueEdit> IssueEditOf(const soap::OperationInfo& op) {
  std::optional<std::size_t> id, record;
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const soap::ParamInfo& p = op.params[i];
    // The record parameter is recognised by its exact record type and the id by either spelling;
    // if several parameters fit, the last one wins.
    if (p.type.kind == ValueKind::Record && p.type.record_type == &NS_mantisconnect::IssueData::kType) record = i;
    if (p.type.kind == ValueKind::Integer && (p.name == "issueId" || p.name == "issue_id")) id = i;
  }
  // Both must be present and the result boolean, else the operation is not treated as an issue
  // edit and gets neither --force nor the change check.
  if (!id || !record || op.result.kind != ValueKind::Boolean) return std::nullopt;
  return IssueEdit{*id, *record};
}

// Sets the paging values of an --all-pages export and checks them.
void PreparePaging(const soap::OperationInfo& op, CallArguments& args) {
  // The indexes exist because Run calls this only after IsPaged has confirmed both parameters.
  const std::size_t page = *OperationCatalog::ParamIndex(op, "page_number");
  const std::size_t size = *OperationCatalog::ParamIndex(op, "per_page");
  if (!args.Has(page)) args.SetInteger(page, 1);
  if (!args.Has(size)) args.SetInteger(size, kDefaultPerPage);
  if (args.Integer(page) < 1) throw UsageError("--page_number: with --all-pages the first page is 1 or more");
  if (args.Integer(size) < 1) {
    throw UsageError("--per_page: with --all-pages a page holds 1 or more issues (0 or less asks "
                     "for everything in one answer; leave out --all-pages for that)");
  }
}

}  // namespace

std::string OperationFooter(std::size_t index) {
  const soap::OperationInfo& op = kOperations[index];
  std::ostringstream out;
  out << "\nResult: " << ResultLine(op.result) << "\n";
  out << "Every parameter is required.\n";
  if (OperationCatalog::IsPaged(op)) {
    out << "With --all-pages, page_number (default 1) and per_page (default 50) may be\n"
           "left out: page after page is fetched until a short page, into one JSON array.\n";
  }
  out << (OperationCatalog::NeedsCredentials(op)
              ? "Credentials: --user or TRACKDESK_USER; TRACKDESK_PASSWORD or the prompt.\n"
              : "No credentials are sent.\n");
  out << "Settings and exit statuses: 'trackdesk-cli --help'.\n";
  std::vector<const soap::RecordType*> listed;
  for (const soap::ParamInfo& p : op.params) {
    const soap::RecordType* type = p.type.record_type;
    // Each record type used by a parameter gets its member list once, even when several parameters
    // share it; parameters without a record type are skipped.
    if (!type || std::find(listed.begin(), listed.end(), type) != listed.end()) continue;
    listed.push_back(type);
    out << MemberList(*type);
  }
  std::string text = out.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

OperationCommand::OperationCommand(std::size_t op) : op_(op) {}

std::vector<std::string> OperationCommand::Path() const { return {std::string(kOperations[op_].name)}; }

std::string OperationCommand::Summary() const { return std::string(kOperations[op_].summary); }

std::string OperationCommand::Group() const { return std::string(kOperations[op_].family); }

void OperationCommand::AddOptions(CLI::App& app) {
  app_ = &app;
  const soap::OperationInfo& op = kOperations[op_];
  app.footer(OperationFooter(op_));
  // values_ is sized to every parameter so that index p matches the operation table, credentials
  // included; their slots stay empty.
  values_.resize(op.params.size());
  for (std::size_t p = 0; p < op.params.size(); ++p) {
    const soap::ParamInfo& param = op.params[p];
    if (OperationCatalog::IsCredential(param)) continue;
    app.add_option(OptionNames(param.name), values_[p], std::string(param.description))
        ->type_name(ValueLabel(param.type))
        ->group("Parameters");
  }
  if (IssueEditOf(op)) {
    app.add_flag("--force", force_,
                 "send the record even when the issue changed since the record's last_updated")
        ->group("Parameters");
  }
  app.get_help_ptr()->group("Parameters");
}

void OperationCommand::Run(Connection& connection, Output& out, const std::vector<std::string_view>& argv) {
  const soap::OperationInfo& op = kOperations[op_];
  const bool all_pages = connection.options().all_pages;
  // Checked first, so this misuse is reported before stdin is read or any setting is consulted.
  if (all_pages && !OperationCatalog::IsPaged(op)) {
    throw UsageError("--all-pages: " + std::string(op.name) + " is not a paged operation");
  }
  Invocation call;
  call.op = op_;
  call.values.resize(op.params.size());
  for (std::size_t p = 0; p < op.params.size(); ++p) {
    const soap::ParamInfo& param = op.params[p];
    if (OperationCatalog::IsCredential(param)) continue;
    // Looked up by the service spelling, which OptionNames always puts first, so every option
    // registered in AddOptions is found here.
    const CLI::Option* option = app_->get_option("--" + std::string(param.name));
    if (option->count() == 0) continue;
    int position = 0;
    // When an option is known by several spellings, the largest argv index found for any of them
    // is kept as its position.
    for (const std::string& name : option->get_lnames()) position = std::max(position, PositionOf(argv, name));
    call.values[p] = ArgText{values_[p], position};
  }

  std::span<const std::string_view> optional;
  if (all_pages) optional = kPagingParams;
  CallArguments args(op, call, ReadStdin, optional);
  if (all_pages) PreparePaging(op, args);
  connection.Limits();  // a malformed setting is reported before the password is asked for

  if (OperationCatalog::NeedsCredentials(op)) {
    const Credentials& credentials = connection.credentials();
    // The credential slots skipped above are filled here from the connection, which reads or
    // prompts for them on its first call.
    if (const auto i = OperationCatalog::ParamIndex(op, "username")) args.SetText(*i, credentials.user);
    if (const auto i = OperationCatalog::ParamIndex(op, "password")) args.SetText(*i, credentials.password);
  }

  soap::HttpInvoker& invoker = connection.invoker();
  // A whole issue record read at some time (it carries last_updated) is sent
  // only while the issue is still as it was then: otherwise it would undo
  // what others changed since. A record of only the changed members carries
  // no last_updated and needs no check.
  if (const auto edit = IssueEditOf(op)) {
    const auto* issue = dynamic_cast<const NS_mantisconnect::IssueData*>(args.Record(edit->record));
    // The check runs only when the record holds a stored and set last_updated and --force was not
    // given; otherwise the record goes through the plain call below unchecked.
    if (issue && issue->last_updated_stored() && issue->last_updated() && !force_) {
      const Credentials& c = connection.credentials();
      const std::int64_t id = args.Integer(edit->id);
      const NS_mantisconnect::GuardedUpdateResult sent =
          NS_mantisconnect::UpdateIssueIfUnchanged(connection.port(), c.user, c.password, id, *issue, issue->last_updated());
      // When the issue changed, nothing was sent; the ConflictError carries the id and what
      // UpdateIssueIfUnchanged reported.
      if (!sent.sent) {
        throw ConflictError(ConflictMessage(
            id, sent,
            "get the issue again and redo the edit, or send only the members you change (without last_updated)"));
      }
      out.Write(std::string(sent.result ? "true" : "false") + "\n");
      // Returning here keeps the plain call below from sending the record a second time.
      return;
    }
  }
  if (all_pages) {
    // Pages are written to out as they arrive, with the progress line on stderr only when stderr
    // is a terminal.
    PagedExport(invoker, op, args, out, Connection::Progress()).Run();
  } else {
    // The whole result is decoded and formatted before anything is written, so a failure leaves
    // stdout empty.
    const soap::DecodedResult result = invoker.Invoke(op, args.args());
    out.Write(Output::Format(ResultToJson(result, op.result)) + "\n");
  }
}

}  // namespace trackdesk::cli
