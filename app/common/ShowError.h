// How the application reports an error to the user.
#pragma once

#include <exception>
#include <string>

namespace trackdesk {

// The text shown for `error`: the message of the innermost exception it
// wraps (std::nested_exception chain) when there is one and that message is
// not empty, else its own message; a period is appended when the last
// character sorts above '.'. When that exception came with a server's
// response, a second line shows its status, content type and an excerpt.
std::string ErrorMessage(const std::exception& error);

// Shows ErrorMessage(error) in a modal message box centred on the screen,
// with an empty caption and a single OK button, and returns once the user
// has dismissed it. A non-empty `note` follows the message on a line of its
// own. Needs a QApplication.
void ShowError(const std::exception& error, const std::string& note = {});

// The same box with "Retry" and "Close" instead of OK; true when the user
// chose "Retry". Escape closes.
bool ShowErrorOfferRetry(const std::exception& error, const std::string& note = {});

}  // namespace trackdesk
