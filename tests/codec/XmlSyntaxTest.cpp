// The XML layer: every kind of malformed document is reported with what is
// wrong and where; every well-formed construct reads as XML says.
#include <functional>

#include "CodecFixtures.h"
#include "soap/xml/XmlDocument.h"
#include "soap/xml/XmlReader.h"

namespace codec_test {
namespace {

// problem is the message text without its fixed prefix and its position suffix. needle marks where
// in body the reader must report the fault.
struct MalformedCase {
  const char* name;
  std::string body;
  std::string problem;
  std::string needle;  // the fault is at its first occurrence; empty: at the end
};

// Declared only joins the two pieces. It is for bodies that bring their own XML declaration
// instead of the envelope that Response wraps around a fragment.
std::string Declared(std::string_view declaration, std::string_view rest) {
  return std::string(declaration) + std::string(rest);
}

// `count` attributes a0, a1, ... and then `extra`.
std::string ManyAttributes(int count, std::string_view extra) {
  // For example, count 2 and an empty extra give <return a0="" a1="">x</return>. The names are all
  // distinct, so a duplicate can only come from extra.
  std::string s = "<return";
  for (int i = 0; i < count; ++i) s += " a" + std::to_string(i) + "=\"\"";
  s += extra;
  s += ">x</return>";
  return Response(s);
}

std::vector<MalformedCase> MalformedCases() {
  // complete is a well-formed response. Rows cut it short to test truncation, or append to it to
  // test content after the root.
  const std::string complete = Response("<return>1</return>");
  // Truncation rows keep a prefix of complete. Keeping find("<return") + 4 bytes ends the body at
  // "<ret", so the expected message names <ret>. These rows have an empty needle, so the fault
  // lies at the end of the body.
  return {
      {"MismatchedEndTag", Response("<return><a></b></return>"),
       "mismatched end tag: expected </a>, found </b>", "</b>"},
      {"UnclosedAtTheEnd", complete.substr(0, complete.size() - 20),
       "unexpected end of document: <SOAP-ENV:Envelope> is not closed", ""},
      {"TruncatedInAStartTag", complete.substr(0, complete.find("<return") + 4),
       "unexpected end of document in the start tag of <ret>", ""},
      {"BadElementName", Response("<return><1a/></return>"), "'<' not followed by an element name",
       "<1a/>"},
      {"BadCharacterInAName", Response("<return><a$b/></return>"),
       "invalid character in the element name 'a'", "$b/>"},
      {"BadQualifiedName", Response("<return><a:b:c/></return>"), "invalid qualified name 'a:b:c'",
       "a:b:c"},
      {"UnquotedAttributeValue", Response("<return x=1/>"),
       "expected a quoted value for the attribute 'x'", "1/>"},
      {"AttributeWithoutValue", Response("<return x/>"),
       "expected '=' after the attribute name 'x'", "/></ns1"},
      {"UnterminatedAttributeValue", Envelope("<r a=\"1/>"), "'<' in an attribute value",
       "</SOAP-ENV:Body>"},
      {"DuplicateAttribute", Response(R"(<return a="1" a="2"/>)"), "duplicate attribute 'a'",
       R"(a="2")"},
      {"DuplicateAmongManyAttributes", ManyAttributes(40, R"( a5="again")"),
       "duplicate attribute 'a5'", R"(a5="again")"},
      {"NoSpaceBetweenAttributes", Response(R"(<return a="1"b="2"/>)"),
       "expected white space between attributes", R"(b="2")"},
      {"LessThanInAnAttributeValue", Response(R"(<return a="x<y"/>)"), "'<' in an attribute value",
       "<y"},
      {"TextAfterTheRoot", complete + " trailing", "text after the root element: 'trailing'",
       "trailing"},
      {"EndTagAfterTheRoot", complete + "</x>", "end tag </x> without a start tag", "</x>"},
      {"CdataOutsideTheRoot", complete + "<![CDATA[x]]>", "CDATA section outside an element",
       "<![CDATA["},
      {"UnknownEntity", Response("<return>&bogus;</return>"), "unknown entity '&bogus;'",
       "&bogus;"},
      {"BareAmpersand", Response("<return>Tom & Jerry</return>"),
       "'&' not followed by a reference (write &amp;)", "& Jerry"},
      {"UnknownEntityInAnAttribute", Response(R"(<return a="&bogus;"/>)"),
       "unknown entity '&bogus;'", "&bogus;"},
      {"CharacterReferenceToNul", Response("<return>&#0;</return>"),
       "character reference '&#0;' to a character XML does not allow", "&#0;"},
      {"CharacterReferenceToASurrogate", Response("<return>&#xD800;</return>"),
       "character reference '&#xD800;' to a character XML does not allow", "&#xD800;"},
      {"CharacterReferenceBeyondUnicode", Response("<return>&#x110000;</return>"),
       "character reference '&#x110000;' to a character XML does not allow", "&#x110000;"},
      {"MalformedCharacterReference", Response("<return>&#12a;</return>"),
       "malformed character reference", "&#12a;"},
      {"Doctype", R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "b">]><x/>)",
       "a DOCTYPE is not allowed in a SOAP message", "<!DOCTYPE"},
      {"CdataEndInText", Response("<return>a]]>b</return>"), "']]>' in text", "]]>b"},
      {"ControlCharacter",
       Response("<return>a\x01"
                "b</return>"),
       "invalid character U+0001", "\x01"},
      {"InvalidUtf8", Response("<return>a\xC3\x28</return>"), "invalid UTF-8", "\xC3"},
      {"OverlongUtf8", Response("<return>\xC0\xAF</return>"), "invalid UTF-8", "\xC0"},
      {"InvalidUtf8InAName", Response("<return><a\xFF/></return>"), "invalid UTF-8 in a name",
       "\xFF"},
      {"UndeclaredElementPrefix", Response("<x:return/>"), "undeclared namespace prefix 'x'",
       "<x:return"},
      {"UndeclaredAttributePrefix", Response(R"(<return y:a="1"/>)"),
       "undeclared namespace prefix 'y'", "<return y:a"},
      {"DeclaringThePrefixXmlns", Response(R"(<return xmlns:xmlns="urn:x"/>)"),
       "the prefix 'xmlns' cannot be declared", "<return"},
      {"EmptyPrefixedNamespace", Response(R"(<return xmlns:p=""/>)"),
       "empty namespace name for the prefix 'p'", "<return"},
      {"DoubleDashInAComment", Response("<return>a<!-- a -- b -->b</return>"),
       "'--' inside a comment", "-- b"},
      {"UnterminatedComment", Response("<return>a<!-- a </return>"), "unterminated comment",
       "<!--"},
      {"UnsupportedEncoding", Declared(R"(<?xml version="1.0" encoding="windows-1252"?>)", "<a/>"),
       "unsupported encoding 'windows-1252'", "windows-1252"},
      {"UnsupportedVersion", Declared(R"(<?xml version="2.0"?>)", "<a/>"),
       "unsupported XML version '2.0'", "2.0"},
      {"Utf16", "\xFF\xFE<\0a\0/\0>\0", "UTF-16 documents are not supported", "\xFF"},
      {"DeclarationNotAtTheStart", " <?xml version=\"1.0\"?><a/>",
       "XML declaration not at the start of the document", "<?xml"},
  };
}

