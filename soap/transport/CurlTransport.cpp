#include "soap/transport/CurlTransport.h"

#include <curl/curl.h>

#include <charconv>
#include <exception>
#include <memory>
#include <string_view>

#include "soap/Errors.h"

namespace soap {
namespace {

void InitialiseLibraryOnce() {
  // A function-local static is initialised exactly once, even when several
  // threads create their first transport at the same time.
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK) {
    throw Error(std::string("Unable to initialise the HTTP client: ") +
                curl_easy_strerror(result));
  }
}

std::string_view TrimLineEnd(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

struct SlistDeleter {
  void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

void Append(HeaderList& list, const std::string& header) {
  curl_slist* grown = curl_slist_append(list.get(), header.c_str());
  if (!grown) throw std::bad_alloc();
  list.release();
  list.reset(grown);
}

}  // namespace

// What the callbacks collect during one request.
struct CurlTransport::Exchange {
  HttpResponse response;
  std::exception_ptr failure;  // thrown inside a callback, rethrown after the transfer

  void OnHeaderLine(std::string_view line) {
    line = TrimLineEnd(line);
    if (line.empty()) return;  // end of a header block
    if (line.starts_with("HTTP/")) {
      // A new status line: an interim (1xx) response is replaced by the
      // next one, so what remains is the final response's head.
      response.headers.clear();
      response.reason.clear();
      response.status = 0;
      auto rest = line.substr(std::min(line.find(' '), line.size()));
      rest = Trim(rest);
      const auto code_end = std::min(rest.find(' '), rest.size());
      std::from_chars(rest.data(), rest.data() + code_end, response.status);
      response.reason = std::string(Trim(rest.substr(code_end)));
      return;
    }
    if (line.front() == ' ' || line.front() == '\t') {
      // Obsolete line folding continues the previous header's value.
      if (!response.headers.empty()) {
        std::string& value = response.headers.back().second;
        const auto more = Trim(line);
        if (!value.empty() && !more.empty()) value += ' ';
        value += more;
      }
      return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;  // not a header; nothing to keep
    response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                  std::string(Trim(line.substr(colon + 1))));
  }

  static size_t Header(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Exchange*>(user);
    try {
      self->OnHeaderLine(std::string_view(data, size * count));
      return size * count;
    } catch (...) {
      self->failure = std::current_exception();
      return 0;  // aborts the transfer
    }
  }

  static size_t Body(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Exchange*>(user);
    try {
      self->response.body.append(data, size * count);
      return size * count;
    } catch (...) {
      self->failure = std::current_exception();
      return 0;
    }
  }
};

CurlTransport::CurlTransport() : easy_(nullptr), error_text_{} {
  InitialiseLibraryOnce();
  easy_ = curl_easy_init();
  if (!easy_) throw Error("Unable to initialise the HTTP client");
  CURL* curl = easy_;
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text_);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Only web requests, also when a server redirects or a description names
  // an endpoint of another scheme.
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Exchange::Header);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Exchange::Body);
}

CurlTransport::~CurlTransport() { curl_easy_cleanup(easy_); }

HttpResponse CurlTransport::Post(const std::string& url, const std::string& soap_action,
                                 const std::string& body) {
  // A line break would end the header and let the rest pose as another one.
  if (soap_action.find_first_of("\r\n") != std::string::npos) {
    throw Error("Invalid SOAPAction '" + soap_action + "' - line breaks are not allowed");
  }
  HeaderList headers;
  Append(headers, "Content-Type: text/xml; charset=\"utf-8\"");
  Append(headers, "SOAPAction: \"" + soap_action + "\"");
  Append(headers, "Expect:");  // send the body at once, never wait for 100 Continue
  CURL* curl = easy_;
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  HttpResponse response = Perform(url, soap_action);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  return response;
}

HttpResponse CurlTransport::Get(const std::string& url) {
  CURL* curl = easy_;
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  return Perform(url, "");
}

HttpResponse CurlTransport::Perform(const std::string& url, const std::string& action) {
  CURL* curl = easy_;
  Exchange exchange;
  error_text_[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
  if (exchange.failure) std::rethrow_exception(exchange.failure);
  if (result != CURLE_OK) {
    const std::string_view text =
        error_text_[0] != '\0' ? std::string_view(error_text_) : curl_easy_strerror(result);
    throw TransportError(std::string(TrimLineEnd(text)), url, action);
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  exchange.response.status = static_cast<int>(status);
  return std::move(exchange.response);
}

std::unique_ptr<HttpTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace soap
