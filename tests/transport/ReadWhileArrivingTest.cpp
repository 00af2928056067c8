// Reading a large response while it arrives: the curl transport hands the
// body to a reader on the calling thread while a thread of its own receives
// the rest, and a call decodes it there. The response, the result and every
// error are what reading the whole body after it came gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/codec/RequestBody.h"
#include "soap/transport/CurlTransport.h"
#include "soap/transport/HttpInvoker.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Bytes whose pattern does not repeat at any piece size, so a piece out of
// place or read twice shows.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
  return text;
}

// Sent in pieces, as a server that writes while it works would.
CannedResponse InPieces(CannedResponse response) {
  response.piece_bytes = 256 * 1024;
  return response;
}

// Sent in pieces large enough that a body of unknown length is offered to
// the reader within the first.
CannedResponse InLargePieces(CannedResponse response) {
  response.piece_bytes = 2 * kMiB;
  return response;
}

// The same, with all after the first piece held back until `gate` opens.
CannedResponse Gated(CannedResponse response, std::shared_ptr<testsupport::Gate> gate) {
  response.gate = std::move(gate);
  return response;
}

CannedResponse Raw(std::string bytes) {
  CannedResponse r;
  r.raw = std::move(bytes);
  return r;
}

// A chunked body, with `extra_head` lines in the head.
std::string Chunked(const std::string& body, const std::string& extra_head = "") {
  std::string out = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n" +
                    extra_head + "\r\n";
  constexpr std::size_t kChunk = 100'000;
  for (std::size_t at = 0; at < body.size(); at += kChunk) {
    const std::string piece = body.substr(at, kChunk);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    out += size + piece + "\r\n";
  }
  return out + "0\r\n\r\n";
}

// Notes what the transport asks and hands over; copies the body as it
// arrives, unless told to stop at once. Opens `gate`, if any, once it has
// read what came first, or declined, or ended.
class RecordingReader final : public soap::EarlyReader {
 public:
  RecordingReader(bool wants, bool stops_at_once, testsupport::Gate* gate = nullptr)
      : wants_(wants), stops_at_once_(stops_at_once), gate_(gate) {}

  bool Wants(const soap::HttpResponse& head, std::uint64_t length) override {
    ++asked;
    asked_status = head.status;
    asked_with_body = !head.body.empty();
    asked_length = length;
    if (!wants_) OpenGate();
    return wants_;
  }

  void Read(soap::ArrivingText& body) noexcept override {
    ++reads;
    read_on = std::this_thread::get_id();
    expected = body.expected_size();
    length_known = body.length_known();
    std::size_t have = 0;
    for (std::size_t more; !stops_at_once_ && (more = body.WaitBeyond(have)) != have; have = more) {
      seen.append(body.data() + have, more - have);
      if (++rounds == 1) {
        first_round_bytes = seen.size();
        OpenGate();
      }
    }
    OpenGate();
    finished = true;
  }

  int asked = 0;
  int asked_status = 0;
  bool asked_with_body = false;
  std::uint64_t asked_length = 0;
  int reads = 0;
  std::thread::id read_on;
  std::size_t expected = 0;
  bool length_known = false;
  std::string seen;
  int rounds = 0;
  std::size_t first_round_bytes = 0;
  bool finished = false;

 private:
  void OpenGate() {
    if (gate_) gate_->Open();
  }

  const bool wants_;
  const bool stops_at_once_;
  testsupport::Gate* const gate_;
};

soap::RequestBody Request() {
  soap::RequestBody body;
  body.AppendText("<request/>");
  return body;
}

constexpr std::uint64_t kUnknown = soap::EarlyReader::kUnknownLength;

struct ArrivalCase {
  const char* name;
  CannedResponse response;
  bool wants;
  bool stops_at_once;
  std::uint64_t asked_length;  // 0: not asked
  bool reads_all;              // the reader saw the whole body
};

