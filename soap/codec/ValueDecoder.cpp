/*
 * Decodes the return element of a SOAP-encoded response straight from the XML reader into a
 * DecodedResult, checking limits on depth, object count and text size as it goes. DecodeReturn or
 * DecodeReturnAt starts at the return element and recurses through DecodeValue, which dispatches
 * to DecodeRecord and DecodeArray and writes each value through a Slot naming its place: the
 * result, a record member or an array item. An href hands the slot to Follow, and DrainReady runs
 * after the return to complete references that waited for elements met meanwhile. The shared state
 * includes path_ (a stack of steps used in error messages), depth_, the in-progress flags in ids_,
 * and building_, which holds one list of records per array nesting level.
 */
#include "soap/codec/ValueDecoder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "soap/codec/Base64.h"
#include "soap/codec/ValueText.h"
#include "soap/Errors.h"
#include "soap/model/XSDateTime.h"
#include "soap/xml/XmlChars.h"

namespace soap {

using valuetext::ParseBoolean;
using valuetext::ParseLong;
using valuetext::Quote;
using valuetext::Trim;

namespace {

// Marks an element with an id as being decoded; meeting it again while it
// is means the references form a cycle.
class InProgress {
 public:
  // entry is kNoEntry for an element without an id; such an element cannot be named by an href, so
  // the guard does nothing.
  InProgress(IdTable& ids, std::uint32_t entry) noexcept : ids_(ids), entry_(entry) {}
  bool Enter() noexcept {
    if (entry_ == XmlStartTag::kNoEntry) return true;
    if (ids_[entry_].in_progress) {
      // Forgetting the entry keeps the destructor from clearing the flag that the outer, still
      // running decode of the same element owns.
      entry_ = XmlStartTag::kNoEntry;
      return false;
    }
    ids_[entry_].in_progress = true;
    return true;
  }
  // Runs on every exit, including a DecodeError thrown part way, so a failed decode never leaves
  // an element marked.
  ~InProgress() {
    if (entry_ != XmlStartTag::kNoEntry) ids_[entry_].in_progress = false;
  }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;

