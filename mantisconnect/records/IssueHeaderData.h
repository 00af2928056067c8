// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// IssueHeaderData: The short form of an issue in lists: plain data, every member always present.
#pragma once

#include <cstdint>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

class IssueHeaderData;
using IssueHeaderDataArray = soap::RecordArray<IssueHeaderData>;

class IssueHeaderData : public soap::RecordBase {
 public:
  ~IssueHeaderData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // Plain data: every member is always present and always sent.
  // id: the issue's number.
  std::int64_t id = 0;
  // view_state: the id of who may see the issue.
  std::int64_t view_state = 0;
  // last_updated: when the issue last changed; owned, destroyed with the record.
  soap::XSDateTime* last_updated = nullptr;
  // project: the id of the issue's project.
  std::int64_t project = 0;
  // category: the category's name.
  std::string category;
  // priority: the id of the priority.
  std::int64_t priority = 0;
  // severity: the id of the severity.
  std::int64_t severity = 0;
  // status: the id of the status.
  std::int64_t status = 0;
  // reporter: the id of the reporting account.
  std::int64_t reporter = 0;
  // summary: the one-line summary.
  std::string summary;
  // handler: the id of the account the issue is assigned to.
  std::int64_t handler = 0;
  // resolution: the id of the resolution.
  std::int64_t resolution = 0;
  // attachments_count: the number of attached files.
  std::int64_t attachments_count = 0;
  // notes_count: the number of notes.
  std::int64_t notes_count = 0;

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_view_state,
    m_last_updated,
    m_project,
    m_category,
    m_priority,
    m_severity,
    m_status,
    m_reporter,
    m_summary,
    m_handler,
    m_resolution,
    m_attachments_count,
    m_notes_count,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();
};

}  // namespace NS_mantisconnect
