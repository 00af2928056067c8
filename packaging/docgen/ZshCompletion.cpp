/*
 * Writes trackdesk-cli's zsh completion script. Each command gets a function named after its path.
 * A leaf lists its options and positionals to _arguments. A group uses _arguments -C with two
 * states: it describes its children for the first word and passes later words to the chosen
 * child's function. The last function does the same for the settings and first-level commands, and
 * is called at the end of the script. Values read from a file are completed by
 * _trackdesk-cli_at_file, which offers file names after '@'.
 */
#include <algorithm>
#include <cctype>
#include <sstream>

#include "Completions.h"

namespace trackdesk::docgen {

namespace {

// Inside an _arguments spec, brackets and colons end a part.
std::string SpecText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Example: the description "see [x]: y" becomes "see \[x\]\: y".
    if (c == '\\' || c == '[' || c == ']' || c == ':') out += '\\';
    out += c;
  }
  return out;
}

std::string Action(ValueCompletion completion, const std::vector<std::string>& choices) {
  switch (completion) {
    // A single space: zsh shows the value's label but offers nothing.
    case ValueCompletion::kNone: return " ";
    case ValueCompletion::kFiles: return "_files";
    case ValueCompletion::kAtFiles: return "_trackdesk-cli_at_file";
    case ValueCompletion::kChoices: {
      std::string words;
      for (const std::string& c : choices) words += (words.empty() ? "" : " ") + c;
      return "(" + words + ")";
    }
  }
  return " ";
}

std::string FunctionName(const CommandDoc& c) {
  std::string name = "_trackdesk-cli";
  for (const std::string& word : c.path) {
    name += "__";
    // {"issue","show"} gives _trackdesk-cli__issue__show; characters other than letters and digits
    // become '_'.
    for (const char ch : word) name += (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  }
  return name;
}

void Specs(std::ostream& out, const std::vector<OptionDoc>& options) {
  for (const OptionDoc& o : options) {
    for (const std::string& n : o.names) {
      std::string spec = n;
      // NAME= lets the value follow either as the next word or after '='.
      if (!o.value.empty()) spec.append("=");
      spec.append("[").append(SpecText(o.description)).append("]");
      if (!o.value.empty()) {
        spec.append(":").append(SpecText(o.value)).append(":").append(Action(o.completion, o.choices));
      }
      out << "    " << ShellQuote(spec) << " \\\n";
    }
  }
}

void Commands(std::ostream& out, const std::string& title, const std::vector<const CommandDoc*>& below) {
  out << "    command)\n      local -a commands\n      commands=(\n";
  for (const CommandDoc* c : below) {
    out << "        " << ShellQuote(c->path.back() + ":" + c->summary) << "\n";
  }
  out << "      )\n      _describe -t commands " << ShellQuote(title) << " commands && ret=0 ;;\n"
      << "    argument)\n      case $words[1] in\n";
  for (const CommandDoc* c : below) {
    out << "        " << ShellQuote(c->path.back()) << ") " << FunctionName(*c) << " && ret=0 ;;\n";
  }
  out << "      esac ;;\n";
}

std::vector<const CommandDoc*> Below(const CliDoc& cli, const std::vector<std::string>& path) {
  std::vector<const CommandDoc*> out;
  for (const CommandDoc& c : cli.commands) {
    // Direct children only: one word longer and sharing the whole path. An empty path gives the
    // first-level commands.
    if (c.path.size() == path.size() + 1 && std::equal(path.begin(), path.end(), c.path.begin())) out.push_back(&c);
  }
  return out;
}

}  // namespace

std::string ZshCompletion(const CliDoc& cli) {
  std::ostringstream out;
  out << "#compdef " << cli.program << "\n# zsh completion for " << cli.program
      << "; written at build time from its command line and the operation table.\n\n"
      << "# A value given as JSON or base64 text, - (stdin), or @FILE.\n"
      << "_trackdesk-cli_at_file() {\n"
      << "  if compset -P '@'; then\n    _files\n  else\n"
      << "    _message 'JSON or base64 text, - for stdin, or @FILE'\n  fi\n}\n\n";

  for (const CommandDoc& c : cli.commands) {
    out << FunctionName(c) << "() {\n";
    if (c.children.empty()) {
      out << "  _arguments \\\n";
      Specs(out, c.options);
      int position = 1;
      for (const PositionalDoc& p : c.positionals) {
        // Repeating positionals take '*' and use no position number; the others count from 1.
        const std::string where = p.repeats ? "*" : std::to_string(position++);
        out << "    " << ShellQuote(where + ":" + SpecText(p.name) + ":" + Action(p.completion, {})) << " \\\n";
      }
      out << "    '--help[show the parameters and the result]'\n}\n\n";
      continue;
    }
    out << "  local curcontext=\"$curcontext\" state state_descr line ret=1\n"
        << "  typeset -A opt_args\n  _arguments -C \\\n";
    Specs(out, c.options);
    out << "    '--help[show the commands]' \\\n"
        << "    '1:command:->command' \\\n    '*::argument:->argument' && ret=0\n  case $state in\n";
    // The title reads, for example, "trackdesk-cli issue command".
    Commands(out, cli.program + " " + c.Joined() + " command", Below(cli, c.path));
    out << "  esac\n  return ret\n}\n\n";
  }

  out << "_trackdesk-cli() {\n"
      << "  local curcontext=\"$curcontext\" state state_descr line ret=1\n"
      << "  typeset -A opt_args\n  _arguments -C \\\n";
  Specs(out, cli.settings);
  out << "    '1:command:->command' \\\n    '*::argument:->argument' && ret=0\n  case $state in\n";
  Commands(out, "command", Below(cli, {}));
  // When autoloaded, the file's body is the completion function, and this call runs it with the
  // same arguments.
  out << "  esac\n  return ret\n}\n\n_trackdesk-cli \"$@\"\n";
  return out.str();
}

}  // namespace trackdesk::docgen
