// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// All record classes and record arrays of the service.
#pragma once

#include "mantisconnect/records/ObjectRef.h"
#include "mantisconnect/records/AccountData.h"
#include "mantisconnect/records/UserData.h"
#include "mantisconnect/records/IssueData.h"
#include "mantisconnect/records/IssueNoteData.h"
#include "mantisconnect/records/AttachmentData.h"
#include "mantisconnect/records/RelationshipData.h"
#include "mantisconnect/records/CustomFieldValueForIssueData.h"
#include "mantisconnect/records/IssueHeaderData.h"
#include "mantisconnect/records/HistoryData.h"
#include "mantisconnect/records/ProjectData.h"
#include "mantisconnect/records/ProjectVersionData.h"
#include "mantisconnect/records/ProjectAttachmentData.h"
#include "mantisconnect/records/CustomFieldDefinitionData.h"
#include "mantisconnect/records/CustomFieldLinkForProjectData.h"
#include "mantisconnect/records/FilterData.h"
#include "mantisconnect/records/ProfileData.h"
#include "mantisconnect/records/TagData.h"
#include "mantisconnect/records/ProfileDataSearchResult.h"
#include "mantisconnect/records/TagDataSearchResult.h"
#include "mantisconnect/records/FilterSearchData.h"
#include "mantisconnect/records/FilterCustomField.h"
#include "soap/model/Ownership.h"

namespace NS_mantisconnect {

using soap::ByteArray;
using soap::TextArray;
using soap::XSDateTime;

// Ownership helpers (soap/model/Ownership.h).
using soap::Adopt;
using soap::Clone;
using soap::OwnedArray;

}  // namespace NS_mantisconnect
