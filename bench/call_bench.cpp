// Whole calls over HTTP against a loopback server inside the benchmark,
// each next to what bounds it from below, measured in the same run:
//
//   Issues/*      mc_project_get_issues returning many issues (both forms):
//                 the call, the reader alone on the same bytes, and the
//                 transfer alone (a bare libcurl POST that throws the bytes
//                 away). Compare wall time (Time): a large body is received
//                 on a second thread while the calling thread decodes it,
//                 and the CPU column counts the calling thread's only
//   Attachment/*  mc_issue_attachment_add with large content: the call, and
//                 writing the same base64 text to /dev/null with a plain loop
//   IssueUpdate/* mc_issue_update of an issue with 1,000 notes: the call, and
//                 writing the request to /dev/null
//   IssuesGet/*   mc_issues_get of 1,000 ids, and SearchHeaders/*
//                 mc_filter_search_issue_headers with 20,000 matches, as newer
//                 servers answer them (xsd:integer, a nil handler, the body
//                 ended by closing): the call and the reader alone on the
//                 same bytes (wall time, as for Issues)
//   Version/*     mc_version on one kept-alive connection: the call, and a
//                 bare libcurl POST of the same request bytes. CPU is the
//                 client thread's own; the server runs on another thread.
//
//   call_bench [benchmark flags]   on a shared machine add
//                                  --benchmark_repetitions=5
//                                  --benchmark_enable_random_interleaving=true
//   call_bench --short             small sizes, each benchmark briefly; fails
//                                  when a call gives a wrong result (for CI)
//   call_bench --once=WHAT         one call in a process of its own (the
//                                  server runs in a child process) and its
//                                  peak memory; WHAT is issues:COUNT:FORM
//                                  (FORM inplace or href), attachment:MIB or
//                                  issue-update; or versions:COUNT[:bare],
//                                  COUNT mc_version calls on one connection
//                                  (bare: a bare libcurl POST of the same
//                                  bytes), and the process's peak
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchServer.h"
#include "IssueResponses.h"
#include "mantisconnect/binding/GetServicePort.h"
#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/Records.h"
#include "soap/codec/RequestWriter.h"
#include "soap/codec/ResponseReader.h"

namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::IssueDataArray;
using NS_mantisconnect::MantisConnectPortType;

// Set by Check on any failed result and never cleared, so main can return 1 after all benchmarks
// have run; this is how --short fails in CI.
bool g_failed = false;

// Leaves the run untouched when `ok` holds; otherwise records the failure for the exit code and
// marks this benchmark as errored with `what` as its message.
void Check(benchmark::State& state, bool ok, const char* what) {
  if (ok) return;
  g_failed = true;
  state.SkipWithError(what);
}

// Wraps `return_element` in ns1:<operation>Response inside a SOAP 1.1 Body with the encoding
// namespaces. For operation "mc_version" the name appears twice, giving
// <ns1:mc_versionResponse>…</ns1:mc_versionResponse>.
std::string Envelope(std::string_view operation, std::string_view return_element) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:ns1=\"http://localhost/mantisconnect\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
      "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
      "<SOAP-ENV:Body><ns1:";
  s += operation;
  s += "Response>";
  s += return_element;
  s += "</ns1:";
  s += operation;
  s += "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
  return s;
}

// Built once on first use and kept for the process; VersionCall and Once compare the decoded
// result against the same "1.2.19" text, and VersionBareCurl compares against this string's size.
const std::string& VersionResponse() {
  static const std::string s = Envelope("mc_version", "<return xsi:type=\"xsd:string\">1.2.19</return>");
  return s;
}
// The id 4711 in this reply is the value AttachmentCall and Once check the decoded result against.
const std::string& AttachmentResponse() {
  static const std::string s =
      Envelope("mc_issue_attachment_add", "<return xsi:type=\"xsd:integer\">4711</return>");
  return s;
}
const std::string& UpdateResponse() {
  static const std::string s =
      Envelope("mc_issue_update", "<return xsi:type=\"xsd:boolean\">true</return>");
  return s;
}

// Caches each (count, form) body for the whole process, so repeated benchmarks and repetitions
// reuse the bytes instead of rebuilding them. An empty string marks a body not yet made. The
// returned reference stays valid as the map grows, because std::map never moves its nodes on
// insert.
const std::string& IssuesResponse(int count, bench::ResponseForm form) {
  static std::map<std::pair<int, bench::ResponseForm>, std::string> made;
  std::string& s = made[{count, form}];
  if (s.empty()) s = bench::MakeIssuesResponse(count, form);
  return s;
}

