// Reading a response while it arrives must give what reading it whole
// gives, whatever pieces the body arrives in, and must never give a result
// for a body that reading it whole rejects, nor for one that stops short.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include "CodecFixtures.h"
#include "mantisconnect/binding/RegisterBinding.h"
#include "soap/codec/RequestWriter.h"
#include "soap/xml/ArrivingText.h"

namespace codec_test {
namespace {

// A body that arrives in pieces of the given sizes (the last one repeated).
// Each wait lets one more piece arrive. Bytes that have not arrived, and
// bytes given back, are poison, so reading one shows in the result; `stop`
// ends the transfer early at that many bytes.
class PiecewiseBody final : public soap::ArrivingText {
 public:
  PiecewiseBody(std::string_view body, std::vector<std::size_t> pieces,
                std::size_t stop = std::string::npos)
      : body_(body), buffer_(body.size(), '\x01'), pieces_(std::move(pieces)),
        stop_(std::min(stop, body.size())) {}

  const char* data() const noexcept override { return buffer_.data(); }
  std::size_t expected_size() const noexcept override { return body_.size(); }
  std::size_t WaitBeyond(std::size_t have) override {
    EXPECT_LE(have, arrived_);
    if (have < arrived_) return arrived_;
    if (arrived_ == stop_) return arrived_;
    const std::size_t piece = pieces_[std::min(next_++, pieces_.size() - 1)];
    const std::size_t more = std::min(piece, stop_ - arrived_);
    std::memcpy(buffer_.data() + arrived_, body_.data() + arrived_, more);
    arrived_ += more;
    return arrived_;
  }
  bool Release(std::size_t from, std::size_t upto) noexcept override {
    EXPECT_LE(from, upto);
    EXPECT_LE(upto, arrived_);
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(from),
              buffer_.begin() + static_cast<std::ptrdiff_t>(upto), '\x01');
    released_ += upto - from;
    return true;
  }
  std::size_t released() const noexcept { return released_; }

 private:
  std::string_view body_;
  std::string buffer_;
  std::vector<std::size_t> pieces_;
  std::size_t stop_;
  std::size_t arrived_ = 0;
  std::size_t next_ = 0;
  std::size_t released_ = 0;
};

// The ways a body may be cut up on its way.
std::vector<std::vector<std::size_t>> Cuts() {
  std::vector<std::vector<std::size_t>> cuts = {{1}, {2}, {3}, {7}, {64}, {1u << 20}};
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    std::vector<std::size_t> pieces;
    for (int i = 0; i < 400; ++i) pieces.push_back(1 + random() % 300);
    cuts.push_back(std::move(pieces));
  }
  return cuts;
}

// A result written out as a request argument: two results are the same
// when these are.
std::string Canonical(const soap::DecodedResult& r, const soap::TypeRef& type) {
  const soap::ParamInfo param{"value", type};
  const soap::OperationInfo op{"canonical", std::span(&param, 1), kText};
  soap::Arg arg = soap::Arg::Integer(0);
  switch (type.kind) {
    case soap::ValueKind::Text: arg = soap::Arg::Text(r.text); break;
    case soap::ValueKind::Integer: arg = soap::Arg::Integer(r.integer); break;
    case soap::ValueKind::Boolean: arg = soap::Arg::Boolean(r.boolean); break;
    case soap::ValueKind::Bytes: arg = soap::Arg::Bytes(r.bytes); break;
    case soap::ValueKind::ValueArray:
      arg = type.array_type->element_kind == soap::ValueKind::Integer ? soap::Arg::Integers(r.integers)
                                                                      : soap::Arg::Texts(r.texts);
      break;
    case soap::ValueKind::Record: arg = soap::Arg::Record(r.record.get()); break;
    case soap::ValueKind::RecordArray: arg = soap::Arg::Records(r.records); break;
    default: ADD_FAILURE() << "unexpected result kind";
  }
  return soap::WriteRequest("urn:canonical", op, std::span(&arg, 1));
}

// What reading a body whole gives: the canonical result, or nothing when
// it throws.
std::optional<std::string> ReadWhole(std::string_view body, const soap::TypeRef& type) {
  try {
    return Canonical(soap::ReadResponse(body, type), type);
  } catch (const soap::Error&) {
    return std::nullopt;
  }
}

// What reading it while it arrives gives: the canonical result, or nothing
// when it throws; `handed_over` tells an unknown entity, which it leaves to
// the whole read and its retry with HTML entities replaced.
std::optional<std::string> ReadArriving(soap::ArrivingText& body, const soap::TypeRef& type,
                                        bool* handed_over = nullptr) {
  try {
    return Canonical(soap::ReadArrivingResponse(body, type), type);
  } catch (const soap::XmlError& e) {
    if (handed_over) *handed_over = e.unknown_entity();
    return std::nullopt;
  } catch (const soap::Error&) {
    return std::nullopt;
  }
}