// The response is the same as without a reader, and the reader, when it
// wanted the body, saw the bytes that came, in order, without a gap. When
// the reader is asked, the server holds back all but its first piece
// until the reader has been asked and, if it wanted the body, has read
// that piece: so the reader begins before the body is whole. A body of
// unknown length is offered once a large part of it has come.
TEST(ReadWhileArrivingTest, ReaderSeesTheBodyAsItArrives) {
  const std::string body = Pattern(5 * kMiB + 5);
  const CannedResponse announced = InPieces(testsupport::Reply(200, "OK", "text/xml", body));
  CannedResponse closed = InLargePieces(testsupport::Reply(200, "OK", "text/xml", body));
  closed.close_without_length = true;
  const ArrivalCase cases[] = {
      {"announced", announced, true, false, body.size(), true},
      {"declined", announced, false, false, body.size(), false},
      {"reader_stops_at_once", announced, true, true, body.size(), false},
      {"chunked", InLargePieces(Raw(Chunked(body))), true, false, kUnknown, true},
      {"ended_by_closing", closed, true, false, kUnknown, true},
      {"ended_by_closing_declined", closed, false, false, kUnknown, false},
      {"ended_by_closing_reader_stops_at_once", closed, true, true, kUnknown, false},
      // A chunked body also given a (wrong) length is received whole; the
      // reader stops where the length ended.
      {"chunked_longer_than_its_length",
       InPieces(Raw(Chunked(body, "Content-Length: " + std::to_string(kMiB + 1) + "\r\n"))), true,
       false, kMiB + 1, false},
  };
  for (const ArrivalCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    soap::RequestBody request = Request();
    const soap::HttpResponse plain = soap::CurlTransport().PostBody(server.url(), "urn:a", request);
    const auto gate = std::make_shared<testsupport::Gate>();
    if (row.asked_length != 0) server.Respond(Gated(row.response, gate));
    RecordingReader reader(row.wants, row.stops_at_once, gate.get());
    const soap::HttpResponse got =
        soap::CurlTransport().PostBodyReadingEarly(server.url(), "urn:a", request, reader);

    EXPECT_EQ(got.status, plain.status);
    EXPECT_EQ(got.reason, plain.reason);
    EXPECT_EQ(got.headers, plain.headers);
    EXPECT_EQ(got.body.size(), body.size());
    EXPECT_TRUE(got.body == body);
    EXPECT_EQ(server.last_request().body, "<request/>");

    EXPECT_EQ(reader.asked, row.asked_length != 0 ? 1 : 0);
    if (row.asked_length == 0) continue;
    EXPECT_EQ(reader.asked_length, row.asked_length);
    EXPECT_EQ(reader.asked_status, 200);
    EXPECT_FALSE(reader.asked_with_body);
    EXPECT_EQ(reader.reads, row.wants ? 1 : 0);
    if (!row.wants) continue;
    EXPECT_EQ(reader.read_on, std::this_thread::get_id());  // what it makes is the caller's
    EXPECT_TRUE(reader.finished);
    EXPECT_EQ(reader.length_known, row.asked_length != kUnknown);
    if (reader.length_known) {
      EXPECT_EQ(reader.expected, row.asked_length);
    }
    if (row.reads_all) {
      EXPECT_EQ(reader.seen.size(), body.size());
      EXPECT_TRUE(reader.seen == body);
      // It began before the body was whole.
      EXPECT_GE(reader.rounds, 2);
      EXPECT_GT(reader.first_round_bytes, 0u);
      EXPECT_LT(reader.first_round_bytes, body.size());
    } else {
      EXPECT_LE(reader.seen.size(), row.asked_length);
      EXPECT_TRUE(body.starts_with(reader.seen));
    }
  }
}

// The transfer that went on on another thread leaves its connection to
// the transport, for the next request.
TEST(ReadWhileArrivingTest, ConnectionIsKeptAfterReadingEarly) {
  LoopbackServer server;
  const std::string body = Pattern(3 * kMiB);
  server.Respond(testsupport::Reply(200, "OK", "text/xml", body));
  soap::CurlTransport transport;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    soap::RequestBody request = Request();
    RecordingReader reader(true, false);
    const soap::HttpResponse got =
        transport.PostBodyReadingEarly(server.url(), "urn:a", request, reader);
    EXPECT_EQ(got.status, 200);
    EXPECT_TRUE(got.body == body);
    EXPECT_EQ(reader.reads, 1);
    EXPECT_TRUE(reader.seen == body);
  }
  EXPECT_EQ(server.connections_accepted(), 1);
}