std::string_view FormName(bench::ResponseForm form) {
  return form == bench::ResponseForm::kInPlace ? "InPlace" : "Href";
}

// Tells ReadResponse to decode the return element as an array of IssueData records, matching what
// mc_project_get_issues and mc_issues_get return.
const soap::TypeRef kIssueArray{soap::ValueKind::RecordArray, &IssueData::kType,
                                &NS_mantisconnect::kIssueDataArrayType};

// The decoded arrays hold IssueData pointers that this code deletes itself; each is deleted, then
// the array is reset to empty so no dangling pointers remain in it.
void Destroy(IssueDataArray& issues) {
  for (IssueData* issue : issues) delete issue;
  issues = IssueDataArray();
}

// --- A bare libcurl POST: the floor of a transfer ------------------------------

class BareCurl {
 public:
  // `piece`: what libcurl reads from the socket at once (0: its default).
  explicit BareCurl(const std::string& url, long piece = 0) : curl_(curl_easy_init()) {
    // A larger receive buffer means fewer write callbacks per response; IssuesTransfer passes 512
    // KiB here, and 0 leaves libcurl's default.
    if (piece > 0) curl_easy_setopt(curl_, CURLOPT_BUFFERSIZE, piece);
    headers_ = curl_slist_append(headers_, "Content-Type: text/xml; charset=\"utf-8\"");
    headers_ = curl_slist_append(headers_, "SOAPAction: \"bench\"");
    // An empty Expect: header stops libcurl from sending "Expect: 100-continue" and waiting for
    // the server's go-ahead before large POST bodies, a round trip the transfer floor should not
    // pay.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    // NOSIGNAL keeps libcurl from using signals for timeouts, which matters because the benchmark
    // server runs on other threads of this process.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_POST, 1L);
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    // Response bytes go to Discard, which only counts them, so the measured cost has no decoding
    // or storing.
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &BareCurl::Discard);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
  }
  // The header list is freed only after the easy handle is cleaned up, since the handle refers to
  // it until then.
  ~BareCurl() {
    curl_easy_cleanup(curl_);
    curl_slist_free_all(headers_);
  }
  BareCurl(const BareCurl&) = delete;
  BareCurl& operator=(const BareCurl&) = delete;

  // POSTs `body`; the number of response bytes, or -1 on failure.
  long long Post(const std::string& body) {
    // Reset per call, because one BareCurl posts many times over the same kept-alive connection.
    received_ = 0;
    // POSTFIELDS does not copy the data, so `body` must stay alive until curl_easy_perform
    // returns; each caller here passes a string that outlives the call.
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    if (curl_easy_perform(curl_) != CURLE_OK) return -1;
    return static_cast<long long>(received_);
  }

 private:
  // Returning anything other than size * count would make libcurl abort the transfer, so the whole
  // piece is always claimed while only its length is kept.
  static size_t Discard(char*, size_t size, size_t count, void* self) {
    static_cast<BareCurl*>(self)->received_ += size * count;
    return size * count;
  }

  CURL* curl_;
  curl_slist* headers_ = nullptr;
  std::size_t received_ = 0;
};

// Serializes a request envelope for the operation at index `id` of kOperations with the given
// arguments, without sending it.
std::string RequestOf(std::size_t id, std::span<const soap::Arg> args) {
  return soap::WriteRequest(NS_mantisconnect::ServiceNamespace, NS_mantisconnect::kOperations[id],
                            args);
}

// The arguments mirror the port call in IssuesCall (user, password, 1, 1, count), so the transfer
// floor posts the same kind of request as the real call.
std::string IssuesRequest(int count) {
  const std::array<soap::Arg, 5> args{soap::Arg::Text("administrator"),
                                      soap::Arg::Text("secret"), soap::Arg::Integer(1),
                                      soap::Arg::Integer(1), soap::Arg::Integer(count)};
  return RequestOf(NS_mantisconnect::mc_project_get_issues, args);
}

// --- Goal: receiving -------------------------------------------------------------