 private:
  IdTable& ids_;
  std::uint32_t entry_;
};

class DepthGuard {
 public:
  // Keeps a reference to the counter it raised and lowers it on any exit, so depth_ stays balanced
  // across throws.
  explicit DepthGuard(unsigned& depth) noexcept : depth_(++depth) {}
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  unsigned& depth_;
};

constexpr std::uint32_t kNone = IdTable::kNone;

}  // namespace

ValueDecoder::ValueDecoder(XmlDocument& doc, const TypeRef& result, const ReaderLimits& limits)
    : doc_(doc), limits_(limits), ids_(doc.full_size() / 4) {
  const RecordType* type = result.record_type;
  // A record array result may name its element class only through its array type.
  if (result.kind == ValueKind::RecordArray && !type && result.array_type) {
    type = result.array_type->element_type;
  }
  // A date is written only through a record member, and records cannot be made without a class, so
  // neither can be the result.
  if (result.kind == ValueKind::DateTime ||
      ((result.kind == ValueKind::Record || result.kind == ValueKind::RecordArray) && !type)) {
    throw std::invalid_argument("ValueDecoder: unsupported result type");
  }
  // Only text and integer value arrays have result storage and handling in grow, TextOf and
  // IntegerOf.
  if (result.kind == ValueKind::ValueArray &&
      (!result.array_type || (result.array_type->element_kind != ValueKind::Text &&
                              result.array_type->element_kind != ValueKind::Integer))) {
    throw std::invalid_argument("ValueDecoder: unsupported result type");
  }
  // element keeps its Record default unless the result is a value array.
  result_slot_ = Slot{Slot::Where::kResult, result.kind, type, nullptr, nullptr, 0};
  if (result.kind == ValueKind::ValueArray) result_slot_.element = result.array_type->element_kind;
  // Zero means derive the cap from the document: a 1,000,000-byte document allows 4,000,000 +
  // 1,048,576 = 5,048,576 bytes.
  max_text_bytes_ = limits.max_text_bytes
                        ? limits.max_text_bytes
                        : 4 * static_cast<std::uint64_t>(doc.full_size()) + (1u << 20);
  max_reread_bytes_ = limits.max_reread_bytes
                          ? limits.max_reread_bytes
                          : 4 * static_cast<std::uint64_t>(doc.full_size()) + (1u << 20);
  path_.reserve(32);
  // A multi-reference response holds a reference per some hundred bytes;
  // reserving (not touching) the room spares copying the lists as they grow.
  // A small response grows them, if it has references at all, from nothing.
  const std::size_t references = doc.size_hint() / 256;
  if (references >= 64) {
    waiting_.reserve(references);
    nodes_.reserve(references);
    ids_.Reserve(references);
  }
  // From here on OnId receives each id attribute the document meets; the destructor unregisters so
  // the document never calls a destroyed decoder.
  doc_.set_id_sink(this);
}

ValueDecoder::~ValueDecoder() { doc_.set_id_sink(nullptr); }

// --- Messages --------------------------------------------------------------

std::string ValueDecoder::Path() const {
  std::string out;
  auto add = [&out](std::string_view name, std::uint32_t index) {
    if (!out.empty()) out += '/';
    out += name;
    // Index 0 marks a member and prints bare; array elements print as name[n], counted from 1.
    if (index) {
      out += '[';
      out += std::to_string(index);
      out += ']';
    }
  };
  // The deepest step already kept in nodes_ stands for every step before it, so only later steps
  // are added by name. Example: return, item[3] kept as a node, then name gives
  // "return/item[3]/name".
  std::size_t first_live = 0;
  for (std::size_t i = path_.size(); i-- > 0;) {
    if (path_[i].node != kNone) {
      std::vector<const Node*> chain;
      for (std::uint32_t n = path_[i].node; n != kNone; n = nodes_[n].parent)
        chain.push_back(&nodes_[n]);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) add((*it)->name, (*it)->index);
      first_live = i + 1;
      break;
    }
  }
  for (std::size_t i = first_live; i < path_.size(); ++i) add(path_[i].name, path_[i].index);
  return out;
}

void ValueDecoder::Fail(std::size_t pos, const std::string& problem) const {
  const std::string path = Path();
  // The message carries the problem, the path and a document location; the path and body offset
  // are also passed separately.
  throw DecodeError(problem + " in " + path + " at " + doc_.Where(pos), path, doc_.BodyOffset(pos));
}

// Keeps the current path in nodes_ so a waiting reference can name it later.
std::uint32_t ValueDecoder::KeepPath() {
  // Only steps not yet kept are added, each linked to the one before; repeated calls reuse the
  // nodes. Returns the last step's node, or kNone when the path is empty.
  std::uint32_t parent = kNone;
  for (Step& step : path_) {
    if (step.node == kNone) {
      nodes_.push_back(Node{KeepName(step.name), step.index, parent});
      step.node = static_cast<std::uint32_t>(nodes_.size() - 1);
    }
    parent = step.node;
  }
  return parent;
}

// A name from the document is copied: the node may be named in a message
// once the text around the element has been given back. Member names are
// the tables' own.
std::string_view ValueDecoder::KeepName(std::string_view name) {
  const std::string_view text = doc_.text();
  // Names outside the document text are returned as they are.
  if (name.data() < text.data() || name.data() >= text.data() + text.size()) return name;
  // Consecutive references under the same name, such as many array elements, share one kept copy.
  if (name != last_name_) last_name_ = names_.Keep(name);
  return last_name_;
}

void ValueDecoder::CountObject(std::size_t pos) {
  // objects_ runs across the whole decode, including records copied by CopyBack.
  if (++objects_ > limits_.max_objects) {
    Fail(pos, "The response makes more than " + std::to_string(limits_.max_objects) +
                  " records, dates and array elements");
  }
}

