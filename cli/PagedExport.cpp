#include "PagedExport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "OperationCatalog.h"
#include "ProgressBar.h"
#include "RecordJson.h"
#include "soap/CallControl.h"
#include "soap/Errors.h"

namespace trackdesk::cli {

namespace {

using Clock = std::chrono::steady_clock;

// The id of a record, when its class has an integer "id" that is present.
std::optional<std::int64_t> IdOf(const soap::RecordBase* record) {
  if (!record) return std::nullopt;
  for (const soap::MemberInfo& m : record->record_type().members) {
    if (m.name == "id" && m.kind == soap::ValueKind::Integer && record->IsStored(m.index)) {
      return soap::MemberAccess::Get<std::int64_t>(*record, m);
    }
  }
  return std::nullopt;
}

// One element of the array, indented as Output::Format indents a whole array.
std::string Element(const soap::RecordBase* record) {
  const std::string text = Output::Format(RecordToJson(record));
  std::string out = "  ";
  for (char c : text) {
    out += c;
    if (c == '\n') out += "  ";
  }
  return out;
}

}  // namespace

PagedExport::PagedExport(soap::HttpInvoker& invoker, const soap::OperationInfo& op,
                         CallArguments& args, Output& out, std::ostream* progress)
    : invoker_(invoker), op_(op), args_(args), out_(out), progress_(progress) {}

void PagedExport::Run() {
  try {
    Fetch();
  } catch (...) {
    // The message that follows starts on a line of its own.
    if (progress_ && pages_ > 0) *progress_ << "\n" << std::flush;
    throw;
  }
}

void PagedExport::Fetch() {
  const std::size_t page_param = *OperationCatalog::ParamIndex(op_, "page_number");
  const std::size_t size_param = *OperationCatalog::ParamIndex(op_, "per_page");
  const std::int64_t per_page = args_.Integer(size_param);
  const auto start = Clock::now();

  // The line says how far the page being received has come; drawn by the
  // thread that receives, at most ten times a second.
  std::mutex line_mutex;
  std::string line_so_far = "page 1";
  Clock::time_point drawn_at{};
  std::unique_ptr<soap::CallControl> control;
  if (progress_) {
    control = std::make_unique<soap::CallControl>([&](const soap::TransferProgress& p) {
      std::lock_guard lock(line_mutex);
      const auto now = Clock::now();
      if (p.received == 0 || now - drawn_at < std::chrono::milliseconds(100)) return;
      drawn_at = now;
      *progress_ << '\r' << line_so_far << ", receiving " << ByteSize(p.received);
      if (p.receive_total > 0) *progress_ << " of " << ByteSize(p.receive_total);
      *progress_ << "\x1b[K" << std::flush;
    });
  }

  std::vector<std::int64_t> previous_ids;
  bool open = false;
  for (std::int64_t page = args_.Integer(page_param);; ++page) {
    args_.SetInteger(page_param, page);
    std::optional<soap::CallControlScope> scope;
    if (control) scope.emplace(*control);
    soap::DecodedResult result = invoker_.Invoke(op_, args_.args());
    scope.reset();
    ++pages_;

    std::string chunk;
    std::vector<std::int64_t> ids;
    std::size_t fresh = 0;
    const auto add = [&](std::optional<std::int64_t> id, const std::string& element) {
      if (id) {
        ids.push_back(*id);
        if (std::find(previous_ids.begin(), previous_ids.end(), *id) != previous_ids.end()) return;
      }
      ++fresh;
      chunk += open ? ",\n" : "[\n";
      open = true;
      chunk += element;
    };
    for (const soap::RecordBase* record : result.records) add(IdOf(record), Element(record));
    for (const std::int64_t id : result.integers) add(id, "  " + std::to_string(id));
    const std::size_t got = result.records.size() + result.integers.size();
    // A page that only repeats the page before ends the list where the
    // service answers a page past the end with the last page again: the
    // search operations of newer servers. Their other paged operation
    // (mc_project_get_issues_for_user) was seen to answer an empty page
    // there, but a repeat from a server of that generation is read the same
    // way rather than failed, as the library's AllPages reads it.
    const bool repeat_ends = op_.last_page_repeats || op_.since > 1;
    const bool repeated = repeat_ends && got > 0 && fresh == 0 && ids == previous_ids;
    const bool last = static_cast<std::int64_t>(got) < per_page || repeated;
    if (!last && fresh == 0) {
      throw soap::ResponseError("page " + std::to_string(page) + " of " + std::string(op_.name) +
                                " holds only records of the page before: the service does not "
                                "page; stopped");
    }
    if (last) chunk += open ? "\n]\n" : "[]\n";
    out_.Write(chunk);
    records_ += static_cast<std::int64_t>(fresh);
    previous_ids = std::move(ids);

    if (progress_) {
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      char line[128];
      std::snprintf(line, sizeof line, "page %lld, %lld issues, %.1f s", static_cast<long long>(pages_),
                    static_cast<long long>(records_), seconds);
      std::lock_guard lock(line_mutex);
      line_so_far = line;
      *progress_ << '\r' << line << "\x1b[K" << (last ? "\n" : "") << std::flush;
    }
    if (last) return;
  }
}

}  // namespace trackdesk::cli
