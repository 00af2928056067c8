/*
 * Gives the base transport's fallbacks: a header lookup that takes the last match, a body post
 * that sends the whole document as one string through Post, and an early-reading post that posts
 * normally.
 */
#include "soap/transport/HttpTransport.h"

#include <algorithm>

#include "soap/AsciiText.h"
#include "soap/codec/RequestBody.h"

namespace soap {

std::string HttpResponse::Header(std::string_view name) const {
  const auto same = [name](const std::pair<std::string, std::string>& header) {
    return EqualsNoCase(header.first, name);
  };
  // Searching from the back makes a repeated header yield its last value; a missing header and an
  // empty one both give an empty string.
  const auto last = std::find_if(headers.rbegin(), headers.rend(), same);
  return last == headers.rend() ? std::string() : last->second;
}

HttpResponse HttpTransport::PostBody(const std::string& url, const std::string& soap_action,
                                     RequestBody& body) {
  return Post(url, soap_action, body.ToString());
}

HttpResponse HttpTransport::PostBodyReadingEarly(const std::string& url,
                                                 const std::string& soap_action,
                                                 RequestBody& body, EarlyReader&) {
  // `reader` is never asked, so the response comes from PostBody as it is.
  return PostBody(url, soap_action, body);
}

}  // namespace soap