void ValueDecoder::CountText(std::size_t bytes, std::size_t pos) {
  // text_bytes_ is cumulative, so many small texts together can reach the cap.
  text_bytes_ += bytes;
  if (text_bytes_ > max_text_bytes_) {
    Fail(pos,
         "The response expands to more than " + std::to_string(max_text_bytes_) + " bytes of text");
  }
}

// --- Slots -----------------------------------------------------------------

std::string& ValueDecoder::TextOf(const Slot& slot) {
  switch (slot.where) {
    case Slot::Where::kMember:
      return MemberAccess::Text(*slot.owner, *slot.member);
    case Slot::Where::kItem:
      // An item with no owner belongs to the result's array. The index must already be within the
      // length, which DecodeArray ensures by growing before decoding.
      return slot.owner ? MemberAccess::Texts(*slot.owner, *slot.member).data()[slot.index]
                        : result_.texts.data()[slot.index];
    case Slot::Where::kResult:
      break;
  }
  return result_.text;
}

std::int64_t& ValueDecoder::IntegerOf(const Slot& slot) {
  switch (slot.where) {
    case Slot::Where::kMember:
      return MemberAccess::Integer(*slot.owner, *slot.member);
    case Slot::Where::kItem:
      return slot.owner ? MemberAccess::Integers(*slot.owner, *slot.member).data()[slot.index]
                        : result_.integers.data()[slot.index];
    case Slot::Where::kResult:
      break;
  }
  return result_.integer;
}

ValueKind ValueDecoder::ElementOf(const MemberInfo& m) noexcept {
  // A member that is a record array yields Record, the kind of its items.
  return m.kind == ValueKind::ValueArray ? m.array_type->element_kind : ValueKind::Record;
}

RecordArrayStorage& ValueDecoder::ArrayOf(const Slot& slot) noexcept {
  // Any non-member slot refers to the result's record array.
  return slot.where == Slot::Where::kMember ? MemberAccess::Array(*slot.owner, *slot.member)
                                            : result_.records;
}

void ValueDecoder::StoreRecord(const Slot& slot, RecordBase* record) noexcept {
  switch (slot.where) {
    case Slot::Where::kResult:
      result_.record.reset(record);
      return;
    case Slot::Where::kMember:
      MemberAccess::Record(*slot.owner, *slot.member) = record;
      return;
    case Slot::Where::kItem: {
      // items is set only while the array is still being read; the record then goes into the
      // building_ list, which owns it until the array is stored.
      if (slot.items) {
        (*slot.items)[slot.index] = record;
        return;
      }
      // A reference resolved after its array was stored writes into the final storage, through the
      // owner or the result.
      RecordArrayStorage& items =
          slot.owner ? MemberAccess::Array(*slot.owner, *slot.member) : result_.records;
      items.data()[slot.index] = record;
      return;
    }
  }
}

void ValueDecoder::Mark(const Slot& slot) noexcept {
  // Only members carry a stored flag; the result and array items have none.
  if (slot.where == Slot::Where::kMember) MemberAccess::MarkStored(*slot.owner, *slot.member);
}

void ValueDecoder::StoreNull(const Slot& slot) {
  // xsi:nil leaves the default for the kind: empty text or array, 0, false or a null pointer.
  switch (slot.kind) {
    case ValueKind::Text:
      TextOf(slot).clear();
      break;
    case ValueKind::Integer:
      IntegerOf(slot) = 0;
      break;
    case ValueKind::Boolean:
      (slot.where == Slot::Where::kMember ? MemberAccess::Boolean(*slot.owner, *slot.member)
                                          : result_.boolean) = false;
      break;
    case ValueKind::Bytes:
      result_.bytes = ByteArray();
      break;
    case ValueKind::DateTime:
      MemberAccess::DateTime(*slot.owner, *slot.member) = nullptr;
      break;
    case ValueKind::Record:
      StoreRecord(slot, nullptr);
      break;
    case ValueKind::RecordArray:
      ArrayOf(slot) = RecordArrayStorage();
      break;
    case ValueKind::ValueArray:
      if (slot.where == Slot::Where::kMember) {
        if (slot.element == ValueKind::Integer) {
          MemberAccess::Integers(*slot.owner, *slot.member) = IntegerArrayStorage();
        } else {
          MemberAccess::Texts(*slot.owner, *slot.member) = TextArrayStorage();
        }
      } else {
        // The result's element kind is not consulted, so both kinds of storage are emptied.
        result_.texts = TextArray();
        result_.integers = IntegerArray();
      }
      break;
  }
  Mark(slot);
}

