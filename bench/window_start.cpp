// The window's start-up as the program runs it (its start-up calls, then
// the window shown), ending as soon as the event loop runs with the window
// shown. Its whole-process time is the window's start-up cost.
//
//   QT_QPA_PLATFORM=offscreen TRACKDESK_ENDPOINT=URL window_start
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>

#include "Runner.h"

namespace {

// Quits once the main window is shown. The start-up calls run in an event
// loop of their own before that, so a quit posted at once would end that
// loop instead of the main one.
class QuitWhenShown : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !qobject_cast<QDialog*>(watched)) {
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QuitWhenShown quit;
  app.installEventFilter(&quit);
  return trackdesk::RunMainWindow();
}