void IssuesCall(benchmark::State& state, int count, bench::ResponseForm form) {
  // Getting the body (and building it on first use) happens before the loop, so it never counts
  // toward the timed part.
  const std::string& body = IssuesResponse(count, form);
  bench::BenchServer server(body);
  auto port = NS_mantisconnect::GetServicePort(false, server.url());
  for (auto _ : state) {
    // Each iteration is a full call: writing the request, the HTTP exchange with the loopback
    // server and decoding the response into records.
    IssueDataArray issues = port->mc_project_get_issues("administrator", "secret", 1, 1, count);
    // Checking the count and freeing the records happen with timing paused, so only the call
    // itself is measured.
    state.PauseTiming();
    Check(state, issues.length() == static_cast<std::size_t>(count), "wrong number of issues");
    Destroy(issues);
    state.ResumeTiming();
  }
  // Throughput is reported in response bytes per second, so Call, ReadAlone and TransferAlone for
  // the same count and form compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void IssuesRead(benchmark::State& state, int count, bench::ResponseForm form) {
  const std::string& body = IssuesResponse(count, form);
  for (auto _ : state) {
    // The same bytes as IssuesCall, decoded straight from memory with no HTTP in between, giving
    // the reader's share of the call.
    soap::DecodedResult result = soap::ReadResponse(body, kIssueArray);
    state.PauseTiming();
    Check(state, result.records.length() == static_cast<std::size_t>(count),
          "wrong number of issues");
    // The decoded records are dropped while timing is paused, so freeing them is not counted in
    // the reader's time.
    result = soap::DecodedResult();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void IssuesTransfer(benchmark::State& state, int count, bench::ResponseForm form) {
  const std::string& body = IssuesResponse(count, form);
  bench::BenchServer server(body);
  // Read in pieces as large as the transport's, for the lowest floor.
  BareCurl curl(server.url(), 512 * 1024);
  const std::string request = IssuesRequest(count);
  for (auto _ : state) {
    const long long got = curl.Post(request);
    // Discard counts only body bytes, so the count equals the body's size only when the whole
    // response arrived.
    Check(state, got == static_cast<long long>(body.size()), "transfer failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

// --- The newer interface's batch and search operations ---------------------------

// The mc_issues_get response for `count` ids: the issues of the
// mc_project_get_issues response, under the newer operation's name.
const std::string& IssuesGetResponse(int count) {
  // Cached per count like IssuesResponse, and the same empty-string rule applies.
  static std::map<int, std::string> made;
  std::string& s = made[count];
  if (s.empty()) {
    s = bench::MakeIssuesResponse(count, bench::ResponseForm::kInPlace);
    // "mc_project_get_issuesResponse" is 29 characters long. The loop repeats until no match is
    // left, so both the opening and closing tags are renamed, e.g.
    // <ns1:mc_project_get_issuesResponse> becomes <ns1:mc_issues_getResponse>.
    for (std::size_t at; (at = s.find("mc_project_get_issuesResponse")) != std::string::npos;) {
      s.replace(at, 29, "mc_issues_getResponse");
    }
  }
  return s;
}

// `count` headers as a newer server writes them: xsi:type on every element,
// xsd:integer numbers, an unassigned issue's handler nil without a type.
const std::string& SearchHeadersResponse(int count) {
  static std::map<int, std::string> made;
  std::string& s = made[count];
  // A non-empty entry was built by an earlier call and is returned as is.
  if (!s.empty()) return s;
  s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:ns1=\"http://localhost/mantisconnect\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
      "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
      "<ns1:mc_filter_search_issue_headersResponse><return xsi:type=\"SOAP-ENC:Array\" "
      "SOAP-ENC:arrayType=\"ns1:IssueHeaderData[" + std::to_string(count) + "]\">";
  // Writes one integer field typed xsd:integer, e.g. integer("id", 100000) appends <id
  // xsi:type="xsd:integer">100000</id>.
  const auto integer = [&](const char* name, long long v) {
    s += std::string("<") + name + " xsi:type=\"xsd:integer\">" + std::to_string(v) + "</" + name + ">";
  };
  for (int i = 0; i < count; ++i) {
    s += "<item xsi:type=\"ns1:IssueHeaderData\">";
    integer("id", 100000 + i);
    integer("view_state", 10);
    // The minute is 10 + i % 50, so it stays within 10..59 and always has two digits; for i = 7
    // the time is 10:17:00.
    s += "<last_updated xsi:type=\"xsd:dateTime\">2024-05-01T10:" + std::to_string(10 + i % 50) +
         ":00+00:00</last_updated>";
    integer("project", 1 + i % 7);
    s += "<category xsi:type=\"xsd:string\">General &amp; more</category>";
    integer("priority", 30);
    integer("severity", 50);
    // Status cycles through 10, 20, …, 80 as i % 8 goes from 0 to 7.
    integer("status", 10 + 10 * (i % 8));
    integer("reporter", 1 + i % 40);
    s += "<summary xsi:type=\"xsd:string\">Issue " + std::to_string(i) +
         ": combo box l\xc3\xb6ses selection &lt;after&gt; refresh</summary>";
    // Every third issue, starting with the first, has a nil handler with no xsi:type.
    // SearchHeadersCall relies on item 0 being one of these; for i = 1 the handler is 2 + 1 = 3.
    if (i % 3 == 0) {
      s += "<handler xsi:nil=\"true\"/>";
    } else {
      integer("handler", 2 + i % 9);
    }
    integer("resolution", 10);
    integer("attachments_count", i % 4);
    integer("notes_count", i % 11);
    s += "</item>";
  }
  s += "</return></ns1:mc_filter_search_issue_headersResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return s;
}

void IssuesGetCall(benchmark::State& state, int count) {
  const std::string& body = IssuesGetResponse(count);
  // kClose ends the body by closing the connection rather than by a length, the way the newer
  // servers this benchmark imitates answer.
  bench::BenchServer server(body, bench::BodyEnd::kClose);
  auto port = NS_mantisconnect::GetServicePort(false, server.url());
  std::vector<std::int64_t> ids;
  // Ids 1..count, built once outside the loop so filling the vector is not timed.
  for (int i = 0; i < count; ++i) ids.push_back(i + 1);
  const soap::IntegerArray asked(std::move(ids));
  for (auto _ : state) {
    IssueDataArray issues = port->mc_issues_get("administrator", "secret", asked);
    state.PauseTiming();
    Check(state, issues.length() == static_cast<std::size_t>(count), "wrong number of issues");
    Destroy(issues);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void SearchHeadersCall(benchmark::State& state, int count) {
  const std::string& body = SearchHeadersResponse(count);
  bench::BenchServer server(body, bench::BodyEnd::kClose);
  auto port = NS_mantisconnect::GetServicePort(false, server.url());
  NS_mantisconnect::FilterSearchData filter;
  // Only the project filter is set; the canned response ignores the request, so the filter only
  // has to be written.
  filter.set_project_id(soap::IntegerArray{1});
  for (auto _ : state) {
    auto headers = port->mc_filter_search_issue_headers("administrator", "secret", &filter, 1, count);
    state.PauseTiming();
    // Besides the count, item 0's handler must have decoded to 0 from xsi:nil, which checks the
    // nil handling on every iteration.
    Check(state, headers.length() == static_cast<std::size_t>(count) && headers[0]->handler == 0,
          "wrong headers");
    // Header records are owned pointers like the issues and are deleted outside timing.
    for (auto* h : headers) delete h;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

// The reader-only floor for any canned body: decodes `body` as `type` and checks that `count`
// records came out.
void ReadAlone(benchmark::State& state, const std::string& body, const soap::TypeRef& type,
               std::size_t count) {
  for (auto _ : state) {
    soap::DecodedResult result = soap::ReadResponse(body, type);
    state.PauseTiming();
    Check(state, result.records.length() == count, "wrong number of records");
    result = soap::DecodedResult();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

// --- Goal: sending ---------------------------------------------------------------

soap::ByteArray Content(std::size_t size) {
  // Deterministic filler: a 32-bit state updated by multiply-add, wrapping modulo 2^32, with each
  // byte taken from bits 23..30. The same size always gives the same content, so runs compare like
  // for like.
  soap::ByteArray bytes(size);
  std::uint32_t x = 12345;
  for (std::uint8_t& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 23);
  }
  return bytes;
}

// The content is made once outside the loop; each iteration sends all of it base64-encoded inside
// the request.
void AttachmentCall(benchmark::State& state, std::size_t size) {
  const soap::ByteArray content = Content(size);
  bench::BenchServer server(AttachmentResponse());
  auto port = NS_mantisconnect::GetServicePort(false, server.url());
  for (auto _ : state) {
    const std::int64_t id =
        port->mc_issue_attachment_add("administrator", "secret", 1, "data.bin", "application/octet-stream", content);
    // 4711 is the id the canned AttachmentResponse returns.
    Check(state, id == 4711, "wrong attachment id");
  }
  // Base64 of `size` bytes is at least size / 3 * 4 characters, so the server must have received
  // at least that much per iteration. For 10 MiB (10485760 bytes) that is 13981012 bytes per call.
  Check(state, server.bytes_received() >= state.iterations() * (size / 3 * 4), "request too short");
  // Throughput counts raw content bytes rather than base64 or request bytes, matching
  // Base64ToDevNull.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The floor of sending: the same base64 text made and written to /dev/null
// piece by piece with a plain loop.
void AttachmentBase64ToDevNull(benchmark::State& state, std::size_t size) {
  const soap::ByteArray content = Content(size);
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Writing to /dev/null still costs the write system calls but no storage, which sets the floor
  // for producing the text.
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // Because 49152 is a multiple of 3, only the last chunk can end in a partial group, so padding
  // appears only at the very end of the text.
  constexpr std::size_t kChunk = 48 * 1024;  // bytes in, a multiple of 3
  // Four output characters per three input bytes plus one padded group: 49152 / 3 * 4 + 4 = 65540
  // characters.
  std::vector<char> text(kChunk / 3 * 4 + 4);
  for (auto _ : state) {
    const std::uint8_t* p = content.data();
    std::size_t left = content.length();
    while (left > 0) {
      const std::size_t n = std::min(left, kChunk);
      char* out = text.data();
      std::size_t i = 0;
      for (; i + 3 <= n; i += 3) {
        // The three bytes form a 24-bit value that is split into four 6-bit alphabet indexes.
        const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        *out++ = kAlphabet[v >> 18];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = kAlphabet[v & 63];
      }
      // One or two bytes remain only at the content's end. With two bytes left the group gives
      // three characters and one '='; with one byte left it gives two characters and "==". For 64
      // KiB, the second chunk has 16384 bytes = 5461 * 3 + 1, so the text ends in "==".
      if (i < n) {
        const std::uint32_t v = (p[i] << 16) | (i + 1 < n ? p[i + 1] << 8 : 0);
        *out++ = kAlphabet[v >> 18];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
      }
      // Only the characters produced for this chunk are written, not the whole buffer.
      if (::write(fd, text.data(), static_cast<std::size_t>(out - text.data())) < 0) {
        Check(state, false, "write failed");
      }
      p += n;
      left -= n;
    }
  }
  ::close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// No throughput is set here, since the notes count rather than a byte size defines the case;
// compare wall time with WriteToDevNull.
void IssueUpdateCall(benchmark::State& state, int notes) {
  const std::unique_ptr<IssueData> issue = bench::MakeIssueWithNotes(notes);
  bench::BenchServer server(UpdateResponse());
  auto port = NS_mantisconnect::GetServicePort(false, server.url());
  for (auto _ : state) {
    // Each iteration writes the whole issue with its notes into a request and sends it; the canned
    // reply is always true.
    Check(state, port->mc_issue_update("administrator", "secret", 4711, issue.get()),
          "update failed");
  }
}

void IssueUpdateToDevNull(benchmark::State& state, int notes) {
  const std::unique_ptr<IssueData> issue = bench::MakeIssueWithNotes(notes);
  const std::array<soap::Arg, 4> args{soap::Arg::Text("administrator"), soap::Arg::Text("secret"),
                                      soap::Arg::Integer(4711), soap::Arg::Record(issue.get())};
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) {
    // The request is rebuilt each iteration so the floor includes serializing, as the call does,
    // but no HTTP.
    const std::string request = RequestOf(NS_mantisconnect::mc_issue_update, args);
    if (::write(fd, request.data(), request.size()) < 0) Check(state, false, "write failed");
  }
  ::close(fd);
}

// --- Goal: small calls -----------------------------------------------------------

void VersionCall(benchmark::State& state) {
  bench::BenchServer server(VersionResponse());
  auto port = NS_mantisconnect::GetServicePort(false, server.url());
  for (auto _ : state) {
    const std::string version = port->mc_version();
    Check(state, version == "1.2.19", "wrong version");
  }
  // Items rather than bytes: the report gives calls per second.
  state.SetItemsProcessed(state.iterations());
}

void VersionBareCurl(benchmark::State& state) {
  bench::BenchServer server(VersionResponse());
  BareCurl curl(server.url());
  // Built once from the same operation with no arguments, so the bare POST sends what mc_version
  // sends.
  const std::string request = RequestOf(NS_mantisconnect::mc_version, {});
  for (auto _ : state) {
    Check(state, curl.Post(request) == static_cast<long long>(VersionResponse().size()),
          "transfer failed");
  }
  state.SetItemsProcessed(state.iterations());
}

// --- Registration ------------------------------------------------------------------

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Every benchmark here uses milliseconds and also reports the fastest repetition as "min". Under
// --short a fixed 2 iterations keep the run brief.
void Register(const std::string& name, std::function<void(benchmark::State&)> fn, bool brief) {
  // The std::function is captured by value, so each registered benchmark owns its own copy of the
  // case's arguments.
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& s) { fn(s); });
  b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
  if (brief) b->Iterations(2);
}

void RegisterAll(bool brief) {
  using bench::ResponseForm;
  // In full runs 4 counts × 2 forms × 3 measurements give 24 Issues benchmarks, named like
  // "Issues/Call/1000/InPlace"; under --short only 20 issues are used.
  const std::vector<int> counts =
      brief ? std::vector<int>{20} : std::vector<int>{1000, 5000, 20000, 100000};
  for (const int count : counts) {
    for (const ResponseForm form : {ResponseForm::kInPlace, ResponseForm::kHref}) {
      const std::string suffix = "/" + std::to_string(count) + "/" + std::string(FormName(form));
      Register("Issues/Call" + suffix, [=](benchmark::State& s) { IssuesCall(s, count, form); },
               brief);
      Register("Issues/ReadAlone" + suffix,
               [=](benchmark::State& s) { IssuesRead(s, count, form); }, brief);
      Register("Issues/TransferAlone" + suffix,
               [=](benchmark::State& s) { IssuesTransfer(s, count, form); }, brief);
    }
  }
  // The brief sizes are small enough for CI yet still exercise every benchmark's checks.
  const int batch = brief ? 20 : 1000;
  Register("IssuesGet/Call/" + std::to_string(batch),
           [=](benchmark::State& s) { IssuesGetCall(s, batch); }, brief);
  Register("IssuesGet/ReadAlone/" + std::to_string(batch), [=](benchmark::State& s) {
    ReadAlone(s, IssuesGetResponse(batch), kIssueArray, static_cast<std::size_t>(batch));
  }, brief);
  const int matches = brief ? 50 : 20000;
  Register("SearchHeaders/Call/" + std::to_string(matches),
           [=](benchmark::State& s) { SearchHeadersCall(s, matches); }, brief);
  Register("SearchHeaders/ReadAlone/" + std::to_string(matches), [=](benchmark::State& s) {
    // Static so the type descriptor is built once, however many times the benchmark runs.
    static const soap::TypeRef headers{soap::ValueKind::RecordArray,
                                       &NS_mantisconnect::IssueHeaderData::kType,
                                       &NS_mantisconnect::kIssueHeaderDataArrayType};
    ReadAlone(s, SearchHeadersResponse(matches), headers, static_cast<std::size_t>(matches));
  }, brief);
  const std::vector<std::size_t> sizes =
      brief ? std::vector<std::size_t>{64 << 10} : std::vector<std::size_t>{10 << 20, 100 << 20};
  for (const std::size_t size : sizes) {
    const std::string suffix = "/" + std::to_string(size >> 10) + "KiB";
    Register("Attachment/Call" + suffix, [=](benchmark::State& s) { AttachmentCall(s, size); },
             brief);
    Register("Attachment/Base64ToDevNull" + suffix,
             [=](benchmark::State& s) { AttachmentBase64ToDevNull(s, size); }, brief);
  }
  const int notes = brief ? 10 : 1000;
  Register("IssueUpdate/Call/" + std::to_string(notes) + "notes",
           [=](benchmark::State& s) { IssueUpdateCall(s, notes); }, brief);
  Register("IssueUpdate/WriteToDevNull/" + std::to_string(notes) + "notes",
           [=](benchmark::State& s) { IssueUpdateToDevNull(s, notes); }, brief);
  // Registered directly rather than through Register, since they need microseconds and, under
  // --short, 20 iterations instead of 2.
  auto* call = benchmark::RegisterBenchmark("Version/Call", VersionCall);
  auto* bare = benchmark::RegisterBenchmark("Version/BareCurl", VersionBareCurl);
  for (auto* b : {call, bare}) {
    b->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
    if (brief) b->Iterations(20);
  }
}

// --- One call in a process of its own --------------------------------------------------

long PeakKiB() {
  // On Linux ru_maxrss is the peak resident size in KiB over the whole life of the process, so it
  // can only grow; Report relies on this.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Current rather than peak resident size, read from the second field of /proc/self/statm. If the
// file cannot be read or parsed the result is 0.
long CurrentKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // Pages times KiB per page: with 4096-byte pages, 2500 resident pages give 2500 * 4 = 10000 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs a server with the body `make_body` makes in a child process, so that
// neither the body nor making it counts in this process's peak; returns the
// server's URL and sets `size` to the body's.
std::string ServeInChild(const std::function<std::string()>& make_body, pid_t& child,
                         std::size_t& size) {
  // The pipe carries the body's size and the server's URL from child to parent, since neither is
  // known before the child has made the body and started the server.
  int fds[2];
  if (::pipe(fds) != 0) std::exit(2);
  child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // Made after the fork, so the body's memory counts only in the child's peak.
    const std::string body = make_body();
    bench::BenchServer server(body);
    // The message is the size in decimal, one space, then the URL; the parent splits it at that
    // space.
    const std::string message = std::to_string(body.size()) + " " + server.url();
    if (::write(fds[1], message.data(), message.size()) < 0) _exit(2);
    ::close(fds[1]);
    ::pause();  // until the parent stops it
    _exit(0);
  }
  ::close(fds[1]);
  char buffer[256];
  const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
  ::close(fds[0]);
  if (n <= 0) std::exit(2);
  // At most 255 bytes are read, leaving room for the terminator that strtoull needs.
  buffer[n] = '\0';
  char* url = nullptr;
  // strtoull stops at the space and leaves `url` pointing at it, so url + 1 is the URL itself.
  size = std::strtoull(buffer, &url, 10);
  return std::string(url + 1);
}

// SIGTERM ends the child's pause; waitpid then reaps it so no zombie is left.
void StopChild(pid_t child) {
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
}

// `before` and the peak are in KiB, so (peak - before) * 1024 is bytes. For example, a peak of
// 300000 KiB over 100000 KiB before is 204800000 bytes, which against a 100 MB response is 2.05 ×.
void Report(const char* what, long before, double reference_bytes, const char* reference) {
  const long peak = PeakKiB();
  std::printf("%s: peak RSS %.1f MB, %.1f MB before the call; the call's peak %.1f MB = %.2f x %s\n",
              what, peak / 1024.0, before / 1024.0, (peak - before) / 1024.0,
              (peak - before) * 1024.0 / reference_bytes, reference);
}

int Once(std::string_view what) {
  pid_t child = 0;
  std::size_t ignored = 0;
  if (what.substr(0, 7) == "issues:") {
    const std::string spec(what.substr(7));
    // atoi reads only the leading digits, so "5000:href" gives 5000.
    const int count = std::atoi(spec.c_str());
    // Any spec containing "href" selects the href form; anything else, "inplace" included, selects
    // in-place.
    const bench::ResponseForm form = spec.find("href") != std::string::npos
                                         ? bench::ResponseForm::kHref
                                         : bench::ResponseForm::kInPlace;
    std::size_t size = 0;
    const std::string url =
        ServeInChild([&] { return bench::MakeIssuesResponse(count, form); }, child, size);
    auto port = NS_mantisconnect::GetServicePort(false, url);
    // Measured after the port exists, so setting up the port stays out of the call's share.
    const long before = CurrentKiB();
    IssueDataArray issues = port->mc_project_get_issues("administrator", "secret", 1, 1, count);
    std::printf("%zu issues, response %.1f MB\n", issues.length(), size / 1e6);
    Report(std::string(what).c_str(), before, static_cast<double>(size), "the response");
    // Taken while the records are still alive, this is what the decoded issues keep after the
    // transient memory of the call is gone.
    std::printf("the records alone, after the call: %.1f MB = %.2f x the response\n",
                (CurrentKiB() - before) / 1024.0, (CurrentKiB() - before) * 1024.0 / size);
    const bool ok = issues.length() == static_cast<std::size_t>(count);
    Destroy(issues);
    StopChild(child);
    return ok ? 0 : 1;
  }
  if (what.substr(0, 11) == "attachment:") {
    // The argument is in MiB, shifted left by 20 to get bytes: "attachment:100" gives 104857600.
    const std::size_t size = static_cast<std::size_t>(std::atol(std::string(what.substr(11)).c_str())) << 20;
    const std::string url = ServeInChild([] { return AttachmentResponse(); }, child, ignored);
    auto port = NS_mantisconnect::GetServicePort(false, url);
    // Measuring before and after making the content separates the content's own memory from the
    // call's.
    const long start = CurrentKiB();
    const soap::ByteArray content = Content(size);
    const long before = CurrentKiB();
    const std::int64_t id = port->mc_issue_attachment_add("administrator", "secret", 1, "data.bin",
                                                          "application/octet-stream", content);
    // Base64 length with padding: (104857600 + 2) / 3 * 4 = 139810136 bytes, about 133.3 MiB, for
    // 100 MiB of content.
    const double base64 = static_cast<double>((size + 2) / 3 * 4);
    // The allowed figure is printed for comparison only; the exit code depends only on the
    // returned id.
    std::printf("content %.1f MiB, base64 %.1f MiB; allowed: content + base64 + 8 MiB = %.1f MiB\n",
                size / 1048576.0, base64 / 1048576.0, (size + base64) / 1048576.0 + 8);
    const long peak = PeakKiB();
    std::printf("%s: peak RSS %.1f MiB, %.1f MiB before the content; the call with its content "
                "%.1f MiB (content alone %.1f MiB)\n",
                std::string(what).c_str(), peak / 1024.0, start / 1024.0, (peak - start) / 1024.0,
                (before - start) / 1024.0);
    StopChild(child);
    return id == 4711 ? 0 : 1;
  }
  if (what == "issue-update") {
    const std::string url = ServeInChild([] { return UpdateResponse(); }, child, ignored);
    auto port = NS_mantisconnect::GetServicePort(false, url);
    const std::unique_ptr<IssueData> issue = bench::MakeIssueWithNotes(1000);
    const std::array<soap::Arg, 4> args{soap::Arg::Text("administrator"),
                                        soap::Arg::Text("secret"), soap::Arg::Integer(4711),
                                        soap::Arg::Record(issue.get())};
    // Only the request's size is kept, as the reference the call's peak is divided by.
    const std::size_t request = RequestOf(NS_mantisconnect::mc_issue_update, args).size();
    const long before = CurrentKiB();
    const bool ok = port->mc_issue_update("administrator", "secret", 4711, issue.get());
    Report("issue-update (1,000 notes)", before, static_cast<double>(request), "the request");
    StopChild(child);
    return ok ? 0 : 1;
  }
  if (what.substr(0, 9) == "versions:") {
    const std::string spec(what.substr(9));
    const int count = std::atoi(spec.c_str());
    // ":bare" anywhere in the spec selects the bare libcurl POST; atoi above has already taken the
    // count from the leading digits.
    const bool bare = spec.find(":bare") != std::string::npos;
    const std::string url = ServeInChild([] { return VersionResponse(); }, child, ignored);
    const long before = CurrentKiB();
    // Counts calls that returned the expected answer; the exit code is 0 only if every call did.
    int right = 0;
    if (bare) {
      // One BareCurl reused for every POST, so all bare calls share one connection, like the
      // library's port.
      BareCurl curl(url);
      const std::string request = RequestOf(NS_mantisconnect::mc_version, {});
      for (int i = 0; i < count; ++i) {
        right += curl.Post(request) == static_cast<long long>(VersionResponse().size());
      }
    } else {
      auto port = NS_mantisconnect::GetServicePort(false, url);
      for (int i = 0; i < count; ++i) right += port->mc_version() == "1.2.19";
    }
    const long peak = PeakKiB();
    std::printf("%d mc_version calls (%s): the process's peak RSS %.1f MB, %.1f MB before the "
                "first; the calls' own %.2f MB\n",
                count, bare ? "a bare libcurl POST" : "the library", peak / 1024.0, before / 1024.0,
                (peak - before) / 1024.0);
    StopChild(child);
    return right == count ? 0 : 1;
  }
  // Unknown modes are reported and return 2, the same code used for setup failures.
  std::fprintf(stderr, "call_bench: unknown --once=%.*s\n", static_cast<int>(what.size()),
               what.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool brief = false;
  std::vector<char*> rest;
  // The scan starts at argv[0], so the program name stays first in `rest`, where
  // benchmark::Initialize expects it.
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // --once runs its single call and exits before any benchmark is registered or the benchmark
    // library starts.
    if (arg.substr(0, 7) == "--once=") return Once(arg.substr(7));
    // --short is removed from the arguments so the benchmark library does not report it as
    // unrecognized.
    if (arg == "--short") {
      brief = true;
      continue;
    }
    rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  // Registration happens before Initialize, so benchmark flags such as filters apply to these
  // benchmarks.
  RegisterAll(brief);
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Nonzero when any Check failed in any benchmark, even if the benchmark library itself finished
  // normally.
  return g_failed ? 1 : 0;
}
