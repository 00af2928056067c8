// Start-up of the application: the designed form, or with --desk the desk.
#pragma once

#include <string>

#include "common/Session.h"
#include "common/Settings.h"

namespace trackdesk {

// Builds the designed form through `factory` (ports on the configured
// endpoint when empty), shows it once its start-up calls have answered, and
// runs the event loop until the window is closed; returns the event loop's
// result. When the settings cannot be read or building the window fails,
// shows the error in one message box that names the lookup account (and,
// with the configured endpoint, the service address) and offers to retry;
// on "Close" it returns 1, never having shown the window. When the user
// cancels the start-up, returns 1 without a message. Needs a QApplication.
int RunMainWindow(PortFactory factory = {});

// The desk, run the same way; returns the event loop's result. Defined by
// app/desk. Needs a QApplication.
int RunDesk();

// The line added to a start-up failure: the address that was used and that
// TRACKDESK_ENDPOINT sets it.
std::string EndpointNote(const Settings& settings);
// The line that names the account the start-up lists were read under, and
// where it comes from.
std::string AccountNote(const Settings& settings);

// When a service call is still running on a worker thread (the window was
// closed during a call, or the start-up was cancelled), ends the process
// at once with `code`, after flushing the standard streams: static
// destructors must not pull the runtime from under the call, and the call
// cannot be interrupted. Otherwise returns.
void LeaveIfCallsRunning(int code);

// The program: creates the application object, runs RunDesk() when the
// command line holds --desk and RunMainWindow() otherwise, and ends the
// process.
int RunTrackdesk(int argc, char** argv);

}  // namespace trackdesk
