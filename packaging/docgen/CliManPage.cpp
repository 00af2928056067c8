/*
 * Builds the roff source of trackdesk-cli's section 1 man page from a CliDoc and PageInfo. The
 * sections follow a fixed order: the header, then the tool's own commands, then the service's
 * operations grouped by family, then environment, files, exit status and examples. WriteCommand
 * renders each command as a .TP entry. Its positionals, options and, for operations, the result
 * and the credential and paging notes go in an indented .RS/.RE block. Prose goes through RoffText
 * and fixed multi-line blocks through RoffExample, so every piece of text is escaped before it
 * reaches roff.
 */
#include <algorithm>
#include <sstream>

#include "Environment.h"
#include "ExitStatus.h"
#include "ManPages.h"
#include "OperationCatalog.h"
#include "Roff.h"

namespace trackdesk::docgen {

using soap::ValueKind;

namespace {

// Fixed prose for DESCRIPTION, printed after the CLI's own description.
constexpr const char* kDescription =
    "Every operation of the service is a command named as the service names it, with one option per "
    "parameter, named as the service names the parameter. The result is written to stdout as JSON; on "
    "failure a message goes to stderr, nothing to stdout, and the exit status tells the kind of failure.";

// Fixed prose on how values map to JSON, printed as the last paragraph of DESCRIPTION.
constexpr const char* kValues =
    "Records and arrays of records are JSON both ways. A result record is an object with the members the "
    "service sent (dates as their text, bytes as base64, a null record as null). A record parameter is "
    "@FILE, - (stdin) or the JSON text itself; a member left out of it is not sent, and null sends it "
    "empty. Byte parameters are @FILE, - or base64 text. A value that starts with '-' is given as "
    "--PARAMETER=VALUE.";

// Body of the FILES entry for the configuration file. It is followed by kSampleConfig as an
// example block and by kPrecedence.
constexpr const char* kSavedServers =
    "The saved servers (~/.config/trackdesk/config.toml when XDG_CONFIG_HOME is unset). --server NAME uses "
    "the entry NAME; without it, the default entry. Passwords are never in the file: login checks one against "
    "the service and keeps it in the desktop's keyring under the server's name, logout removes it. A malformed "
    "file, an unknown setting in it or a --server that names no entry stops the tool with exit status 2 "
    "before anything is sent.";

constexpr const char* kSampleConfig =
    "default = \"work\"            # used when no --server is given\n"
    "\n"
    "[servers.work]\n"
    "endpoint = \"https://tracker.example.com/api/soap/mantisconnect.php\"\n"
    "user = \"alice\"\n"
    "# optional: connect_timeout, stall_timeout (seconds),\n"
    "# max_response_bytes (0: no limit), ca_bundle";

constexpr const char* kPrecedence =
    "Each value comes from the first of these that gives it: a flag (--endpoint, --wsdl, --user, and "
    "--server, whose entry counts as flags); the environment; the default entry of the file, which is used "
    "only when neither a flag nor TRACKDESK_ENDPOINT names an endpoint.";

// Comment, then the command lines and their output, against the reference
// service started with `service/run-service 18731 demo.sqlite`.
constexpr std::pair<const char*, const char*> kExamples[] = {
    {"Point the tool at a service and an account; with TRACKDESK_PASSWORD unset it asks for the password:",
     "export TRACKDESK_ENDPOINT=http://127.0.0.1:18731/demo/api/soap/mantisconnect.php\n"
     "export TRACKDESK_USER=username"},
    {"Export a project's issues, page by page, into one file:",
     "trackdesk-cli mc_project_get_issues --project_id 1 --all-pages --per_page 5 > tidewater.json\n"
     "jq length tidewater.json"},
    {"Edit an issue through jq; only what jq changed is changed:",
     "trackdesk-cli mc_issue_get --issue_id 12938 > issue.json\n"
     "jq '.status.id = 80 | .resolution.id = 20' issue.json > edited.json\n"
     "trackdesk-cli mc_issue_update --issueId 12938 --issue @edited.json"},
    {"Add a note from a build script; the new note's id comes back:",
     "jq -n --arg text \"Nightly build 1187 failed\" '{text: $text}' |\n"
     "  trackdesk-cli mc_issue_note_add --issue_id 12938 --note -"},
    {"Tell a refusal of the service from other failures:",
     "trackdesk-cli mc_issue_note_add --issue_id 99999 --note '{\"text\": \"x\"}'\n"
     "echo $?    # 5: a SOAP fault"},
};

// Describes a result type in words for the "Result:" line. DateTime, like any kind that matches no
// case, falls through to the type name alone. For a value array only integer elements are called
// integers; every other element kind is called strings. For a record array whose record type is
// TagData, this gives the type name followed by ", as a JSON array of TagData objects".
std::string Result(const soap::TypeRef& type) {
  const std::string name = cli::OperationCatalog::TypeName(type);
  switch (type.kind) {
    case ValueKind::Text: return "text, as a JSON string";
    case ValueKind::Integer: return "an integer, as a JSON number";
    case ValueKind::Boolean: return "true or false";
    case ValueKind::Bytes: return "bytes, as a base64 JSON string";
    case ValueKind::Record: return name + ", as a JSON object, or null";
    case ValueKind::RecordArray:
      return name + ", as a JSON array of " + std::string(type.record_type->name) + " objects";
    case ValueKind::ValueArray:
      return name + (type.array_type->element_kind == ValueKind::Integer
                         ? ", as a JSON array of integers"
                         : ", as a JSON array of strings");
    case ValueKind::DateTime: break;
  }
  return name;
}

// Lists every alias in bold, separated by commas, then the value name in italics. Names {-s,
// --server} with value NAME give "-s, --server NAME".
std::string OptionHead(const OptionDoc& o) {
  std::string head;
  for (const std::string& n : o.names) head += (head.empty() ? "" : ", ") + Bold(n);
  if (!o.value.empty()) head += " " + Italic(o.value);
  return head;
}

// The usage line shows only each option's longest name. A repeating positional is followed by "
// ...".
std::string Usage(const CommandDoc& c) {
  std::string line = Bold(c.Joined());
  for (const OptionDoc& o : c.options) line += " " + Bold(o.Longest()) + (o.value.empty() ? "" : " " + Italic(o.value));
  for (const PositionalDoc& p : c.positionals) line += " " + Italic(p.name) + (p.repeats ? " ..." : "");
  return line;
}

void WriteOptions(std::ostream& out, const std::vector<OptionDoc>& options) {
  for (const OptionDoc& o : options) {
    out << ".TP\n" << OptionHead(o) << "\n" << RoffText(o.description) << "\n";
  }
}

void WriteCommand(std::ostream& out, const CommandDoc& c) {
  out << ".TP\n" << Usage(c) << "\n" << RoffText(c.summary) << "\n";
  // A command with no positionals, no options and no operation gets just its summary and no
  // indented block. An operation with no parameters still gets a block for its Result line.
  if (c.options.empty() && c.positionals.empty() && !c.operation) return;
  out << ".RS\n";
  for (const PositionalDoc& p : c.positionals) {
    out << ".TP\n" << Italic(p.name) << "\n" << RoffText(p.description) << "\n";
  }
  WriteOptions(out, c.options);
  if (const soap::OperationInfo* op = c.operation) {
    out << ".PP\nResult: " << RoffText(Result(op->result)) << ".\n";
    if (!cli::OperationCatalog::NeedsCredentials(*op)) out << "No credentials are sent.\n";
    if (cli::OperationCatalog::IsPaged(*op)) {
      out << "With " << Bold("--all-pages") << ", every page, written as one JSON array.\n";
    }
  }
  out << ".RE\n";
}

}  // namespace

std::string CliManPage(const CliDoc& cli, const PageInfo& info) {
  std::ostringstream out;
  out << ".\\\" Written at build time from trackdesk-cli's command line and the operation table.\n"
      << ".TH TRACKDESK\\-CLI 1 \"" << info.date << "\" \"trackdesk " << info.version << "\" \"User Commands\"\n"
      << ".nh\n.ad l\n"
      << ".SH NAME\n" << RoffName(cli.program) << " \\- call the operations of an issue tracker's SOAP service\n"
      << ".SH SYNOPSIS\n"
      << Bold(cli.program) << " [" << Italic("SETTINGS") << "] " << Italic("OPERATION") << " [" << Bold("--")
      << Italic("PARAMETER") << " " << Italic("VALUE") << " ...]\n.br\n"
      << Bold(cli.program) << " " << Bold("--help") << "\n.br\n"
      << Bold(cli.program) << " " << Italic("OPERATION") << " " << Bold("--help") << "\n"
      << ".SH DESCRIPTION\n" << RoffText(cli.description) << "\n.PP\n" << RoffText(kDescription) << "\n.PP\n"
      << RoffText(kValues) << "\n";

  // cli.settings are written here once. They are not repeated under each command.
  out << ".SH SETTINGS\nSettings may stand before or after the command.\n";
  WriteOptions(out, cli.settings);

  // Commands of the tool's own first, then the service's operations by family.
  // Families in the order of the table, as --help lists them.
  std::vector<std::pair<std::string, std::vector<const CommandDoc*>>> families;
  // Families are collected in first-seen order by a linear search, so the page lists them in table
  // order. Commands without an operation are the tool's own and go into `own`, also in table
  // order.
  std::vector<const CommandDoc*> own;
  for (const CommandDoc& c : cli.commands) {
    if (c.operation) {
      const std::string family(c.operation->family);
      auto at = std::find_if(families.begin(), families.end(), [&](const auto& f) { return f.first == family; });
      // Inserting at end() returns an iterator to the new family, so the push_back below lands in
      // it.
      if (at == families.end()) at = families.insert(families.end(), {family, {}});
      at->second.push_back(&c);
    } else {
      own.push_back(&c);
    }
  }
  // The COMMANDS section is left out entirely when the tool has no commands of its own. OPERATIONS
  // is always written.
  if (!own.empty()) {
    out << ".SH COMMANDS\n";
    for (const CommandDoc* c : own) WriteCommand(out, *c);
  }
  out << ".SH OPERATIONS\n"
      << "Every parameter is required. The credentials are not parameters: an operation that needs them takes "
         "the user name from "
      << Bold("--user") << " or TRACKDESK_USER and the password from TRACKDESK_PASSWORD or the prompt.\n";
  for (const auto& [family, commands] : families) {
    out << ".SS " << RoffText(family) << " operations\n";
    for (const CommandDoc* c : commands) WriteCommand(out, *c);
  }

  out << ".SH ENVIRONMENT\n";
  for (const EnvironmentSetting& s : CliEnvironment()) {
    out << ".TP\n" << Bold(s.name) << "\n" << RoffText(s.meaning) << "\n";
  }
  out << ".SH FILES\n.TP\n" << Italic("$XDG_CONFIG_HOME") << "/trackdesk/config.toml\n"
      << RoffText(kSavedServers) << "\n" << RoffExample(kSampleConfig)
      << ".PP\n" << RoffText(kPrecedence) << "\n";
  out << ".SH \"EXIT STATUS\"\n";
  // One .TP entry per status in kExitStatuses, in table order. cli::Code gives the heading and the
  // meaning is the body.
  for (const cli::ExitStatusInfo& s : cli::kExitStatuses) {
    out << ".TP\n" << cli::Code(s.status) << "\n" << RoffText(s.meaning) << "\n";
  }
  out << ".SH EXAMPLES\n";
  // Each example is a paragraph with its comment, followed by its command lines as an example
  // block.
  for (const auto& [comment, lines] : kExamples) out << ".PP\n" << RoffText(comment) << "\n" << RoffExample(lines);
  out << ".SH \"SEE ALSO\"\n" << Bold("trackdesk") << "(1), " << Bold("jq") << "(1)\n";
  return out.str();
}

}  // namespace trackdesk::docgen