struct Case {
  std::string name;
  std::string body;
  soap::TypeRef type;
  bool good = true;  // reading it whole gives a result
};

// The service's own responses, as the fuzz corpus keeps them.
std::vector<Case> ServiceResponses() {
  const std::map<std::string, soap::TypeRef> kinds = {
      {"response_boolean", kBoolean}, {"response_bytes", kBytes}, {"response_integer", kInteger},
      {"response_record", kIssue},    {"response_records", kProjects},
      {"response_text", kText},       {"response_texts", kTexts}};
  std::vector<Case> cases;
  for (const auto& [dir, type] : kinds) {
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(TRACKDESK_CORPUS_DIR) / dir)) {
      std::ifstream in(file.path(), std::ios::binary);
      std::ostringstream body;
      body << in.rdbuf();
      cases.push_back({dir + "/" + file.path().filename().string(), body.str(), type});
    }
  }
  return cases;
}

constexpr std::string_view kProjectsInPlace =
    R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:ProjectData[2]">)"
    R"(<item><id>1</id><name>a &amp; b &#x3C;c&#62;</name></item>)"
    R"(<item><id>2</id><name>second</name><subprojects SOAP-ENC:arrayType="ns1:ProjectData[0]"/></item>)"
    R"(</return>)";

// Shapes that put markup holding '<' or needing the whole body in the way.
std::vector<Case> Shapes() {
  const std::string text = "<return xsi:type=\"xsd:string\">plain text</return>";
  return {
      {"comment holding markup",
       Envelope("<!-- a <b>not</b> c --><ns1:opResponse><!--<return>x</return>-->" + text +
                "</ns1:opResponse>"),
       kText},
      {"CDATA holding markup",
       Response("<return><![CDATA[x < y <z>]] >]]> and <![CDATA[<a>]]></return>"), kText},
      {"processing instruction holding markup",
       Response("<?note a < b <c> ?>" + text + "<?z?>"), kText},
      {"byte order mark", "\xEF\xBB\xBF" + Response(text), kText},
      {"ISO-8859-1", std::string(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)") +
                         Response("<return>caf\xE9 cr\xE8me</return>").substr(38),
       kText},
      {"no declaration", Response(text).substr(38), kText},
      {"white space and a comment after the root", Response(text) + "\n  <!-- end <x> -->\n  ",
       kText},
      {"text with references", Response("<return>&lt;&amp;&#233;&#x1F600;\r\n&gt;</return>"),
       kText},
      {"array in place", Response(kProjectsInPlace), kProjects},
      {"array by forward reference",
       Envelope("<ns1:opResponse><return SOAP-ENC:arrayType=\"ns1:ProjectData[2]\">"
                "<item href=\"#p1\"/><item href=\"#p2\"/></return></ns1:opResponse>"
                "<ns1:ProjectData id=\"p1\"><id>1</id><subprojects href=\"#p2s\"/></ns1:ProjectData>"
                "<ns1:ProjectData id=\"p2\"><id>2</id><name>two</name></ns1:ProjectData>"
                "<s SOAP-ENC:arrayType=\"ns1:ProjectData[1]\" id=\"p2s\"><item href=\"#p2\"/></s>"),
       kProjects},
      {"array by backward reference",
       std::string(kEnvelopeOpen) +
           "<SOAP-ENV:Header><ns1:ProjectData id=\"p1\"><id>1</id><name>one</name>"
           "</ns1:ProjectData></SOAP-ENV:Header><SOAP-ENV:Body><ns1:opResponse>"
           "<return SOAP-ENC:arrayType=\"ns1:ProjectData[3]\"><item href=\"#p1\"/>"
           "<item id=\"p2\"><id>2</id></item><item href=\"#p2\"/></return></ns1:opResponse>"
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>",
       kProjects},
      {"fault", Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                         "<faultstring>no <!-- x<y -->way</faultstring></SOAP-ENV:Fault>"),
       kText, false},
  };
}

class ArrivingBodyTest : public ::testing::Test {
 protected:
  // Results are compared as requests, which name the registered types.
  static void SetUpTestSuite() { NS_mantisconnect::RegisterBinding(); }
};

