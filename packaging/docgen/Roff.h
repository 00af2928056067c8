// Writing man(7) source: escaping of text and the few requests the pages use.
#pragma once

#include <string>
#include <string_view>

namespace trackdesk::docgen {

// Running text: backslashes escaped, a line never starting with a control
// character, and every line joined so that roff fills it.
std::string RoffText(std::string_view text);
// A name typed as is (an option, a command): its hyphens are minus signs,
// so that copying it from the page gives what the shell needs.
std::string RoffName(std::string_view name);

std::string Bold(std::string_view name);       // \fB...\fR around RoffName
std::string Italic(std::string_view name);     // \fI...\fR around RoffName

// Lines shown exactly as written (commands, their output), indented.
std::string RoffExample(std::string_view lines);

}  // namespace trackdesk::docgen
