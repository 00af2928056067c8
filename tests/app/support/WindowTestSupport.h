// Helpers for driving the window in tests: an observer of the message boxes
// and windows that appear, a scoped environment variable, waiting on a
// condition while events are processed, and a gate that holds a call.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <QTimer>

#include "common/CallQueue.h"

namespace windowtest {

struct ShownBox {
  QString text;
  QString title;
  std::vector<QMessageBox::StandardButton> buttons;
  bool modal = false;
  QRect geometry;
  Qt::TextFormat format = Qt::AutoText;
};

// Watches every widget the application shows. A message box is recorded
// and then answered as soon as its event loop runs, so code that shows one
// returns: with the first button of `answers` (which is taken off), else
// with OK, else it is closed. Other top-level windows are recorded and
// handed to on_window_shown.
class ScreenSpy : public QObject {
 public:
  ScreenSpy() { qApp->installEventFilter(this); }
  ~ScreenSpy() override { qApp->removeEventFilter(this); }

  std::vector<ShownBox> boxes;
  std::vector<QString> windows;  // objectName of each top-level window shown
  std::vector<QMessageBox::StandardButton> answers;
  std::function<void(QWidget*)> on_window_shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      ShownBox shown{box->text(),     box->windowTitle(), {}, box->isModal(),
                     box->geometry(), box->textFormat()};
      for (QAbstractButton* b : box->buttons()) shown.buttons.push_back(box->standardButton(b));
      boxes.push_back(shown);
      QPointer<QMessageBox> guard(box);
      QMessageBox::StandardButton answer = QMessageBox::Ok;
      if (!answers.empty()) {
        answer = answers.front();
        answers.erase(answers.begin());
      }
      QTimer::singleShot(0, box, [guard, answer] {
        if (!guard) return;
        if (QAbstractButton* button = guard->button(answer)) {
          button->click();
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

// Processes events until `done()` holds; false when it still does not after
// `timeout_ms`.
template <class Done>
bool WaitFor(Done done, int timeout_ms = 20000) {
  return QTest::qWaitFor(done, timeout_ms);
}

// Waits until every worker thread of the window has ended.
inline bool WorkersFinished() {
  return WaitFor([] { return trackdesk::CallQueue::Unfinished() == 0; });
}

// Holds the threads that pass it until it is opened (or, so that a broken
// test cannot hang, until a time limit passes).
class Gate {
 public:
  // Called by the held thread.
  void Pass() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
    --waiting_;
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int waiting_ = 0;
};

}  // namespace windowtest
