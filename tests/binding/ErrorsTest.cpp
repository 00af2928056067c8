// Every exception of the library is a soap::Exception and exactly one
// standard exception, so either catch clause takes it.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"

namespace {

// Folds the checks with &&, so the result is true only when every listed type derives from
// soap::Exception and its pointer converts to both soap::Exception* and std::exception*. An empty
// pack would give true.
template <class... E>
constexpr bool AllAreCatchableBothWays() {
  // is_convertible fails for an ambiguous base, as a catch clause would.
  return ((std::is_base_of_v<soap::Exception, E> && std::is_convertible_v<E*, soap::Exception*> &&
           std::is_convertible_v<E*, std::exception*>)&&...);
}
static_assert(AllAreCatchableBothWays<soap::Error, soap::TransportError, soap::HttpError,
                                      soap::SoapFault, soap::ResponseError, soap::DecodeError,
                                      soap::XmlError, soap::NotRegisteredError,
                                      soap::InvalidUrlError, soap::NotImplementedError,
                                      soap::ArrayIndexOutOfRange>());
// The standard base of ArrayIndexOutOfRange is std::out_of_range, so a handler written for
// standard containers also takes it. The negative-index check at the end of the test relies on
// this.
static_assert(std::is_convertible_v<soap::ArrayIndexOutOfRange*, std::out_of_range*>);
// soap::Exception is not itself a std::exception, so each concrete class brings its own single
// standard base; two paths to std::exception would make the conversion checked above ambiguous.
static_assert(!std::is_base_of_v<std::exception, soap::Exception>);

// Each failure is provoked twice, once under each catch clause, and both what() texts must be
// equal and start with the expected prefix.
TEST(Errors, RealFailuresAreCaughtAsTheLibrarysAndAsStandardExceptions) {
  struct Row {
    const char* name;
    std::function<void()> fail;
    std::string message_starts;
  };
  // Each lambda triggers a real failure: index 3 of a three-element array (valid indexes are 0 to
  // 2), a url whose scheme the port refuses, unparsable date text, and an operation that
  // UnimplementedPort leaves out.
  const std::vector<Row> rows = {
      {"index out of range", [] { (void)NS_mantisconnect::ObjectRefArray(3)[3].get(); },
       "Array index 3 out of range (length 3)"},
      {"bad url", [] { NS_mantisconnect::GetServicePort(false, "ftp://example.invalid/"); },
       "Invalid url 'ftp://example.invalid/'"},
      {"bad date", [] { soap::XSDateTime("yesterday"); }, "Invalid xsd:dateTime value"},
      {"not implemented",
       [] { NS_mantisconnect::UnimplementedPort().mc_issue_delete("u", "p", 1); },
       "Operation mc_issue_delete is not implemented"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string as_library, as_standard;
    try {
      row.fail();
    } catch (const soap::Exception& e) {
      as_library = e.what();
    }
    try {
      row.fail();
    } catch (const std::exception& e) {
      as_standard = e.what();
    }
    // rfind at position 0 can only match at the start, so 0 means the message begins with
    // message_starts.
    EXPECT_EQ(as_library.rfind(row.message_starts, 0), 0u) << as_library;
    EXPECT_EQ(as_standard, as_library);
  }
  // An empty array read at -1 is caught as std::out_of_range; the dynamic_cast to a reference
  // throws std::bad_cast for any other type, and index() keeps the signed index that was asked
  // for.
  try {
    NS_mantisconnect::ObjectRefArray refs;
    (void)refs[-1].get();
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(dynamic_cast<const soap::ArrayIndexOutOfRange&>(e).index(), -1);
  }
  // InvalidUrlError keeps the rejected text, so a caller can report it.
  try {
    NS_mantisconnect::GetServicePort(false, "mailto:someone");
  } catch (const soap::InvalidUrlError& e) {
    EXPECT_EQ(e.url(), "mailto:someone");
  }
}

}  // namespace
