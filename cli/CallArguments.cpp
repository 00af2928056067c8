/*
 * Turns the per-parameter texts of one command-line call into typed values for a SOAP operation
 * and hands them out as a list of soap::Arg. The constructor walks the operation's parameters in
 * order, skips credential parameters, converts each given text through Convert, and rejects a
 * missing parameter unless it is named as optional. Convert parses by the parameter's ValueKind;
 * bytes, records and arrays may also be read from @FILE or from "-" (stdin), and stdin can serve
 * only one parameter. The setters can fill or override slots after construction, and args()
 * rebuilds its span in parameter order on every call.
 */
#include "CallArguments.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "OperationCatalog.h"
#include "UsageError.h"
#include "soap/codec/Base64.h"

namespace trackdesk::cli {

using soap::ValueKind;

// One slot per parameter of the operation; only the member that matches the parameter's kind is
// used. given is true once the command line or a setter has filled the slot.
struct CallArguments::Value {
  bool given = false;
  std::string text;
  std::int64_t integer = 0;
  bool boolean = false;
  soap::ByteArray bytes;
  std::unique_ptr<soap::RecordBase> record;
  std::optional<RecordArrayOwner> records;
  soap::TextArray texts;
  soap::IntegerArray integers;
};

namespace {

// For example, parameter "id" at position 3 gives "--id (argument 3)"; a position of 0 or less
// leaves just "--id".
std::string Where(const soap::ParamInfo& param, const ArgText& given) {
  std::string where = "--" + std::string(param.name);
  if (given.position > 0) where += " (argument " + std::to_string(given.position) + ")";
  return where;
}

std::string ReadFile(const std::string& path, const std::string& where) {
  std::ifstream in(path, std::ios::binary);
  // errno still holds the reason the open failed, so the message can say why the file could not be
  // read.
  if (!in) throw UsageError(where + ": cannot read '" + path + "': " + std::strerror(errno));
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() after the whole read catches a read error. An empty file is not an error and yields
  // empty content.
  if (in.bad()) throw UsageError(where + ": cannot read '" + path + "': " + std::strerror(errno));
  return content;
}

// from_chars takes an optional '-' but rejects a leading '+' or whitespace. "12x" fails because
// ptr stops before end, and "" fails as well. Out of range is checked first so that it gets its
// own message.
std::int64_t ParseInteger(const std::string& text, const std::string& where) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec == std::errc::result_out_of_range) {
    throw UsageError(where + ": " + text + " is outside the 64-bit integer range");
  }
  if (ec != std::errc() || ptr != end || text.empty()) {
    throw UsageError(where + ": expected an integer, got '" + text + "'");
  }
  return v;
}

// Only these four spellings are accepted, and case matters, so "True" is rejected.
bool ParseBoolean(const std::string& text, const std::string& where) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw UsageError(where + ": expected true or false, got '" + text + "'");
}

soap::ByteArray ToBytes(const std::string& content) {
  std::vector<std::uint8_t> bytes(content.begin(), content.end());
  return soap::ByteArray(std::move(bytes));
}

}  // namespace

CallArguments::CallArguments(const soap::OperationInfo& op, const Invocation& call,
                             const StdinReader& read_stdin,
                             std::span<const std::string_view> optional)
    : op_(op), values_(op.params.size()) {
  // values_ has one slot per parameter, so index i matches op.params[i]. Credential slots stay at
  // their defaults with given false.
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    const soap::ParamInfo& param = op.params[i];
    if (OperationCatalog::IsCredential(param)) continue;
    // call.values may be shorter than the parameter list, and a null entry counts as not given.
    if (i < call.values.size() && call.values[i]) {
      Convert(param, *call.values[i], values_[i], read_stdin);
      values_[i].given = true;
    } else if (std::find(optional.begin(), optional.end(), param.name) == optional.end()) {
      throw UsageError(std::string(op.name) + ": --" + std::string(param.name) + " is required (" +
                       OperationCatalog::TypeName(param.type) + "); '" + "trackdesk-cli " +
                       std::string(op.name) + " --help' lists the parameters");
    }
  }
}

CallArguments::~CallArguments() = default;

