// A project; its subprojects make it the root of a tree of any depth.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

class ProjectData;

#define TD_PROJECT_DATA_MEMBERS(M) \
  M(id, Integer, _)                        \
  M(name, Text, _)                         \
  M(status, Record, ObjectRef)             \
  M(enabled, Boolean, _)                   \
  M(view_state, Record, ObjectRef)         \
  M(access_min, Record, ObjectRef)         \
  M(file_path, Text, _)                    \
  M(description, Text, _)                  \
  M(subprojects, RecordArray, ProjectData) \
  M(inherit_global, Boolean, _)

class ProjectData : public soap::RecordBase {
  TD_RECORD_BODY(ProjectData, TD_PROJECT_DATA_MEMBERS)
};

using ProjectDataArray = soap::RecordArray<ProjectData>;
inline constexpr soap::ArrayType kProjectDataArrayType{"ProjectDataArray", soap::ValueKind::Record, &ProjectData::kType};

}  // namespace NS_mantisconnect
