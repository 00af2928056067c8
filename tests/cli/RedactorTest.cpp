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

std::string EnumStatusRequest(const std::string& user, const std::string& password) {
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
    ASSERT_NE(request.find(c.as_written), std::string::npos) << request;
    const std::string shown = Redactor(c.password).RedactRequest(request);
    EXPECT_NE(shown.find(R"(<password xsi:type="xsd:string">***</password>)"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.as_written), std::string::npos) << shown;
    EXPECT_EQ(shown.find(c.password), std::string::npos) << shown;
    EXPECT_NE(shown.find("<username xsi:type=\"xsd:string\">username</username>"), std::string::npos);
  }
}

TEST(RedactorTest, OtherTextLosesPlainAndEscapedForms) {
  const Redactor redactor("p<w>'d");
  EXPECT_EQ(redactor.Redact("a p<w>'d b p&lt;w&gt;'d c p&lt;w&gt;&apos;d"), "a *** b *** c ***");
  EXPECT_EQ(Redactor("").Redact("nothing to hide"), "nothing to hide");
  // A word that holds the password is not the password.
  EXPECT_EQ(Redactor("p").Redact("http://h/p.php p,pp <password>p</password>"),
            "http://h/***.php ***,pp <password>***</password>");
  EXPECT_EQ(Redactor("kelpmint").Redact("user=username;pw=kelpmint."), "user=username;pw=***.");
  EXPECT_EQ(Redactor("").RedactRequest("<password>x</password>"), "<password>***</password>");
}

}  // namespace