struct CutOffCase {
  const char* name;
  CannedResponse response;
  std::chrono::seconds stall_timeout;
  std::string error_start;
  bool all_arrives;  // all that was sent comes before the call ends
};

// A transfer that ends before the body is whole fails as it does without a
// reader, which is let go and finishes first. The stalling server keeps the
// connection open, so only the client's own time-out can end that call.
TEST(ReadWhileArrivingTest, TransferEndingEarlyFailsAsWithoutReader) {
  const std::string sent = Pattern(3 * kMiB);
  const std::string head =
      "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
      std::to_string(4 * kMiB) + "\r\n\r\n";
  CannedResponse closed = InPieces(Raw(head + sent));
  CannedResponse stalled = closed;
  stalled.hold_open = true;
  const CutOffCase cases[] = {
      {"connection_closed", closed, 10s, "transfer closed with ", true},
      // A machine busy enough to hold the server back for the whole
      // time-out ends the call before all that was sent has come.
      {"server_stalls", stalled, 2s, "Stall time-out: ", false},
  };
  for (const CutOffCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    soap::TransportLimits limits;
    limits.stall_timeout = row.stall_timeout;
    soap::RequestBody request = Request();
    std::string plain_error;
    try {
      soap::CurlTransport transport;
      transport.set_limits(limits);
      transport.PostBody(server.url(), "urn:a", request);
      ADD_FAILURE() << "no exception without reader";
    } catch (const soap::TransportError& e) {
      plain_error = e.what();
    }
    EXPECT_TRUE(plain_error.starts_with(row.error_start)) << plain_error;

    RecordingReader reader(true, false);
    try {
      soap::CurlTransport transport;
      transport.set_limits(limits);
      transport.PostBodyReadingEarly(server.url(), "urn:a", request, reader);
      ADD_FAILURE() << "no exception";
    } catch (const soap::TransportError& e) {
      EXPECT_EQ(std::string(e.what()), plain_error);
    }
    // The reader saw the bytes that came, in order, and no more.
    EXPECT_EQ(reader.reads, row.all_arrives ? 1 : reader.asked);
    EXPECT_EQ(reader.finished, reader.reads == 1);
    if (reader.reads == 1) {
      EXPECT_EQ(reader.expected, 4 * kMiB);
    }
    EXPECT_TRUE(sent.starts_with(reader.seen));
    if (row.all_arrives) {
      EXPECT_EQ(reader.seen.size(), sent.size());
    }
  }
}

// What the invoker's reader was asked, whether it read, and how many bytes
// it gave back.
struct Notes {
  int asked = 0;
  bool wanted = false;
  bool read = false;
  std::size_t released = 0;
};

// The body as the inner reader sees it: `gate`, if any, opens when the
// reader, done with what came, waits for more.
class NotingText final : public soap::ArrivingText {
 public:
  NotingText(soap::ArrivingText& body, Notes& notes, testsupport::Gate* gate)
      : body_(body), notes_(notes), gate_(gate) {}
  const char* data() const noexcept override { return body_.data(); }
  std::size_t expected_size() const noexcept override { return body_.expected_size(); }
  bool length_known() const noexcept override { return body_.length_known(); }
  std::size_t WaitBeyond(std::size_t have) override {
    if (have > 0 && gate_) gate_->Open();
    return body_.WaitBeyond(have);
  }
  bool Release(std::size_t from, std::size_t upto) noexcept override {
    if (!body_.Release(from, upto)) return false;
    notes_.released += upto - from;
    return true;
  }

 private:
  soap::ArrivingText& body_;
  Notes& notes_;
  testsupport::Gate* const gate_;
};