// --- Decoding --------------------------------------------------------------

void ValueDecoder::DecodeReturn(XmlReader& reader) {
  // Nothing before return_pos_ is ever given back, since the elements open around the return start
  // there.
  return_pos_ = reader.tag().pos;
  path_.assign(1, Step{reader.tag().local_name, 0, kNone});
  depth_ = 0;
  // Set only while reading in place; DecodeArray gives back array text only under this flag.
  streaming_return_ = true;
  DecodeValue(reader, result_slot_);
  streaming_return_ = false;
  // Completes references to elements with ids that were met inside the return after the href that
  // named them.
  DrainReady();
  return_done_ = true;
}

void ValueDecoder::DecodeReturnAt(std::size_t pos, std::uint32_t scope) {
  return_pos_ = pos;
  {
    // This reader lives in a block, so it is gone before DrainReady makes readers of its own;
    // streaming_return_ stays false, so nothing is given back here.
    XmlReader reader(doc_, pos, scope);
    reader.Next();
    path_.assign(1, Step{reader.tag().local_name, 0, kNone});
    depth_ = 0;
    DecodeValue(reader, result_slot_);
  }
  DrainReady();
  return_done_ = true;
}

void ValueDecoder::DecodeValue(XmlReader& r, const Slot& slot) {
  const XmlStartTag& tag = r.tag();
  const std::size_t pos = tag.pos;
  const DepthGuard depth(depth_);
  // Checked after the increment: with max_depth 2, a third level of nesting fails.
  if (depth_ > limits_.max_depth) {
    Fail(pos, "Values nested deeper than " + std::to_string(limits_.max_depth) + " levels");
  }
  // The mark covers the whole decode, href and nested values included, so a reference back to this
  // element from inside it fails in Resolve.
  InProgress in_progress(ids_, tag.id_entry);
  if (!in_progress.Enter()) {
    Fail(pos, "The references form a cycle: the element with id '" + std::string(tag.id) +
                  "' is reached again from inside itself");
  }
  if (tag.has_href) {
    const std::string_view href = tag.href;
    // The referring element's own content is skipped; the target is decoded into the same slot.
    r.SkipElement();
    Follow(href, pos, slot);
    return;
  }
  if (tag.has_nil) {
    bool nil;
    if (!ParseBoolean(tag.nil, nil)) Fail(pos, "Invalid xsi:nil value " + Quote(tag.nil));
    // xsi:nil="false" falls through to the ordinary decode.
    if (nil) {
      r.SkipElement();
      StoreNull(slot);
      return;
    }
  }
  switch (slot.kind) {
    case ValueKind::Text: {
      std::string& text = TextOf(slot);
      DecodeText(r, text, pos);
      // Counted after decoding, once the text's final size is known.
      CountText(text.size(), pos);
      Mark(slot);
      return;
    }
    case ValueKind::Integer: {
      const std::string_view text = ScalarText(r, pos);
      std::int64_t v;
      if (!ParseLong(text, v)) Fail(pos, "Invalid xsd:long value " + Quote(text));
      IntegerOf(slot) = v;
      Mark(slot);
      return;
    }
    case ValueKind::Boolean: {
      const std::string_view text = ScalarText(r, pos);
      bool v;
      if (!ParseBoolean(text, v)) Fail(pos, "Invalid xsd:boolean value " + Quote(text));
      (slot.where == Slot::Where::kMember ? MemberAccess::Boolean(*slot.owner, *slot.member)
                                          : result_.boolean) = v;
      Mark(slot);
      return;
    }
    case ValueKind::Bytes: {
      const std::string_view text = ScalarText(r, pos);
      std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(text);
      if (!bytes) Fail(pos, "Invalid xsd:base64Binary value " + Quote(text));
      // Counted by decoded size, not by the length of the base64 text.
      CountText(bytes->size(), pos);
      result_.bytes = ByteArray(std::move(*bytes));
      return;
    }
    case ValueKind::DateTime: {
      const std::string_view text = ScalarText(r, pos);
      // Counted before parsing; the unique_ptr frees the date if Parse fails and Fail throws.
      CountObject(pos);
      auto date = std::make_unique<XSDateTime>();
      if (!date->Parse(text)) Fail(pos, "Invalid xsd:dateTime value " + Quote(text));
      MemberAccess::DateTime(*slot.owner, *slot.member) = date.release();
      Mark(slot);
      return;
    }
    case ValueKind::Record: {
      CountObject(pos);
      RecordBase* record = slot.record_type->create();
      // Stored before its members are read, so a failure inside DecodeRecord leaves the record
      // owned and destroyed with its holder.
      StoreRecord(slot, record);  // owned by its holder from here on
      Mark(slot);
      // Registered before the members so a later reference can copy the record once its text is
      // given back.
      if (tag.id_entry != XmlStartTag::kNoEntry) Remember(tag.id_entry, pos, record);
      DecodeRecord(r, *record);
      return;
    }
    case ValueKind::RecordArray:
    case ValueKind::ValueArray:
      DecodeArray(r, slot);
      return;
  }
}

