// Deterministic SOAP responses of mc_project_get_issues for benchmarks: full
// issues with notes, attachments, tags and nested references, xsi:type on
// every element, texts with escaped markup and non-ASCII letters.
#pragma once

#include <memory>
#include <string>

#include "mantisconnect/binding/Records.h"

namespace bench {

enum class ResponseForm {
  kInPlace,  // every record written inside the element that holds it
  kHref,     // every record a multi-reference element of the Body, referred to by href="#n"
};

// The response with `count` issues; the same bytes for the same arguments.
std::string MakeIssuesResponse(int count, ResponseForm form);

// An issue to send: a long description and `notes` notes, each with a date
// and a reporter, texts with markup and non-ASCII letters.
std::unique_ptr<NS_mantisconnect::IssueData> MakeIssueWithNotes(int notes);

}  // namespace bench