// Notes what the reader inside was asked and whether it read. Opens `gate`,
// if any, when the body is declined, when the reader waits for more than
// came first, and when it is done.
class NotingReader final : public soap::EarlyReader {
 public:
  NotingReader(soap::EarlyReader& inner, Notes& notes, testsupport::Gate* gate)
      : inner_(inner), notes_(notes), gate_(gate) {}
  bool Wants(const soap::HttpResponse& head, std::uint64_t length) override {
    ++notes_.asked;
    notes_.wanted = inner_.Wants(head, length);
    if (!notes_.wanted && gate_) gate_->Open();
    return notes_.wanted;
  }
  void Read(soap::ArrivingText& body) noexcept override {
    notes_.read = true;
    NotingText noted(body, notes_, gate_);
    inner_.Read(noted);
    if (gate_) gate_->Open();
  }
  bool Finished() const noexcept override { return inner_.Finished(); }

 private:
  soap::EarlyReader& inner_;
  Notes& notes_;
  testsupport::Gate* const gate_;
};

// The curl transport, handing the invoker's reader on or, for the answer
// to compare with, never reading early. Can change the body after it came,
// keeping its size, to tell a result decoded while it arrived from one
// decoded afterwards.
class SwitchedTransport final : public soap::HttpTransport {
 public:
  SwitchedTransport(bool read_early, Notes& notes) : read_early_(read_early), notes_(notes) {}

  std::string change_from, change_to;  // of equal size
  testsupport::Gate* gate = nullptr;   // see NotingReader

  soap::HttpResponse Post(const std::string& url, const std::string& action,
                          const std::string& body) override {
    inner_.set_limits(limits());
    return inner_.Post(url, action, body);
  }
  soap::HttpResponse PostBodyReadingEarly(const std::string& url, const std::string& action,
                                          soap::RequestBody& body,
                                          soap::EarlyReader& reader) override {
    inner_.set_limits(limits());
    if (!read_early_) return inner_.PostBody(url, action, body);
    NotingReader noting(reader, notes_, gate);
    soap::HttpResponse response = inner_.PostBodyReadingEarly(url, action, body, noting);
    for (auto at = response.body.find(change_from); !change_from.empty() && at != std::string::npos;
         at = response.body.find(change_from, at + 1)) {
      response.body.replace(at, change_to.size(), change_to);
    }
    return response;
  }
  soap::HttpResponse Get(const std::string& url) override {
    inner_.set_limits(limits());
    return inner_.Get(url);
  }

 private:
  soap::CurlTransport inner_;
  const bool read_early_;
  Notes& notes_;
};

enum class Call { kVersion, kStatuses };

struct Outcome {
  std::string result;  // the text, or the records one per line; empty on failure
  std::string error_type, error;
  soap::ResponseContext context;
  std::string fault;  // code, string, actor and detail of a SOAP fault
};

Outcome CallThrough(NS_mantisconnect::MantisConnectPortType& port, Call call) {
  Outcome outcome;
  try {
    if (call == Call::kVersion) {
      outcome.result = port.mc_version();
    } else {
      // The records are the caller's.
      for (NS_mantisconnect::ObjectRef* ref : port.mc_enum_status("u", "p")) {
        outcome.result += std::to_string(ref->id()) + ' ' + ref->name() + '\n';
        delete ref;
      }
    }
  } catch (const soap::Error& e) {
    outcome.error_type = typeid(e).name();
    outcome.error = e.what();
    outcome.context = e.response_context();
    if (const auto* fault = dynamic_cast<const soap::SoapFault*>(&e)) {
      outcome.fault = fault->faultcode() + '|' + fault->faultstring() + '|' +
                      fault->faultactor() + '|' + fault->detail();
    }
  }
  return outcome;
}

Outcome CallPort(const LoopbackServer& server, Call call, bool read_early, Notes& notes,
                 testsupport::Gate* gate = nullptr, std::string change_from = {},
                 std::string change_to = {}) {
  auto transport = std::make_unique<SwitchedTransport>(read_early, notes);
  transport->change_from = std::move(change_from);
  transport->change_to = std::move(change_to);
  transport->gate = gate;
  soap::HttpInvoker invoker(std::move(transport));
  const auto port = NS_mantisconnect::GetServicePort(false, server.url(), &invoker);
  return CallThrough(*port, call);
}

