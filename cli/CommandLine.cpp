/*
 * Turns argv into the one command to run, building the CLI11 parser only as far as that needs. The
 * constructor builds the root with the settings alone. Parse first scans argv itself: it refuses
 * --password, finds the command's words, adds just that command's subtree (or the group's), and
 * reports any unknown option name with its position and a near name. Only then does CLI11 parse,
 * and help, version and parse errors become help text or a UsageError. Help, Commands and Settings
 * add every command first; the mutable members are shared with these const queries.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

#include "ExitStatus.h"
#include "OperationCatalog.h"
#include "OperationCommand.h"
#include "UsageError.h"
#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/TransportLimits.h"

namespace trackdesk::cli {

using NS_mantisconnect::kOperations;

namespace {

constexpr std::string_view kProgram = "trackdesk-cli";
// The message never includes the value, so the refusal cannot leak the password.
constexpr std::string_view kPasswordRefused =
    "--password is not accepted: a password on the command line shows in the process list. Set "
    "TRACKDESK_PASSWORD, or run from a terminal and type it when asked.";

// Global options that take a value; the pre-scan for the command's words
// skips their values.
constexpr std::string_view kValueOptions[] = {"--endpoint", "--wsdl", "--user", "--server"};
// Every setting, by name.
constexpr std::string_view kSettings[] = {"endpoint", "wsdl",      "user", "server", "trace",
                                          "all-pages", "json", "help", "version"};

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr clamps to the string's size, so an empty or shorter `s` simply compares unequal.
  return s.substr(0, prefix.size()) == prefix;
}

std::string MainFooter() {
  std::ostringstream out;
  // The default limits come from a default-constructed TransportLimits, so the footer always shows
  // the values the transport really starts with.
  out << "\nCredentials: every operation but mc_version sends a user name and a password:\n"
         "  the user from --user or TRACKDESK_USER; the password from TRACKDESK_PASSWORD or,\n"
         "  when stdin is a terminal, typed at a prompt. Never on the command line.\n"
         "Endpoint: --endpoint, else TRACKDESK_ENDPOINT, else "
      << NS_mantisconnect::DefaultEndpointURL
      << ".\n"
         "Saved servers: --server NAME, or the default, from "
      << "$XDG_CONFIG_HOME/trackdesk/config.toml:\n"
         "  endpoint, user and limits (a named server over the environment, the default\n"
         "  below it); its password from the keyring ('login'), else as above.\n"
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

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  // No space goes before the first word; an empty vector gives "".
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The words of the app and its parents below the program.
std::string PathOf(const CLI::App* app) {
  std::vector<std::string> words;
  // The loop stops at the root, which has no parent, so the program's name is left out. Inserting
  // at the front puts the outermost word first: "show" under "issue" gives "issue show".
  for (; app && app->get_parent(); app = app->get_parent()) words.insert(words.begin(), app->get_name());
  return Join(words);
}

// CLI11's layout, with the usage line of a command written out in full.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override {
    // The root keeps CLI11's own usage line; only commands and groups get the spelled-out form.
    if (!app->get_parent()) return CLI::Formatter::make_usage(app, std::move(name));
    std::string usage = "Usage: " + std::string(kProgram) + " [SETTINGS] " + PathOf(app);
    // A group lists no options of its own, only that a command follows.
    if (!app->get_subcommands({}).empty()) return usage + " COMMAND ...\n";
    for (const CLI::Option* o : app->get_options()) {
      if (o == app->get_help_ptr()) continue;
      // A positional appears as its bare name, with "..." when it takes several values. An option
      // appears as its name, followed by its type name unless it is a flag (type size 0).
      if (!o->nonpositional()) {
        usage += " " + o->get_name();
        if (o->get_expected_max() > 1) usage += "...";
        continue;
      }
      usage += " " + o->get_name();
      if (o->get_type_size() != 0) usage += " " + o->get_type_name();
    }
    return usage + "\n";
  }
};

// Index in argv of the first word that is not a setting or a setting's
// value; 0 when there is none.
int FirstWord(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    // argv[0] is skipped. A value option is skipped together with the word after it, but only in
    // the spaced form: "--user=bob" matches nothing in kValueOptions and skips only itself.
    // Example: {prog, --user, bob, issue, show} skips 1 and 2 and returns 3.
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

// The number of single-character edits between two names, ignoring case
// and the difference between '-' and '_'.
std::size_t Distance(std::string_view a, std::string_view b) {
  // Folding makes "MC-ISSUE-GET" and "mc_issue_get" distance 0.
  const auto fold = [](char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c == '-' ? '_' : c;
  };
  // This is edit distance kept in one row. row[j] holds the distance from a[0..i) to b[0..j), and
  // `diagonal` holds the previous row's row[j-1]. A transposition costs 2: "issue_gte" against
  // "issue_get" is 2.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (fold(a[i - 1]) == fold(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "; did you mean X?" for the nearest of `known` to `name`, when it is near.
std::string Suggestion(std::string_view name, const std::vector<std::string>& known) {
  const std::string* best = nullptr;
  std::size_t best_distance = 0;
  for (const std::string& k : known) {
    const std::size_t d = Distance(name, k);
    // The strict less-than keeps the earlier name on a tie.
    if (!best || d < best_distance) {
      best = &k;
      best_distance = d;
    }
  }
  // A suggestion is made only within max(2, length/3) edits. "--usr" (5 chars, limit 2) is 1 from
  // "--user", so it is suggested; a 12-char name allows 4. With no known names the result is "".
  if (!best || best_distance > std::max<std::size_t>(2, name.size() / 3)) return "";
  return "; did you mean " + *best + "?";
}

// `suggestion` and then `rest`: "; did you mean X? REST" or "; REST".
std::string Advice(const std::string& suggestion, const std::string& rest) {
  return suggestion.empty() ? "; " + rest : suggestion + " " + rest;
}

OptionInfo Describe(const CLI::Option& o) {
  OptionInfo info;
  // A positional is shown by its name; an option is shown by its long names with "--" and its
  // short names with "-". It gets a value only when it is not a flag.
  info.positional = !o.nonpositional();
  if (info.positional) {
    info.value = o.get_name();
  } else {
    for (const std::string& n : o.get_lnames()) info.names.push_back("--" + n);
    for (const std::string& n : o.get_snames()) info.names.push_back("-" + n);
    if (o.get_type_size() != 0) info.value = o.get_type_name();
  }
  info.repeats = o.get_items_expected_max() > 1;
  info.description = o.get_description();
  return info;
}

std::vector<OptionInfo> OptionsOf(const CLI::App& app) {
  std::vector<OptionInfo> out;
  for (const CLI::Option* o : app.get_options()) {
    // The help flag is left out, as --help shows it anyway.
    if (o == app.get_help_ptr()) continue;
    out.push_back(Describe(*o));
  }
  return out;
}

}  // namespace

// Only the root is built here; commands are added by Add as Parse or the queries need them.
CommandLine::CommandLine(const CommandRegistry& registry) : registry_(registry) { BuildRoot(); }

// The settings; the commands are added as they are needed (see Add).
void CommandLine::BuildRoot() const {
  // Replacing app_ destroys every subcommand, so the pointers in apps_ would dangle; that is why
  // apps_ is cleared. The options bind to the same options_ again.
  app_ = std::make_unique<CLI::App>(
      "Calls one operation of the issue tracker's SOAP service and prints its result as JSON.",
      std::string(kProgram));
  apps_.clear();
  all_added_ = false;
  CLI::App& app = *app_;
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->label("OPTIONS", "SETTINGS");
  formatter->label("SUBCOMMAND", "OPERATION [--PARAMETER VALUE ...]");
  formatter->column_width(38);
  formatter_ = formatter;
  app.formatter(formatter);
  // fallthrough lets a setting given after the command's words still reach the root.
  // require_subcommand(0, 1) allows no command (help, version) or exactly one.
  app.fallthrough();
  app.require_subcommand(0, 1);
  app.get_help_ptr()->group("Settings");
  app.add_option("--endpoint", options_.endpoint, "URL of the service endpoint (http or https)")
      ->type_name("URL")
      ->group("Settings");
  app.add_option("--wsdl", options_.wsdl,
                 "take the endpoint from the service description at LOCATION (URL or file)")
      ->type_name("LOCATION")
      ->group("Settings");
  app.add_option("--user", options_.user, "user name for the operations that need one")
      ->type_name("NAME")
      ->group("Settings");
  app.add_option("--server", options_.server,
                 "a server saved in the config file: its endpoint, user, limits and stored password")
      ->type_name("NAME")
      ->group("Settings");
  app.add_flag("--trace", options_.trace,
               "print each request and response to stderr (the password as ***)")
      ->group("Settings");
  app.add_flag("--all-pages", options_.all_pages,
               "paged operations: fetch every page, write one JSON array")
      ->group("Settings");
  app.add_flag("--json", options_.json,
               "everyday commands: the result as JSON instead of a table (raw operations always print JSON)")
      ->group("Settings");
  app.set_version_flag("--version", std::string(kProgram) + " " + TRACKDESK_VERSION, "print the version and exit");
  app.get_version_ptr()->group("Settings");
  app.footer(MainFooter());
}

// Building the options of every command is most of what starting takes, and
// a run needs one command: a command's subtree is added when it is asked
// for, and all of them for the help and the command list.
void CommandLine::Add(Command& command) const {
  // Add is idempotent. Every word but the last becomes a group app, reused by name when it already
  // exists. "issue show" finds or makes "issue", then adds "show" under it.
  if (AppOf(command)) return;
  const std::vector<std::string> path = command.Path();
  CLI::App* parent = app_.get();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    CLI::App* group = nullptr;
    for (CLI::App* s : parent->get_subcommands({})) {
      if (s->get_name() == path[i]) group = s;
    }
    if (!group) {
      // A group is created with an empty description; its heading comes from the first command
      // that creates it.
      group = parent->add_subcommand(path[i], "");
      group->group(command.Group());
      group->fallthrough();
      group->require_subcommand(0, 1);
      group->formatter(formatter_);
    }
    parent = group;
  }
  CLI::App* sub = parent->add_subcommand(path.back(), command.Summary());
  sub->group(command.Group());
  sub->fallthrough();
  command.AddOptions(*sub);
  // The pair lets AppOf map the command back to its app for help and option checks.
  apps_.emplace_back(&command, sub);
}

void CommandLine::AddGroup(const std::string& group) const {
  for (const auto& command : registry_.commands()) {
    // Only commands with two or more words whose first word is `group` are added.
    if (command->Path().size() > 1 && command->Path()[0] == group) Add(*command);
  }
}

// Every command, in the registry's order (which the help follows): what was
// added one by one before is built again.
void CommandLine::AddAll() const {
  // Commands added one by one cannot be removed or reordered, so the root is rebuilt. The full
  // list then follows the registry's order, not the order in which commands were asked for.
  if (all_added_) return;
  if (!apps_.empty()) BuildRoot();
  for (const auto& command : registry_.commands()) Add(*command);
  all_added_ = true;
}

CommandLine::~CommandLine() = default;

CLI::App* CommandLine::AppOf(const Command& command) const {
  // This is a linear search by address: it finds only the same Command object, not one with equal
  // words.
  for (const auto& [c, app] : apps_) {
    if (c == &command) return app;
  }
  return nullptr;
}

std::string CommandLine::Help() const {
  AddAll();
  return app_->help();
}

std::string CommandLine::Help(const Command& command) const {
  // A command not yet added is reached through AddAll, which adds every registry command.
  if (!AppOf(command)) AddAll();
  return AppOf(command)->help();
}

std::vector<CommandInfo> CommandLine::Commands() const {
  AddAll();
  std::vector<CommandInfo> out;
  // After AddAll, apps_ is in registry order, so the list matches --help.
  for (const auto& [command, app] : apps_) {
    out.push_back({command, Join(command->Path()), command->Summary(), command->Group(), OptionsOf(*app)});
  }
  return out;
}

std::vector<OptionInfo> CommandLine::Settings() const {
  AddAll();
  return OptionsOf(*app_);
}

Command* CommandLine::Parse(int argc, const char* const* argv, std::string& help) {
  // Before the parser sees it, so that no message can repeat the value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--password" || StartsWith(a, "--password=")) throw UsageError(std::string(kPasswordRefused));
  }

  // The command's words: an operation or a command, or a group and the
  // command in it.
  const int first = FirstWord(argc, argv);
  // `first` is 0 when argv holds only settings; `at` starts equal to it and moves on to the second
  // word of a group command.
  int at = first;  // the command's last word
  Command* command = nullptr;
  CLI::App* group = nullptr;
  if (first > 0) {
    const std::string word = argv[first];
    // A one-word match wins over a group of the same name.
    command = registry_.Find({word});
    if (command) Add(*command);
    if (!command && registry_.IsGroup(word)) {
      AddGroup(word);
      for (CLI::App* s : app_->get_subcommands({})) {
        if (s->get_name() == word) group = s;
      }
      // A following word that starts with '-' (as in "issue --help") leaves `command` null and
      // only `group` set.
      if (first + 1 < argc && !StartsWith(argv[first + 1], "-")) {
        at = first + 1;
        command = registry_.Find({word, argv[at]});
        if (!command) {
          // Suggestions come from the second words of this group's commands only.
          std::vector<std::string> names;
          for (const auto& c : registry_.commands()) {
            if (c->Path().size() == 2 && c->Path()[0] == word) names.push_back(c->Path()[1]);
          }
          throw UsageError("unknown command '" + word + " " + argv[at] + "' (argument " + std::to_string(at) + ")" +
                           Advice(Suggestion(argv[at], names),
                                  "'" + std::string(kProgram) + " " + word + " --help' lists them"));
        }
      }
    } else if (!command) {
      std::vector<std::string> names;
      // These names are every command's first word, so groups are suggested too; a name may occur
      // more than once.
      for (const auto& c : registry_.commands()) names.push_back(c->Path()[0]);
      throw UsageError("unknown operation '" + word + "' (argument " + std::to_string(first) + ")" +
                       Advice(Suggestion(word, names), "'" + std::string(kProgram) + " --help' lists them"));
    }
  }
  // This is the help command named in messages: the command's words, else the group's name, else
  // the program alone.
  const std::string where_help = "'" + std::string(kProgram) + " " +
                                 (command ? Join(command->Path()) + " " : group ? group->get_name() + " " : "") +
                                 "--help'";

  // Unknown names are reported here, with their position, rather than by
  // the parser, which lists them after other complaints.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Only long options are checked, and the bare "--" is passed over.
    if (!StartsWith(a, "--") || a == "--") continue;
    // The name stops at '=': "--user=bob" gives "user".
    const std::string_view name = a.substr(2, a.find('=') == std::string_view::npos ? a.npos : a.find('=') - 2);
    if (std::find(std::begin(kSettings), std::end(kSettings), name) != std::end(kSettings)) continue;
    const std::string where = " (argument " + std::to_string(i) + ")";
    std::vector<std::string> settings;
    for (std::string_view k : kSettings) settings.push_back("--" + std::string(k));
    // A name before the command word, or any name when no command was found (even inside a group),
    // can only be a setting.
    if (!command || i < first) {
      throw UsageError("unknown setting --" + std::string(name) + where + Suggestion("--" + std::string(name), settings));
    }
    const CLI::App* sub = AppOf(*command);
    // Options the command declared pass, including those under another of their long names.
    if (sub->get_option_no_throw("--" + std::string(name))) continue;
    std::vector<std::string> known;
    for (const CLI::Option* o : sub->get_options()) {
      for (const std::string& n : o->get_lnames()) known.push_back("--" + n);
    }
    std::string why = Join(command->Path()) + " has no parameter --" + std::string(name) + where;
    // For a raw operation, a name that is a credential parameter gets a pointer to --user instead
    // of a near-name suggestion (see the check of `why` below).
    if (const auto* raw = dynamic_cast<const OperationCommand*>(command)) {
      const soap::OperationInfo& op = kOperations[raw->op()];
      const auto param = OperationCatalog::ParamIndex(op, name);
      if (param && OperationCatalog::IsCredential(op.params[*param])) {
        why += "; the user name comes from --user or TRACKDESK_USER";
      }
    }
    const std::string suggestion =
        why.find("--user") == std::string::npos ? Suggestion("--" + std::string(name), known) : "";
    throw UsageError(why + Advice(suggestion, where_help + " lists them"));
  }

  // A bare program name prints the whole help rather than a parse error.
  if (argc <= 1) {
    help = Help();
    return nullptr;
  }
  // Without a command, the parser may be asked for the whole help.
  if (!command && !group) AddAll();
  try {
    app_->parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    help = std::string(kProgram) + " " + TRACKDESK_VERSION + "\n";
    return nullptr;
  } catch (const CLI::CallForHelp&) {
    // Help is shown at the level that was named: the command, the group, or the whole tool.
    help = command ? Help(*command) : group ? group->help() : Help();
    return nullptr;
  } catch (const CLI::CallForAllHelp&) {
    help = Help();
    return nullptr;
  } catch (const CLI::ParseError& e) {
    // The command's words are put in front so that CLI11's message says which command it concerns.
    std::string why = e.what();
    if (command) why = Join(command->Path()) + ": " + why;
    throw UsageError(why + " (" + where_help + " lists the parameters)");
  }
  // This is reached when argv holds only settings, such as "trackdesk-cli --trace".
  if (!command) {
    throw UsageError("no operation given; '" + std::string(kProgram) + " --help' lists them");
  }
  // This check comes after parsing because options_ is filled only by the parser.
  if (!options_.endpoint.empty() && !options_.wsdl.empty()) {
    throw UsageError("--endpoint and --wsdl exclude each other: give one of them");
  }
  return command;
}

}  // namespace trackdesk::cli
