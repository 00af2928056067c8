// What the user sees of an error.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "common/ShowError.h"
#include "soap/Errors.h"
#include "WindowTestSupport.h"

namespace windowtest {
namespace {

// Calls `check` with the exception that `thrower` throws.
void WithThrown(const std::function<void()>& thrower,
                const std::function<void(const std::exception&)>& check) {
  // If thrower returns normally the case fails without stopping the test, and check is never
  // called.
  try {
    thrower();
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::exception& e) {
    check(e);
  }
}

// Throws `outer` wrapping `inner`.
void Nested(const std::runtime_error& outer, std::exception_ptr inner) {
  // Rethrowing inner makes it the current exception, so throw_with_nested attaches it to outer as
  // its nested exception.
  try {
    std::rethrow_exception(inner);
  } catch (...) {
    std::throw_with_nested(outer);
  }
}

// The rows pin the period rule as a byte comparison: a period is added only when the last byte
// sorts above '.', so letters, digits, '/' and the last byte of UTF-8 "ü" get one, while '.', '!',
// ')', '-' and a blank do not; an empty message stays empty.
TEST(ErrorMessageTest, InnermostMessageAndFinalPeriod) {
  struct Row {
    const char* name;
    std::function<void()> thrower;
    std::string expected;
  };
  // plain(text) returns a thrower that throws one runtime_error with that text.
  const auto plain = [](const char* text) { return [text] { throw std::runtime_error(text); }; };
  // The nested rows show that the innermost message wins, but an empty one, or a nested object
  // that is not a std::exception, falls back to the wrapper's own text.
  const std::vector<Row> rows = {
      {"letter gets a period", plain("abc"), "abc."},
      {"period stays", plain("abc."), "abc."},
      {"'!' sorts below '.'", plain("abc!"), "abc!"},
      {"')' sorts below '.'", plain("x)"), "x)"},
      {"'-' sorts below '.'", plain("x-"), "x-"},
      {"'/' sorts above '.'", plain("a/"), "a/."},
      {"digit", plain("code 42"), "code 42."},
      {"blank sorts below '.'", plain("abc "), "abc "},
      {"non-ASCII last character", plain("Fehler \xC3\xBC"), "Fehler \xC3\xBC."},
      {"empty", plain(""), ""},
      {"wrapped message wins",
       [] { Nested(std::runtime_error("outer"), std::make_exception_ptr(std::runtime_error("inner"))); },
       "inner."},
      {"empty wrapped message gives the own one",
       [] { Nested(std::runtime_error("outer"), std::make_exception_ptr(std::runtime_error(""))); },
       "outer."},
      {"innermost of two levels",
       [] {
         // Three levels: outer wraps middle, which wraps deepest; only the innermost message is
         // used.
         try {
           Nested(std::runtime_error("middle"), std::make_exception_ptr(std::logic_error("deepest")));
         } catch (...) {
           std::throw_with_nested(std::runtime_error("outer"));
         }
       },
       "deepest."},
      {"wrapped object without a message",
       [] { Nested(std::runtime_error("outer"), std::make_exception_ptr(7)); }, "outer."},
      {"runtime error kinds keep their text",
       [] { throw soap::SoapFault("SOAP-ENV:Server", "Issue #5 not found", "", ""); },
       "Issue #5 not found."},
      {"what the server sent goes on a second line",
       [] {
         // A response context adds a second line naming the HTTP status, the content type and the
         // body; that line gets no period of its own.
         soap::ResponseError e("DocumentElement ns:Envelope expected, :html found");
         e.set_response_context({502, "text/html; charset=UTF-8", "Bad Gateway The proxy failed"});
         throw e;
       },
       "DocumentElement ns:Envelope expected, :html found.\n"
       "Server response (HTTP 502, text/html; charset=UTF-8): Bad Gateway The proxy failed"},
      {"response line of the innermost exception",
       [] {
         // With an empty content type only the status stands in the parentheses; the first line
         // ends in a quote, which sorts below '.', so no period follows it.
         soap::HttpError inner(404, "Not Found", "http://h/x");
         inner.set_response_context({404, "", "No such page"});
         Nested(std::runtime_error("outer"), std::make_exception_ptr(inner));
       },
       "Not Found (404) - 'http://h/x'\nServer response (HTTP 404): No such page"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WithThrown(row.thrower, [&](const std::exception& e) {
      EXPECT_EQ(trackdesk::ErrorMessage(e), row.expected);
    });
  }
}

TEST(ShowErrorTest, ModalBoxWithEmptyCaptionAndOneOkButtonCentred) {
  ScreenSpy spy;
  trackdesk::ShowError(std::runtime_error("Access denied"));
  ASSERT_EQ(spy.boxes.size(), 1u);
  const ShownBox& box = spy.boxes[0];
  EXPECT_EQ(box.text, "Access denied.");
  EXPECT_EQ(box.format, Qt::PlainText) << "a service text must not be read as markup";
  EXPECT_EQ(box.title, "");
  EXPECT_EQ(box.buttons, (std::vector<QMessageBox::StandardButton>{QMessageBox::Ok}));
  EXPECT_TRUE(box.modal);
  // The box's centre must lie within 2 pixels, by Manhattan distance, of the centre of the primary
  // screen's available area, which allows for rounding.
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE((box.geometry.center() - centre).manhattanLength(), 2)
      << "box at " << box.geometry.x() << "," << box.geometry.y();
}

TEST(ShowErrorTest, NoteOnALineOfItsOwn) {
  ScreenSpy spy;
  trackdesk::ShowError(std::runtime_error("Couldn't connect"), "Service address: http://x/.");
  ASSERT_EQ(spy.boxes.size(), 1u);
  // The note follows on its own line unchanged, while the error's text still gets its period
  // before the newline.
  EXPECT_EQ(spy.boxes[0].text, "Couldn't connect.\nService address: http://x/.");
}

}  // namespace
}  // namespace windowtest