std::string VersionResponse(const std::string& text) {
  return testsupport::ReturnResponse("mc_version",
                                     "<return xsi:type=\"xsd:string\">" + text + "</return>");
}

// Without the XML declaration, which names UTF-8: the Content-Type's
// charset then says how to read it.
std::string Undeclared(const std::string& xml) { return xml.substr(xml.find('\n') + 1); }

std::string Repeat(const std::string& text, std::size_t at_least) {
  std::string out;
  while (out.size() < at_least) out += text;
  return out;
}

std::string StatusesResponse(int count) {
  std::string items;
  for (int i = 0; i < count; ++i) {
    items += "<item xsi:type=\"ns1:ObjectRef\"><id xsi:type=\"xsd:integer\">" + std::to_string(i) +
             "</id><name xsi:type=\"xsd:string\">status &lt;" + std::to_string(i * 31) +
             "&gt;</name></item>";
  }
  return testsupport::ReturnResponse(
      "mc_enum_status", "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns1:ObjectRef[" +
                            std::to_string(count) + "]\">" + items + "</return>");
}

// The same statuses by reference: each a separate element after the
// result, which refers to it.
std::string StatusesByReference(int count) {
  std::string refs;
  std::string elements;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    refs += "<item href=\"#s" + n + "\"/>";
    elements += "<ns1:ObjectRef id=\"s" + n + "\" xsi:type=\"ns1:ObjectRef\"><id xsi:type=\"xsd:integer\">" +
                n + "</id><name xsi:type=\"xsd:string\">status &lt;" + std::to_string(i * 31) +
                "&gt;</name></ns1:ObjectRef>";
  }
  return testsupport::SoapEnvelope(
      "<ns1:mc_enum_statusResponse><return xsi:type=\"SOAP-ENC:Array\" "
      "SOAP-ENC:arrayType=\"ns1:ObjectRef[" + std::to_string(count) + "]\">" + refs +
      "</return></ns1:mc_enum_statusResponse>" + elements);
}

std::string FaultResponse(const std::string& detail) {
  return testsupport::SoapEnvelope(
      "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
      "<faultstring>Issue&nbsp;#7 does not exist</faultstring>"
      "<detail>" + detail + "</detail></SOAP-ENV:Fault>");
}

struct CallCase {
  const char* name;
  CannedResponse response;
  Call call;
  bool asked;       // the body was offered to the reader
  bool read_early;  // the invoker's reader is to want the body
  std::string start;  // of the result, or else of the error message
};

