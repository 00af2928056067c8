// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/ProjectAttachmentData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo ProjectAttachmentData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::id_>, m_id,
     "the document's number"},
    {"filename", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::filename_>, m_filename,
     "the file name"},
    {"title", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::title_>, m_title,
     "the title"},
    {"description", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::description_>,
     m_description, "what the document is"},
    {"size", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::size_>, m_size,
     "the size in bytes"},
    {"content_type", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::content_type_>,
     m_content_type, "the content type"},
    {"date_submitted", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::date_submitted_>,
     m_date_submitted, "when it was attached"},
    {"download_url", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::download_url_>,
     m_download_url, "where it can be downloaded"},
    {"user_id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProjectAttachmentData, &ProjectAttachmentData::user_id_>, m_user_id,
     "the id of the account that attached it"},
};

constinit const soap::RecordType ProjectAttachmentData::kType{"ProjectAttachmentData",
                                                              &ProjectAttachmentData::Create,
                                                              ProjectAttachmentData::kMembers, true,
                                                              "A document attached to a project."};

ProjectAttachmentData::~ProjectAttachmentData() { DestroyOwnedMembers(); }

soap::RecordBase* ProjectAttachmentData::Create() { return new ProjectAttachmentData; }

}  // namespace NS_mantisconnect