TEST(XmlSyntax, MalformedDocumentsSayWhatAndWhere) {
  for (const MalformedCase& row : MalformedCases()) {
    SCOPED_TRACE(row.name);
    // An empty needle puts the expected offset one past the last byte, body.size(). Otherwise the
    // offset is the first byte of the needle, for example the '<' of "</b>".
    const std::size_t pos = row.needle.empty() ? row.body.size() : row.body.find(row.needle);
    // A needle missing from its body would give npos and an expectation that makes no sense, so
    // the row stops here.
    ASSERT_NE(pos, std::string::npos);
    const Failure f = ReadFailure(row.body, kText);
    EXPECT_EQ(Name(f.kind), std::string(Name(Thrown::kXmlError)));
    EXPECT_EQ(f.what, "Malformed XML response: " + row.problem + " at line 1, column " +
                          std::to_string(pos + 1) + " (byte offset " + std::to_string(pos) + ")");
    EXPECT_EQ(f.offset, pos);
  }
}

TEST(XmlSyntax, LineAndColumnCountLinesAndCharacters) {
  const std::string body = "<?xml version=\"1.0\"?>\n<a>\n  <b>ä€</c>\n</a>";
  const Failure f = ReadFailure(body, kText);
  ASSERT_EQ(f.kind, Thrown::kXmlError);
  EXPECT_EQ(f.what,
            "Malformed XML response: mismatched end tag: expected </b>, found </c> at line 3, "
            "column 8 (byte offset " +
                std::to_string(body.find("</c>")) + ")");
}

