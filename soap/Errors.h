// Exceptions thrown by the SOAP runtime. Every kind of failure has its own
// class so callers can tell a transport problem from a service fault, while
// all of them derive from std::exception and carry the user-facing message
// in what().
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace soap {

// Base of every runtime failure.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The HTTP exchange itself failed (no connection, name not resolved, ...).
// Message: "<system text> - URL:<url> - SOAPAction:<action>".
class TransportError : public Error {
 public:
  TransportError(const std::string& system_text, std::string url, std::string action);
  const std::string& url() const noexcept { return url_; }
  const std::string& soap_action() const noexcept { return action_; }

 private:
  std::string url_;
  std::string action_;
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

// An operation that this port does not provide (see UnimplementedPort).
class NotImplementedError : public Error {
 public:
  explicit NotImplementedError(std::string_view operation);
  const std::string& operation() const noexcept { return operation_; }

 private:
  std::string operation_;
};

// Checked element access of a dynamic array failed.
class ArrayIndexOutOfRange : public std::out_of_range {
 public:
  ArrayIndexOutOfRange(std::ptrdiff_t index, std::size_t length);
  std::ptrdiff_t index() const noexcept { return index_; }
  std::size_t length() const noexcept { return length_; }

 private:
  std::ptrdiff_t index_;
  std::size_t length_;
};

}  // namespace soap
