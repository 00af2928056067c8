// How the proxy turns one call into an invocation: each argument becomes a
// soap::Arg view, the invoker writes, sends and reads, and the decoded
// result is handed out as the operation's C++ type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "mantisconnect/binding/Operations.h"
#include "soap/Errors.h"
#include "soap/transport/HttpInvoker.h"

namespace NS_mantisconnect::detail {

inline soap::Arg MakeArg(const std::string& v) { return soap::Arg::Text(v); }
inline soap::Arg MakeArg(std::int64_t v) { return soap::Arg::Integer(v); }
inline soap::Arg MakeArg(bool v) { return soap::Arg::Boolean(v); }
inline soap::Arg MakeArg(const soap::ByteArray& v) { return soap::Arg::Bytes(v); }
inline soap::Arg MakeArg(const soap::RecordBase* v) { return soap::Arg::Record(v); }
inline soap::Arg MakeArg(const soap::TextArray& v) { return soap::Arg::Texts(v); }
inline soap::Arg MakeArg(const soap::IntegerArray& v) { return soap::Arg::Integers(v); }
template <class T>
soap::Arg MakeArg(const soap::RecordArray<T>& v) {
  return soap::Arg::Records(v.storage());
}

template <class R>
struct Take;
template <>
struct Take<std::string> {
  static std::string From(soap::DecodedResult& r) { return std::move(r.text); }
};
template <>
struct Take<std::int64_t> {
  static std::int64_t From(soap::DecodedResult& r) { return r.integer; }
};
template <>
struct Take<bool> {
  static bool From(soap::DecodedResult& r) { return r.boolean; }
};
template <>
struct Take<soap::ByteArray> {
  static soap::ByteArray From(soap::DecodedResult& r) { return std::move(r.bytes); }
};
template <>
struct Take<soap::TextArray> {
  static soap::TextArray From(soap::DecodedResult& r) { return std::move(r.texts); }
};
template <>
struct Take<soap::IntegerArray> {
  static soap::IntegerArray From(soap::DecodedResult& r) { return std::move(r.integers); }
};
template <class T>
struct Take<soap::RecordArray<T>> {
  static soap::RecordArray<T> From(soap::DecodedResult& r) {
    return soap::RecordArray<T>(r.ReleaseRecords());
  }
};
template <class T>
struct Take<T*> {
  static T* From(soap::DecodedResult& r) { return static_cast<T*>(r.record.release()); }
};

// Whether a fault is an older server's answer to an operation it does not
// know ("Procedure 'mc_login' not present").
bool NamesUnknownOperation(const soap::SoapFault& fault, std::string_view operation);
// Remembers for the invoker's endpoint whether its server has `operation`.
void LearnSupport(const soap::HttpInvoker& invoker, std::string_view operation, bool has);

template <class R, class... A>
R Call(soap::HttpInvoker& invoker, Op op, const A&... args) {
  const std::array<soap::Arg, sizeof...(A)> packed{MakeArg(args)...};
  const soap::OperationInfo& info = kOperations[op];
  if (info.since == 1) {
    soap::DecodedResult result = invoker.Invoke(info, packed);
    return Take<R>::From(result);
  }
  // An operation of the newer interface: what the call shows about the
  // server is remembered for its endpoint.
  soap::DecodedResult result;
  try {
    result = invoker.Invoke(info, packed);
  } catch (const soap::SoapFault& fault) {
    if (!NamesUnknownOperation(fault, info.name)) throw;
    LearnSupport(invoker, info.name, false);
    throw soap::OperationUnavailableError(info.name, fault);
  }
  LearnSupport(invoker, info.name, true);
  return Take<R>::From(result);
}

}  // namespace NS_mantisconnect::detail
