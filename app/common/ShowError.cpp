#include "common/ShowError.h"

#include <string>

#include "soap/Errors.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>

namespace trackdesk {

namespace {

// The innermost exception that `error` wraps (std::nested_exception
// chain): null when that is an object that is not a std::exception, which
// has no message; `error` itself when it wraps nothing.
const std::exception* Innermost(const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    // The wrapped object lives as long as `error`, which holds it.
    return Innermost(inner);
  } catch (...) {
    return nullptr;
  }
  return &error;
}

// The second line: what the server actually sent, when a failure came with
// a response worth showing.
std::string ResponseLine(const std::exception& error) {
  const auto* soap_error = dynamic_cast<const soap::Error*>(&error);
  if (!soap_error) return {};
  const soap::ResponseContext& context = soap_error->response_context();
  if (context.excerpt.empty()) return {};
  std::string line = "Server response (HTTP " + std::to_string(context.status);
  if (!context.content_type.empty()) line += ", " + context.content_type;
  return line + "): " + context.excerpt;
}

}  // namespace

std::string ErrorMessage(const std::exception& error) {
  const std::exception* shown = Innermost(error);
  if (!shown || *shown->what() == '\0') shown = &error;
  std::string message = shown->what();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  if (const std::string line = ResponseLine(*shown); !line.empty()) message += "\n" + line;
  return message;
}

namespace {

// Runs a modal message box for `error` centred on the screen, with an empty
// caption and `buttons`; returns the button chosen (NoButton when the box
// was closed otherwise).
QMessageBox::StandardButton ExecErrorBox(const std::exception& error, const std::string& note,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton escape) {
  std::string text = ErrorMessage(error);
  if (!note.empty()) text += (text.empty() ? "" : "\n") + note;
  QMessageBox box(QMessageBox::Critical, QString(), QString::fromStdString(text), buttons);
  box.setTextFormat(Qt::PlainText);
  box.setWindowTitle(QString());
  box.setEscapeButton(escape);
  box.adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

}  // namespace

void ShowError(const std::exception& error, const std::string& note) {
  ExecErrorBox(error, note, QMessageBox::Ok, QMessageBox::Ok);
}

bool ShowErrorOfferRetry(const std::exception& error, const std::string& note) {
  return ExecErrorBox(error, note, QMessageBox::Retry | QMessageBox::Close,
                      QMessageBox::Close) == QMessageBox::Retry;
}

}  // namespace trackdesk