void ValueDecoder::DecodeRecord(XmlReader& r, RecordBase& record) {
  const RecordType& type = record.record_type();
  const std::span<const MemberInfo> members = type.members;
  std::size_t next = 0;
  std::uint64_t seen = 0;
  for (;;) {
    // Tells the reader which member name is likely next.
    if (next < members.size()) r.Expect(members[next].name);
    const XmlReader::Token token = r.Next();
    if (token == XmlReader::Token::kEnd) return;
    if (token == XmlReader::Token::kText) {
      const std::string_view text = r.text_token();
      Fail(
          static_cast<std::size_t>(text.data() - doc_.text().data()),
          "Unexpected text " + Quote(Trim(text)) + " in the " + std::string(type.name) + " record");
    }
    const std::string_view name = r.tag().local_name;
    const MemberInfo* m = nullptr;
    // Members are usually in declared order, so the next one is tried before a scan of all of
    // them. Example: members a, b, c read as b then a leave next at 2 after b, then find a by
    // scanning.
    if (next < members.size() && xmlchars::Same(members[next].name, name)) {
      m = &members[next];
    } else {
      for (const MemberInfo& candidate : members) {
        if (xmlchars::Same(candidate.name, name)) {
          m = &candidate;
          break;
        }
      }
    }
    if (!m) {
      r.SkipElement();  // not a member of this class
      continue;
    }
    path_.push_back(Step{m->name, 0, kNone});
    const std::uint64_t bit = std::uint64_t{1} << m->index;
    // seen keeps one bit per member index, so a repeated member fails even when other members come
    // between.
    if (seen & bit) Fail(r.tag().pos, "Second element for the member '" + std::string(name) + "'");
    seen |= bit;
    // After an out-of-order member, the quick match resumes from that member's successor.
    next = m->index + 1;
    DecodeValue(r, Slot{Slot::Where::kMember, m->kind, m->record_type, &record, m, 0, nullptr,
                        ElementOf(*m)});
    path_.pop_back();
  }
}