// Offsets count the bytes received, also when the body was transcoded.
TEST(XmlSyntax, OffsetsOfALatin1BodyCountItsOwnBytes) {
  // Each \xE9 is one byte in latin1 but two bytes once transcoded to UTF-8. An offset taken from
  // the transcoded text would be 3 too high. The expectation therefore pins the offset to the
  // position of "&x;" in the bytes as received.
  const std::string body = "<?xml version=\"1.0\" encoding=\"latin1\"?><a>\xE9\xE9\xE9&x;</a>";
  const Failure f = ReadFailure(body, kText);
  ASSERT_EQ(f.kind, Thrown::kXmlError);
  EXPECT_EQ(f.offset, body.find("&x;"));
  EXPECT_NE(f.what.find("column " + std::to_string(body.find("&x;") + 1)), std::string::npos)
      << f.what;
}

// Well-formed constructs that a reader gets wrong easily.
struct AcceptedCase {
  const char* name;
  std::string body;
  soap::TypeRef type;
  // check runs its own expectations on the result that ReadResponse decoded from body as type.
  std::function<void(const soap::DecodedResult&)> check;
};

std::vector<AcceptedCase> AcceptedCases() {
  // text_is builds a check that compares only the decoded r.text with expected.
  auto text_is = [](std::string expected) {
    return [expected](const soap::DecodedResult& r) { EXPECT_EQ(r.text, expected); };
  };
  return {
      {"DeclarationWithSingleQuotesAndStandalone",
       "<?xml version='1.1' encoding='utf-8' standalone='yes' ?>" +
           Response("<return>x</return>").substr(38),
       kText, text_is("x")},
      {"CommentsProcessingInstructionsAndSpaceAroundTheRoot",
       "<?xml version=\"1.0\"?>\n<!-- before -->\n<?app data?>\n" +
           Response("<return>x</return>").substr(38) + "\n<!-- after --><?app?>\n",
       kText, text_is("x")},
      {"EmptyElement", Response("<return/>"), kText, text_is("")},
      {"EndTagWithSpace", Response("<return >x</return >"), kText, text_is("x")},
      {"SingleQuotedAttributes", Response("<return xsi:type='xsd:string'>'\"</return>"), kText,
       text_is("'\"")},
      {"ReferencesInIdAndHref",
       Envelope(R"(<r><return href="&#35;a&amp;b"/></r><v id="a&amp;b">found</v>)"), kText,
       text_is("found")},
      {"NonAsciiNames", Response("<return><réponse>1</réponse></return>"), kTexts,
       [](const soap::DecodedResult& r) {
         // Under kTexts the element with a non-ASCII name must yield exactly one text.
         ASSERT_EQ(r.texts.length(), 1u);
         EXPECT_EQ(r.texts[0], "1");
       }},
      {"PrefixDeclaredAfterItsUseOnTheSameTag",
       Response(R"(<return i:nil="true" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"/>)"),
       kText, text_is("")},
      {"PrefixBoundAgainInAnInnerScope",
       Response(R"(<return xmlns:xsi="urn:not-xsi"><summary xsi:nil="true">kept</summary>)"
                R"(<status xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true"/>)"
                R"(</return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_EQ(issue->summary(), "kept");  // that nil is not in the XSI namespace
         // The inner xsi prefix is bound to the real XSI namespace, so status counts as stored but
         // nil and comes back as null. The outer binding to urn:not-xsi does not leak into this
         // scope.
         EXPECT_TRUE(issue->status_stored());
         EXPECT_EQ(issue->status(), nullptr);
       }},
      {"OlderXsiNamespace",
       Response(R"(<return><status xmlns:x="http://www.w3.org/1999/XMLSchema-instance" x:nil="1"/>)"
                R"(</return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // The 1999 XSI namespace is also accepted, and with it nil="1" as a true value.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_TRUE(issue->status_stored());
         EXPECT_EQ(issue->status(), nullptr);
       }},
      {"AttributeNamesThatOnlyBeginLikeKnownOnes",
       std::string(kEnvelopeOpen) +
           R"(<SOAP-ENV:Header><h id="h1" href="#h1"/></SOAP-ENV:Header><SOAP-ENV:Body><r>)"
           R"(<return hrefs="#nowhere" idx="5" xsi:typed="x">text</return></r>)"
           R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)",
       kText, text_is("text")},
      {"ManyDistinctAttributes", ManyAttributes(50000, ""), kText, text_is("x")},
      {"ManyReferencesInALongText",
       Response("<return>" +
                [] {
                  std::string s;
                  // Each repeat holds a plain letter, an XML entity, the highest Unicode code
                  // point and U+0080. The 50 repeats make a text with many references in a row.
                  for (int i = 0; i < 50; ++i) s += "a&lt;&#x10FFFF;&#128;";
                  return s;
                }() +
                "</return>"),
       kText,
       [](const soap::DecodedResult& r) {
         std::string expected;
         // The expected bytes are the UTF-8 forms: four bytes for &#x10FFFF; and two bytes for
         // &#128;.
         for (int i = 0; i < 50; ++i) expected += "a<\xF4\x8F\xBF\xBF\xC2\x80";
         EXPECT_EQ(r.text, expected);
       }},
      {"CharacterReferencesAtTheEdges",
       Response("<return>&#x9;&#xA;&#xD;&#x10FFFF;&#xFFFD;</return>"), kText,
       text_is("\t\n\r\xF4\x8F\xBF\xBF\xEF\xBF\xBD")},
      {"LineEndsInCdata", Response("<return><![CDATA[a\r\nb\rc]]></return>"), kText,
       text_is("a\nb\nc")},
  };
}

TEST(XmlSyntax, WellFormedConstructs) {
  for (const AcceptedCase& row : AcceptedCases()) {
    SCOPED_TRACE(row.name);
    // A throwing row is turned into a failure with its message. The loop then goes on to check the
    // remaining rows.
    try {
      row.check(soap::ReadResponse(row.body, row.type));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "threw: " << e.what();
    }
  }
}

// The reader hands out views of the body, never changing it.
TEST(XmlSyntax, ReaderLeavesTheBodyAsItIs) {
  const std::string body = Response("<return>a &amp; b<!--c--></return>");
  const std::string copy = body;
  soap::XmlDocument doc(body, 64);
  soap::XmlReader reader(doc);
  // Reading to the end passes over the &amp; and the comment, where a reader that decodes in place
  // would overwrite bytes.
  reader.SkipToEnd();
  EXPECT_EQ(body, copy);
  // doc.text() points into body itself, so the document made no copy of the text.
  EXPECT_EQ(doc.text().data(), body.data());
}

}  // namespace
}  // namespace codec_test
