// The window's start-up as the program runs it (its start-up calls, then
// the window shown), ending as soon as the event loop runs. Its
// whole-process time is the window's start-up cost.
//
//   QT_QPA_PLATFORM=offscreen TRACKDESK_ENDPOINT=URL window_start
#include <QApplication>
#include <QTimer>

#include "Runner.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return trackdesk::RunMainWindow();
}
