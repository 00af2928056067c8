#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "ExitStatus.h"
#include "OperationCatalog.h"
#include "UsageError.h"
#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/TransportLimits.h"
#include "soap/model/RecordBase.h"

namespace trackdesk::cli {

using NS_mantisconnect::kOperationCount;
using NS_mantisconnect::kOperations;
using soap::ValueKind;

namespace {

constexpr std::string_view kProgram = "trackdesk-cli";
constexpr std::string_view kPasswordRefused =
    "--password is not accepted: a password on the command line shows in the process list. Set "
    "TRACKDESK_PASSWORD, or run from a terminal and type it when asked.";

// Global options that take a value; the pre-scan for the operation name
// skips their values.
constexpr std::string_view kValueOptions[] = {"--endpoint", "--wsdl", "--user"};
// Every setting, by name.
constexpr std::string_view kSettings[] = {"endpoint", "wsdl", "user", "trace", "all-pages", "help"};

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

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
    case ValueKind::TextArray: return name + " (a JSON array of strings)";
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
    soap::TypeRef ref{m.kind, m.record_type};
    std::string item = " " + std::string(m.name) + " " + OperationCatalog::TypeName(ref);
    if (m.kind == ValueKind::RecordArray) item = " " + std::string(m.name) + " [" + std::string(m.record_type->name) + "]";
    if (i + 1 < type.members.size()) item += ",";
    if (column + item.size() > 78) {
      out += "\n ";
      column = 1;
    }
    out += item;
    column += item.size();
  }
  return out + "\n";
}

std::string MainFooter() {
  std::ostringstream out;
  out << "\nCredentials: every operation but mc_version sends a user name and a password:\n"
         "  the user from --user or TRACKDESK_USER; the password from TRACKDESK_PASSWORD or,\n"
         "  when stdin is a terminal, typed at a prompt. Never on the command line.\n"
         "Endpoint: --endpoint, else TRACKDESK_ENDPOINT, else "
      << NS_mantisconnect::DefaultEndpointURL
      << ".\n"
         "Limits: TRACKDESK_CONNECT_TIMEOUT and TRACKDESK_STALL_TIMEOUT in seconds (default "
      << soap::TransportLimits{}.connect_timeout.count() << " and " << soap::TransportLimits{}.stall_timeout.count()
      << "),\n"
         "  TRACKDESK_MAX_RESPONSE_BYTES (default "
      << soap::TransportLimits{}.max_response_bytes
      << "); 0: no limit. A call that\n"
         "  takes longer to connect, stalls longer or gets more fails as a transport error.\n"
         "Values: records and arrays of records are JSON given as @FILE, - (stdin) or the\n"
         "  JSON text itself; a member left out is not sent, null sends it empty.\n"
         "  Bytes are @FILE, - (stdin) or base64 text. A value that starts with '-' is\n"
         "  given as --PARAMETER=VALUE.\n"
         "Output: the result as JSON on stdout. On failure a message on stderr and nothing\n"
         "  on stdout (with --all-pages, pages already written stay, and the array is left\n"
         "  unclosed so that no reader takes it for the whole list).\n"
         "\nExit statuses:\n";
  for (const ExitStatusInfo& s : kExitStatuses) out << "  " << Code(s.status) << "  " << s.meaning << "\n";
  out << "\n'" << kProgram << " OPERATION --help' lists the operation's parameters and result.";
  return out.str();
}

std::string OperationFooter(const soap::OperationInfo& op) {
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
  out << "Settings and exit statuses: '" << kProgram << " --help'.\n";
  std::vector<const soap::RecordType*> listed;
  for (const soap::ParamInfo& p : op.params) {
    const soap::RecordType* type = p.type.record_type;
    if (!type || std::find(listed.begin(), listed.end(), type) != listed.end()) continue;
    listed.push_back(type);
    out << MemberList(*type);
  }
  std::string text = out.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// CLI11's layout, with the usage line of an operation written out in full.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    if (!app->get_parent()) return CLI::Formatter::make_usage(app, std::move(name));
    std::string usage = "Usage: " + std::string(kProgram) + " [SETTINGS] " + app->get_name();
    for (const CLI::Option* o : app->get_options()) {
      if (o == app->get_help_ptr()) continue;
      usage += " " + o->get_name() + " " + o->get_type_name();
    }
    return usage + "\n";
  }
};

// Where the value of option `name` stands in argv.
int PositionOf(int argc, const char* const* argv, std::string_view name) {
  const std::string flag = "--" + std::string(name);
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == flag) return i + 1;
    if (StartsWith(a, flag + "=")) return i;
  }
  return 0;
}

// The operation name argv gives and its index, skipping settings and their
// values; 0 when there is none.
int OperationPosition(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (StartsWith(a, "-")) {
      for (std::string_view o : kValueOptions) {
        if (a == o) ++i;
      }
      continue;
    }
    return i;
  }
  return 0;
}

}  // namespace

