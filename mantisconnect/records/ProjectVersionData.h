// A version of a project.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

#define TD_PROJECT_VERSION_DATA_MEMBERS(M) \
  M(id, Integer, _)          \
  M(name, Text, _)           \
  M(project_id, Integer, _)  \
  M(date_order, DateTime, _) \
  M(description, Text, _)    \
  M(released, Boolean, _)    \
  M(obsolete, Boolean, _)

class ProjectVersionData : public soap::RecordBase {
  TD_RECORD_BODY(ProjectVersionData, TD_PROJECT_VERSION_DATA_MEMBERS)
};

using ProjectVersionDataArray = soap::RecordArray<ProjectVersionData>;
inline constexpr soap::ArrayType kProjectVersionDataArrayType{"ProjectVersionDataArray", soap::ValueKind::Record, &ProjectVersionData::kType};

}  // namespace NS_mantisconnect
