// Every page of a paged operation as one JSON array, written as it comes:
// page_number counts up from the first page asked for until a page shorter
// than per_page, and only one page is held in memory at a time.
//
// Records that the page before already held are left out (a record added
// to the service between two requests moves the others down by one). A full
// page with nothing new ends the export: as the end where the operation
// may answer a page past the end with the last page again (the operations
// of newer servers), else with an error instead of asking forever a
// service that ignores page_number.
#pragma once

#include <cstdint>
#include <ostream>

#include "CallArguments.h"
#include "Output.h"
#include "soap/model/Operation.h"
#include "soap/transport/HttpInvoker.h"

namespace trackdesk::cli {

class PagedExport {
 public:
  // `progress`: where to show the progress line, or null.
  PagedExport(soap::HttpInvoker& invoker, const soap::OperationInfo& op, CallArguments& args,
              Output& out, std::ostream* progress);

  // Throws what the calls throw; the array then stays open on stdout.
  void Run();

  std::int64_t pages() const noexcept { return pages_; }
  std::int64_t records() const noexcept { return records_; }

 private:
  void Fetch();

  soap::HttpInvoker& invoker_;
  const soap::OperationInfo& op_;
  CallArguments& args_;
  Output& out_;
  std::ostream* progress_;
  std::int64_t pages_ = 0;
  std::int64_t records_ = 0;
};

}  // namespace trackdesk::cli
