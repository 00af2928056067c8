/*
 * Writes trackdesk-cli's fish completion script. It first emits two generated functions:
 * __trackdesk_cli_children, which gives the child names of a command path, and
 * __trackdesk_cli_takes_value, which tells whether an option consumes the next word. Then come the
 * fixed kPath helpers, which use those two to find the command path typed so far. Last come the
 * `complete` lines for each option name, command and file-taking command, each guarded by
 * __trackdesk_cli_at for its path. Names and descriptions are quoted with FishQuote.
 */
#include <sstream>

#include "Completions.h"

namespace trackdesk::docgen {

namespace {

// fish reads \\ and \' as escapes inside single quotes.
std::string FishQuote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    // Example: a'b becomes 'a\'b'.
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

// The words of `complete` that name an option: -s X, -l NAME, or -o NAME
// for a long name with one dash.
std::string OptionWords(const std::string& name) {
  // -o gives "-s o", --output gives "-l 'output'", and -platform gives "-o 'platform'".
  if (name.size() == 2 && name[0] == '-') return "-s " + name.substr(1);
  if (name.rfind("--", 0) == 0) return "-l " + FishQuote(name.substr(2));
  return "-o " + FishQuote(name.substr(1));
}

std::string ValueWords(const OptionDoc& o) {
  // A flag gets no value words, so fish treats it as taking no argument.
  if (o.value.empty()) return "";
  switch (o.completion) {
    // -x means a value is required and no file names are offered; -r -F means a value is required
    // and file names are offered.
    case ValueCompletion::kNone: return " -x";
    case ValueCompletion::kFiles: return " -r -F";
    case ValueCompletion::kAtFiles: return " -x -a '(__trackdesk_cli_at_file)'";
    case ValueCompletion::kChoices: {
      std::string words;
      for (const std::string& c : o.choices) words += (words.empty() ? "" : " ") + c;
      return " -x -a " + FishQuote(words);
    }
  }
  return " -x";
}

void Options(std::ostream& out, const std::string& path, const std::vector<OptionDoc>& options) {
  for (const OptionDoc& o : options) {
    for (const std::string& n : o.names) {
      // The condition is quoted twice: for the path "issue show" it reads '__trackdesk_cli_at
      // \'issue show\''.
      out << "complete -c trackdesk-cli -n " << FishQuote("__trackdesk_cli_at " + FishQuote(path)) << " "
          << OptionWords(n) << ValueWords(o) << " -d " << FishQuote(o.description) << "\n";
    }
  }
}

void TakesValue(std::ostream& out, const std::string& path, const std::vector<OptionDoc>& options) {
  for (const OptionDoc& o : options) {
    if (o.value.empty()) continue;
    // Each valued option becomes a case pattern "path|name", such as 'issue show|--output'.
    // Settings use an empty path, giving '|NAME'.
    for (const std::string& n : o.names) out << " " << FishQuote(path + "|" + n);
  }
}

// The command path typed so far: the words that name commands, with
// options and their values left out.
constexpr const char* kPath = R"FISH(
function __trackdesk_cli_path
    set -l words (commandline -opc)
    set -e words[1]
    set -l path ''
    set -l skip 0
    for w in $words
        # The value of the option before, unless it is an option itself ('-' alone is stdin).
        if test $skip = 1
            set skip 0
            string match -q -- '-?*' $w; or continue
        end
        switch $w
            case '--*=*'
            case '-*'
                __trackdesk_cli_takes_value "$path" $w; and set skip 1
            case '*'
                if contains -- $w (__trackdesk_cli_children "$path")
                    set path (string trim -- "$path $w")
                end
        end
    end
    echo $path
end

function __trackdesk_cli_at --argument-names want
    set -l path (__trackdesk_cli_path)
    test "$path" = "$want"
end

# A value given as JSON or base64 text, - (stdin), or @FILE.
function __trackdesk_cli_at_file
    set -l token (commandline -ct)
    string match -q -- '*=*' $token; and set token (string replace -r -- '^[^=]*=' '' $token)
    if string match -q -- '@*' $token
        for f in (__fish_complete_path (string sub -s 2 -- $token))
            echo @$f
        end
    end
end
)FISH";

}  // namespace

std::string FishCompletion(const CliDoc& cli) {
  std::ostringstream out;
  out << "# fish completion for " << cli.program
      << "; written at build time from its command line and the operation table.\n\n"
      << "function __trackdesk_cli_children --argument-names path\n    switch \"$path\"\n"
      << "        case ''\n";
  // Top-level commands answer the empty path.
  for (const std::string& name : cli.top) out << "            echo " << FishQuote(name) << "\n";
  for (const CommandDoc& c : cli.commands) {
    // Leaf commands have no case, so the function prints nothing for them.
    if (c.children.empty()) continue;
    out << "        case " << FishQuote(c.Joined()) << "\n";
    for (const std::string& name : c.children) out << "            echo " << FishQuote(name) << "\n";
  }
  out << "    end\nend\n\n"
      << "function __trackdesk_cli_takes_value --argument-names path option\n"
      << "    switch \"$path|$option\"\n        case";
  for (const CommandDoc& c : cli.commands) TakesValue(out, c.Joined(), c.options);
  // Command options are tried first. A setting's pattern has an empty path, so it matches at any
  // depth.
  out << "\n            return 0\n    end\n    switch \"|$option\"\n        case";
  TakesValue(out, "", cli.settings);
  // The -f line turns off file names by default, so they appear only where a later line adds -F.
  out << "\n            return 0\n    end\n    return 1\nend\n" << kPath << "\n"
      << "complete -c trackdesk-cli -f\n";

  Options(out, "", cli.settings);
  for (const CommandDoc& c : cli.commands) {
    // The parent path: "issue show" minus "show" leaves "issue ", whose trailing space is cut. A
    // top-level command leaves "" and is offered at the empty path.
    const std::string parent = c.Joined().substr(0, c.Joined().size() - c.path.back().size());
    const std::string at = parent.empty() ? "" : parent.substr(0, parent.size() - 1);
    out << "complete -c trackdesk-cli -n " << FishQuote("__trackdesk_cli_at " + FishQuote(at)) << " -a "
        << FishQuote(c.path.back()) << " -d " << FishQuote(c.summary) << "\n";
  }
  for (const CommandDoc& c : cli.commands) {
    Options(out, c.Joined(), c.options);
    for (const PositionalDoc& p : c.positionals) {
      // One -F line per command suffices, however many positionals take files.
      if (p.completion != ValueCompletion::kFiles) continue;
      out << "complete -c trackdesk-cli -n " << FishQuote("__trackdesk_cli_at " + FishQuote(c.Joined())) << " -F\n";
      break;
    }
  }
  return out.str();
}

}  // namespace trackdesk::docgen
