// The sentences of the window's two status lines.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "form/FormActions.h"

namespace trackdesk {

// A line whose middle may be shortened to fit.
struct TextParts {
  std::string head;
  std::string middle;
  std::string tail;
  std::string whole() const { return head + middle + tail; }
};

// "12938 - Status combo box loses selection after refresh - assigned / open",
// with the summary in the middle.
TextParts GlanceText(const IssueGlance& issue);

// "Looking up issue 12938..."
std::string LookingUpText(std::int64_t issue_id);

// What the issue id box holds when it is not an issue id.
std::string NotAnIssueIdText(std::string_view typed);

// "Updating issue 12938..."
std::string UpdatingText(std::int64_t issue_id);

// "Issue 12938 updated: status resolved, resolution fixed."
std::string UpdatedText(const IssueGlance& issue);
// The same in fewer words, for a narrow window:
// "Issue 12938 updated: resolved, fixed."
std::string UpdatedShortText(const IssueGlance& issue);

// The update happened, but reading the issue back failed.
std::string UpdatedNotReadText(std::int64_t issue_id, const std::exception& error);

// "Issue 12938 not updated: Access denied."
std::string NotUpdatedText(std::int64_t issue_id, const std::exception& error);
// "Issue 12938 not updated.", beside a message box that gives the reason.
std::string NotUpdatedText(std::int64_t issue_id);

// Nothing was sent because the issue changed since it was shown; `changed`
// names the members that differ:
// "Not updated: issue 12938 changed since it was shown (summary, status).
// Check it and press Update again."
std::string ChangedMeanwhileText(std::int64_t issue_id, const std::vector<std::string>& changed);
// The same in fewer words: "Not updated: issue 12938 changed meanwhile."
std::string ChangedMeanwhileShortText(std::int64_t issue_id);

// Why "Update" did not run: "Not updated: choose a status and a resolution."
// At least one of the three must be missing.
std::string MissingChoiceText(bool have_id, bool have_status, bool have_resolution);

// The first line of the message shown for `error` (ErrorMessage).
std::string OneLine(const std::exception& error);

}  // namespace trackdesk
