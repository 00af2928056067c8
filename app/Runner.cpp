#include "Runner.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include <QApplication>

#include "Settings.h"
#include "ShowError.h"
#include "Worker.h"

namespace trackdesk {

std::string EndpointNote(const Settings& settings) {
  if (settings.endpoint.empty()) {
    return "Service address: " + settings.EndpointOrDefault() +
           " (built in; set TRACKDESK_ENDPOINT to use another).";
  }
  return "Service address: " + settings.endpoint + " (from TRACKDESK_ENDPOINT).";
}

int RunMainWindow(TForm1::PortFactory factory) {
  // Where the address comes from is worth saying only when the window
  // found it itself.
  const std::string note = factory ? std::string() : EndpointNote(Settings::FromEnvironment());
  try {
    TForm1 form(nullptr, std::move(factory));
    form.show();
    return QApplication::exec();
  } catch (const StartupCancelled&) {
    return 1;
  } catch (const std::exception& e) {
    ShowError(e, note);
  } catch (...) {
    ShowError(std::runtime_error(std::string()), note);
  }
  return 1;
}

void LeaveIfCallsRunning(int code) {
  if (Worker::Unfinished() == 0) return;
  std::fflush(nullptr);
  std::_Exit(code);
}

int RunTrackdesk(int argc, char** argv) {
  int code = 0;
  {
    QApplication app(argc, argv);
    code = RunMainWindow();
  }
  LeaveIfCallsRunning(code);
  return code;
}

}  // namespace trackdesk
