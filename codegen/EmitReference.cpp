// docs/reference.md: the records and the operations, from the same tables
// as the code, for readers who do not want to read headers.
#include <string>

#include "Emit.h"
#include "Text.h"

namespace codegen {
namespace {

std::string Str(std::string_view s) { return std::string(s); }

std::string Anchor(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') out += c;
    else if (c == ' ') out += '-';
  }
  return out;
}

// How a type reads in the reference: the C++ type, linked to its record.
std::string Shown(const Type& t, bool result) {
  std::string cpp = result ? ResultType(t) : ParamType(t);
  if (t.kind == Kind::Record || t.kind == Kind::RecordArray) {
    return "[`" + cpp + "`](#" + Anchor(t.cls) + ")";
  }
  return "`" + cpp + "`";
}

std::string MemberType(const Member& m) {
  switch (m.type.kind) {
    case Kind::Integer: return "`std::int64_t`";
    case Kind::Boolean: return "`bool`";
    case Kind::Text: return "`std::string`";
    case Kind::DateTime: return "`soap::XSDateTime*`";
    case Kind::Record: return "[`" + Str(m.type.cls) + "*`](#" + Anchor(m.type.cls) + ")";
    case Kind::RecordArray:
      return "[`" + Str(m.type.cls) + "Array`](#" + Anchor(m.type.cls) + ")";
    case Kind::ValueArray: return "`" + ValueArrayType(m.type) + "`";
    default: return "?";
  }
}

std::string Ownership(const Member& m) {
  switch (m.type.kind) {
    case Kind::Record:
    case Kind::DateTime: return "owned";
    case Kind::RecordArray: return "elements owned";
    default: return "";
  }
}

// The value types and the port factory, which the tables below name.
std::string ValuesSection() {
  return R"(## Getting a port, and the value types

`GetServicePort(useWSDL, address, invoker)` (`mantisconnect/binding/GetServicePort.h`) gives a
`std::shared_ptr<MantisConnectPortType>`. With `useWSDL` false, requests go to `address` (an
http or https URL; empty: `DefaultEndpointURL`); with `useWSDL` true, `address` is a service
description (URL or file) that names the endpoint, read at the first call. Without `invoker` the
port has one of its own. `port->set_limits(soap::TransportLimits)` sets its time-outs and
response size cap (the type is in `soap/TransportLimits.h`, which `mantisconnect.h` does not
include); `port->Supports("mc_login")` says whether the server at the endpoint has an
operation (see "What a server has" below).

| Type | What it is |
|---|---|
| `soap::ByteArray` | the bytes of a file (`xsd:base64Binary`): a reference-counted array of `std::uint8_t`; `ByteArray(std::vector<std::uint8_t>{...})`, `length()`, `data()`, `begin()`/`end()`, checked `[i]`. |
| `soap::TextArray` | a list of texts (`StringArray` on the wire): the same array of `std::string`, e.g. `soap::TextArray{"a", "b"}`. |
| `soap::IntegerArray` | a list of integers (`IntegerArray` on the wire): the same array of `std::int64_t`, e.g. `soap::IntegerArray{12938, 12939}`. |
| `soap::XSDateTime` | a date and time (`xsd:dateTime`), a pointer member owned by its record; `Parse("2024-05-01T10:00:00Z")`, `ToString()`, `year()` ... `second()`, `fraction()`, the zone offset, and checked setters (`soap/model/XSDateTime.h`). A null pointer is a date the service left empty. |
| `RecordArray<T>` (`TArray`) | a list of records, sharing its storage with the member it came from; `Adopt(...)` makes an `OwnedArray<T>` that destroys the records. |

Copies of these arrays share their elements: writing `a[0]` is seen through every copy;
changing the length gives the changed value a copy of its own.

)";
}

