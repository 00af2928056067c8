// Requests with any bytes in their texts and any fields in their dates: the
// writer either refuses cleanly, exactly when a text holds what XML cannot
// carry, or writes well-formed XML from which our own reader gets the same
// values back. A date setter refuses what the text form cannot carry.
#include <fuzzer/FuzzedDataProvider.h>
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/codec/RequestWriter.h"
#include "soap/model/Operation.h"
#include "soap/codec/ResponseReader.h"

namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::IssueNoteData;

// Whether XML 1.0 can carry `text` as character data: well-formed UTF-8
// without C0 control characters other than tab, line feed and carriage
// return, and without U+FFFE and U+FFFF. DEL (U+007F) and the C1 controls
// are characters of XML 1.0 and must go through.
bool Carriable(std::string_view text) {
  if (!soap::IsValidUtf8(text)) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
  }
  return text.find("\xEF\xBF\xBE") == std::string_view::npos &&
         text.find("\xEF\xBF\xBF") == std::string_view::npos;
}

// An operation whose one record parameter is named "return", so that the
// response reader takes its own request for a response and decodes the
// issue back.
const soap::ParamInfo kParams[] = {
    {"username", {soap::ValueKind::Text}},
    {"return", {soap::ValueKind::Record, &IssueData::kType}},
};
const soap::OperationInfo kEcho{"echo", kParams, {soap::ValueKind::Record, &IssueData::kType}};

[[noreturn]] void Fail() { __builtin_trap(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (NS_mantisconnect::RegisterBinding(), true);
  (void)registered;
  FuzzedDataProvider in(data, size);

  const std::string user = in.ConsumeRandomLengthString(64);
  const std::string summary = in.ConsumeRandomLengthString(256);
  const std::string description = in.ConsumeRandomLengthString(256);
  const std::string note_text = in.ConsumeRandomLengthString(256);

  auto date = std::make_unique<soap::XSDateTime>();
  try {
    const auto year = in.ConsumeIntegral<std::int64_t>();
    const int month = in.ConsumeIntegralInRange(-1, 14);
    const int day = in.ConsumeIntegralInRange(-1, 32);
    date->set_date(year, month, day);
  } catch (const soap::Error&) {
  }
  try {
    const int hour = in.ConsumeIntegralInRange(-1, 26);
    const int minute = in.ConsumeIntegralInRange(-1, 61);
    const int second = in.ConsumeIntegralInRange(-1, 61);
    date->set_time(hour, minute, second, in.ConsumeRandomLengthString(24));
  } catch (const soap::Error&) {
  }
  try {
    const bool negative = in.ConsumeBool();
    const int hours = in.ConsumeIntegralInRange(-1, 15);
    date->set_offset(negative, hours, in.ConsumeIntegralInRange(-1, 61));
  } catch (const soap::Error&) {
  }
  const std::string date_text = date->ToString();
  soap::XSDateTime reread;
  if (!reread.Parse(date_text) || reread.ToString() != date_text) Fail();

  IssueData issue;
  issue.set_summary(summary);
  issue.set_description(description);
  issue.set_due_date(date.release());
  auto* note = new IssueNoteData;
  note->set_text(note_text);
  issue.set_notes(NS_mantisconnect::IssueNoteDataArray{note});

  const soap::Arg args[] = {soap::Arg::Text(user), soap::Arg::Record(&issue)};
  const bool carriable =
      Carriable(user) && Carriable(summary) && Carriable(description) && Carriable(note_text);
  std::string request;
  try {
    request = soap::WriteRequest(NS_mantisconnect::ServiceNamespace, kEcho, args);
  } catch (const soap::Error&) {
    if (carriable) Fail();  // refused what XML can carry
    return 0;
  }
  if (!carriable) Fail();  // wrote what XML cannot carry

  pugi::xml_document doc;
  if (!doc.load_buffer(request.data(), request.size(), pugi::parse_default | pugi::parse_ws_pcdata)) {
    Fail();
  }
  const pugi::xml_node username = doc.first_element_by_path("SOAP-ENV:Envelope/SOAP-ENV:Body/NS1:echo/username");
  if (!username || user != username.text().get()) Fail();

  soap::DecodedResult decoded;
  try {
    decoded = soap::ReadResponse(request, kEcho.result);
  } catch (const soap::Error&) {
    Fail();
  }
  const auto* back = static_cast<const IssueData*>(decoded.record.get());
  if (!back || back->summary() != summary || back->description() != description) Fail();
  if (!back->due_date() || back->due_date()->ToString() != date_text) Fail();
  if (back->notes().length() != 1 || !back->notes()[0] || back->notes()[0]->text() != note_text) {
    Fail();
  }
  return 0;
}
