#include "Runner.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <QApplication>

#include "ShowError.h"

namespace trackdesk {

int RunMainWindow(TForm1::PortFactory factory) {
  try {
    TForm1 form(nullptr, std::move(factory));
    form.show();
    return QApplication::exec();
  } catch (const std::exception& e) {
    ShowError(e);
  } catch (...) {
    ShowError(std::runtime_error(std::string()));
  }
  return 1;
}

int RunTrackdesk(int argc, char** argv) {
  QApplication app(argc, argv);
  return RunMainWindow();
}

}  // namespace trackdesk
