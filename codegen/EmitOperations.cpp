// The interface MantisConnectPortType, the runtime operation table, the
// proxy that sends each operation through the invoker, and UnimplementedPort,
// all from the operation table.
#include <string>
#include <vector>

#include "Emit.h"
#include "Text.h"

namespace codegen {
namespace {

// Every file this emitter writes opens with the Banner() built from this path, the operation table
// they are all generated from.
constexpr std::string_view kTable = "codegen/OperationTable.cpp";

// Returns one string per parameter, in table order: its C++ type from ParamType(), then the name
// when `named` is true. The unnamed form serves the throwing definitions, which never read their
// arguments; a parameter `id` then yields "T" instead of "T id".
std::vector<std::string> Params(const Operation& op, bool named) {
  std::vector<std::string> out;
  for (const Param& p : op.params) {
    out.push_back(ParamType(p.type) + (named ? " " + std::string(p.name) : ""));
  }
  return out;
}

// Puts `s` in double quotes and escapes only '"' and '\\' with a backslash, so a"b becomes "a\"b".
// Every other character is copied as it is.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Results the caller owns (records, record arrays) must not be dropped.
std::string Owned(const Operation& op) {
  // Only the declarations get this prefix. The out-of-line definitions written by the source
  // emitters repeat the signature without it.
  return op.result.kind == Kind::Record || op.result.kind == Kind::RecordArray ? "[[nodiscard]] "
                                                                               : "";
}

std::string Interface() {
  std::string out = Banner(kTable);
  out += R"(//
// The service interface: its synchronous operations, in the order of the
// service's interface. Every failure is thrown as one of the exceptions of
// soap/Errors.h.
//
// Ownership: the caller owns every record an operation returns, with all
// records nested in it and every element of a returned record array;
// Adopt() of soap/model/Ownership.h hands them to owners that destroy them.
// A record passed as a parameter is only read.
//
// The operations of the newer interface come last and are not pure: a class
// written against the original interface compiles and behaves as before,
// and on it they throw soap::NotImplementedError. Supports() says whether
// the server at a port's endpoint has one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mantisconnect/binding/Records.h"
#include "mantisconnect/binding/ServiceConstants.h"
#include "mantisconnect/binding/Support.h"
#include "soap/model/Invokable.h"

namespace NS_mantisconnect {

class MantisConnectPortType : public soap::Invokable {
 public:
)";
  // Holds the family of the previous operation, so a "--- family ---" heading is written only
  // where the family changes. A family that comes back after another one gets a second heading.
  std::string family;
  // The numbering is 1-based and counts every operation, so the third operation in the table is
  // commented "3. …".
  int position = 0;
  for (const Operation& op : Operations()) {
    ++position;
    if (op.family != family) {
      family = op.family;
      out += "  // --- " + family + " ---\n";
    }
    out += Comment("  ", std::to_string(position) + ". " + std::string(op.summary) +
                             (op.since == kOriginal ? "" : " (Newer servers only.)"));
    // Operations of the original interface are declared pure. Newer ones have no "= 0" and get a
    // throwing definition from InterfaceSource(), which is why a class written only against the
    // original interface still compiles.
    out += Wrapped("  ",
                   Owned(op) + "virtual " + ResultType(op.result) + " " + std::string(op.name) + "(",
                   Params(op, true), op.since == kOriginal ? ") = 0;" : ");");
  }
  // Supports() is virtual but not pure. Its definition is not produced by this emitter.
  out += R"(
  // --- What the server has ---
  // Whether the server at this port's endpoint has `operation`: kYes for
  // the operations of the original interface, kNo for a name that is none
  // of this interface's. For a newer one a port asks the service
  // description once per endpoint (the one it was made from, else the
  // endpoint's "?wsdl"); without one the answer is kUnknown until a call
  // of the operation settles it (soap::OperationUnavailableError when the
  // server lacks it). Answers are remembered per endpoint for the process.
  // A port that makes no calls (a test's fake) answers kUnknown for the
  // newer operations unless it overrides this.
  [[nodiscard]] virtual Support Supports(std::string_view operation);
)";
  out += "};\n\n}  // namespace NS_mantisconnect\n";
  return out;
}

// The newer operations' definitions in the interface: a class that does not
// override them throws.
std::string InterfaceSource() {
  std::string out = Banner(kTable);
  out += R"(#include "mantisconnect/binding/MantisConnectPortType.h"

#include "soap/Errors.h"

namespace NS_mantisconnect {
)";
  // Skips the original operations because they are pure and have no body. The test on op.since
  // must match the one in Interface(), or a declared operation would lack its definition.
  for (const Operation& op : Operations()) {
    if (op.since == kOriginal) continue;
    out += "\n";
    out += Wrapped("",
                   ResultType(op.result) + " MantisConnectPortType::" + std::string(op.name) + "(",
                   Params(op, false), ") {");
    // The exception names the operation, using the same quoted text as the operation table.
    out += "  throw soap::NotImplementedError(" + Quoted(op.name) + ");\n}\n";
  }
  out += "\n}  // namespace NS_mantisconnect\n";
  return out;
}

// The enumerators of Op follow Operations() order, as do the rows of kOperations, so an Op value
// is the index of its own row. kOperationCount is the table's size.
std::string OperationsHeader() {
  std::string out = Banner(kTable);
  out += R"(//
// The runtime operation table: for every operation its name, its parameters
// in the order they travel with their types, its result type, its family and
// a one-line summary, in the interface's declaration order. It alone decides
// what each request carries and how each result is read.
#pragma once

#include "mantisconnect/binding/ArrayTypes.h"
#include "soap/model/Operation.h"

namespace NS_mantisconnect {

enum Op : unsigned {
)";
  for (const Operation& op : Operations()) out += "  " + std::string(op.name) + ",\n";
  out += "};\n\n";
  out += "inline constexpr unsigned kOperationCount = " + std::to_string(Operations().size()) +
         ";\n";
  out += "extern const soap::OperationInfo kOperations[kOperationCount];\n\n";
  out += "}  // namespace NS_mantisconnect\n";
  return out;
}

// Writes a ParamInfo array named k_<operation> for each operation that has parameters, then one
// kOperations row per operation, in the same order as the enum.
std::string OperationsSource() {
  std::string out = Banner(kTable);
  out += R"(#include "mantisconnect/binding/Operations.h"

#include "mantisconnect/binding/ArrayTypes.h"

namespace NS_mantisconnect {
namespace {

)";
  for (const Operation& op : Operations()) {
    // An operation without parameters gets no array, since C++ has no zero-length arrays. Its row
    // uses {} instead.
    if (op.params.empty()) continue;
    out += "constexpr soap::ParamInfo k_" + std::string(op.name) + "[] = {\n";
    for (const Param& p : op.params) {
      out += "    {" + Quoted(p.name) + ", " + TypeRefInit(p.type) + ", " + Quoted(p.description) +
             "},\n";
    }
    out += "};\n";
  }
  out += "\n}  // namespace\n\n";
  out += "constinit const soap::OperationInfo kOperations[kOperationCount] = {\n";
  for (const Operation& op : Operations()) {
    const std::string params = op.params.empty() ? "{}" : "k_" + std::string(op.name);
    std::vector<std::string> parts = {Quoted(op.name), params, TypeRefInit(op.result),
                                      Quoted(op.family), Quoted(op.summary)};
    // Trailing fields are positional. `since` is written when it differs from kOriginal, or when
    // last_page_repeats must follow it. An original operation whose last page repeats gives "{…,
    // <kOriginal>, true}", while a plain original row stops after the summary and leaves the rest
    // to the defaults of aggregate initialization.
    if (op.since != kOriginal || op.last_page_repeats) parts.push_back(std::to_string(op.since));
    if (op.last_page_repeats) parts.push_back("true");
    out += Wrapped("    ", "{", parts, "},");
  }
  out += "};\n\n}  // namespace NS_mantisconnect\n";
  return out;
}

// Declares an override for every operation, plus the limit accessors and Supports(), which the
// proxy handles through its invoker.
std::string ProxyHeader() {
  std::string out = Banner(kTable);
  out += R"(//
// The client side of MantisConnectPortType: each operation hands its
// arguments and its row of the operation table to the invoker and converts
// the decoded result to the operation's C++ type.
#pragma once

#include <memory>

#include "mantisconnect/binding/MantisConnectPortType.h"

namespace soap {
class HttpInvoker;
}

namespace NS_mantisconnect {

class MantisConnectProxy final : public MantisConnectPortType {
 public:
  explicit MantisConnectProxy(std::shared_ptr<soap::HttpInvoker> invoker);

  void set_limits(const soap::TransportLimits& limits) override;
  soap::TransportLimits limits() const override;
  [[nodiscard]] Support Supports(std::string_view operation) override;

)";
  for (const Operation& op : Operations()) {
    out += Wrapped("  ", Owned(op) + ResultType(op.result) + " " + std::string(op.name) + "(",
                   Params(op, true), ") override;");
  }
  // The proxy holds its invoker through a shared_ptr, so the invoker stays alive as long as any
  // proxy still refers to it.
  out += "\n private:\n  std::shared_ptr<soap::HttpInvoker> invoker_;\n};\n\n";
  out += "}  // namespace NS_mantisconnect\n";
  return out;
}

// Each body forwards to detail::Call<Result>() with the invoker, the operation's Op value and the
// arguments. The arguments go in table order, the same order as that operation's ParamInfo array.
std::string ProxySource() {
  std::string out = Banner(kTable);
  out += R"(#include "mantisconnect/binding/MantisConnectProxy.h"

#include "mantisconnect/binding/ProxyCall.h"

namespace NS_mantisconnect {

MantisConnectProxy::MantisConnectProxy(std::shared_ptr<soap::HttpInvoker> invoker)
    : invoker_(std::move(invoker)) {}

void MantisConnectProxy::set_limits(const soap::TransportLimits& limits) {
  invoker_->set_limits(limits);
}

soap::TransportLimits MantisConnectProxy::limits() const { return invoker_->limits(); }
)";
  for (const Operation& op : Operations()) {
    out += "\n";
    out += Wrapped("", ResultType(op.result) + " MantisConnectProxy::" + std::string(op.name) + "(",
                   Params(op, true), ") {");
    // The first two arguments are always the invoker and the enumerator; the parameter names
    // follow.
    std::vector<std::string> args = {"*invoker_", "Op::" + std::string(op.name)};
    for (const Param& p : op.params) args.emplace_back(p.name);
    out += Wrapped("  ", "return detail::Call<" + ResultType(op.result) + ">(", args, ");");
    out += "}\n";
  }
  out += "\n}  // namespace NS_mantisconnect\n";
  return out;
}

// Overrides every operation, the pure original ones included, so the class can be instantiated and
// a fake needs to override only what it uses. Supports() is left to the base class.
std::string UnimplementedHeader() {
  std::string out = Banner(kTable);
  out += R"(//
// A port on which every operation throws soap::NotImplementedError naming
// the operation. Derive a fake from it and override only the operations a
// test needs:
//
//   class VersionOnly : public NS_mantisconnect::UnimplementedPort {
//    public:
//     std::string mc_version() override { return "1.2.3"; }
//   };
#pragma once

#include "mantisconnect/binding/MantisConnectPortType.h"

namespace NS_mantisconnect {

class UnimplementedPort : public MantisConnectPortType {
 public:
)";
  for (const Operation& op : Operations()) {
    out += Wrapped("  ", Owned(op) + ResultType(op.result) + " " + std::string(op.name) + "(",
                   Params(op, true), ") override;");
  }
  out += "};\n\n}  // namespace NS_mantisconnect\n";
  return out;
}

// Every definition throws soap::NotImplementedError with the operation's name and leaves its
// parameters unnamed.
std::string UnimplementedSource() {
  std::string out = Banner(kTable);
  out += R"(#include "mantisconnect/binding/UnimplementedPort.h"

#include "soap/Errors.h"

namespace NS_mantisconnect {
)";
  for (const Operation& op : Operations()) {
    out += "\n";
    out += Wrapped("", ResultType(op.result) + " UnimplementedPort::" + std::string(op.name) + "(",
                   Params(op, false), ") {");
    out += "  throw soap::NotImplementedError(" + Quoted(op.name) + ");\n}\n";
  }
  out += "\n}  // namespace NS_mantisconnect\n";
  return out;
}

}  // namespace

// Assigns each path as a key, so running the emitter again replaces the text instead of adding a
// second entry. Every header is paired with the source that defines its members.
void EmitOperations(Files& files) {
  files["mantisconnect/binding/MantisConnectPortType.h"] = Interface();
  files["mantisconnect/binding/MantisConnectPortType.cpp"] = InterfaceSource();
  files["mantisconnect/binding/Operations.h"] = OperationsHeader();
  files["mantisconnect/binding/Operations.cpp"] = OperationsSource();
  files["mantisconnect/binding/MantisConnectProxy.h"] = ProxyHeader();
  files["mantisconnect/binding/MantisConnectProxy.cpp"] = ProxySource();
  files["mantisconnect/binding/UnimplementedPort.h"] = UnimplementedHeader();
  files["mantisconnect/binding/UnimplementedPort.cpp"] = UnimplementedSource();
}

}  // namespace codegen
