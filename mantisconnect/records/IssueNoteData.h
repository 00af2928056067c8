// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// IssueNoteData: A note on an issue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/AccountData.h"
#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

class IssueNoteData;
using IssueNoteDataArray = soap::RecordArray<IssueNoteData>;

class IssueNoteData : public soap::RecordBase {
 public:
  ~IssueNoteData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the note's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // reporter: the account that wrote the note.
  AccountData* reporter() const noexcept { return static_cast<AccountData*>(reporter_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_reporter(AccountData* value) noexcept {
    reporter_ = value;
    MarkStored(m_reporter);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_reporter(std::unique_ptr<AccountData> value) noexcept {
    ReplaceOwned(reporter_, value.release());
    MarkStored(m_reporter);
  }
  bool reporter_stored() const noexcept { return FlagRaised(m_reporter); }

  // text: the note's text.
  const std::string& text() const noexcept { return text_; }
  void set_text(const std::string& value) {
    text_ = value;
    MarkStored(m_text);
  }
  bool text_stored() const noexcept { return FlagRaised(m_text); }

  // view_state: who may see the note (public, private).
  ObjectRef* view_state() const noexcept { return static_cast<ObjectRef*>(view_state_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_view_state(ObjectRef* value) noexcept {
    view_state_ = value;
    MarkStored(m_view_state);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_view_state(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(view_state_, value.release());
    MarkStored(m_view_state);
  }
  bool view_state_stored() const noexcept { return FlagRaised(m_view_state); }

  // date_submitted: when the note was written.
  soap::XSDateTime* date_submitted() const noexcept { return date_submitted_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_date_submitted(soap::XSDateTime* value) noexcept {
    date_submitted_ = value;
    MarkStored(m_date_submitted);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_date_submitted(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(date_submitted_, value.release());
    MarkStored(m_date_submitted);
  }
  bool date_submitted_stored() const noexcept { return FlagRaised(m_date_submitted); }

  // last_modified: when the note last changed.
  soap::XSDateTime* last_modified() const noexcept { return last_modified_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_last_modified(soap::XSDateTime* value) noexcept {
    last_modified_ = value;
    MarkStored(m_last_modified);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_last_modified(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(last_modified_, value.release());
    MarkStored(m_last_modified);
  }
  bool last_modified_stored() const noexcept { return FlagRaised(m_last_modified); }

  // time_tracking: time spent, in minutes.
  std::int64_t time_tracking() const noexcept { return time_tracking_; }
  void set_time_tracking(std::int64_t value) noexcept {
    time_tracking_ = value;
    MarkStored(m_time_tracking);
  }
  bool time_tracking_stored() const noexcept { return FlagRaised(m_time_tracking); }

  // note_type: the kind of note, as the service numbers it.
  std::int64_t note_type() const noexcept { return note_type_; }
  void set_note_type(std::int64_t value) noexcept {
    note_type_ = value;
    MarkStored(m_note_type);
  }
  bool note_type_stored() const noexcept { return FlagRaised(m_note_type); }

  // note_attr: extra data of the note's kind.
  const std::string& note_attr() const noexcept { return note_attr_; }
  void set_note_attr(const std::string& value) {
    note_attr_ = value;
    MarkStored(m_note_attr);
  }
  bool note_attr_stored() const noexcept { return FlagRaised(m_note_attr); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_reporter,
    m_text,
    m_view_state,
    m_date_submitted,
    m_last_modified,
    m_time_tracking,
    m_note_type,
    m_note_attr,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  soap::RecordBase* reporter_ = nullptr;
  std::string text_;
  soap::RecordBase* view_state_ = nullptr;
  soap::XSDateTime* date_submitted_ = nullptr;
  soap::XSDateTime* last_modified_ = nullptr;
  std::int64_t time_tracking_ = 0;
  std::int64_t note_type_ = 0;
  std::string note_attr_;
};

}  // namespace NS_mantisconnect
