// Throughput of the response reader on a large response, against pugixml's
// DOM parse of the same bytes, and of the request writer on a large issue.
//
//   decode_bench                       the benchmarks (MB/s as bytes_per_second); on a
//                                      shared machine add --benchmark_repetitions=15
//                                      --benchmark_enable_random_interleaving=true and
//                                      compare the _min rows
//   decode_bench --decode-once=FORM    decodes one response (FORM: inplace or
//                                      href) and exits, for /usr/bin/time -v
//   decode_bench --short               a small response, each benchmark briefly;
//                                      fails when a decode gives a wrong result
//                                      (for CI)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "IssueResponses.h"
#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/Records.h"
#include "mantisconnect/binding/RegisterBinding.h"
#include "soap/codec/RequestWriter.h"
#include "soap/codec/ResponseReader.h"

namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::kIssueDataArrayType;

int g_issues = 5000;  // issues per response; --short makes it small
bool g_failed = false;

void Check(benchmark::State& state, bool ok, const char* what) {
  if (ok) return;
  g_failed = true;
  state.SkipWithError(what);
}

const soap::TypeRef kIssueArray{soap::ValueKind::RecordArray, &IssueData::kType,
                                &kIssueDataArrayType};

const std::string& Response(bench::ResponseForm form) {
  static const std::string in_place =
      bench::MakeIssuesResponse(g_issues, bench::ResponseForm::kInPlace);
  static const std::string href = bench::MakeIssuesResponse(g_issues, bench::ResponseForm::kHref);
  return form == bench::ResponseForm::kInPlace ? in_place : href;
}