void CallArguments::Convert(const soap::ParamInfo& param, const ArgText& given, Value& value,
                            const StdinReader& read_stdin) {
  const std::string where = Where(param, given);
  const std::string& text = given.text;

  // Bytes and JSON may come from a file or from stdin.
  std::string source = where;
  // Runs only for the kinds that accept files or stdin. As a side effect it sets source, so
  // "@a.json" makes later errors start with "--x from 'a.json'" instead of "--x".
  const auto content = [&]() -> std::string {
    if (text == "-") {
      // stdin_used_ lives on the object, so a second "-" in the same call is refused: stdin can be
      // read only once.
      if (stdin_used_) throw UsageError(where + ": stdin is already read for another parameter");
      stdin_used_ = true;
      source = where + " from stdin";
      return read_stdin();
    }
    if (!text.empty() && text[0] == '@') {
      source = where + " from '" + text.substr(1) + "'";
      return ReadFile(text.substr(1), where);
    }
    return text;
  };

  switch (param.type.kind) {
    // Text is taken literally, so "-" or "@name" is passed through as text and not read from a
    // file.
    case ValueKind::Text: value.text = text; break;
    case ValueKind::Integer: value.integer = ParseInteger(text, where); break;
    case ValueKind::Boolean: value.boolean = ParseBoolean(text, where); break;
    case ValueKind::Bytes: {
      // "-" or "@FILE" means the raw bytes are read; any other text must be base64.
      if (text == "-" || (!text.empty() && text[0] == '@')) {
        value.bytes = ToBytes(content());
      } else {
        auto decoded = soap::DecodeBase64(text);
        if (!decoded) throw UsageError(where + ": not base64 text (give @FILE or - for raw bytes)");
        value.bytes = soap::ByteArray(std::move(*decoded));
      }
      break;
    }
    case ValueKind::Record: {
      // content() has to run before ParseJson, because it sets source, and both the parse errors
      // and the rewrapped errors name that source.
      const std::string json_text = content();  // names `source` first
      const nlohmann::json json = ParseJson(json_text, source);
      try {
        value.record = RecordFromJson(json, *param.type.record_type, std::string(param.name));
      } catch (const UsageError& e) {
        throw UsageError(source + ": " + e.what());
      }
      break;
    }
    case ValueKind::RecordArray: {
      const std::string json_text = content();  // names `source` first
      const nlohmann::json json = ParseJson(json_text, source);
      try {
        value.records.emplace(RecordsFromJson(json, *param.type.record_type, std::string(param.name)));
      } catch (const UsageError& e) {
        throw UsageError(source + ": " + e.what());
      }
      break;
    }
    case ValueKind::ValueArray: {
      const std::string json_text = content();  // names `source` first
      const nlohmann::json json = ParseJson(json_text, source);
      try {
        // The array's element kind decides whether the JSON is read as integers or as texts;
        // args() makes the same choice when it builds the Arg.
        if (param.type.array_type->element_kind == ValueKind::Integer) {
          value.integers = IntegersFromJson(json, std::string(param.name));
        } else {
          value.texts = TextsFromJson(json, std::string(param.name));
        }
      } catch (const UsageError& e) {
        throw UsageError(source + ": " + e.what());
      }
      break;
    }
    // A date cannot be given as a top-level parameter and is refused here.
    case ValueKind::DateTime:
      throw UsageError(where + ": dates are taken only inside records");
  }
}

// at() throws std::out_of_range for an index beyond the operation's parameters.
bool CallArguments::Has(std::size_t param) const { return values_.at(param).given; }

std::int64_t CallArguments::Integer(std::size_t param) const { return values_.at(param).integer; }

// at() checks the index first, so the unchecked [] on the next line stays in range. The slot then
// counts as given, like one filled from the command line.
void CallArguments::SetInteger(std::size_t param, std::int64_t value) {
  values_.at(param).integer = value;
  values_[param].given = true;
}

void CallArguments::SetText(std::size_t param, std::string value) {
  values_.at(param).text = std::move(value);
  values_[param].given = true;
}

const soap::RecordBase* CallArguments::Record(std::size_t param) const { return values_.at(param).record.get(); }

// Rebuilt on every call, into the member args_, so a span returned earlier no longer holds once
// args() runs again. Slots that were never given still get an Arg with their default: empty text,
// 0, false, a null record or an empty array.
std::span<const soap::Arg> CallArguments::args() const {
  args_.clear();
  for (std::size_t i = 0; i < op_.params.size(); ++i) {
    const Value& v = values_[i];
    switch (op_.params[i].type.kind) {
      case ValueKind::Text: args_.push_back(soap::Arg::Text(v.text)); break;
      case ValueKind::Integer: args_.push_back(soap::Arg::Integer(v.integer)); break;
      case ValueKind::Boolean: args_.push_back(soap::Arg::Boolean(v.boolean)); break;
      case ValueKind::Bytes: args_.push_back(soap::Arg::Bytes(v.bytes)); break;
      case ValueKind::Record: args_.push_back(soap::Arg::Record(v.record.get())); break;
      case ValueKind::RecordArray: {
        // A function-level static is used when no records were given, so the Arg always refers to
        // storage that outlives the call.
        static const soap::RecordArrayStorage kEmpty;
        args_.push_back(soap::Arg::Records(v.records ? v.records->items() : kEmpty));
        break;
      }
      case ValueKind::ValueArray:
        args_.push_back(op_.params[i].type.array_type->element_kind == ValueKind::Integer
                            ? soap::Arg::Integers(v.integers)
                            : soap::Arg::Texts(v.texts));
        break;
      // Convert never fills a DateTime slot, so the Arg carries only the kind and an empty value.
      case ValueKind::DateTime: args_.push_back(soap::Arg{ValueKind::DateTime, {}}); break;
    }
  }
  return args_;
}

}  // namespace trackdesk::cli
