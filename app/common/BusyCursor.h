// Shows a busy cursor for as long as the guard lives, also when an
// exception leaves the scope. Needs a QGuiApplication.
#pragma once

#include <QGuiApplication>

namespace trackdesk {

class BusyCursor {
 public:
  explicit BusyCursor(Qt::CursorShape shape = Qt::BusyCursor) {
    QGuiApplication::setOverrideCursor(shape);
  }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace trackdesk