// Every call gives what it gives when the whole body is read after it came:
// the result, or the error with its message and response context. When the
// body is offered, the server holds back all but the first piece until the
// reader has declined the body or has read that piece, so a reader that
// reads early always waits for the rest part-way.
TEST(ReadWhileArrivingTest, CallGivesWhatReadingTheWholeBodyGives) {
  const bool threads = std::thread::hardware_concurrency() > 1;
  const std::string large_text = Repeat("version 1.2.3 &amp; \xC3\xA9t\xC3\xA9 ", 3 * kMiB);
  const std::string padding = "<pad>" + Pattern(2 * kMiB) + "</pad>";
  const auto reply = [](int status, const char* type, std::string body) {
    return InPieces(testsupport::Reply(status, status == 200 ? "OK" : "Not Well", type,
                                       std::move(body)));
  };
  const auto closing = [](std::string body) {
    CannedResponse r = InLargePieces(testsupport::Reply(200, "OK", "text/xml", std::move(body)));
    r.close_without_length = true;
    return r;
  };
  const std::string large_response = VersionResponse(large_text);
  // Within the room a transport keeps, so nothing of it is given back.
  std::string bad_record_array = StatusesResponse(60'000);
  bad_record_array[bad_record_array.rfind("\">59999</id>") + 6] = 'x';
  CannedResponse cut_off = InPieces(Raw(
      "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(5 * kMiB) +
      "\r\n\r\n" + VersionResponse(large_text)));
  const CallCase cases[] = {
      {"large_result", reply(200, "text/xml; charset=utf-8", VersionResponse(large_text)),
       Call::kVersion, true, true, "version 1.2.3 & \xC3\xA9t\xC3\xA9 version"},
      {"large_record_array", reply(200, "text/xml", StatusesResponse(60'000)), Call::kStatuses,
       true, true, "0 status <0>\n1 status <31>\n"},
      {"bad_value_late_in_a_large_record_array", reply(200, "text/xml", bad_record_array),
       Call::kStatuses, true, true, ""},
      {"latin1_result", reply(200, "text/xml; charset=ISO-8859-1",
                              Undeclared(VersionResponse(Repeat("caf\xE9 ", 2 * kMiB)))),
       Call::kVersion, true, true, "caf\xC3\xA9 caf\xC3\xA9 "},
      // Decoded again from the whole body, with the entity replaced.
      {"fault_with_html_entity", reply(200, "text/xml", FaultResponse(padding)), Call::kVersion,
       true, true, "Issue\xC2\xA0#7 does not exist"},
      {"fault_with_html_entity_500", reply(500, "text/xml", FaultResponse(padding)),
       Call::kVersion, true, false, "Issue\xC2\xA0#7 does not exist"},
      {"not_xml", reply(200, "text/xml", "<html><body>" + padding + "&nbsp;</body></html>"),
       Call::kVersion, true, true, "DocumentElement "},
      {"html_page", reply(200, "text/html", "<html><body>" + padding + "</body></html>"),
       Call::kVersion, true, false, "Received content of invalid Content-Type setting: text/html"},
      {"html_page_with_charset",
       reply(200, "text/html; charset=UTF-8", "<html><body>" + padding + "</body></html>"),
       Call::kVersion, true, true, "DocumentElement "},
      {"error_status", reply(404, "text/xml", VersionResponse(large_text)), Call::kVersion, true,
       false, "Not Well (404)"},
      // Whole in its first piece: nothing to read while it arrives.
      {"small_result", reply(200, "text/xml", VersionResponse("1.2.3")), Call::kVersion, false,
       false, "1.2.3"},
      {"chunked", InLargePieces(Raw(Chunked(large_response))), Call::kVersion, true, true,
       "version 1.2.3 & \xC3\xA9t\xC3\xA9 version"},
      // As newer servers send their answers.
      {"ended_by_closing", closing(large_response), Call::kVersion, true, true,
       "version 1.2.3 & \xC3\xA9t\xC3\xA9 version"},
      {"record_array_ended_by_closing", closing(StatusesResponse(60'000)), Call::kStatuses, true,
       true, "0 status <0>\n1 status <31>\n"},
      {"small_ended_by_closing", closing(VersionResponse("1.2.3")), Call::kVersion, false, false,
       "1.2.3"},
      // A connection closed part-way ends such a body: an unclosed envelope.
      {"ended_by_closing_cut_short",
       closing(large_response.substr(0, large_response.size() - 40)), Call::kVersion, true, true,
       "Malformed XML response: "},
      {"cut_off", cut_off, Call::kVersion, true, true, "transfer closed with "},
  };
  for (const CallCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    Notes plain_notes, notes;
    const Outcome plain = CallPort(server, row.call, false, plain_notes);
    const auto gate = std::make_shared<testsupport::Gate>();
    if (row.asked) server.Respond(Gated(row.response, gate));
    const Outcome got = CallPort(server, row.call, true, notes, gate.get());
    EXPECT_EQ(gate->is_open(), row.asked);

    EXPECT_TRUE((got.error.empty() ? got.result : got.error).starts_with(row.start))
        << got.result.substr(0, 40) << got.error;
    EXPECT_EQ(got.result, plain.result);
    EXPECT_EQ(got.error_type, plain.error_type);
    EXPECT_EQ(got.error, plain.error);
    EXPECT_EQ(got.fault, plain.fault);
    EXPECT_EQ(got.context.status, plain.context.status);
    EXPECT_EQ(got.context.content_type, plain.context.content_type);
    EXPECT_EQ(got.context.excerpt, plain.context.excerpt);
    EXPECT_EQ(notes.asked, row.asked ? 1 : 0);
    EXPECT_EQ(notes.wanted, row.read_early && threads);
    EXPECT_EQ(notes.read, row.read_early && threads);
  }
}

// A result decoded while the body arrived is the call's result: the body is
// not decoded once more. (The transport here changes the body after it
// came, so a second decoding would show.)
TEST(ReadWhileArrivingTest, ResultDecodedWhileArrivingIsNotDecodedAgain) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: never read early";
  struct Case {
    const char* name;
    const char* content_type;
    std::string text, change_from, change_to, result_start;
    bool ended_by_closing = false;
  };
  const Case cases[] = {
      {"utf8", "text/xml", "1.2.3 ", "1.2.3", "9.9.9", "1.2.3 1.2.3 "},
      // Read in the charset its Content-Type names.
      {"latin1", "text/xml; charset=iso-8859-1", "caf\xE9 ", "caf", "tea",
       "caf\xC3\xA9 caf\xC3\xA9 "},
      {"utf8_ended_by_closing", "text/xml", "1.2.3 ", "1.2.3", "9.9.9", "1.2.3 1.2.3 ", true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    const auto gate = std::make_shared<testsupport::Gate>();
    CannedResponse response = testsupport::Reply(200, "OK", row.content_type,
                                                 Undeclared(VersionResponse(Repeat(row.text, 3 * kMiB))));
    response.close_without_length = row.ended_by_closing;
    server.Respond(Gated(row.ended_by_closing ? InLargePieces(response) : InPieces(response), gate));
    Notes notes;
    const Outcome got =
        CallPort(server, Call::kVersion, true, notes, gate.get(), row.change_from, row.change_to);
    EXPECT_TRUE(notes.read);
    EXPECT_EQ(got.error, "");
    EXPECT_TRUE(got.result.starts_with(row.result_start)) << got.result.substr(0, 40);
  }
}

// A body larger than the room a transport keeps for the next one is given
// back while its records are made, so it never sits whole beside them.
// The call still gives what reading the whole body gives, and an error
// found after some was given back stands as it was found (it names the
// byte offset alone: the lines before it are gone).
TEST(ReadWhileArrivingTest, LargeBodyIsGivenBackAsItIsReadAndItsErrorStands) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: never read early";
  const std::string good = StatusesResponse(420'000);  // about 46 MB
  ASSERT_GT(good.size(), 40 * kMiB);
  std::string bad = good;
  const std::size_t last_id = bad.rfind("\">419999</id>");
  ASSERT_NE(last_id, std::string::npos);
  bad[last_id + 7] = 'x';
  const auto closing = [](std::string body) {
    CannedResponse r = InLargePieces(testsupport::Reply(200, "OK", "text/xml", std::move(body)));
    r.close_without_length = true;
    return r;
  };
  struct Row {
    const char* name;
    CannedResponse response;
  };
  const Row rows[] = {
      {"announced_length", InLargePieces(testsupport::Reply(200, "OK", "text/xml", good))},
      {"ended_by_closing", closing(good)},
      {"bad_value_at_the_end", InLargePieces(testsupport::Reply(200, "OK", "text/xml", bad))},
      {"by_reference", InLargePieces(testsupport::Reply(200, "OK", "text/xml",
                                                        StatusesByReference(300'000)))},
  };
  const std::regex line_and_column(R"(line \d+, column \d+ \((byte offset \d+)\))");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    Notes plain_notes, notes;
    const Outcome plain = CallPort(server, Call::kStatuses, false, plain_notes);
    const Outcome got = CallPort(server, Call::kStatuses, true, notes);
    EXPECT_TRUE(notes.read);
    EXPECT_GT(notes.released, 0u);
    EXPECT_EQ(got.result, plain.result);
    EXPECT_EQ(got.error_type, plain.error_type);
    EXPECT_EQ(got.error, std::regex_replace(plain.error, line_and_column, "$1"));
    EXPECT_EQ(got.context.status, plain.context.status);
    EXPECT_EQ(got.context.content_type, plain.context.content_type);
    EXPECT_EQ(got.context.excerpt, plain.context.excerpt);
  }
}

}  // namespace
