/*
 * Writes the window's man page as roff text. Fixed sections are streamed in order. The operation
 * list takes each name from kWindowOperations and its summary from the operation table, and the
 * ENVIRONMENT section comes from WindowEnvironment, so both follow the code they describe. A name
 * the table lacks throws rather than produce a page without it.
 */
#include <sstream>
#include <stdexcept>

#include "Environment.h"
#include "ManPages.h"
#include "OperationCatalog.h"
#include "Roff.h"
#include "mantisconnect/binding/Operations.h"

namespace trackdesk::docgen {

namespace {

// The operations behind the window's actions, in the order it calls them.
constexpr const char* kWindowOperations[] = {"mc_version", "mc_enum_status", "mc_enum_resolutions",
                                             "mc_issue_get", "mc_issue_update"};

}  // namespace

std::string WindowManPage(const PageInfo& info) {
  std::ostringstream out;
  // The first line is a roff comment (.\"); .nh stops hyphenation and .ad l leaves the right
  // margin ragged.
  out << ".\\\" Written at build time from the operation table and the window's settings.\n"
      << ".TH TRACKDESK 1 \"" << info.date << "\" \"trackdesk " << info.version << "\" \"User Commands\"\n"
      << ".nh\n.ad l\n"
      << ".SH NAME\ntrackdesk \\- desktop client of an issue tracker's SOAP service\n"
      << ".SH SYNOPSIS\n" << Bold("trackdesk") << " [" << Bold("--desk") << "] [" << Italic("Qt options") << "]\n"
      << ".SH DESCRIPTION\n"
      << "The window shows the service's version, loads the issue statuses and resolutions, and changes an "
         "issue's status and resolution with \\(lqUpdate\\(rq. Two lines under the controls show the issue in "
         "the id box at a glance and what the last update did or still needs.\n"
      << ".PP\nService calls run off the window's thread: the window keeps painting while a call runs, and "
         "closing it ends the program at once. The user name and password typed into the window are used "
         "for \\(lqUpdate\\(rq; the lists are loaded with the lookup account of the settings below.\n"
      << ".PP\nThe operations of the service the window calls:\n";
  for (const char* name : kWindowOperations) {
    const auto i = cli::OperationCatalog::Find(name);
    // main catches this, prints it and exits with 1, so the build step fails.
    if (!i) throw std::runtime_error(std::string("the window calls ") + name + ", which the table lacks");
    // Find's index selects the operation's row, and its summary is escaped as running text.
    out << ".TP\n" << Bold(name) << "\n" << RoffText(NS_mantisconnect::kOperations[*i].summary) << "\n";
  }
  out << ".PP\nEvery other operation is at hand from the shell with " << Bold("trackdesk-cli") << "(1).\n"
      << ".SH OPTIONS\n.TP\n" << Bold("--desk") << "\nOpens the desk, a window for the day's work on many issues, "
      << "instead of the designed form.\n"
      << ".PP\nThe window also takes Qt's own options, such as " << Bold("-platform") << " " << Italic("NAME")
      << " and " << Bold("-style") << " " << Italic("NAME") << ".\n"
      << ".SH ENVIRONMENT\nAll settings are environment variables; none is required.\n";
  for (const EnvironmentSetting& s : WindowEnvironment()) {
    // Each setting becomes a .TP entry: the bold name, then its meaning filled on the next line.
    out << ".TP\n" << Bold(s.name) << "\n" << RoffText(s.meaning) << "\n";
  }
  // Section names containing a space are quoted for .SH.
  out << ".SH \"EXIT STATUS\"\n"
      << ".TP\n0\nThe window was closed.\n"
      << ".TP\n1\nThe window could not be built (the service did not answer its start-up calls; the error is "
         "shown in a message box), or the start-up was cancelled.\n"
      << ".SH \"SEE ALSO\"\n" << Bold("trackdesk-cli") << "(1)\n";
  return out.str();
}

}  // namespace trackdesk::docgen
