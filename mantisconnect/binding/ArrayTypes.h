// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// The descriptions of the record array types, by which the type registry
// and the operation table name them.
#pragma once

#include "mantisconnect/binding/Records.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

inline constexpr soap::ArrayType kObjectRefArrayType{"ObjectRefArray", soap::ValueKind::Record,
                                                     &ObjectRef::kType};
inline constexpr soap::ArrayType kAccountDataArrayType{"AccountDataArray", soap::ValueKind::Record,
                                                       &AccountData::kType};
inline constexpr soap::ArrayType kIssueDataArrayType{"IssueDataArray", soap::ValueKind::Record,
                                                     &IssueData::kType};
inline constexpr soap::ArrayType kIssueNoteDataArrayType{"IssueNoteDataArray",
                                                         soap::ValueKind::Record,
                                                         &IssueNoteData::kType};
inline constexpr soap::ArrayType kAttachmentDataArrayType{"AttachmentDataArray",
                                                          soap::ValueKind::Record,
                                                          &AttachmentData::kType};
inline constexpr soap::ArrayType kRelationshipDataArrayType{"RelationshipDataArray",
                                                            soap::ValueKind::Record,
                                                            &RelationshipData::kType};
inline constexpr soap::ArrayType kCustomFieldValueForIssueDataArrayType{"CustomFieldValueForIssueDataArray",
                                                                        soap::ValueKind::Record,
                                                                        &CustomFieldValueForIssueData::kType};
inline constexpr soap::ArrayType kIssueHeaderDataArrayType{"IssueHeaderDataArray",
                                                           soap::ValueKind::Record,
                                                           &IssueHeaderData::kType};
inline constexpr soap::ArrayType kProjectDataArrayType{"ProjectDataArray", soap::ValueKind::Record,
                                                       &ProjectData::kType};
inline constexpr soap::ArrayType kProjectVersionDataArrayType{"ProjectVersionDataArray",
                                                              soap::ValueKind::Record,
                                                              &ProjectVersionData::kType};
inline constexpr soap::ArrayType kProjectAttachmentDataArrayType{"ProjectAttachmentDataArray",
                                                                 soap::ValueKind::Record,
                                                                 &ProjectAttachmentData::kType};
inline constexpr soap::ArrayType kCustomFieldDefinitionDataArrayType{"CustomFieldDefinitionDataArray",
                                                                     soap::ValueKind::Record,
                                                                     &CustomFieldDefinitionData::kType};
inline constexpr soap::ArrayType kFilterDataArrayType{"FilterDataArray", soap::ValueKind::Record,
                                                      &FilterData::kType};
inline constexpr soap::ArrayType kProfileDataArrayType{"ProfileDataArray", soap::ValueKind::Record,
                                                       &ProfileData::kType};
inline constexpr soap::ArrayType kTagDataArrayType{"TagDataArray", soap::ValueKind::Record,
                                                   &TagData::kType};

}  // namespace NS_mantisconnect