// SOAP-encoded array: every element child is one element of the array,
// whatever its name; the arrayType attribute is not needed for that.
void ValueDecoder::DecodeArray(XmlReader& r, const Slot& slot) {
  Mark(slot);
  const bool values = slot.kind == ValueKind::ValueArray;
  // Records are gathered in a list of this nesting level and stored as an
  // array of the final size at the end; until then the list owns them.
  if (array_level_ == building_.size()) building_.emplace_back();
  std::vector<RecordBase*>& items = building_[array_level_];
  // On any exit this deletes the records still in the list, which are those not yet handed to a
  // holder, and leaves the level.
  struct Building {
    std::vector<RecordBase*>& items;
    std::size_t& level;
    ~Building() {
      for (RecordBase* record : items) delete record;
      items.clear();
      --level;
    }
  } building{items, ++array_level_};

  RecordBase* const owner = slot.where == Slot::Where::kMember ? slot.owner : nullptr;
  // A value array grows in its place, element by element.
  const auto grow = [&](std::size_t length) {
    if (slot.element == ValueKind::Integer) {
      (owner ? MemberAccess::Integers(*owner, *slot.member) : result_.integers).set_length(length);
    } else {
      (owner ? MemberAccess::Texts(*owner, *slot.member) : result_.texts).set_length(length);
    }
  };
  // A value array starts empty and grows by one before each element.
  if (values) grow(0);
  // The elements of a result array read in place are not read again once
  // decoded (see NothingToReadAgain): their text may go, and a large body
  // then need not stay whole while its records are made.
  const bool release = streaming_return_ && slot.where == Slot::Where::kResult;
  // The position just after the array's start tag; text from here up to the reader is what may be
  // given back.
  const std::size_t first = r.position();
  std::uint32_t n = 0;
  for (;;) {
    const XmlReader::Token token = r.Next();
    if (token == XmlReader::Token::kEnd) break;
    if (token == XmlReader::Token::kText) {
      const std::string_view text = r.text_token();
      Fail(static_cast<std::size_t>(text.data() - doc_.text().data()),
           "Unexpected text " + Quote(Trim(text)) + " in an array");
    }
    // Each element counts as an object whatever its kind, on top of any record it makes.
    CountObject(r.tag().pos);
    path_.push_back(Step{r.tag().local_name, n + 1, kNone});
    if (values) {
      grow(n + 1);
      DecodeValue(r, Slot{Slot::Where::kItem, slot.element, nullptr, owner, slot.member, n});
    } else {
      // The null placeholder makes index n exist; an href that must wait leaves it null until the
      // array is stored and the reference fills it through the owner.
      items.push_back(nullptr);
      DecodeValue(r, Slot{Slot::Where::kItem, ValueKind::Record, slot.record_type, owner,
                          slot.member, n, &items});
    }
    path_.pop_back();
    ++n;
    if (release && NothingToReadAgain()) doc_.Release(first, r.position());
  }
  if (!values && !items.empty()) {
    // The holder receives an array of the final size; clearing the list keeps the Building guard
    // from deleting the records.
    ArrayOf(slot) = RecordArrayStorage(std::vector<RecordBase*>(items.begin(), items.end()));
    items.clear();  // the holder owns them now
  }
}

// ReadText stopped at a child element where a simple value should be.
void ValueDecoder::FailChildElement(const XmlReader& r, std::size_t pos) const {
  // The element name starts after the '<' at the reader's position and ends at whitespace, '/' or
  // '>', and at most 64 characters are quoted.
  const std::string_view rest = doc_.text().substr(r.position() + 1);
  const std::size_t end = rest.find_first_of(" \t\r\n/>");
  Fail(pos, "Element <" + std::string(rest.substr(0, std::min<std::size_t>(end, 64))) +
                "> where a simple value was expected");
}

void ValueDecoder::DecodeText(XmlReader& r, std::string& out, std::size_t pos) {
  std::string_view text;
  if (!r.ReadText(out, text)) FailChildElement(r, pos);
  // The text is copied only when the view does not already point into out.
  if (text.data() != out.data()) out.assign(text);
}

std::string_view ValueDecoder::ScalarText(XmlReader& r, std::size_t pos) {
  std::string_view text;
  // scratch_ is reused, so the view stays valid only until the next ReadText into it.
  if (!r.ReadText(scratch_, text)) FailChildElement(r, pos);
  return text;
}

}  // namespace soap
