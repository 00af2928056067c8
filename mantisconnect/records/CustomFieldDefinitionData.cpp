#include "mantisconnect/records/CustomFieldDefinitionData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(CustomFieldDefinitionData, TD_CUSTOM_FIELD_DEFINITION_DATA_MEMBERS)

}  // namespace NS_mantisconnect