std::string RecordsSection() {
  std::string out = "## Records\n\n";
  out += "Every record is made with `new` (or `std::make_unique`) and destroyed with `delete`; "
         "it destroys what it owns: its nested records and dates, and the elements of its "
         "arrays. Members marked optional have a presence flag: `set_x` raises it, `x_stored()` "
         "reads it, and a request carries only the members whose flag is raised. "
         "See `soap/model/Ownership.h` for the setters that take `std::unique_ptr` and "
         "`OwnedArray`.\n\n";
  std::string family;
  for (const Record& r : codegen::Records()) {
    if (r.family != family) {
      family = r.family;
      out += "### " + family + " records\n\n";
    }
    out += "#### " + Str(r.name) + "\n\n" + Str(r.description);
    if (r.since != kOriginal) out += " Newer servers only.";
    if (r.has_array) out += " Array type: `" + Str(r.name) + "Array`.";
    if (r.plain) {
      out += " Its members are public data (`header->id`), always sent; it has no setters and "
             "no presence flags.";
    }
    out += "\n\n| Member | Type | Optional | Ownership | What it holds |\n|---|---|---|---|---|\n";
    for (const Member& m : r.members) {
      std::string what = Str(m.description);
      if (!m.wire.empty()) what += " (sent as " + Str(m.wire) + ")";
      if (!m.declared.empty()) {
        what += " (the service's description calls it a " + Str(m.declared) +
                "; the service takes it as one text)";
      }
      out += "| `" + Str(m.name) + "` | " + MemberType(m) + " | " + (r.plain ? "no" : "yes") +
             " | " + Ownership(m) + " | " + what + " |\n";
    }
    out += "\n";
  }
  return out;
}

std::string OperationsSection() {
  std::string out = "## Operations\n\n";
  out += "All operations are members of `MantisConnectPortType`, obtained from "
         "`GetServicePort`. Each is one synchronous request; every failure is an exception "
         "(see the README's table of errors). The caller owns every record an operation "
         "returns, with everything nested in it and every element of a returned array; a "
         "record passed in is only read. Every operation but `mc_version` takes the "
         "credentials `username` and `password` first.\n\n";
  for (std::string_view family : kFamilies) {
    out += "### " + Str(family) + "\n\n";
    out += "| # | Operation | Result | What it does |\n|---|---|---|---|\n";
    int position = 0;
    for (const Operation& op : codegen::Operations()) {
      ++position;
      if (op.family != family) continue;
      out += "| " + std::to_string(position) + " | [`" + Str(op.name) + "`](#" + Anchor(op.name) +
             ") | " + Shown(op.result, true) + " | " + Str(op.summary) +
             (op.since == kOriginal ? "" : " Newer servers only.") + " |\n";
    }
    out += "\n";
    for (const Operation& op : codegen::Operations()) {
      if (op.family != family) continue;
      out += "#### " + Str(op.name) + "\n\n" + Str(op.summary) + " Result: " +
             Shown(op.result, true) + ".";
      if (op.since != kOriginal) {
        out += " Newer servers only: an older one answers it with a fault, thrown as "
               "`soap::OperationUnavailableError`; `port->Supports(\"" + Str(op.name) +
               "\")` tells beforehand.";
      }
      if (op.last_page_repeats) {
        out += " A page past the end repeats the last page rather than coming back empty; "
               "`AllPages` stops on it.";
      }
      out += "\n\n";
      if (op.params.empty()) {
        out += "No parameters.\n\n";
        continue;
      }
      out += "| Parameter | Type | What it is |\n|---|---|---|\n";
      for (const Param& p : op.params) {
        out += "| `" + Str(p.name) + "` | " + Shown(p.type, false) + " | " + Str(p.description) +
               " |\n";
      }
      out += "\n";
    }
  }
  return out;
}

