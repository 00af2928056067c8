// Responses built to hurt: references to nowhere, cycles, deep nesting,
// exponential expansion, values out of range. Each must end in a DecodeError
// that says what and where, without a crash, a hang or a leak (the suite is
// also run under AddressSanitizer and LeakSanitizer).
#include "CodecFixtures.h"

namespace codec_test {
namespace {

struct HostileCase {
  const char* name;
  std::string body;
  soap::TypeRef type;
  // A substring only; the test looks for it with find() in the full message.
  std::string expected;  // part of the message
  // Default limits apply unless a row sets them. Only ExponentialExpansion passes other limits.
  // The expected messages show the defaults: depth 256 and 128 namespace declarations.
  soap::ReaderLimits limits = {};
};

// `levels` projects nested in place, each the only subproject of the last.
std::string NestedInPlace(int levels) {
  std::string s;
  // With 300 levels, 300 subprojects/item pairs nest inside <return>, past the depth limit of 256.
  for (int i = 0; i < levels; ++i) s += "<subprojects><item><id>1</id>";
  for (int i = 0; i < levels; ++i) s += "</item></subprojects>";
  return Response("<return>" + s + "</return>");
}

// A chain of `levels` projects, each the subproject of the one before by
// href. Forward: each refers to an element further on (decoded one after
// another); backward: to one met before (decoded by recursion).
std::string HrefChain(int levels, bool forward) {
  std::string projects;
  for (int n = 0; n < levels; ++n) {
    // Backward order writes the last project first. With 3 levels the order is p2, p1, p0.
    const int i = forward ? n : levels - 1 - n;
    projects +=
        "<ns1:ProjectData id=\"p" + std::to_string(i) + "\"><id>" + std::to_string(i) + "</id>";
    // The last project has no subprojects, so the chain ends there.
    if (i + 1 < levels) {
      projects += "<subprojects><item href=\"#p" + std::to_string(i + 1) + "\"/></subprojects>";
    }
    projects += "</ns1:ProjectData>";
  }
  const std::string response = "<r><return href=\"#p0\"/></r>";
  // Forward: the projects follow the response in the Body, so each href points ahead.
  if (forward) return Envelope(response + projects);
  // Backward: the projects sit in the Header, before the Body, so every target has been seen
  // before the return that refers to it. Both layouts are expected to hit the same 256-level
  // limit.
  std::string s(kEnvelopeOpen);
  s += "<SOAP-ENV:Header>" + projects + "</SOAP-ENV:Header><SOAP-ENV:Body>" + response +
       "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return s;
}

// Each level refers twice to the next: 2^levels projects from a few bytes.
std::string Doubling(int levels) {
  // Level i is reached 2^i times if each href is decoded as its own copy. The count passes the
  // 20000 limit long before level 40, since 2^15 alone is 32768.
  std::string s = "<r><return href=\"#d0\"/></r>";
  for (int i = 0; i < levels; ++i) {
    const std::string next = "#d" + std::to_string(i + 1);
    s += "<p id=\"d" + std::to_string(i) + "\"><subprojects><item href=\"" + next +
         "\"/><item href=\"" + next + "\"/></subprojects></p>";
  }
  // The last level, d{levels}, holds no references, so the doubling stops there.
  s += "<p id=\"d" + std::to_string(levels) + "\"><name>leaf</name></p>";
  return Envelope(s);
}

// Many references to one large text.
std::string TextExpansion() {
  std::string s = "<r><return>";
  // 2000 references to 10000 bytes would expand to 20,000,000 bytes of text, and the row expects a
  // limit on bytes of text.
  for (int i = 0; i < 2000; ++i) s += "<i href=\"#big\"/>";
  s += "</return></r><t id=\"big\">" + std::string(10000, 'x') + "</t>";
  return Envelope(s);
}

// Many references to one large element that holds little to decode.
std::string RereadExpansion() {
  std::string s = "<r><return>";
  for (int i = 0; i < 500; ++i) s += "<item href=\"#big\"/>";
  // Only <id>1</id> is of interest, but 500 references to an element of 100000 blanks means
  // rereading about 50,000,000 bytes. The row expects the reread limit, not a limit on objects or
  // text.
  s += "</return></r><big id=\"big\"><id>1</id><junk>" + std::string(100000, ' ') + "</junk></big>";
  return Envelope(s);
}

// Every element of a chain declares a namespace of its own.
std::string NamespaceChain(int declarations) {
  std::string open, close;
  for (int i = 0; i < declarations; ++i) {
    // Each <n> declares a new prefix p0, p1, and so on. The elements nest, so at the innermost all
    // of them are in scope: 130 against the 128 allowed.
    open += "<n xmlns:p" + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\">";
    close += "</n>";
  }
  return Response("<return>" + open + close + "</return>");
}

std::vector<HostileCase> Cases() {
  soap::ReaderLimits few_objects;
  // Lowers the object limit so ExponentialExpansion fails on it; its expected message names 20000.
  few_objects.max_objects = 20000;
  // 9223372036854775808 is 2^63, one past the largest signed 64-bit value. Array positions in
  // paths count from 1, as in item[2]. The last row has its first "d" before the return's href and
  // the second after it, so a duplicate id is expected to be reported even when one definition
  // comes before the use.
  return {
      {"HrefToUnknownId", Response(R"(<return><status href="#nowhere"/></return>)"), kIssue,
       "href to unknown id '#nowhere' in return/status at line 1"},
      {"HrefOutsideTheMessage",
       Response(R"(<return><status href="http://example.org/x"/></return>)"), kIssue,
       "Unsupported href 'http://example.org/x'"},
      {"RecordRefersToItself",
       Envelope(R"(<r><return href="#1"/></r><ns1:ProjectData id="1"><id>1</id>)"
                R"(<subprojects><item href="#1"/></subprojects></ns1:ProjectData>)"),
       kProject, "The references form a cycle"},
      {"InPlaceRecordRefersToItself",
       Response(R"(<return id="r"><subprojects><item href="#r"/></subprojects></return>)"),
       kProject, "The references form a cycle"},
      {"CycleThroughAChain",
       Envelope(R"(<r><return href="#1"/></r>)"
                R"(<p id="1"><subprojects><item href="#2"/></subprojects></p>)"
                R"(<p id="2"><subprojects><item href="#3"/></subprojects></p>)"
                R"(<p id="3"><subprojects><item href="#1"/></subprojects></p>)"),
       kProject, "The references form a cycle"},
      {"CycleOfBareReferences",
       Envelope(R"(<r><return href="#a"/></r><x id="a" href="#b"/><y id="b" href="#a"/>)"), kText,
       "The references form a cycle"},
      {"CycleThroughAnAncestorMetLater",
       Response(R"(<return id="r"><subprojects><item href="#c"/></subprojects></return>)"
                R"(<c id="c"><subprojects><item href="#r"/></subprojects></c>)"),
       kProject, "The references form a cycle"},
      {"NestingDeeperThanTheLimit", NestedInPlace(300), kProject, "deeper than 256"},
      {"ForwardHrefChainDeeperThanTheLimit", HrefChain(300, true), kProject,
       "Values nested deeper than 256 levels"},
      {"BackwardHrefChainDeeperThanTheLimit", HrefChain(300, false), kProject,
       "Values nested deeper than 256 levels"},
      {"ExponentialExpansion", Doubling(40), kProject,
       "The response makes more than 20000 records, dates and array elements", few_objects},
      {"TextExpansion", TextExpansion(), kTexts, "bytes of text"},
      {"RereadExpansion", RereadExpansion(), kObjectRefs,
       "Following the references reads more than"},
      {"TooManyNamespaceDeclarationsInScope", NamespaceChain(130), kIssue,
       "More than 128 namespace declarations in scope at line 1"},
      {"HugeInteger", Response("<return><id>99999999999999999999</id></return>"), kIssue,
       "Invalid xsd:long value '99999999999999999999' in return/id at line 1"},
      {"IntegerJustAboveTheRange", Response("<return>9223372036854775808</return>"), kInteger,
       "Invalid xsd:long value '9223372036854775808' in return at"},
      {"IntegerWithInnerSpace", Response("<return>1 2</return>"), kInteger,
       "Invalid xsd:long value '1 2'"},
      {"EmptyInteger", Response("<return><id/></return>"), kIssue, "Invalid xsd:long value ''"},
      {"SignWithoutDigits", Response("<return>-</return>"), kInteger, "Invalid xsd:long value '-'"},
      {"BadIntegerDeepInAnArray",
       Response("<return><notes><item><id>1</id></item><item><id>abc</id></item></notes></return>"),
       kIssue, "Invalid xsd:long value 'abc' in return/notes/item[2]/id at"},
      {"BadBoolean", Response("<return><sticky>yes</sticky></return>"), kIssue,
       "Invalid xsd:boolean value 'yes' in return/sticky"},
      {"BadBase64", Response("<return>@@@@</return>"), kBytes,
       "Invalid xsd:base64Binary value '@@@@' in return"},
      {"MalformedDate",
       Response("<return><last_updated>2024-13-45T00:00:00Z</last_updated></return>"), kIssue,
       "Invalid xsd:dateTime value '2024-13-45T00:00:00Z' in return/last_updated"},
      {"BadNil", Response(R"(<return><status xsi:nil="maybe"/></return>)"), kIssue,
       "Invalid xsi:nil value 'maybe' in return/status"},
      {"ElementInsideAText", Response("<return><summary>a<b>c</b></summary></return>"), kIssue,
       "Element <b> where a simple value was expected in return/summary"},
      {"TextInsideARecord", Response("<return>hello<id>1</id></return>"), kIssue,
       "Unexpected text 'hello' in the IssueData record in return"},
      {"TextInsideAnArray", Response("<return><item/>stray</return>"), kObjectRefs,
       "Unexpected text 'stray' in an array in return"},
      {"SecondElementForAMember", Response("<return><id>1</id><id>2</id></return>"), kIssue,
       "Second element for the member 'id' in return/id"},
      {"AmbiguousId", Envelope(R"(<r><return href="#d"/></r><v id="d">one</v><v id="d">two</v>)"),
       kText, "href '#d' is ambiguous"},
      {"AmbiguousIdDefinedAfterUse",
       Envelope(R"(<r><v id="d">one</v><return href="#d"/></r><v id="d">two</v>)"), kText,
       "href '#d' is ambiguous"},
  };
}

TEST(HostileInput, Rejected) {
  for (const HostileCase& row : Cases()) {
    SCOPED_TRACE(row.name);
    const Failure f = ReadFailure(row.body, row.type, row.limits);
    // Every hostile row must end in a DecodeError; the message is printed if it does not.
    EXPECT_EQ(Name(f.kind), std::string(Name(Thrown::kDecodeError))) << f.what;
    EXPECT_NE(f.what.find(row.expected), std::string::npos) << f.what;
    // The failure must point at a byte inside the body. An offset at or past its end fails the
    // row.
    EXPECT_LT(f.offset, row.body.size()) << "no offset in the body";
  }
}

// Everything made before a failure is destroyed, each object once.
TEST(HostileInput, FailureDestroysWhatWasMade) {
  struct Row {
    const char* name;
    std::string body;
    soap::TypeRef type;
    // The expected count of destructions per type name. Types not listed must not be destroyed at
    // all.
    std::map<std::string, int> destroyed;
  };
  const Row rows[] = {
      {"BadValueInTheFourthElement",
       Response("<return><item><id>1</id></item><item><id>2</id></item><item><id>3</id></item>"
                "<item><id>x</id></item></return>"),
       kObjectRefs,
       {{"ObjectRef", 4}}},
      {"ReferenceNeverResolved",
       Response(
           R"(<return><status href="#missing"/><reporter><id>1</id></reporter>)"
           R"(<last_updated>2024-01-01T00:00:00Z</last_updated><notes>)"
           R"(<item><reporter><id>2</id></reporter><date_submitted>2024-01-01</date_submitted></item>)"
           R"(<item href="#n"/></notes></return><n id="n"><text>t</text></n>)"),
       kIssue,
       {{"IssueData", 1}, {"AccountData", 2}, {"IssueNoteData", 2}, {"XSDateTime", 2}}},
      {"CycleAfterCopies",
       Envelope(R"(<r><return href="#1"/></r><p id="1"><status><id>1</id></status>)"
                R"(<subprojects><item href="#2"/><item href="#2"/></subprojects></p>)"
                R"(<p id="2"><subprojects><item href="#1"/></subprojects></p>)"),
       kProject,
       {{"ProjectData", 3}, {"ObjectRef", 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Created before the read so that it sees every destruction during ReadFailure.
    DestroyCounter destroyed;
    const Failure f = ReadFailure(row.body, row.type);
    EXPECT_EQ(f.kind, Thrown::kDecodeError) << f.what;
    int expected_total = 0;
    for (const auto& [what, count] : row.destroyed) {
      // In the first row, four ObjectRefs include the fourth item whose id "x" fails, so a partly
      // built element is destroyed too. In the second row, the counts show the whole return, its
      // two reporters, two notes and two dates, is built before the missing "#missing" target ends
      // the read.
      EXPECT_EQ(destroyed.count(what), count) << what;
      expected_total += count;
    }
    // Matching the sum of the listed counts catches both unlisted types and objects destroyed
    // twice.
    EXPECT_EQ(destroyed.total(), expected_total);
  }
}

}  // namespace
}  // namespace codec_test
