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
    if (r.has_array) out += " Array type: `" + Str(r.name) + "Array`.";
    if (r.plain) {
      out += " Its members are public data (`header->id`), always sent; it has no setters and "
             "no presence flags.";
    }
    out += "\n\n| Member | Type | Optional | Ownership | What it holds |\n|---|---|---|---|---|\n";
    for (const Member& m : r.members) {
      out += "| `" + Str(m.name) + "` | " + MemberType(m) + " | " + (r.plain ? "no" : "yes") +
             " | " + Ownership(m) + " | " + Str(m.description) + " |\n";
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
             ") | " + Shown(op.result, true) + " | " + Str(op.summary) + " |\n";
    }
    out += "\n";
    for (const Operation& op : codegen::Operations()) {
      if (op.family != family) continue;
      out += "#### " + Str(op.name) + "\n\n" + Str(op.summary) + " Result: " +
             Shown(op.result, true) + ".\n\n";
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
)";
}

}  // namespace

void EmitReference(Files& files) {
  std::string out = "# Reference: records and operations\n\n";
  out += "Generated from the tables in `codegen/` (`OperationTable.cpp`, `RecordTable.cpp`), "
         "from which the binding's code is generated too; do not edit. A test checks that "
         "this page matches them.\n\n";
  out += RecordsSection() + OperationsSection() + "\n" + HelpersSection();
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') {
    out.pop_back();
  }
  files["docs/reference.md"] = out;
}

}  // namespace codegen
