// Responses that are not a readable SOAP message, and faults: each row gives
// the exception and its message as the user sees it.
#include "CodecFixtures.h"

namespace codec_test {
namespace {

struct EnvelopeCase {
  const char* name;
  std::string body;
  soap::TypeRef type;
  // Only the category of exception is compared here; `what` below is matched against the
  // exception's full text.
  Thrown kind;
  // Compared whole and exactly, so case matters: the empty-body rows expect "Invalid SOAP
  // Response" and the second-Body rows expect "Invalid SOAP response".
  std::string what;  // the whole message
  // Checked only on kSoapFault rows. Fault rows that leave them out, like the mustUnderstand ones,
  // expect the fault to carry empty strings for them.
  std::string faultcode = {}, faultactor = {}, detail = {};
};

// Adds a Header and a Body after kEnvelopeOpen and closes the Envelope itself, so the result is a
// whole document. Envelope() builds a Body alone.
std::string WithHeader(std::string_view header, std::string_view body) {
  std::string s(kEnvelopeOpen);
  s += "<SOAP-ENV:Header>";
  s += header;
  s += "</SOAP-ENV:Header><SOAP-ENV:Body>";
  s += body;
  s += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return s;
}

// A bare Fault, wrapped by Envelope() in its row. The faultcode " SOAP-ENV:Client " is padded, and
// the row expects "SOAP-ENV:Client", so surrounding blanks are trimmed. The detail is expected as
// its inner markup with "&amp;" still escaped, not as decoded text.
const char kSoap11Fault[] =
    R"(<SOAP-ENV:Fault><faultcode> SOAP-ENV:Client </faultcode>)"
    R"(<faultstring>Issue #7 does not exist</faultstring>)"
    R"(<faultactor>http://localhost/demo/api</faultactor>)"
    R"(<detail><e:code xmlns:e="urn:e">404</e:code> &amp; more</detail></SOAP-ENV:Fault>)";

// A complete SOAP 1.2 document, used without Envelope(). Code/Value maps to faultcode, Reason/Text
// to the message, Role to faultactor and Detail's inner markup to detail. The Subcode value "x" is
// expected in none of them.
const char kSoap12Fault[] =
    R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body>)"
    R"(<env:Fault><env:Code><env:Value>env:Sender</env:Value><env:Subcode><env:Value>x</env:Value>)"
    R"(</env:Subcode></env:Code><env:Reason><env:Text xml:lang="en">Bad request</env:Text></env:Reason>)"
    R"(<env:Role>urn:role</env:Role><env:Detail><d>1</d></env:Detail></env:Fault></env:Body></env:Envelope>)";

// A service's fault text in HTML: named entities that XML does not know.
const char kHtmlFault[] =
    R"(<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>)"
    R"(<faultstring>Zugriff f&uuml;r &quot;jörg&quot; verweigert:&nbsp;Passwort &#039;x&#039; )"
    R"(falsch &ndash; <![CDATA[&auml;]]></faultstring></SOAP-ENV:Fault>)";

// The Fault opens as SOAP-ENV:Fault but closes as </Fault>. Its row still expects the
// unknown-entity error at the "&uuml;" offset, so lenient HTML entities are not kept when the
// document is malformed.
std::vector<EnvelopeCase> Cases() {
  const std::string broken_html =
      Envelope("<SOAP-ENV:Fault><faultstring>f&uuml;r</faultstring></Fault>");
  // A valid fault followed by a second root element. It must end in kXmlError, not kSoapFault, so
  // the whole document is parsed before any fault is raised.
  const std::string fault_and_junk = Envelope(kSoap11Fault) + "<junk>";
  return {
      {"EmptyBody", "", kText, Thrown::kResponseError, "Invalid SOAP Response"},
      {"OnlyWhiteSpaceAndComments", " \n<!-- nothing -->\n", kText, Thrown::kResponseError,
       "Invalid SOAP Response"},
      {"PlainTextBody", "Internal Server Error", kText, Thrown::kXmlError,
       "Malformed XML response: text outside an element: 'Internal Server Error' at line 1, "
       "column 1 (byte offset 0)"},
      {"HtmlPage", "<html><body>Not found</body></html>", kText, Thrown::kResponseError,
       "DocumentElement http://schemas.xmlsoap.org/soap/envelope/:Envelope expected, :html found"},
      {"EnvelopeOfAnotherNamespace", R"(<e:Envelope xmlns:e="urn:other"><e:Body/></e:Envelope>)",
       kText, Thrown::kResponseError,
       "DocumentElement http://schemas.xmlsoap.org/soap/envelope/:Envelope expected, "
       "urn:other:Envelope found"},
      {"SecondBody",
       std::string(kEnvelopeOpen) +
           "<SOAP-ENV:Body><r><return>1</return></r></SOAP-ENV:Body><SOAP-ENV:Body/>"
           "</SOAP-ENV:Envelope>",
       kText, Thrown::kResponseError, "Invalid SOAP response"},
      {"SecondHeader",
       std::string(kEnvelopeOpen) +
           "<SOAP-ENV:Header/><SOAP-ENV:Header/><SOAP-ENV:Body/></SOAP-ENV:Envelope>",
       kText, Thrown::kResponseError, "Invalid SOAP response"},
      {"NoBody", std::string(kEnvelopeOpen) + "<SOAP-ENV:Header/></SOAP-ENV:Envelope>", kIssue,
       Thrown::kResponseError, "Invalid SOAP Response: the Envelope has no Body"},
      {"HeaderThatMustBeUnderstood",
       WithHeader(R"(<t:Session xmlns:t="urn:t" SOAP-ENV:mustUnderstand=" TRUE ">1</t:Session>)",
                  "<r><return>1</return></r>"),
       kText, Thrown::kSoapFault,
       "Soap header Session with attribute 'mustUnderstand' set to true was not handled",
       "MustUnderstand"},
      {"HeaderThatMustBeUnderstoodSoap12",
       R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Header>)"
       R"(<Auth env:mustUnderstand="1"/></env:Header><env:Body/></env:Envelope>)",
       kText, Thrown::kSoapFault,
       "Soap header Auth with attribute 'mustUnderstand' set to true was not handled",
       "MustUnderstand"},
      {"Soap11Fault", Envelope(kSoap11Fault), kIssue, Thrown::kSoapFault, "Issue #7 does not exist",
       "SOAP-ENV:Client", "http://localhost/demo/api",
       R"(<e:code xmlns:e="urn:e">404</e:code> &amp; more)"},
      {"Soap12Fault", kSoap12Fault, kIssue, Thrown::kSoapFault, "Bad request", "env:Sender",
       "urn:role", "<d>1</d>"},
      {"FaultWithHtmlEntities", Envelope(kHtmlFault), kText, Thrown::kSoapFault,
       "Zugriff für \"jörg\" verweigert:\u00A0Passwort 'x' falsch – &auml;", "SOAP-ENV:Server"},
      {"HtmlEntitiesInABodyThatIsMalformedAnyway", broken_html, kText, Thrown::kXmlError,
       "Malformed XML response: unknown entity '&uuml;' at " + At(broken_html, "&uuml;")},
      {"FaultFollowedByMalformedXml", fault_and_junk, kText, Thrown::kXmlError,
       "Malformed XML response: a second root element after the document element at " +
           At(fault_and_junk, "<junk>")},
      {"NoReturnElementForAText", Response("<a>1</a><b>2</b>"), kText, Thrown::kResponseError,
       "SOAP Response Packet: element matching function return not found, received "
       "\"<ns1:opResponse><a>1</a><b>2</b></ns1:opResponse>\""},
      {"EmptyResponseElementForAnInteger", Response(""), kInteger, Thrown::kResponseError,
       "SOAP Response Packet: element matching function return not found, received "
       "\"<ns1:opResponse></ns1:opResponse>\""},
      {"EmptyBodyForARecordArray", Envelope(""), kObjectRefs, Thrown::kResponseError,
       "SOAP Response Packet: element matching function return not found, received \"\""},
  };
}

