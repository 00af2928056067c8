// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// The descriptions of the record array types, by which the type registry
// and the operation table name them, and the list of registered types.
#pragma once

#include <string_view>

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
inline constexpr soap::ArrayType kHistoryDataArrayType{"HistoryDataArray", soap::ValueKind::Record,
                                                       &HistoryData::kType};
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
inline constexpr soap::ArrayType kCustomFieldLinkForProjectDataArrayType{"CustomFieldLinkForProjectDataArray",
                                                                         soap::ValueKind::Record,
                                                                         &CustomFieldLinkForProjectData::kType};
inline constexpr soap::ArrayType kFilterDataArrayType{"FilterDataArray", soap::ValueKind::Record,
                                                      &FilterData::kType};
inline constexpr soap::ArrayType kProfileDataArrayType{"ProfileDataArray", soap::ValueKind::Record,
                                                       &ProfileData::kType};
inline constexpr soap::ArrayType kTagDataArrayType{"TagDataArray", soap::ValueKind::Record,
                                                   &TagData::kType};
inline constexpr soap::ArrayType kFilterCustomFieldArrayType{"FilterCustomFieldArray",
                                                             soap::ValueKind::Record,
                                                             &FilterCustomField::kType};

// Every type the binding registers, in the order it registers them: an array by
// its description, a record by its class, each with its XML type name.
struct TypeRegistration {
  const soap::ArrayType* array;
  const soap::RecordType* record;
  std::string_view xml_name;
};

inline constexpr TypeRegistration kTypeRegistrations[] = {
    {&kProjectVersionDataArrayType, nullptr, "ProjectVersionDataArray"},
    {&kFilterDataArrayType, nullptr, "FilterDataArray"},
    {&kIssueHeaderDataArrayType, nullptr, "IssueHeaderDataArray"},
    {&kProjectDataArrayType, nullptr, "ProjectDataArray"},
    {&kTagDataArrayType, nullptr, "TagDataArray"},
    {&kCustomFieldDefinitionDataArrayType, nullptr, "CustomFieldDefinitionDataArray"},
    {&kProfileDataArrayType, nullptr, "ProfileDataArray"},
    {&kAccountDataArrayType, nullptr, "AccountDataArray"},
    {nullptr, &CustomFieldValueForIssueData::kType, "CustomFieldValueForIssueData"},
    {&soap::kTextArrayType, nullptr, "StringArray"},
    {&kObjectRefArrayType, nullptr, "ObjectRefArray"},
    {nullptr, &ObjectRef::kType, "ObjectRef"},
    {nullptr, &AttachmentData::kType, "AttachmentData"},
    {nullptr, &AccountData::kType, "AccountData"},
    {nullptr, &ProfileDataSearchResult::kType, "ProfileDataSearchResult"},
    {nullptr, &TagDataSearchResult::kType, "TagDataSearchResult"},
    {nullptr, &ProfileData::kType, "ProfileData"},
    {nullptr, &TagData::kType, "TagData"},
    {nullptr, &IssueHeaderData::kType, "IssueHeaderData"},
    {&kAttachmentDataArrayType, nullptr, "AttachmentDataArray"},
    {&kIssueNoteDataArrayType, nullptr, "IssueNoteDataArray"},
    {&kCustomFieldValueForIssueDataArrayType, nullptr, "CustomFieldValueForIssueDataArray"},
    {&kIssueDataArrayType, nullptr, "IssueDataArray"},
    {nullptr, &ProjectData::kType, "ProjectData"},
    {nullptr, &ProjectVersionData::kType, "ProjectVersionData"},
    {nullptr, &CustomFieldDefinitionData::kType, "CustomFieldDefinitionData"},
    {nullptr, &FilterData::kType, "FilterData"},
    {&kProjectAttachmentDataArrayType, nullptr, "ProjectAttachmentDataArray"},
    {nullptr, &ProjectAttachmentData::kType, "ProjectAttachmentData"},
    {nullptr, &RelationshipData::kType, "RelationshipData"},
    {nullptr, &IssueNoteData::kType, "IssueNoteData"},
    {&kRelationshipDataArrayType, nullptr, "RelationshipDataArray"},
    {nullptr, &IssueData::kType, "IssueData"},
    {&soap::kIntegerArrayType, nullptr, "IntegerArray"},
    {nullptr, &UserData::kType, "UserData"},
    {nullptr, &HistoryData::kType, "HistoryData"},
    {&kHistoryDataArrayType, nullptr, "HistoryDataArray"},
    {nullptr, &FilterSearchData::kType, "FilterSearchData"},
    {nullptr, &FilterCustomField::kType, "FilterCustomField"},
    {&kFilterCustomFieldArrayType, nullptr, "FilterCustomFieldArray"},
    {nullptr, &CustomFieldLinkForProjectData::kType, "CustomFieldLinkForProjectData"},
    {&kCustomFieldLinkForProjectDataArrayType, nullptr, "CustomFieldLinkForProjectDataArray"},
};

}  // namespace NS_mantisconnect
