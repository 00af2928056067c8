// Writes the SOAP 1.1 RPC/encoded request of one call.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "soap/codec/RequestBody.h"
#include "soap/model/Operation.h"

namespace soap {

// The request document of `operation` called with `args` (one per declared
// parameter, in order), the operation element in namespace `ns`. Records
// are written as multi-reference values after the operation element.
// Throws NotRegisteredError for a record or array type that is not
// registered, soap::Error for a text that XML cannot carry, and
// std::logic_error when `args` do not match the operation's parameters.
std::string WriteRequest(std::string_view ns, const OperationInfo& operation,
                         std::span<const Arg> args);

// The same document as the transport sends it: byte content stays the
// caller's bytes, encoded as base64 as the body goes out. The body shares
// the bytes of `args`; they must not change while it is in use.
RequestBody WriteRequestBody(std::string_view ns, const OperationInfo& operation,
                             std::span<const Arg> args);

}  // namespace soap