TEST(Envelope, Failures) {
  for (const EnvelopeCase& row : Cases()) {
    // Puts the row's name into any failure output from this iteration.
    SCOPED_TRACE(row.name);
    const Failure f = ReadFailure(row.body, row.type);
    // One side is wrapped in std::string so the two names are compared by content and a mismatch
    // prints readable names.
    EXPECT_EQ(Name(f.kind), std::string(Name(row.kind)));
    EXPECT_EQ(f.what, row.what);
    // Fault fields exist only on a SOAP fault, so other rows skip them.
    if (row.kind == Thrown::kSoapFault) {
      EXPECT_EQ(f.faultcode, row.faultcode);
      EXPECT_EQ(f.faultactor, row.faultactor);
      EXPECT_EQ(f.detail, row.detail);
    }
  }
}

// A very large response element is quoted only in part.
TEST(Envelope, LongResponseElementIsQuotedInPart) {
  const std::string many(20000, 'x');
  // The trailing <b/> gives the response element two children and no return element, so the error
  // quotes the whole 20000-character element.
  const Failure f = ReadFailure(Response("<a>" + many + "</a><b/>"), kText);
  ASSERT_EQ(f.kind, Thrown::kResponseError);
  // The message must stay under 4300 bytes, far below the element's size, so the quote must be
  // cut.
  EXPECT_LT(f.what.size(), 4300u);
  EXPECT_NE(f.what.find("received \"<ns1:opResponse><a>xxx"), std::string::npos);
  // The cut is marked by "..." just before the closing quote.
  EXPECT_NE(f.what.find("xxx...\""), std::string::npos);
}

}  // namespace
}  // namespace codec_test
