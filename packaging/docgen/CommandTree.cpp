/*
 * Turns the tool's registered settings and commands into the CliDoc that the man page and
 * completion writers read. ReadCommandLine prepends --help, converts each setting and command,
 * then Link builds the tree of groups, children and first-level names. A value's completion comes
 * from its label (FILE, PATH, ...). For commands that wrap a service operation, the matching
 * parameter's kind can also set it, and where it does, it overrides the label.
 */
#include "CommandTree.h"

#include <algorithm>
#include <string_view>

#include "CommandLine.h"
#include "OperationCatalog.h"
#include "OperationCommand.h"
#include "mantisconnect/binding/Operations.h"

namespace trackdesk::docgen {

using soap::ValueKind;

namespace {

// Value labels that name a file on this machine.
bool NamesFile(std::string_view label) {
  // A trailing "..." marks a repeated value, so "FILE..." counts as "FILE".
  if (label.ends_with("...")) label.remove_suffix(3);
  return label == "FILE" || label == "LOCATION" || label == "PATH" || label == "DIR";
}

// Splits a command path at each single space: "issue show" gives {"issue", "show"}, and an empty
// path gives no words.
std::vector<std::string> Words(const std::string& path) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t end = std::min(path.find(' ', start), path.size());
    words.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Of an operation's parameter: records, arrays and bytes may come from @FILE.
void CompleteParameter(const soap::ParamInfo& param, OptionDoc& doc) {
  // Text, integer and date-time leave the completion as it was set, so a FILE label still
  // completes file names.
  switch (param.type.kind) {
    case ValueKind::Record:
    case ValueKind::RecordArray:
    case ValueKind::ValueArray:
    case ValueKind::Bytes: doc.completion = ValueCompletion::kAtFiles; break;
    case ValueKind::Boolean:
      doc.completion = ValueCompletion::kChoices;
      doc.choices = {"true", "false"};
      break;
    case ValueKind::Text:
    case ValueKind::Integer:
    case ValueKind::DateTime: break;
  }
}

OptionDoc ReadOption(const cli::OptionInfo& option, const soap::OperationInfo* operation) {
  OptionDoc doc;
  doc.names = option.names;
  doc.value = option.value;
  doc.description = option.description;
  if (doc.value.empty()) return doc;
  if (NamesFile(doc.value)) doc.completion = ValueCompletion::kFiles;
  if (!operation) return doc;
  // Only long names map to parameters: "--issue_id" is looked up as "issue_id", and a later
  // matching name overrides an earlier one.
  for (const std::string& name : option.names) {
    if (!name.starts_with("--")) continue;
    if (const auto p = cli::OperationCatalog::ParamIndex(*operation, std::string_view(name).substr(2))) {
      CompleteParameter(operation->params[*p], doc);
    }
  }
  return doc;
}

PositionalDoc ReadPositional(const cli::OptionInfo& option) {
  PositionalDoc doc;
  doc.name = option.value;
  doc.description = option.description;
  doc.repeats = option.repeats || doc.name.ends_with("...");
  if (NamesFile(doc.name)) doc.completion = ValueCompletion::kFiles;
  return doc;
}

CommandDoc ReadCommand(const cli::CommandInfo& info) {
  CommandDoc doc;
  doc.path = Words(info.path);
  doc.summary = info.summary;
  doc.group = info.group;
  // Only commands wrapping a raw operation get a table row, chosen by the index op() returns. It
  // is set before the options are read so ReadOption can match them to parameters.
  if (const auto* op = dynamic_cast<const cli::OperationCommand*>(info.command)) {
    doc.operation = &NS_mantisconnect::kOperations[op->op()];
  }
  for (const cli::OptionInfo& o : info.options) {
    if (o.positional) {
      doc.positionals.push_back(ReadPositional(o));
    } else {
      doc.options.push_back(ReadOption(o, doc.operation));
    }
  }
  return doc;
}

CommandDoc* Find(std::vector<CommandDoc>& commands, const std::vector<std::string>& path) {
  for (CommandDoc& c : commands) {
    if (c.path == path) return &c;
  }
  return nullptr;
}

// Adds the groups that are not commands themselves ("issue" of "issue
// show") and lists each command's children and the first-level commands.
void Link(CliDoc& doc) {
  // Each prefix is pushed before its command, keeping parents ahead of children: {"issue","show"}
  // first adds {"issue"} with the summary "The issue commands." and the child's group. A path
  // already present, as such a group or as a repeat, is not added again.
  std::vector<CommandDoc> all;
  for (CommandDoc& c : doc.commands) {
    for (std::size_t depth = 1; depth < c.path.size(); ++depth) {
      const std::vector<std::string> prefix(c.path.begin(), c.path.begin() + depth);
      if (!Find(all, prefix)) {
        CommandDoc group;
        group.path = prefix;
        group.group = c.group;
        group.summary = "The " + prefix.back() + " commands.";
        all.push_back(std::move(group));
      }
    }
    if (!Find(all, c.path)) all.push_back(std::move(c));
  }
  for (const CommandDoc& c : all) {
    if (c.path.size() == 1) {
      doc.top.push_back(c.path.front());
      continue;
    }
    // The parent is always found: every prefix of a path was pushed when that path was.
    CommandDoc* parent = Find(all, std::vector<std::string>(c.path.begin(), c.path.end() - 1));
    parent->children.push_back(c.path.back());
  }
  doc.commands = std::move(all);
}

}  // namespace

// Precondition: names is not empty. On a tie the first longest name wins, so {"-o", "--output"}
// gives "--output".
const std::string& OptionDoc::Longest() const {
  return *std::max_element(names.begin(), names.end(),
                           [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

std::string CommandDoc::Joined() const {
  std::string out;
  for (const std::string& word : path) out += (out.empty() ? "" : " ") + word;
  return out;
}

CliDoc ReadCommandLine(const cli::CommandLine& line) {
  CliDoc doc;
  doc.program = "trackdesk-cli";
  doc.description = "Calls the operations of the issue tracker's SOAP service and prints their results as JSON.";
  OptionDoc help;
  help.names = {"-h", "--help"};
  help.description = "print the commands and settings, or a command's options, and exit";
  doc.settings.push_back(std::move(help));
  for (const cli::OptionInfo& o : line.Settings()) doc.settings.push_back(ReadOption(o, nullptr));
  for (const cli::CommandInfo& info : line.Commands()) doc.commands.push_back(ReadCommand(info));
  Link(doc);
  return doc;
}

}  // namespace trackdesk::docgen
