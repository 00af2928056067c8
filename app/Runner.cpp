/*
 * Starts the program and keeps the start-up going until it succeeds or the user gives up.
 * RunTrackdesk creates the QApplication, runs the desk or the main window depending on the command
 * line, and once that object is gone ends the process at once if service calls are still out.
 * RunMainWindow builds a session and a window on each pass and shows any failure with notes on the
 * endpoint and lookup account. The notes are built from the session, so a failure while reading
 * the session shows none.
 */
#include "Runner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include <QApplication>

#include "common/CallQueue.h"
#include "common/ShowError.h"
#include "form/Unit1.h"
#include "soap/UrlText.h"

namespace trackdesk {

std::string EndpointNote(const Settings& settings) {
  if (settings.endpoint.empty()) {
    return "Service address: " + settings.EndpointOrDefault() +
           " (built in; set TRACKDESK_ENDPOINT to use another).";
  }
  return "Service address: " + soap::MaskedUrl(settings.endpoint) + " (from TRACKDESK_ENDPOINT).";
}

std::string AccountNote(const Settings& settings) {
  if (settings.lookup_user_from_environment) {
    return "Lookup account: " + settings.lookup_user + " (from TRACKDESK_LOOKUP_USER).";
  }
  return "Lookup account: " + settings.lookup_user +
         " (built in; set TRACKDESK_LOOKUP_USER and TRACKDESK_LOOKUP_PASSWORD to use another).";
}

int RunMainWindow(PortFactory factory) {
  // Each pass builds everything again; only a finished event loop, a cancelled start-up or "Close"
  // in the error box leaves the loop.
  for (;;) {
    std::string note;
    try {
      const Session session = Session::FromEnvironment(factory);
      // Where the address comes from is worth saying only when the window
      // found it itself; the lookup account always comes from the settings.
      if (session.PortsFromSettings()) note = EndpointNote(session.settings()) + "\n";
      note += AccountNote(session.settings());
      TForm1 form(session);
      form.show();
      return QApplication::exec();
    } catch (const StartupCancelled&) {
      return 1;
    } catch (const std::exception& e) {
      if (!ShowErrorOfferRetry(e, note)) return 1;
    } catch (...) {
      // An exception of another type has no message, so the box shows only the note.
      if (!ShowErrorOfferRetry(std::runtime_error(std::string()), note)) return 1;
    }
  }
}

void LeaveIfCallsRunning(int code) {
  if (CallQueue::Unfinished() == 0) return;
  // _Exit skips static destructors and atexit handlers, so buffered output is flushed here or it
  // would be lost.
  std::fflush(nullptr);
  std::_Exit(code);
}

int RunTrackdesk(int argc, char** argv) {
  int code = 0;
  {
    QApplication app(argc, argv);
    bool desk = false;
    // QApplication has taken its own options out of the command line.
    for (int i = 1; i < argc; ++i) desk = desk || std::strcmp(argv[i], "--desk") == 0;
    code = desk ? RunDesk() : RunMainWindow();
  }
  LeaveIfCallsRunning(code);
  return code;
}

#ifndef TRACKDESK_HAVE_DESK
// Exit code 2 tells this fallback apart from the window's start-up failure, which returns 1.
int RunDesk() {
  std::fputs("trackdesk: the desk is not built yet\n", stderr);
  return 2;
}
#endif

}  // namespace trackdesk
