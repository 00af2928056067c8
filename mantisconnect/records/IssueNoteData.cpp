#include "mantisconnect/records/IssueNoteData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(IssueNoteData, TD_ISSUE_NOTE_DATA_MEMBERS)

}  // namespace NS_mantisconnect
