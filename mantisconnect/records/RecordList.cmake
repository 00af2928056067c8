# Generated from codegen/RecordTable.cpp by codegen/; do not edit.
# Regenerate with: cmake --build build --target regenerate
# The record classes; each has <name>.h (public) and <name>.cpp.
set(MANTISCONNECT_RECORDS
  ObjectRef
  AccountData
  UserData
  IssueData
  IssueNoteData
  AttachmentData
  RelationshipData
  CustomFieldValueForIssueData
  IssueHeaderData
  HistoryData
  ProjectData
  ProjectVersionData
  ProjectAttachmentData
  CustomFieldDefinitionData
  CustomFieldLinkForProjectData
  FilterData
  ProfileData
  TagData
  ProfileDataSearchResult
  TagDataSearchResult
  FilterSearchData
  FilterCustomField
)
