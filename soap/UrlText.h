// URLs made fit to show: a password written into one is never shown.
#pragma once

#include <string>
#include <string_view>

namespace soap {

// `url` with the password of its user part, if any, replaced by ***:
// "http://user:secret@host/x" becomes "http://user:***@host/x". Every
// message of this library that names a URL names it so; a program that
// shows or logs a URL should too. A text that is no URL comes back
// unchanged unless it looks like one with a password.
std::string MaskedUrl(std::string_view url);

}  // namespace soap
