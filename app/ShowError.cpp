/*
 * Turns an exception into one message ending in a period and shows it, with an optional note
 * below, in a modal critical box centred on the primary screen.
 */
#include "ShowError.h"

#include <optional>

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>

namespace trackdesk {

namespace {

// Message of the innermost exception wrapped by `error`; nullopt when it
// wraps none. A wrapped object that is not a std::exception has no message.
std::optional<std::string> InnermostWrappedMessage(const std::exception& error) {
  try {
    // Only a std::nested_exception rethrows here; anything else returns and ends in nullopt.
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    // Recursing follows the chain to its deepest message.
    if (auto deeper = InnermostWrappedMessage(inner)) return deeper;
    return std::string(inner.what());
  } catch (...) {
    return std::string();
  }
  return std::nullopt;
}

}  // namespace

std::string ErrorMessage(const std::exception& error) {
  std::string message;
  // An empty innermost message falls back to the outer one.
  if (auto inner = InnermostWrappedMessage(error); inner && !inner->empty()) {
    message = std::move(*inner);
  } else {
    message = error.what();
  }
  // The unsigned cast makes bytes above 127 count too; "Failed" gets a period, but "Failed." and
  // "(ends)" stay as they are.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

void ShowError(const std::exception& error, const std::string& note) {
  std::string text = ErrorMessage(error);
  if (!note.empty()) text += "\n" + note;
  QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(QString());
  // The size is fixed first so that the rect used for centring is the final one.
  box.adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
}

}  // namespace trackdesk
