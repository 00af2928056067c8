// The password is masked in a request however the writer escaped it, and
// in any other text in its plain and escaped forms.
#include <gtest/gtest.h>

#include <string>

#include "Redactor.h"
#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/mantisconnect.h"
#include "soap/codec/RequestWriter.h"

namespace {

using trackdesk::cli::Redactor;

// The request is built by the library's own writer, so the test sees exactly how that writer
// escapes the password.
std::string EnumStatusRequest(const std::string& user, const std::string& password) {
  // User, then password, as mc_enum_status takes them.
  const soap::Arg args[] = {soap::Arg::Text(user), soap::Arg::Text(password)};
  return soap::WriteRequest(NS_mantisconnect::ServiceNamespace,
                            NS_mantisconnect::kOperations[NS_mantisconnect::mc_enum_status], args);
}

TEST(RedactorTest, RequestShowsNoFormOfThePassword) {
  struct Case {
    std::string password;
    std::string as_written;  // how the request carries it
  } cases[] = {
      {"kelpmint", "kelpmint"},
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f"},
      {"x\r\ny", "x&#13;\ny"},
      {"&amp;", "&amp;amp;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.as_written);
    const std::string request = EnumStatusRequest("username", c.password);
    // This first confirms that `as_written` really occurs in the request; otherwise the absence
    // check below would pass for nothing.
    ASSERT_NE(request.find(c.as_written), std::string::npos) << request;
    const std::string shown = Redactor(c.password).RedactRequest(request);
    EXPECT_NE(shown.find(R"(<password xsi:type="xsd:string">***</password>)"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.as_written), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.password), std::string::npos) << shown;
    // The user name element is left as written.
    EXPECT_NE(shown.find("<username xsi:type=\"xsd:string\">username</username>"), std::string::npos);
  }
}

// Redact works on any text. It finds raw, entity-escaped, character-reference and percent-encoded
// forms, and a short password is replaced only where it stands apart from surrounding word
// characters.
TEST(RedactorTest, OtherTextLosesEveryWrittenForm) {
  struct Case {
    const char* name;
    std::string password;
    std::string text;
    std::string shown;
  } cases[] = {
      {"as typed", "p<w>'d", "a p<w>'d b", "a *** b"},
      {"escaped as our writer does", "p<w>'d\"", "a p&lt;w&gt;'d&quot; b", "a *** b"},
      {"escaped as other writers do", "p<w>'d\"", "a p&lt;w>&apos;d\" b", "a *** b"},
      {"character references", "p<w>'d", "a &#112;&#x3C;w&#X3e;&#39;d b", "a *** b"},
      {"a reference for a UTF-8 character", "gr\xc3\xbcn!", "a gr&#252;n! b gr&#xFC;n! c", "a *** b *** c"},
      {"percent-encoded", "p&w d%", "q=p%26w%20d%25&r=p%26w d%", "q=***&r=***"},
      {"a password that looks escaped, raw and escaped", "&amp;", "a &amp; b &amp;amp; c", "a *** b *** c"},
      {"a short password only where it stands apart", "p",
       "http://h/p.php p,pp <password>p</password>", "http://h/***.php ***,pp <password>***</password>"},
      {"a short password that ends in punctuation", "pw!", "xpw! pw!x", "xpw! ***x"},
      {"a longer password inside a word", "kelpmint", "user=username;pw=kelpmint. xkelpmintx",
       "user=username;pw=***. x***x"},
      {"text without it", "kelpmint", "kelp mint &amp; %6Belp", "kelp mint &amp; %6Belp"},
      {"no password", "", "nothing to hide", "nothing to hide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case compares the whole redacted text, so what is left around each *** is checked too.
    EXPECT_EQ(Redactor(c.password).Redact(c.text), c.shown);
  }
  // RedactRequest masks the password element by its place in the request, whatever password the
  // Redactor holds.
  EXPECT_EQ(Redactor("").RedactRequest("<password>x</password>"), "<password>***</password>");
}

}  // namespace
