// Any bytes as the response of one operation (FUZZ_OPERATION picks which,
// and so the result kind): a result or a clean soap::Error, never a crash,
// a leak or undefined behaviour. The excerpt that errors carry is made of
// the same bytes and must stay short and readable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/RegisterBinding.h"
#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/codec/ResponseReader.h"
#include "soap/transport/ResponseExcerpt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (NS_mantisconnect::RegisterBinding(), true);
  (void)registered;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const soap::TypeRef& result =
      NS_mantisconnect::kOperations[NS_mantisconnect::Op::FUZZ_OPERATION].result;
  try {
    soap::DecodedResult decoded = soap::ReadResponse(body, result);
    // The caller owns the records of an array result.
    for (soap::RecordBase* record : decoded.ReleaseRecords()) delete record;
  } catch (const soap::Error&) {
  }

  const std::string excerpt = soap::ReadableExcerpt(body, "text/html; charset=ISO-8859-1");
  if (soap::Readable(excerpt) != excerpt || excerpt.size() > 4 * 300 + 3) __builtin_trap();
  return 0;
}
