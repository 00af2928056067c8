// Commands in groups ("issue show"), as the everyday commands are: the
// completions offer a group's commands after its name, and files where a
// command takes them; the man page lists each under its full name.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "CommandLine.h"
#include "CommandRegistry.h"
#include "CommandTree.h"
#include "Completions.h"
#include "ManPages.h"

namespace {

using namespace trackdesk;

// A command with one positional argument and an option, doing nothing.
class Fake final : public cli::Command {
 public:
  // The path holds the words the command is typed as, and its last word is used in the summary.
  // The positional name becomes the placeholder that the man page heading shows, such as ID or
  // FILE.
  Fake(std::vector<std::string> path, std::string positional) : path_(std::move(path)), positional_(positional) {}
  std::vector<std::string> Path() const override { return path_; }
  std::string Summary() const override { return "does " + path_.back(); }
  std::string Group() const override { return "Commands"; }
  // The cases below expect only the positional named FILE to complete file names, while ID and
  // SERVER complete nothing. The --limit option, with type name N, shows up in every heading and
  // in option completion.
  void AddOptions(CLI::App& app) override {
    app.add_option(positional_, values_, "what it works on");
    app.add_option("--limit", limit_, "at most this many")->type_name("N");
  }
  void Run(cli::Connection&, cli::Output&, const std::vector<std::string_view>&) override {}

 private:
  std::vector<std::string> path_;
  std::string positional_;
  std::vector<std::string> values_;
  int limit_ = 0;
};

// Runs the command through the shell and collects only its standard output. If popen fails, the
// pipe is null, the loop never runs and the empty result fails the comparison. pclose, as the
// deleter, waits for the child to finish.
std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

TEST(NestedCommandsTest, GroupsCompleteAndAreDescribed) {
  cli::CommandRegistry registry;
  registry.Add(std::make_unique<Fake>(std::vector<std::string>{"issue", "show"}, "ID"));
  registry.Add(std::make_unique<Fake>(std::vector<std::string>{"issue", "attach"}, "FILE"));
  registry.Add(std::make_unique<Fake>(std::vector<std::string>{"login"}, "SERVER"));
  const cli::CommandLine line(registry);
  // Every generator below works from this one description, so bash, zsh, fish and the man page all
  // see the same three commands.
  const docgen::CliDoc doc = docgen::ReadCommandLine(line);

  // Naming the directory after the process id keeps parallel runs apart. The work directory holds
  // report.txt, the only file a FILE argument should be offered.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nested-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "work");
  std::ofstream(dir / "completion.bash") << docgen::BashCompletion(doc);
  std::ofstream(dir / "work" / "report.txt") << "x";

  struct Case {
    std::string words;     // bash words, the last one completed
    std::string expected;  // what bash offers, one per line
  } cases[] = {
      {"trackdesk-cli ''", "issue\nlogin\n"},
      {"trackdesk-cli issue ''", "show\nattach\n"},
      {"trackdesk-cli --user u issue a", "attach\n"},
      {"trackdesk-cli issue attach ''", "report.txt\n"},
      {"trackdesk-cli issue attach 7 --", "--limit\n--help\n"},
      {"trackdesk-cli issue show ''", ""},
      {"trackdesk-cli login ''", ""},
  };
  // Each case fakes the variables bash sets before calling a completion function. For
  // "trackdesk-cli issue ''" there are three words, so COMP_CWORD is 2 and the empty last word is
  // the one completed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // Running from work lets file completion see report.txt. grep drops empty lines, so an empty
    // COMPREPLY gives "" rather than a blank line.
    const std::string script = "cd " + (dir / "work").string() + " && source ../completion.bash && COMP_WORDS=(" +
                               c.words + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _trackdesk_cli 2>/dev/null; " +
                               "printf '%s\\n' \"${COMPREPLY[@]}\" | grep .";
    std::ofstream(dir / "case.sh") << script;
    // --norc keeps the user's startup files from adding completions or options of their own.
    EXPECT_EQ(Shell("bash --norc " + (dir / "case.sh").string()), c.expected);
  }

  std::ofstream(dir / "_trackdesk-cli") << docgen::ZshCompletion(doc);
  std::ofstream(dir / "trackdesk-cli.fish") << docgen::FishCompletion(doc);
  // zsh -n only checks the syntax of the script, and ok is printed only when that check exits 0.
  EXPECT_EQ(Shell("zsh -n " + (dir / "_trackdesk-cli").string() + " 2>&1 && echo ok"), "ok\n");
  // complete -C prints each candidate, with any description after a tab that cut removes. Fish
  // gives attach before show, alphabetically, unlike the bash case, which keeps registration
  // order.
  EXPECT_EQ(Shell("cd " + (dir / "work").string() + " && fish --no-config -c 'source ../trackdesk-cli.fish; " +
                  "complete -C \"trackdesk-cli issue \"; complete -C \"trackdesk-cli issue attach r\"' | cut -f1"),
            "attach\nshow\nreport.txt\n");

  // In roff, \fB starts bold, \fI italic, \fR roman and \- a hyphen. Each heading follows .TP,
  // with the options before the positional, and login has neither here.
  const std::string page = docgen::CliManPage(doc, {"1.0", "2026-01-01"});
  for (const char* heading : {"\\fBissue show\\fR \\fB\\-\\-limit\\fR \\fIN\\fR \\fIID\\fR",
                              "\\fBissue attach\\fR \\fB\\-\\-limit\\fR \\fIN\\fR \\fIFILE\\fR", "\\fBlogin\\fR"}) {
    EXPECT_NE(page.find(std::string(".TP\n") + heading), std::string::npos) << heading;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
