// Helpers for driving the window in tests: an observer of the message boxes
// and windows that appear, and a scoped environment variable.
#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QTimer>

namespace windowtest {

struct ShownBox {
  QString text;
  QString title;
  std::vector<QMessageBox::StandardButton> buttons;
  bool modal = false;
  QRect geometry;
};

// Watches every widget the application shows. A message box is recorded
// and then dismissed with its OK button as soon as its event loop runs, so
// code that shows one returns; other top-level windows are recorded and
// handed to on_window_shown.
class ScreenSpy : public QObject {
 public:
  ScreenSpy() { qApp->installEventFilter(this); }
  ~ScreenSpy() override { qApp->removeEventFilter(this); }

  std::vector<ShownBox> boxes;
  std::vector<QString> windows;  // objectName of each top-level window shown
  std::function<void(QWidget*)> on_window_shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      ShownBox shown{box->text(), box->windowTitle(), {}, box->isModal(), box->geometry()};
      for (QAbstractButton* b : box->buttons()) shown.buttons.push_back(box->standardButton(b));
      boxes.push_back(shown);
      QPointer<QMessageBox> guard(box);
      QTimer::singleShot(0, box, [guard] {
        if (!guard) return;
        if (QAbstractButton* ok = guard->button(QMessageBox::Ok)) {
          ok->click();
        } else {
          guard->reject();
        }
      });
    } else if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
      windows.push_back(widget->objectName());
      if (on_window_shown) on_window_shown(widget);
    }
    return false;
  }
};

// Sets (or with nullopt, removes) an environment variable for the lifetime
// of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace windowtest
