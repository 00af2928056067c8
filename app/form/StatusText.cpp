/*
 * Builds the sentences for the window's two status lines from glances, issue ids and exceptions.
 * Updates and changed-meanwhile texts come in long and short versions for narrow windows. Every
 * error text passes through OneLine, so a multi-line message never spreads the line. WithReason
 * drops the colon when an error has no message.
 */
#include "form/StatusText.h"

#include "common/ShowError.h"

namespace trackdesk {

TextParts GlanceText(const IssueGlance& issue) {
  return {std::to_string(issue.id) + " - ", issue.summary,
          " - " + issue.status + " / " + issue.resolution};
}

std::string LookingUpText(std::int64_t issue_id) {
  return "Looking up issue " + std::to_string(issue_id) + "...";
}

std::string NotAnIssueIdText(std::string_view typed) {
  // Only spaces count as blank: "" and "   " give "Enter an issue id.", while "\t" is quoted back
  // as not an id.
  if (typed.find_first_not_of(' ') == std::string_view::npos) return "Enter an issue id.";
  return "Not an issue id: " + std::string(typed);
}

std::string UpdatingText(std::int64_t issue_id) {
  return "Updating issue " + std::to_string(issue_id) + "...";
}

std::string UpdatedText(const IssueGlance& issue) {
  return "Issue " + std::to_string(issue.id) + " updated: status " + issue.status +
         ", resolution " + issue.resolution + ".";
}

std::string UpdatedShortText(const IssueGlance& issue) {
  return "Issue " + std::to_string(issue.id) + " updated: " + issue.status + ", " +
         issue.resolution + ".";
}

namespace {

// "<head>: <message>", or "<head>." for an error without a message.
std::string WithReason(std::string head, const std::exception& error) {
  const std::string reason = OneLine(error);
  return reason.empty() ? head + "." : head + ": " + reason;
}

}  // namespace

std::string UpdatedNotReadText(std::int64_t issue_id, const std::exception& error) {
  return WithReason("Issue " + std::to_string(issue_id) + " updated; reading it back failed",
                    error);
}

std::string NotUpdatedText(std::int64_t issue_id, const std::exception& error) {
  return WithReason("Issue " + std::to_string(issue_id) + " not updated", error);
}

std::string NotUpdatedText(std::int64_t issue_id) {
  return "Issue " + std::to_string(issue_id) + " not updated.";
}

std::string ChangedMeanwhileText(std::int64_t issue_id, const std::vector<std::string>& changed) {
  // The members as words; the time of the last change says nothing more
  // when other members are named.
  std::string members;
  for (const std::string& member : changed) {
    // {"summary", "last_updated"} gives "summary"; {"last_updated"} alone gives "time of last
    // change".
    if (member == "last_updated" && changed.size() > 1) continue;
    std::string words = member == "last_updated" ? "time of last change" : member;
    for (char& c : words) {
      // Member names become words, so "view_state" reads "view state".
      if (c == '_') c = ' ';
    }
    members += (members.empty() ? "" : ", ") + words;
  }
  // When `changed` is empty, the parenthesised list is left out and the sentence still reads
  // whole.
  return "Not updated: issue " + std::to_string(issue_id) + " changed since it was shown" +
         (members.empty() ? std::string() : " (" + members + ")") +
         ". Check it and press Update again.";
}

std::string ChangedMeanwhileShortText(std::int64_t issue_id) {
  return "Not updated: issue " + std::to_string(issue_id) + " changed meanwhile.";
}

std::string MissingChoiceText(bool have_id, bool have_status, bool have_resolution) {
  std::string choose;
  if (!have_status && !have_resolution) {
    choose = "choose a status and a resolution";
  } else if (!have_status) {
    choose = "choose a status";
  } else if (!have_resolution) {
    choose = "choose a resolution";
  }
  std::string text = "Not updated: ";
  // With no id, a status and no resolution, this gives "Not updated: enter an issue id above 0 and
  // choose a resolution."
  if (!have_id) {
    text += "enter an issue id above 0";
    if (!choose.empty()) text += " and ";
  }
  return text + choose + ".";
}

std::string OneLine(const std::exception& error) {
  std::string message = ErrorMessage(error);
  if (const auto end = message.find_first_of("\r\n"); end != std::string::npos) {
    message.erase(end);
  }
  return message;
}

}  // namespace trackdesk
