// Shows the wait cursor for as long as the guard lives, also when an
// exception leaves the scope. Needs a QGuiApplication.
#pragma once

#include <QGuiApplication>

namespace trackdesk {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace trackdesk
