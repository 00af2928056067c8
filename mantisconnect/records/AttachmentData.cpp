// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/AttachmentData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo AttachmentData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::id_>, m_id, "the attachment's number"},
    {"filename", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::filename_>, m_filename,
     "the file name"},
    {"size", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::size_>, m_size, "the size in bytes"},
    {"content_type", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::content_type_>, m_content_type,
     "the content type"},
    {"date_submitted", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::date_submitted_>, m_date_submitted,
     "when the file was attached"},
    {"download_url", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::download_url_>, m_download_url,
     "where the file can be downloaded"},
    {"user_id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<AttachmentData, &AttachmentData::user_id_>, m_user_id,
     "the id of the account that attached it"},
};

constinit const soap::RecordType AttachmentData::kType{"AttachmentData", &AttachmentData::Create,
                                                       AttachmentData::kMembers, true,
                                                       "A file attached to an issue, as the issue lists it."};

AttachmentData::~AttachmentData() { DestroyOwnedMembers(); }

soap::RecordBase* AttachmentData::Create() { return new AttachmentData; }

}  // namespace NS_mantisconnect
