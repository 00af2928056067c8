#include "soap/Errors.h"

#include <string_view>

#include "soap/Readable.h"
#include "soap/UrlText.h"

namespace soap {

Error::Error(const std::string& what)
    : std::runtime_error(IsReadable(what) ? what : Readable(what, Controls::kKeepLineBreaks)) {}

Error::Error(const char* what) : Error(std::string(what)) {}

TransportError::TransportError(const std::string& system_text, std::string url,
                               std::string action)
    : Error(system_text + " - URL:" + MaskedUrl(url) + " - SOAPAction:" + action),
      url_(MaskedUrl(url)),
      action_(std::move(action)) {}

CallCancelled::CallCancelled(std::string url, std::string action)
    : TransportError("Call cancelled", std::move(url), std::move(action)) {}

HttpError::HttpError(int status, std::string reason, std::string url)
    : Error(reason + " (" + std::to_string(status) + ") - '" + MaskedUrl(url) + "'"),
      status_(status),
      reason_(std::move(reason)),
      url_(MaskedUrl(url)) {}

SoapFault::SoapFault(std::string faultcode, std::string faultstring, std::string faultactor,
                     std::string detail)
    : Error(faultstring),
      faultcode_(std::move(faultcode)),
      faultstring_(std::move(faultstring)),
      faultactor_(std::move(faultactor)),
      detail_(std::move(detail)) {}

DecodeError::DecodeError(const std::string& what, std::string path, std::size_t offset)
    : Error(what), path_(std::move(path)), offset_(offset) {}

NotRegisteredError::NotRegisteredError(std::string_view type_name)
    : Error("Remotable Type " + std::string(type_name) + " not registered") {}

InvalidUrlError::InvalidUrlError(std::string url)
    : Error("Invalid url '" + MaskedUrl(url) + "' - only supports 'http' and 'https' schemes"),
      url_(MaskedUrl(url)) {}

OperationUnavailableError::OperationUnavailableError(std::string_view operation,
                                                     const SoapFault& fault)
    : SoapFault(fault.faultcode(), fault.faultstring(), fault.faultactor(), fault.detail()),
      operation_(operation) {}

NotImplementedError::NotImplementedError(std::string_view operation)
    : Error("Operation " + std::string(operation) + " is not implemented by this port"),
      operation_(operation) {}

ArrayIndexOutOfRange::ArrayIndexOutOfRange(std::ptrdiff_t index, std::size_t length)
    : std::out_of_range("Array index " + std::to_string(index) + " out of range (length " +
                        std::to_string(length) + ")"),
      index_(index),
      length_(length) {}

}  // namespace soap