TEST_F(ArrivingBodyTest, GivesWhatReadingWholeGivesInAnyPieces) {
  std::vector<Case> cases = ServiceResponses();
  ASSERT_GE(cases.size(), 15u);
  for (Case& shape : Shapes()) cases.push_back(std::move(shape));
  for (const Case& c : cases) {
    const std::optional<std::string> whole = ReadWhole(c.body, c.type);
    if (c.name.find("fault") == std::string::npos) {
      EXPECT_EQ(whole.has_value(), c.good) << c.name;
    }
    for (const auto& pieces : Cuts()) {
      PiecewiseBody body(c.body, pieces);
      bool handed_over = false;
      const std::optional<std::string> arriving = ReadArriving(body, c.type, &handed_over);
      if (!handed_over) {
        ASSERT_EQ(arriving, whole) << c.name << ", pieces of " << pieces.front();
      }
    }
  }
}

TEST_F(ArrivingBodyTest, StopsShortOfTheAnnouncedLengthAndGivesNoResult) {
  const std::string body = Response(kProjectsInPlace);
  ASSERT_TRUE(ReadWhole(body, kProjects));
  // Every place the transfer could end, the last one just before the last byte.
  for (std::size_t stop = 0; stop < body.size(); ++stop) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{50}}) {
      PiecewiseBody arriving(body, {piece}, stop);
      EXPECT_FALSE(ReadArriving(arriving, kProjects)) << "stopped at " << stop;
    }
  }
}

// Only a result the whole read gives may come out: a body it rejects gives
// none, whether the fault shows early or only at the end.
TEST_F(ArrivingBodyTest, BadBodiesGiveNoResult) {
  const std::string text = "<return>x</return>";
  const std::vector<Case> bad = {
      {"not closed", Response(text).substr(0, Response(text).size() - 4), kText},
      {"text after the root", Response(text) + "x", kText},
      {"second root", Response(text) + "<a/>", kText},
      {"bad UTF-8 late", Response("<return>x</return><x>\xC3</x>"), kText},
      {"unknown entity", Response("<return>a&nbsp;b</return>"), kText},
      {"unterminated comment", Response(text) + "<!-- x", kText},
      {"unterminated CDATA", Response("<return><![CDATA[x</return>"), kText},
      {"mismatched end tag", Response("<return>x</retur>"), kText},
      {"UTF-16", "\xFF\xFE<", kText},
      {"empty", "", kText},
  };
  for (const Case& c : bad) {
    for (const auto& pieces : Cuts()) {
      PiecewiseBody body(c.body, pieces);
      EXPECT_FALSE(ReadArriving(body, c.type)) << c.name << ", pieces of " << pieces.front();
    }
  }
  // A body that needs the HTML entity retry is left to the whole read.
  const std::string entity = Response("<return>a&nbsp;b</return>");
  ASSERT_TRUE(ReadWhole(entity, kText));
}

// The canonical result, or the error's message.
template <class Read>
std::string Outcome(Read read, const soap::TypeRef& type) {
  try {
    return Canonical(read(), type);
  } catch (const soap::Error& e) {
    return std::string("error: ") + e.what();
  }
}

