// Decodes SOAP-encoded values (RPC/encoded) into records while the XML is
// read, without building a document tree.
//
// Records are written in place or as multi-reference values: an element
// with href="#id" stands for the element whose id attribute is "id",
// anywhere in the message. A reference to an element already met is decoded
// at once by reading that element again; a reference to one not met yet
// waits, with the place it fills, until the envelope reader reaches the
// element. A body read as it arrives is given back behind the reader where
// nothing can make it read again: the elements of a result array read in
// place, and the multi-reference elements after the result, once every
// element with an id so far was read into a record (a later reference to it
// copies that) and no reference waits to complete a record. Every record,
// date and array element is a new object owned by the record (or the
// result) that holds it from the moment it is created, so a failure part
// way destroys exactly what was made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "soap/codec/IdTable.h"
#include "soap/codec/KeptText.h"
#include "soap/codec/LargeTable.h"
#include "soap/model/Operation.h"
#include "soap/codec/ResponseReader.h"
#include "soap/xml/XmlDocument.h"
#include "soap/xml/XmlReader.h"

namespace soap {

class ValueDecoder final : public XmlIdSink {
 public:
  // Decodes into a result of type `result`. Registers itself as the
  // document's id sink; `doc` and `limits` must outlive the decoder.
  ValueDecoder(XmlDocument& doc, const TypeRef& result, const ReaderLimits& limits);
  ~ValueDecoder();
  ValueDecoder(const ValueDecoder&) = delete;
  ValueDecoder& operator=(const ValueDecoder&) = delete;

  // Decodes the return element, on whose start tag `reader` stands.
  void DecodeReturn(XmlReader& reader);
  // Decodes the return element whose start tag is at `pos`, reading it again.
  void DecodeReturnAt(std::size_t pos, std::uint32_t scope);
  // For an element outside the return element, on whose start tag `reader`
  // stands: decodes it for the references that wait for it, or skips it.
  void Visit(XmlReader& reader);
  // At the end of the document: throws DecodeError for a reference that
  // never found its element.
  void Finish();

  DecodedResult TakeResult() noexcept { return std::move(result_); }

  std::uint32_t OnId(std::string_view id, std::size_t pos, std::uint32_t scope) override;

 private:
  // Where a decoded value goes.
  struct Slot {
    enum class Where : std::uint8_t { kResult, kMember, kItem };
    Where where;
    ValueKind kind;
    const RecordType* record_type;  // the record class, or the array's element class
    RecordBase* owner;              // kMember; kItem of a member array (null: the result's array)
    const MemberInfo* member;
    std::uint32_t index;                        // kItem
    std::vector<RecordBase*>* items = nullptr;  // kItem of a record array still being read
    ValueKind element = ValueKind::Record;      // a ValueArray's element kind
  };
  // A reference to an element not met yet. Its place is kept in short: the
  // rest of the slot follows from the member (or the result type).
  struct Waiting {
    RecordBase* owner;  // kMember; kItem of a member array
    const MemberInfo* member;
    std::size_t ref_pos;  // the referring element, for messages
    std::uint32_t index;  // kItem
    std::uint32_t entry;  // in ids_
    std::uint32_t path;   // in nodes_
    std::uint32_t next;   // the next reference waiting for the same element
    std::uint32_t depth;  // nesting of the referring element: the tree
                          // grows from there, wherever it is decoded
    Slot::Where where;
    bool done;
  };
  // One step of the path of the value being decoded, for messages.
  struct Step {
    std::string_view name;
    std::uint32_t index;  // position among array elements, from 1; 0 for a member
    std::uint32_t node;   // the same path kept in nodes_, once a reference needed it
  };
  struct Node {
    std::string_view name;
    std::uint32_t index;
    std::uint32_t parent;
  };

  void DecodeValue(XmlReader& r, const Slot& slot);
  void DecodeRecord(XmlReader& r, RecordBase& record);
  void DecodeArray(XmlReader& r, const Slot& slot);
  void DecodeText(XmlReader& r, std::string& out, std::size_t pos);
  [[noreturn]] void FailChildElement(const XmlReader& r, std::size_t pos) const;
  std::string_view ScalarText(XmlReader& r, std::size_t pos);
  void Follow(std::string_view href, std::size_t ref_pos, const Slot& slot);
  void Resolve(std::uint32_t entry, const Slot& slot, std::size_t ref_pos);
  void ResolveWaiting(std::uint32_t waiting, XmlReader* reader);
  void CopyBack(const IdTable::Entry& e, const Slot& slot, std::size_t ref_pos);
  void Remember(std::uint32_t entry, std::size_t pos, RecordBase* record) noexcept;
  // Whether the text read so far can go: every element with an id in it
  // was read into a record (a reference met later copies that), and no
  // reference waits to complete a record (a copy made now would miss what
  // it brings).
  bool NothingToReadAgain() const noexcept { return unkept_ids_ == 0 && inner_waiting_ == 0; }
  // A reference whose value goes into a record rather than into the result.
  static bool Inner(Slot::Where where, const RecordBase* owner) noexcept {
    return where == Slot::Where::kMember || (where == Slot::Where::kItem && owner);
  }
  void DrainReady();
  Slot SlotOf(const Waiting& w) const noexcept;
  std::uint32_t Detach(std::uint32_t entry) noexcept;

  std::string& TextOf(const Slot& slot);
  std::int64_t& IntegerOf(const Slot& slot);
  static ValueKind ElementOf(const MemberInfo& m) noexcept;
  void StoreRecord(const Slot& slot, RecordBase* record) noexcept;
  RecordArrayStorage& ArrayOf(const Slot& slot) noexcept;
  void StoreNull(const Slot& slot);
  static void Mark(const Slot& slot) noexcept;

  void CountObject(std::size_t pos);
  void CountText(std::size_t bytes, std::size_t pos);
  std::uint32_t KeepPath();
  std::string_view KeepName(std::string_view name);
  std::string Path() const;
  [[noreturn]] void Fail(std::size_t pos, const std::string& problem) const;

  XmlDocument& doc_;
  const ReaderLimits& limits_;
  Slot result_slot_;
  DecodedResult result_;
  IdTable ids_;
  LargeTable<Waiting> waiting_;
  LargeTable<std::uint32_t> ready_;  // entries met while references waited for them
  LargeTable<std::pair<std::uint32_t, std::size_t>> second_ids_;  // entry, position
  std::vector<Step> path_;
  LargeTable<Node> nodes_;
  KeptText names_;                // nodes_' names that came from the document
  std::string_view last_name_;    // the last of them, kept once for its many uses
  std::string scratch_;
  // Elements of the record arrays being read, one list per nesting level,
  // kept between arrays for their capacity.
  std::deque<std::vector<RecordBase*>> building_;
  std::size_t array_level_ = 0;
  unsigned depth_ = 0;
  bool streaming_return_ = false;  // the return element is read as it comes
  bool return_done_ = false;
  std::size_t return_pos_ = 0;  // nothing before is given back: the elements
                                // open around the return start there
  std::uint64_t unkept_ids_ = 0;     // elements with an id met and not read into a record
  std::uint64_t inner_waiting_ = 0;  // references waiting whose value goes into a record
  std::uint64_t objects_ = 0;
  std::uint64_t resolved_ = 0;
  std::uint64_t text_bytes_ = 0;
  std::uint64_t max_text_bytes_;
  std::uint64_t reread_bytes_ = 0;
  std::uint64_t max_reread_bytes_;
};

}  // namespace soap