// The hand-written helpers beside the generated interface.
std::string HelpersSection() {
  return R"(## Helpers

### Edits that keep someone else's change

`mantisconnect/binding/GuardedUpdate.h` (included by `mantisconnect.h`). `mc_issue_update` writes every member it is sent over what the service holds, so an issue read, changed and sent back whole reverts what another user changed in between. These helpers send an edit only while the issue is still as the edit began, and otherwise send nothing and say what changed.

| Helper | What it does |
|---|---|
| `UpdateIssueIfUnchanged(port, username, password, issue_id, changes, before, check = UpdateCheck::kIfUnchanged)` | reads the issue; when its `last_updated` and every other member are as in `before` (the issue as the edit began), sends `changes` with `mc_issue_update`; otherwise sends nothing. `UpdateCheck::kForce` sends at once, without reading |
| `UpdateIssueIfUnchanged(port, username, password, issue_id, changes, last_updated, check)` | the same when only the `last_updated` the edit began from is known (a `const soap::XSDateTime*`, null for none) |
| `GuardedUpdateResult` | `sent`; `result` (what `mc_issue_update` answered, when sent); `changed` (when not sent: the members that differ between `before` and the issue now, in declaration order); `current` (the issue as read before deciding, the caller's; null when forced) |
| `ChangedMembers(before, now)` | the names of the members whose values differ between two records of the same class, nested records, dates and arrays compared deep; a member not carried counts as its empty value |
| `OnlyChanges(before, edited)` | a new `IssueData` with only the members that differ, copied from `edited`: what an edit needs to send, so that the service keeps every other member |

Between the read and the update there is one request's round trip in which another change can still land: the service has no conditional update. Sending only the changed members keeps such a change to any other member.

### What a server has

Newer servers add operations to the original interface (marked "Newer servers only" above). `port->Supports("mc_issues_get")` (`Support.h`) answers `Support::kYes`, `kNo` or `kUnknown`: yes for every operation of the original interface; for a newer one, what the endpoint's service description names (the one the port was made from, else the endpoint's `?wsdl`, read once), or what an earlier call of it showed. An older server answers a newer operation with a fault that is thrown as `soap::OperationUnavailableError` (a `soap::SoapFault`); the port then remembers `kNo` for that endpoint, for every port of the process. A caller falls back on `kNo` or on that exception.

### Many issues at once, and every page

`mantisconnect/binding/Batches.h`:

| Helper | What it does |
|---|---|
| `MissingIds(asked, got)` | the ids of `asked` (an `IntegerArray`) for which `got` (the result of `mc_issues_get` or `mc_issues_get_header`) holds no issue, in the order asked: the server leaves out, without a fault, ids that do not exist or that the account may not see |
| `AllPages<T>(per_page, fetch)` | calls `fetch(page_number)` for pages 1, 2, ... and returns every record as one `OwnedArray<T>`; stops on a page shorter than `per_page`, or on one that repeats the page before (the search operations answer a page past the end with the last page again), so it never loops |
| `AllIdPages(per_page, fetch)` | the same for `mc_filter_search_issue_ids` |

### Progress and cancelling

`soap/CallControl.h` (include it beside `mantisconnect.h`). A `soap::CallControl` is shared between the thread that calls and the threads that watch: while a `soap::CallControlScope scope(control);` lives on the calling thread, every call that thread makes reports to it. From any thread, `control.progress()` gives a `soap::TransferProgress` (`sent`, `send_total`, `received`, `receive_total`: bytes of the request and of the response body; a total is 0 while unknown, and stays 0 for a response whose length the server does not announce), and `control.Cancel()` ends the call: it throws `soap::CallCancelled` (a `soap::TransportError`) within about a second, at once while data moves; a call begun under a cancelled control sends nothing. `CallControl(listener)` also calls `listener(progress)` with every new figure, on the thread that receives (quick, no calls on a port; what it throws is ignored). `Reset()` makes a control new again between calls. The connection of a cancelled call is closed, not reused.

```cpp
soap::CallControl control;  // e.g. a member of the window
// worker thread:
soap::CallControlScope scope(control);
auto bytes = port->mc_issue_attachment_get(user, password, attachment_id);
// GUI thread: a timer shows control.progress(); "Cancel" calls control.Cancel()
```
)";
}

}  // namespace

void EmitReference(Files& files) {
  std::string out = "# Reference: records and operations\n\n";
  out += "Generated from the tables in `codegen/` (`OperationTable.cpp`, `RecordTable.cpp`), "
         "from which the binding's code is generated too; do not edit. A test checks that "
         "this page matches them.\n\n";
  out += ValuesSection() + RecordsSection() + OperationsSection() + "\n" + HelpersSection();
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') {
    out.pop_back();
  }
  files["docs/reference.md"] = out;
}

}  // namespace codegen
