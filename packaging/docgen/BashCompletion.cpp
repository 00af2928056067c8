/*
 * Writes a bash completion script for the tool from a CliDoc. The script has four generated shell
 * functions, each a `case` table keyed by command path: the subcommands of a path, its option
 * names, how one option's value is completed, and whether its positional arguments are files. Each
 * function returns its answer in REPLY. The fixed completer kCompleter comes last and calls them
 * while it walks the words typed so far. Every key and value written into the tables goes through
 * ShellQuote, so the words land in the script as literal text.
 */
#include <sstream>

#include "Completions.h"

namespace trackdesk::docgen {

namespace {

// Maps an option to the kind word that the completer's `case $REPLY` tests. An option with no
// value name is a flag. Choices become one word such as "choices:json text", with the last space
// taken off by pop_back. The return after the switch covers a completion value that matches no
// case label.
std::string Kind(const OptionDoc& o) {
  if (o.value.empty()) return "flag";
  switch (o.completion) {
    case ValueCompletion::kNone: return "text";
    case ValueCompletion::kFiles: return "files";
    case ValueCompletion::kAtFiles: return "at-files";
    case ValueCompletion::kChoices: {
      std::string kind = "choices:";
      for (const std::string& c : o.choices) kind += c + " ";
      kind.pop_back();
      return kind;
    }
  }
  return "text";
}

// Joins with single spaces and no trailing space, so {"a","b"} gives "a b" and an empty list gives
// "".
std::string Words(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Flattens every name of every option, aliases included, in table order, so each alias is offered
// separately.
std::vector<std::string> Names(const std::vector<OptionDoc>& options) {
  std::vector<std::string> names;
  for (const OptionDoc& o : options) names.insert(names.end(), o.names.begin(), o.names.end());
  return names;
}

// Writes one case arm per option name, keyed "path|name", for example 'mc_issue_get|--issue_id')
// REPLY='text' ;;. With an empty path the key is "|name", which is the form the settings fallback
// in _trackdesk_cli_kind matches against "|$2".
void Kinds(std::ostream& out, const std::string& path, const std::vector<OptionDoc>& options) {
  for (const OptionDoc& o : options) {
    for (const std::string& n : o.names) {
      out << "    " << ShellQuote(path + "|" + n) << ") REPLY=" << ShellQuote(Kind(o)) << " ;;\n";
    }
  }
}

// Completes a word in four steps: walk the words before it to find the
// command path (skipping options and their values), then offer the value
// of the option just before it, else option names, else the commands
// below the path, else file names where the command takes files.
constexpr const char* kCompleter = R"BASH(
_trackdesk_cli() {
  local cur="${COMP_WORDS[COMP_CWORD]}" path="" word opt="" i=1 f q REPLY
  COMPREPLY=()
  while (( i < COMP_CWORD )); do
    word="${COMP_WORDS[i]}"
    if [[ $word == -* ]]; then
      _trackdesk_cli_kind "$path" "$word"
      # Its value follows, unless the next word is an option ('-' alone is stdin).
      if [[ $REPLY != flag && ${COMP_WORDS[i+1]} == "=" ]]; then
        (( i += 2 ))
      elif [[ $REPLY != flag && ${COMP_WORDS[i+1]} != -?* ]]; then
        (( i += 1 ))
      fi
    else
      _trackdesk_cli_children "$path"
      if [[ " $REPLY " == *" $word "* ]]; then path="${path:+$path }$word"; fi
    fi
    (( i += 1 ))
  done

  # '=' ends a word for readline: --issue=@f arrives as --issue, =, @f.
  if [[ $cur == "=" ]]; then
    opt="${COMP_WORDS[COMP_CWORD-1]}"; cur=""
  elif (( COMP_CWORD > 1 )) && [[ ${COMP_WORDS[COMP_CWORD-1]} == "=" ]]; then
    opt="${COMP_WORDS[COMP_CWORD-2]}"
  elif (( COMP_CWORD > 1 )) && [[ ${COMP_WORDS[COMP_CWORD-1]} == -* ]]; then
    opt="${COMP_WORDS[COMP_CWORD-1]}"
  fi
  if [[ -n $opt && $cur != -?* ]]; then
    _trackdesk_cli_kind "$path" "$opt"
    case $REPLY in
      flag|unknown) ;;
      files) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
      at-files)
        if [[ $cur == @* ]]; then
          while IFS= read -r f; do
            [[ -d $f ]] && f+=/
            printf -v q '%q' "$f"
            COMPREPLY+=("@$q")
          done < <(compgen -f -- "${cur#@}")
          [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == */ ]] && compopt -o nospace 2>/dev/null
        fi
        return ;;
      choices:*) mapfile -t COMPREPLY < <(compgen -W "${REPLY#choices:}" -- "$cur"); return ;;
      *) return ;;
    esac
  fi

  if [[ $cur == -* ]]; then
    _trackdesk_cli_options "$path"
    mapfile -t COMPREPLY < <(compgen -W "$REPLY" -- "$cur")
    return
  fi
  _trackdesk_cli_children "$path"
  if [[ -n $REPLY ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$REPLY" -- "$cur")
    return
  fi
  _trackdesk_cli_positional "$path"
  if [[ $REPLY == files ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -F _trackdesk_cli trackdesk-cli
)BASH";

}  // namespace

// Single-quotes text for the shell. Each embedded quote closes the quote, adds an escaped quote
// and reopens it, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Builds the four lookup functions from the CliDoc and then appends the fixed completer that calls
// them.
std::string BashCompletion(const CliDoc& cli) {
  std::ostringstream out;
  out << "# bash completion for " << cli.program
      << "; written at build time from its command line and the operation table.\n\n";

  // The top level is the empty path '', so `_trackdesk_cli_children ""` lists the top-level
  // commands.
  out << "# The commands below a command path (\"\" for the top) in REPLY.\n"
      << "_trackdesk_cli_children() {\n  case \"$1\" in\n"
      << "    '') REPLY=" << ShellQuote(Words(cli.top)) << " ;;\n";
  // Only commands that have subcommands get an arm; any other path falls to `*)` and gets an empty
  // REPLY, which sends the completer on to options or positionals.
  for (const CommandDoc& c : cli.commands) {
    if (!c.children.empty()) out << "    " << ShellQuote(c.Joined()) << ") REPLY=" << ShellQuote(Words(c.children)) << " ;;\n";
  }
  out << "    *) REPLY='' ;;\n  esac\n}\n\n";

  out << "# The options of a command path in REPLY.\n"
      << "_trackdesk_cli_options() {\n  case \"$1\" in\n"
      << "    '') REPLY=" << ShellQuote(Words(Names(cli.settings))) << " ;;\n";
  // Every command offers --help besides its own options. The top level offers only the settings.
  for (const CommandDoc& c : cli.commands) {
    std::vector<std::string> names = Names(c.options);
    names.push_back("--help");
    out << "    " << ShellQuote(c.Joined()) << ") REPLY=" << ShellQuote(Words(names)) << " ;;\n";
  }
  out << "    *) REPLY='' ;;\n  esac\n}\n\n";

  out << "# How the value of option $2 of command path $1 is completed, in REPLY:\n"
      << "# flag (it takes none), text, files, at-files (file names after '@'),\n"
      << "# choices:WORD... or unknown. Settings count after a command too.\n"
      << "_trackdesk_cli_kind() {\n  case \"$1|$2\" in\n";
  // bash takes the first arm that matches. A command's own option therefore wins over a setting of
  // the same name. --help and -h are flags under any path. Only when neither matches does the
  // inner case look the name up among the settings, whatever the path.
  for (const CommandDoc& c : cli.commands) Kinds(out, c.Joined(), c.options);
  out << "    *'|--help'|*'|-h') REPLY=flag ;;\n";
  out << "    *)\n      case \"|$2\" in\n";
  Kinds(out, "", cli.settings);
  out << "        *) REPLY=unknown ;;\n      esac ;;\n  esac\n}\n\n";

  out << "# files when the positional arguments of a command path are file names.\n"
      << "_trackdesk_cli_positional() {\n  case \"$1\" in\n";
  // At most one arm per command: the loop stops at the first positional that completes as files,
  // so a command with several file positionals is not listed twice.
  for (const CommandDoc& c : cli.commands) {
    for (const PositionalDoc& p : c.positionals) {
      if (p.completion == ValueCompletion::kFiles) {
        out << "    " << ShellQuote(c.Joined()) << ") REPLY=files ;;\n";
        break;
      }
    }
  }
  out << "    *) REPLY='' ;;\n  esac\n}\n";
  out << kCompleter;
  return out.str();
}

}  // namespace trackdesk::docgen