// A large array read in place gives its text back as it is decoded, and so
// do multi-reference elements after the result once nothing can make them
// read again. What was given back is poison here, so reading it again
// would show: the result, or the error, is still what reading the whole
// body gives (an error then names the byte offset alone, the lines before
// it being gone). Text that a reference may still need is kept.
TEST_F(ArrivingBodyTest, TextGivenBackIsNeverReadAgain) {
  constexpr int kCount = 100'000;  // about 6 MB: more than one step of giving back
  std::string items;
  for (int i = 1; i <= kCount; ++i) {
    items += "<item><id>" + std::to_string(i) + "</id><name>project " + std::to_string(i) +
             " &amp; more</name></item>";
  }
  const std::string open = "<return SOAP-ENC:arrayType=\"ns1:ProjectData[" +
                           std::to_string(kCount + 2) + "]\">";
  const std::string referenced =
      "<ns1:ProjectData id=\"p\"><id>0</id><name>by reference</name></ns1:ProjectData>";
  std::string bad_last = items;
  bad_last.replace(bad_last.rfind("<id>") + 4, 1, "x");
  // The multi-reference form: the result refers to every project, and each
  // project to a status, `status` (the same for all; "s" follows the first
  // project, so the others refer back to it) or `late` (after the last).
  // The last project refers back to the first as its subproject. With
  // `status_first`, "s" comes before the projects, and 5 MiB of filler.
  const auto by_reference = [&](const std::string& status, const std::string& late,
                                bool status_first = false,
                                const std::string& last_refers =
                                    "<subprojects><item href=\"#1\"/></subprojects>") {
    const std::string status_element =
        "<ns1:ObjectRef id=\"s\"><id>10</id><name>new</name></ns1:ObjectRef>";
    std::string refs;
    // Behind it, an element nothing refers to: enough text for the status
    // to be given back before it is read, if it could be.
    std::string elements =
        status_first ? status_element + "<ns1:Filler>" + std::string(5 << 20, '.') + "</ns1:Filler>"
                     : "";
    for (int i = 1; i <= kCount; ++i) {
      const std::string n = std::to_string(i);
      refs += "<item href=\"#" + n + "\"/>";
      elements += "<ns1:ProjectData id=\"" + n + "\"><id>" + n + "</id><name>project " + n +
                  " &amp; more</name><status href=\"#" + (i == kCount ? late : status) + "\"/>" +
                  (i == kCount ? last_refers : "") +
                  "</ns1:ProjectData>";
      if (i == 1 && status == "s" && !status_first) elements += status_element;
    }
    return Envelope("<ns1:opResponse>" + open + refs + "</return></ns1:opResponse>" + elements +
                    "<ns1:ObjectRef id=\"z\"><id>90</id><name>closed</name></ns1:ObjectRef>");
  };
  struct Row {
    const char* name;
    std::string body;
    bool gives_back;
  };
  const Row rows[] = {
      {"in place", Response(open + items + "<item><id>0</id></item></return>"), true},
      // Given back up to the reference; kept from there.
      {"referring late",
       Envelope("<ns1:opResponse>" + open + items + "<item href=\"#p\"/></return></ns1:opResponse>" +
                referenced),
       true},
      // The result waits for the element after it; read, both can go.
      {"referring first",
       Envelope("<ns1:opResponse>" + open + "<item href=\"#p\"/>" + items +
                "</return></ns1:opResponse>" + referenced),
       true},
      // Each element is read into its record and copied for the references
      // back to it.
      {"by reference", by_reference("s", "s"), true},
      // A status that comes only at the end: until then, a copy of the first
      // project (the last one's subproject) would miss it, so every element
      // is kept until it comes.
      {"by reference, waiting for the end", by_reference("z", "z"), true},
      {"by reference, the last waiting for the end", by_reference("s", "z"), true},
      // Nothing waited for the status when it came, so it was not read then
      // and had to stay; the first reference reads it into a record, and
      // from there the text can go.
      {"by reference, the status first", by_reference("s", "s", true), true},
      // An element with an id may be referred to later, from anywhere: it
      // was read into a record, which the reference copies.
      {"referring back",
       Response(open + "<item id=\"q\"><id>0</id><name>kept</name></item>" + items +
                "<item href=\"#q\"/></return>"),
       true},
      // ... unless that record waits for a status after the result: then
      // everything stays until the status comes.
      {"referring back, waiting for the end",
       Envelope("<ns1:opResponse>" + open +
                "<item id=\"q\"><id>0</id><name>kept</name><status href=\"#z\"/></item>" + items +
                "<item href=\"#q\"/></return></ns1:opResponse>" +
                "<ns1:ObjectRef id=\"z\"><id>90</id><name>closed</name></ns1:ObjectRef>"),
       true},
      {"bad value late", Response(open + bad_last + "<item><id>0</id></item></return>"), true},
  };
  const std::regex line_and_column(R"(line \d+, column \d+ \((byte offset \d+)\))");
  for (const Row& row : rows) {
    const std::string whole = Outcome([&] { return soap::ReadResponse(row.body, kProjects); },
                                      kProjects);
    ASSERT_EQ(whole.starts_with("error: "), row.name == std::string("bad value late")) << whole;
    for (std::size_t piece : {std::size_t{300}, std::size_t{1} << 16}) {
      PiecewiseBody body(row.body, {piece});
      const std::string arriving =
          Outcome([&] { return soap::ReadArrivingResponse(body, kProjects); }, kProjects);
      EXPECT_EQ(arriving, std::regex_replace(whole, line_and_column, "$1"))
          << row.name << ", pieces of " << piece;
      EXPECT_EQ(body.released() > 0, row.gives_back) << row.name;
    }
  }

  // Once its text is gone, an element read into a record is not made into
  // another class: a clear error (reading the whole body makes an ObjectRef
  // of the first project's id and name).
  const std::string as_other = by_reference("s", "s", false, "<view_state href=\"#1\"/>");
  ASSERT_FALSE(Outcome([&] { return soap::ReadResponse(as_other, kProjects); }, kProjects)
                   .starts_with("error: "));
  PiecewiseBody body(as_other, {std::size_t{1} << 16});
  const std::string outcome =
      Outcome([&] { return soap::ReadArrivingResponse(body, kProjects); }, kProjects);
  EXPECT_TRUE(outcome.starts_with(
      "error: href '#1' refers back to an element whose text has been given back, read as "
      "ProjectData; it cannot be read again as ObjectRef in "))
      << outcome;
}

}  // namespace
}  // namespace codec_test
