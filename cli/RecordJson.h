// Records and call results as JSON, both ways, driven by the record tables.
//
// Out: a record is an object holding the members whose presence flag is
// raised (every member for classes without flags), in member order; a null
// record is null, a record array an array, a date its xsd:dateTime text,
// bytes a base64 string. In: a member absent from the object stays unset
// and is not sent; null sets it to nil (a null record or date, an empty
// text or array) and raises its flag. Integers and flags have no nil, so
// null is refused for them. Anything else that does not fit the table - an
// unknown member name, a value of the wrong JSON type, an integer outside
// 64 bits, a malformed date - is a UsageError naming the member by its path
// ("issue.notes[1].text").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "soap/codec/ResponseReader.h"
#include "soap/model/Operation.h"
#include "soap/model/RecordBase.h"

namespace trackdesk::cli {

nlohmann::ordered_json RecordToJson(const soap::RecordBase* record);

// The result of a call as the JSON value of its type.
nlohmann::ordered_json ResultToJson(const soap::DecodedResult& result, const soap::TypeRef& type);

// Records read from JSON. Owns them and everything nested in them.
class RecordArrayOwner {
 public:
  RecordArrayOwner() = default;
  explicit RecordArrayOwner(soap::RecordArrayStorage items) noexcept : items_(std::move(items)) {}
  RecordArrayOwner(RecordArrayOwner&& other) noexcept : items_(std::move(other.items_)) {}
  RecordArrayOwner& operator=(RecordArrayOwner&&) = delete;
  RecordArrayOwner(const RecordArrayOwner&) = delete;
  ~RecordArrayOwner() {
    for (soap::RecordBase* r : items_) delete r;
  }
  const soap::RecordArrayStorage& items() const noexcept { return items_; }

 private:
  soap::RecordArrayStorage items_;
};

// `value` as a record of `type` (null for JSON null). `path` names the value
// in messages.
std::unique_ptr<soap::RecordBase> RecordFromJson(const nlohmann::json& value,
                                                 const soap::RecordType& type,
                                                 const std::string& path);
// `value` as an array of records of `element_type`; JSON null is empty.
RecordArrayOwner RecordsFromJson(const nlohmann::json& value, const soap::RecordType& element_type,
                                 const std::string& path);
// `value` as an array of texts; JSON null is empty.
soap::TextArray TextsFromJson(const nlohmann::json& value, const std::string& path);
// A JSON array of integers (or null: empty) as an IntegerArray.
soap::IntegerArray IntegersFromJson(const nlohmann::json& value, const std::string& path);

// A JSON text parsed, or a UsageError naming `source` and the line and
// column of the fault.
nlohmann::json ParseJson(std::string_view text, std::string_view source);

}  // namespace trackdesk::cli