CommandLine::CommandLine() : app_(std::make_unique<CLI::App>(
                                 "Calls one operation of the issue tracker's SOAP service and prints its "
                                 "result as JSON.",
                                 std::string(kProgram))) {
  CLI::App& app = *app_;
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->label("OPTIONS", "SETTINGS");
  formatter->label("SUBCOMMAND", "OPERATION [--PARAMETER VALUE ...]");
  formatter->column_width(38);
  app.formatter(formatter);
  app.fallthrough();
  app.require_subcommand(0, 1);
  app.get_help_ptr()->group("Settings");
  app.add_option("--endpoint", settings_.endpoint, "URL of the service endpoint (http or https)")
      ->type_name("URL")
      ->group("Settings");
  app.add_option("--wsdl", settings_.wsdl,
                 "take the endpoint from the service description at LOCATION (URL or file)")
      ->type_name("LOCATION")
      ->group("Settings");
  app.add_option("--user", settings_.user, "user name for the operations that need one")
      ->type_name("NAME")
      ->group("Settings");
  app.add_flag("--trace", settings_.trace,
               "print each request and response to stderr (the password as ***)")
      ->group("Settings");
  app.add_flag("--all-pages", settings_.all_pages,
               "paged operations: fetch every page, write one JSON array")
      ->group("Settings");
  app.footer(MainFooter());

  values_.resize(kOperationCount);
  operations_.reserve(kOperationCount);
  for (std::size_t i = 0; i < kOperationCount; ++i) {
    const soap::OperationInfo& op = kOperations[i];
    CLI::App* sub = app.add_subcommand(std::string(op.name), std::string(op.summary));
    sub->group(std::string(op.family));
    sub->footer(OperationFooter(op));
    values_[i].resize(op.params.size());
    for (std::size_t p = 0; p < op.params.size(); ++p) {
      const soap::ParamInfo& param = op.params[p];
      if (OperationCatalog::IsCredential(param)) continue;
      sub->add_option("--" + std::string(param.name), values_[i][p],
                      std::string(param.description))
          ->type_name(ValueLabel(param.type))
          ->group("Parameters");
    }
    sub->get_help_ptr()->group("Parameters");
    operations_.push_back(sub);
  }
}

CommandLine::~CommandLine() = default;

std::string CommandLine::Help() const { return app_->help(); }

std::string CommandLine::Help(std::size_t op) const { return operations_.at(op)->help(); }

std::optional<Invocation> CommandLine::Parse(int argc, const char* const* argv, std::string& help) {
  // Before the parser sees it, so that no message can repeat the value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--password" || StartsWith(a, "--password=")) throw UsageError(std::string(kPasswordRefused));
  }
  const int at = OperationPosition(argc, argv);
  if (at > 0 && !OperationCatalog::Find(argv[at])) {
    throw UsageError("unknown operation '" + std::string(argv[at]) + "' (argument " + std::to_string(at) +
                     "); '" + std::string(kProgram) + " --help' lists them");
  }

  // Unknown names are reported here, with their position, rather than by
  // the parser, which lists them after other complaints.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (!StartsWith(a, "--") || a == "--") continue;
    const std::string_view name = a.substr(2, a.find('=') == std::string_view::npos ? a.npos : a.find('=') - 2);
    if (std::find(std::begin(kSettings), std::end(kSettings), name) != std::end(kSettings)) continue;
    const std::string where = " (argument " + std::to_string(i) + ")";
    if (at == 0 || i < at) throw UsageError("unknown setting --" + std::string(name) + where);
    const soap::OperationInfo& op = kOperations[*OperationCatalog::Find(argv[at])];
    const auto param = OperationCatalog::ParamIndex(op, name);
    if (param && !OperationCatalog::IsCredential(op.params[*param])) continue;
    std::string why = std::string(op.name) + " has no parameter --" + std::string(name) + where;
    if (param) why += "; the user name comes from --user or TRACKDESK_USER";
    throw UsageError(why + "; '" + std::string(kProgram) + " " + std::string(op.name) + " --help' lists them");
  }

  try {
    app_->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    help = at > 0 ? Help(*OperationCatalog::Find(argv[at])) : Help();
    return std::nullopt;
  } catch (const CLI::CallForAllHelp&) {
    help = Help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::string why = e.what();
    if (at > 0) why = std::string(argv[at]) + ": " + why;
    throw UsageError(why + " ('" + std::string(kProgram) + (at > 0 ? " " + std::string(argv[at]) : "") +
                     " --help' lists the parameters)");
  }
  if (at == 0) {
    throw UsageError("no operation given; '" + std::string(kProgram) + " --help' lists them");
  }
  if (!settings_.endpoint.empty() && !settings_.wsdl.empty()) {
    throw UsageError("--endpoint and --wsdl exclude each other: give one of them");
  }

  Invocation call = settings_;
  call.op = *OperationCatalog::Find(argv[at]);
  const soap::OperationInfo& op = kOperations[call.op];
  CLI::App& sub = *operations_[call.op];
  call.values.resize(op.params.size());
  for (std::size_t p = 0; p < op.params.size(); ++p) {
    const soap::ParamInfo& param = op.params[p];
    if (OperationCatalog::IsCredential(param)) continue;
    if (sub.get_option("--" + std::string(param.name))->count() == 0) continue;
    call.values[p] = ArgText{values_[call.op][p], PositionOf(argc, argv, param.name)};
  }
  if (call.all_pages && !OperationCatalog::IsPaged(op)) {
    throw UsageError("--all-pages: " + std::string(op.name) + " is not a paged operation");
  }
  return call;
}

}  // namespace trackdesk::cli