// Decoding alone: the records made are destroyed outside the timed part,
// since releasing them is the caller's work and costs what freeing some
// 300,000 heap objects costs, whoever made them. glibc defers part of that
// cost (merging the freed blocks) to a later large allocation, which would
// land in the next decode; malloc_trim settles the heap while paused.
void Decode(benchmark::State& state, bench::ResponseForm form) {
  const std::string& body = Response(form);
  for (auto _ : state) {
    soap::DecodedResult result = soap::ReadResponse(body, kIssueArray);
    Check(state, result.records.length() == static_cast<std::size_t>(g_issues),
          "wrong number of issues");
    benchmark::DoNotOptimize(result.records.data());
    state.PauseTiming();
    result = soap::DecodedResult();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
  state.counters["MB"] = static_cast<double>(body.size()) / 1e6;
}

// Destroying a decoded result alone: what the caller pays to free it.
void Free(benchmark::State& state, bench::ResponseForm form) {
  const std::string& body = Response(form);
  for (auto _ : state) {
    state.PauseTiming();
    soap::DecodedResult result = soap::ReadResponse(body, kIssueArray);
    Check(state, result.records.length() == static_cast<std::size_t>(g_issues),
          "wrong number of issues");
    state.ResumeTiming();
    result = soap::DecodedResult();
  }
}

// Decoding and destroying the result, for the whole cost to the caller.
void DecodeAndDestroy(benchmark::State& state, bench::ResponseForm form) {
  const std::string& body = Response(form);
  for (auto _ : state) {
    soap::DecodedResult result = soap::ReadResponse(body, kIssueArray);
    benchmark::DoNotOptimize(result.records.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

// pugixml's parse, treated the same way: the document is freed and the
// heap settled outside the timed part.
void PugiParse(benchmark::State& state, bench::ResponseForm form) {
  const std::string& body = Response(form);
  for (auto _ : state) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(body.data(), body.size());
    if (!parsed) state.SkipWithError(parsed.description());
    benchmark::DoNotOptimize(doc.first_child());
    state.PauseTiming();
    doc.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void PugiParseAndDestroy(benchmark::State& state, bench::ResponseForm form) {
  const std::string& body = Response(form);
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(body.data(), body.size());
    benchmark::DoNotOptimize(doc.first_child());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void BM_Decode_InPlace(benchmark::State& s) { Decode(s, bench::ResponseForm::kInPlace); }
void BM_PugiParse_InPlace(benchmark::State& s) { PugiParse(s, bench::ResponseForm::kInPlace); }
void BM_Decode_Href(benchmark::State& s) { Decode(s, bench::ResponseForm::kHref); }
void BM_PugiParse_Href(benchmark::State& s) { PugiParse(s, bench::ResponseForm::kHref); }
void BM_Free_InPlace(benchmark::State& s) { Free(s, bench::ResponseForm::kInPlace); }
void BM_Free_Href(benchmark::State& s) { Free(s, bench::ResponseForm::kHref); }
void BM_DecodeAndDestroy_InPlace(benchmark::State& s) {
  DecodeAndDestroy(s, bench::ResponseForm::kInPlace);
}
void BM_PugiParseAndDestroy_InPlace(benchmark::State& s) {
  PugiParseAndDestroy(s, bench::ResponseForm::kInPlace);
}
void BM_DecodeAndDestroy_Href(benchmark::State& s) {
  DecodeAndDestroy(s, bench::ResponseForm::kHref);
}
void BM_PugiParseAndDestroy_Href(benchmark::State& s) {
  PugiParseAndDestroy(s, bench::ResponseForm::kHref);
}
// On a shared machine noise only ever adds time: with repetitions, the
// fastest one ("_min") is the steadiest figure to compare.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

#define CODEC_BENCHMARK(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest)

CODEC_BENCHMARK(BM_Decode_InPlace);
CODEC_BENCHMARK(BM_PugiParse_InPlace);
CODEC_BENCHMARK(BM_Decode_Href);
CODEC_BENCHMARK(BM_PugiParse_Href);
CODEC_BENCHMARK(BM_Free_InPlace);
CODEC_BENCHMARK(BM_Free_Href);
CODEC_BENCHMARK(BM_DecodeAndDestroy_InPlace);
CODEC_BENCHMARK(BM_PugiParseAndDestroy_InPlace);
CODEC_BENCHMARK(BM_DecodeAndDestroy_Href);
CODEC_BENCHMARK(BM_PugiParseAndDestroy_Href);

// mc_issue_update with an issue carrying 1,000 notes.
void BM_Encode_IssueUpdate(benchmark::State& state) {
  NS_mantisconnect::RegisterBinding();
  const std::unique_ptr<IssueData> issue = bench::MakeIssueWithNotes(1000);
  const std::array<soap::Arg, 4> args{soap::Arg::Text("administrator"), soap::Arg::Text("secret"),
                                      soap::Arg::Integer(4711), soap::Arg::Record(issue.get())};
  const soap::OperationInfo& op = NS_mantisconnect::kOperations[NS_mantisconnect::mc_issue_update];
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string request = soap::WriteRequest(NS_mantisconnect::ServiceNamespace, op, args);
    bytes = request.size();
    benchmark::DoNotOptimize(request.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
CODEC_BENCHMARK(BM_Encode_IssueUpdate);

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int DecodeOnce(std::string_view form_name) {
  bench::ResponseForm form;
  if (form_name == "inplace") {
    form = bench::ResponseForm::kInPlace;
  } else if (form_name == "href") {
    form = bench::ResponseForm::kHref;
  } else {
    std::fprintf(stderr, "decode_bench: --decode-once takes inplace or href\n");
    return 2;
  }
  const std::string body = bench::MakeIssuesResponse(g_issues, form);
  const long before = PeakKiB();
  std::size_t issues = 0;
  {
    soap::DecodedResult result = soap::ReadResponse(body, kIssueArray);
    issues = result.records.length();
  }
  const long after = PeakKiB();
  std::printf(
      "form %.*s: %zu issues from %.1f MB; peak RSS %.1f MB after generating, %.1f MB after "
      "decoding (%.2f x the response)\n",
      static_cast<int>(form_name.size()), form_name.data(), issues, body.size() / 1e6,
      before / 1024.0, after / 1024.0, after * 1024.0 / static_cast<double>(body.size()));
  return issues == static_cast<std::size_t>(g_issues) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kOnce = "--decode-once=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kOnce.size()) == kOnce) return DecodeOnce(arg.substr(kOnce.size()));
  }
  std::vector<char*> rest;
  bool brief = false;
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--short") {
      brief = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  std::string min_time = "--benchmark_min_time=0";
  if (brief) {
    g_issues = 50;
    rest.push_back(min_time.data());
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
