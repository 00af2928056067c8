// The references of a multi-reference response: following an href to the
// element it names, now or once the reader has met it.
#include <string>

#include "soap/codec/ValueDecoder.h"
#include "soap/codec/ValueText.h"
#include "soap/Errors.h"
#include "soap/model/Ownership.h"
#include "soap/model/XSDateTime.h"

namespace soap {

using valuetext::Quote;

namespace {

constexpr std::uint32_t kNone = IdTable::kNone;

}  // namespace

void ValueDecoder::Follow(std::string_view href, std::size_t ref_pos, const Slot& slot) {
  if (href.size() < 2 || href[0] != '#') {
    Fail(ref_pos, "Unsupported href " + Quote(href) +
                      " (only references of the form '#id' to elements of the message are read)");
  }
  const std::uint32_t entry = ids_.FindOrAdd(href.substr(1));
  ids_[entry].referenced = true;
  if (ids_[entry].pos != IdTable::kUnknown) {
    Resolve(entry, slot, ref_pos);
    return;
  }
  // Not met yet: wait for it. By then an array being read is complete and
  // held by its owner, so the place is named through the owner.
  const auto index = static_cast<std::uint32_t>(waiting_.size());
  waiting_.push_back(Waiting{slot.owner, slot.member, ref_pos, slot.index, entry, KeepPath(), kNone,
                             depth_, slot.where, false});
  if (Inner(slot.where, slot.owner)) ++inner_waiting_;
  IdTable::Entry& e = ids_[entry];
  if (e.last_waiting == kNone) {
    e.first_waiting = index;
  } else {
    waiting_[e.last_waiting].next = index;
  }
  e.last_waiting = index;
}

void ValueDecoder::Resolve(std::uint32_t entry, const Slot& slot, std::size_t ref_pos) {
  const IdTable::Entry& e = ids_[entry];
  if (e.in_progress) {
    Fail(ref_pos, "The references form a cycle: href '#" + std::string(e.id) +
                      "' refers to an element that contains the reference");
  }
  if (e.defined_twice) {
    Fail(ref_pos, "href '#" + std::string(e.id) + "' is ambiguous: two elements have that id");
  }
  if (++resolved_ > limits_.max_objects) {
    Fail(ref_pos,
         "The response follows more than " + std::to_string(limits_.max_objects) + " references");
  }
  const std::size_t pos = e.pos;
  if (doc_.MayBeGone(pos)) {
    CopyBack(e, slot, ref_pos);
    return;
  }
  XmlReader reader(doc_, pos, e.scope);
  reader.Next();
  DecodeValue(reader, slot);
  // A large element referred to many times would be read over and over.
  reread_bytes_ += reader.position() - pos;
  if (reread_bytes_ > max_reread_bytes_) {
    Fail(ref_pos, "Following the references reads more than " + std::to_string(max_reread_bytes_) +
                      " bytes of the response again");
  }
}

std::uint32_t ValueDecoder::Detach(std::uint32_t entry) noexcept {
  IdTable::Entry& e = ids_[entry];
  const std::uint32_t first = e.first_waiting;
  e.first_waiting = e.last_waiting = kNone;
  return first;
}

// Decodes the element a waiting reference stands for into its place, from
// `reader` when it stands on that element, else by reading it again.
ValueDecoder::Slot ValueDecoder::SlotOf(const Waiting& w) const noexcept {
  switch (w.where) {
    case Slot::Where::kMember:
      return Slot{Slot::Where::kMember, w.member->kind, w.member->record_type, w.owner, w.member, 0,
                  nullptr, ElementOf(*w.member)};
    case Slot::Where::kItem:
      if (w.owner) {
        return Slot{Slot::Where::kItem,
                    ElementOf(*w.member),
                    w.member->record_type,
                    w.owner,
                    w.member,
                    w.index};
      }
      return Slot{Slot::Where::kItem,
                  result_slot_.kind == ValueKind::ValueArray ? result_slot_.element
                                                             : ValueKind::Record,
                  result_slot_.record_type,
                  nullptr,
                  nullptr,
                  w.index};
    case Slot::Where::kResult:
      break;
  }
  return result_slot_;
}

void ValueDecoder::ResolveWaiting(std::uint32_t index, XmlReader* reader) {
  Waiting& w = waiting_[index];
  w.done = true;
  if (Inner(w.where, w.owner)) --inner_waiting_;
  const Slot slot = SlotOf(w);
  const std::uint32_t entry = w.entry;
  const std::size_t ref_pos = w.ref_pos;
  path_.assign(1, Step{{}, 0, w.path});
  depth_ = w.depth;
  if (!reader) {
    Resolve(entry, slot, ref_pos);
    return;
  }
  if (++resolved_ > limits_.max_objects) {
    Fail(ref_pos,
         "The response follows more than " + std::to_string(limits_.max_objects) + " references");
  }
  DecodeValue(*reader, slot);
}

void ValueDecoder::Visit(XmlReader& reader) {
  const std::uint32_t entry = reader.tag().id_entry;
  if (entry != XmlStartTag::kNoEntry && ids_[entry].first_waiting != kNone &&
      !ids_[entry].defined_twice) {
    std::uint32_t index = Detach(entry);
    const std::uint32_t rest = waiting_[index].next;
    ResolveWaiting(index, &reader);
    for (index = rest; index != kNone;) {
      const std::uint32_t next = waiting_[index].next;
      ResolveWaiting(index, nullptr);
      index = next;
    }
  } else {
    reader.SkipElement();
  }
  DrainReady();
  // Behind the result, the multi-reference elements read so far.
  if (return_done_ && NothingToReadAgain()) doc_.Release(return_pos_, reader.position());
}

// `record` was made from the element with the id `entry` at `pos`.
void ValueDecoder::Remember(std::uint32_t entry, std::size_t pos, RecordBase* record) noexcept {
  IdTable::Entry& e = ids_[entry];
  if (e.value || e.pos != pos) return;
  e.value = record;
  --unkept_ids_;
}

namespace {

// What copying a record makes: objects and bytes of text, counted as
// reading its element again would count them.
struct Made {
  std::uint64_t objects = 0;
  std::uint64_t text = 0;
};

void Count(const RecordBase& record, Made& made) {
  ++made.objects;
  for (const MemberInfo& m : record.record_type().members) {
    switch (m.kind) {
      case ValueKind::Text:
        made.text += MemberAccess::Get<std::string>(record, m).size();
        break;
      case ValueKind::Record:
        if (const RecordBase* nested = MemberAccess::Get<RecordBase*>(record, m)) Count(*nested, made);
        break;
      case ValueKind::DateTime:
        if (MemberAccess::Get<XSDateTime*>(record, m)) ++made.objects;
        break;
      case ValueKind::RecordArray:
        for (const RecordBase* item : MemberAccess::Get<RecordArrayStorage>(record, m)) {
          ++made.objects;
          if (item) Count(*item, made);
        }
        break;
      case ValueKind::ValueArray:
        if (m.array_type->element_kind == ValueKind::Integer) {
          made.objects += MemberAccess::Get<IntegerArrayStorage>(record, m).length();
        } else {
          for (const std::string& text : MemberAccess::Get<TextArrayStorage>(record, m)) {
            ++made.objects;
            made.text += text.size();
          }
        }
        break;
      case ValueKind::Integer:
      case ValueKind::Boolean:
      case ValueKind::Bytes:
        break;
    }
  }
}

}  // namespace

// The text of the element a reference names may have been given back (see
// Visit); the record it was read into stands for it. Read again for the
// same class, the element would make an equal record.
void ValueDecoder::CopyBack(const IdTable::Entry& e, const Slot& slot, std::size_t ref_pos) {
  const RecordBase* value = e.value;
  if (!value || slot.kind != ValueKind::Record || &value->record_type() != slot.record_type) {
    const bool array = slot.kind == ValueKind::RecordArray || slot.kind == ValueKind::ValueArray;
    Fail(ref_pos, "href '#" + std::string(e.id) +
                      "' refers back to an element whose text has been given back, read as " +
                      (value ? std::string(value->record_type().name) : std::string("nothing")) +
                      "; it cannot be read again as " +
                      (slot.kind == ValueKind::Record ? std::string(slot.record_type->name)
                       : array                        ? std::string("an array")
                                                      : std::string("a simple value")));
  }
  Made made;
  Count(*value, made);
  if ((objects_ += made.objects) > limits_.max_objects) {
    Fail(ref_pos, "The response makes more than " + std::to_string(limits_.max_objects) +
                      " records, dates and array elements");
  }
  CountText(made.text, ref_pos);
  StoreRecord(slot, CloneRecord(*value));
  Mark(slot);
}

void ValueDecoder::DrainReady() {
  while (!ready_.empty()) {
    const std::uint32_t entry = ready_.back();
    ready_.pop_back();
    ids_[entry].queued = false;
    for (std::uint32_t index = Detach(entry); index != kNone;) {
      const std::uint32_t next = waiting_[index].next;
      ResolveWaiting(index, nullptr);
      index = next;
    }
  }
}

std::uint32_t ValueDecoder::OnId(std::string_view id, std::size_t pos, std::uint32_t scope) {
  const std::uint32_t entry = ids_.FindOrAdd(id);
  IdTable::Entry& e = ids_[entry];
  if (e.pos == IdTable::kUnknown) {
    e.pos = pos;
    e.scope = scope;
    ++unkept_ids_;
    if (e.first_waiting != kNone && !e.queued) {
      e.queued = true;
      ready_.push_back(entry);
    }
  } else if (e.pos != pos && !e.defined_twice) {
    e.defined_twice = true;
    second_ids_.emplace_back(entry, pos);
    ++unkept_ids_;  // for good: a reference to it fails
  }
  return entry;
}

void ValueDecoder::Finish() {
  DrainReady();
  for (const Waiting& w : waiting_) {
    if (w.done) continue;
    path_.assign(1, Step{{}, 0, w.path});
    const IdTable::Entry& e = ids_[w.entry];
    if (e.defined_twice) {
      Fail(w.ref_pos, "href '#" + std::string(e.id) + "' is ambiguous: two elements have that id");
    }
    Fail(w.ref_pos, "href to unknown id '#" + std::string(e.id) + "'");
  }
  // An id defined twice is harmless unless something refers to it; then
  // the reference may have taken the wrong element.
  for (const auto& [entry, pos] : second_ids_) {
    const IdTable::Entry& e = ids_[entry];
    if (e.referenced) {
      throw DecodeError("href '#" + std::string(e.id) +
                            "' is ambiguous: a second element with that id is at " +
                            doc_.Where(pos),
                        {}, doc_.BodyOffset(pos));
    }
  }
}

}  // namespace soap
