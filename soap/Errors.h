// Every exception the library throws. Each kind of failure has its own
// class so callers can tell a transport problem from a service fault; all
// of them derive from soap::Exception, and each also from exactly one
// standard exception, so `catch (const soap::Exception&)` and
// `catch (const std::exception&)` both catch every one of them. what() is
// the user-facing message.
//
//   soap::Exception                  (any failure of the library)
//     soap::Error : std::runtime_error (a call, or setting up a port, failed)
//       TransportError (CallCancelled), HttpError, SoapFault, ResponseError, DecodeError,
//       XmlError, NotRegisteredError, InvalidUrlError, NotImplementedError,
//       OperationUnavailableError (a SoapFault)
//     ArrayIndexOutOfRange : std::out_of_range
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace soap {

// Root of every exception of the library. Not itself a std::exception (its
// subclasses are), so that ArrayIndexOutOfRange can be a std::out_of_range
// and std::exception stays an unambiguous base of every one of them.
class Exception {
 public:
  virtual ~Exception() = default;
  virtual const char* what() const noexcept = 0;

 protected:
  Exception() = default;
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
};

// What the response looked like when a call failed after one arrived:
// enough for a user to see what the server actually sent. Empty (status 0)
// when the call failed before any response.
struct ResponseContext {
  int status = 0;            // HTTP status code
  std::string content_type;  // the Content-Type header as received, made readable
  // The start of the body as readable text: markup reduced to its text,
  // white space runs collapsed, control characters and bytes that are not
  // UTF-8 shown as \xNN; a few hundred characters at most.
  std::string excerpt;
};

// A call, or the set-up of a port, failed. Also thrown as itself for
// failures of the set-up that have no class of their own: a service
// description that cannot be loaded or names no endpoint, an invoker with
// no endpoint, a SOAP action that cannot be sent, a date field out of range.
//
// Every message is valid UTF-8 without control characters other than line
// breaks and tabs: other bytes of the given text are shown as \xNN, the rest
// is kept as it is.
class Error : public std::runtime_error, public Exception {
 public:
  explicit Error(const std::string& message);
  explicit Error(const char* message);
  const char* what() const noexcept override { return std::runtime_error::what(); }

  // The response the failure came with; see ResponseContext.
  const ResponseContext& response_context() const noexcept { return context_; }
  void set_response_context(ResponseContext context) noexcept { context_ = std::move(context); }

 private:
  ResponseContext context_;
};

// The HTTP exchange itself failed (no connection, name not resolved, ...).
// Message: "<system text> - URL:<url> - SOAPAction:<action>".
//
// An error keeps and shows every URL with its password masked (see
// soap::MaskedUrl): url() is "http://user:***@host/..." for an endpoint
// "http://user:secret@host/...". The caller, who gave the URL, has it.
class TransportError : public Error {
 public:
  TransportError(const std::string& system_text, std::string url, std::string action);
  const std::string& url() const noexcept { return url_; }
  const std::string& soap_action() const noexcept { return action_; }

 private:
  std::string url_;
  std::string action_;
};

// The call was cancelled through its soap::CallControl. Message:
// "Call cancelled - URL:<url> - SOAPAction:<action>".
class CallCancelled : public TransportError {
 public:
  CallCancelled(std::string url, std::string action);
};

// The server answered with an HTTP status above 299 other than 500.
// Message: "<reason> (<status>) - '<url>'".
class HttpError : public Error {
 public:
  HttpError(int status, std::string reason, std::string url);
  int status() const noexcept { return status_; }
  const std::string& reason() const noexcept { return reason_; }
  const std::string& url() const noexcept { return url_; }

 private:
  int status_;
  std::string reason_;
  std::string url_;
};

// A SOAP fault sent by the service. what() is the faultstring.
class SoapFault : public Error {
 public:
  SoapFault(std::string faultcode, std::string faultstring, std::string faultactor,
            std::string detail);
  const std::string& faultcode() const noexcept { return faultcode_; }
  const std::string& faultstring() const noexcept { return faultstring_; }
  const std::string& faultactor() const noexcept { return faultactor_; }
  // The detail element's content as XML text (empty when there was none).
  const std::string& detail() const noexcept { return detail_; }

 private:
  std::string faultcode_;
  std::string faultstring_;
  std::string faultactor_;
  std::string detail_;
};

// The response is not a SOAP message we can read (wrong content type, not an
// Envelope, a second Body, no return element, ...).
class ResponseError : public Error {
 public:
  using Error::Error;
};

// The response is SOAP but a value in it cannot be decoded: bad XML, a bad
// integer, an href to nowhere, nesting too deep. Carries where it happened.
class DecodeError : public Error {
 public:
  // offset: byte offset in the response body, or npos when not known.
  DecodeError(const std::string& what, std::string path, std::size_t offset);
  const std::string& path() const noexcept { return path_; }
  std::size_t offset() const noexcept { return offset_; }

 private:
  std::string path_;
  std::size_t offset_;
};

// A value of a type that was never registered with the type registry.
class NotRegisteredError : public Error {
 public:
  explicit NotRegisteredError(std::string_view type_name);
};

// The response body is not well-formed XML. what() reads "Malformed XML
// response: <problem> at line L, column C (byte offset N)"; offset() is N,
// counted in the body as received.
class XmlError : public DecodeError {
 public:
  XmlError(const std::string& what, std::size_t offset, bool unknown_entity)
      : DecodeError(what, {}, offset), unknown_entity_(unknown_entity) {}

  // The document failed at a named entity reference that XML does not
  // define (such as &auml;), the typical mark of HTML text in a response.
  bool unknown_entity() const noexcept { return unknown_entity_; }

 private:
  bool unknown_entity_;
};

// An endpoint URL whose scheme is neither http nor https. Message: "Invalid
// url '<url>' - only supports 'http' and 'https' schemes".
class InvalidUrlError : public Error {
 public:
  explicit InvalidUrlError(std::string url);
  const std::string& url() const noexcept { return url_; }

 private:
  std::string url_;
};

// The server does not have the operation called: an older server answered
// it as an operation it does not know. The fault is the server's own.
class OperationUnavailableError : public SoapFault {
 public:
  OperationUnavailableError(std::string_view operation, const SoapFault& fault);
  const std::string& operation() const noexcept { return operation_; }

 private:
  std::string operation_;
};

// An operation that this port does not provide (see UnimplementedPort).
class NotImplementedError : public Error {
 public:
  explicit NotImplementedError(std::string_view operation);
  const std::string& operation() const noexcept { return operation_; }

 private:
  std::string operation_;
};

// Checked element access of a dynamic array failed: the index was below 0
// or not below the length.
class ArrayIndexOutOfRange : public std::out_of_range, public Exception {
 public:
  ArrayIndexOutOfRange(std::ptrdiff_t index, std::size_t length);
  const char* what() const noexcept override { return std::out_of_range::what(); }
  std::ptrdiff_t index() const noexcept { return index_; }
  std::size_t length() const noexcept { return length_; }

 private:
  std::ptrdiff_t index_;
  std::size_t length_;
};

}  // namespace soap
