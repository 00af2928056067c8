// Start-up of the application.
#pragma once

#include "Unit1.h"

namespace trackdesk {

// Builds the main window through `factory` (the default factory when empty),
// shows it once its start-up calls have answered, and runs the event loop
// until the window is closed; returns the event loop's result. When building
// the window fails, shows the error in one message box, never shows the
// window and returns 1. Needs a QApplication.
int RunMainWindow(TForm1::PortFactory factory = {});

// The program: creates the application object, then RunMainWindow().
int RunTrackdesk(int argc, char** argv);

}  // namespace trackdesk
