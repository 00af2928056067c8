// A service inside a company's network: a server certificate of the
// company's own CA, a client certificate, an HTTP login in front of the
// service, and a proxy. The settings come from the environment, as the
// window and the tool read them.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/TransportLimits.h"
#include "soap/transport/HttpInvoker.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;

// The canned SOAP answer to mc_version with the result "1.2.3"; both the TLS server and the login
// handler send it, so a call that gets through returns "1.2.3".
const std::string kVersionXml =
    testsupport::ReturnResponse("mc_version", "<return xsi:type=\"xsd:string\">1.2.3</return>");

// Sets (or, with nullopt, unsets) an environment variable for a scope.
class ScopedEnv {
 public:
  // The old value is read before anything is changed, so the destructor can put it back; if the
  // variable was unset, old_ stays empty and the destructor unsets it again.
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  // Runs in reverse order of construction, so several ScopedEnv objects for one name would unwind
  // correctly back to the first saved value.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  // A copy would restore the variable a second time on its own destruction, so copying is not
  // allowed.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// transport_error is true only for a soap::TransportError, which lets the cases tell a failed
// connection or handshake from an error raised while handling the answer.
struct Outcome {
  std::string result;  // empty on failure
  std::string error;
  bool transport_error = false;
};

// mc_version on `url` with the settings of the environment.
Outcome CallVersion(const std::string& url) {
  // The limits come from TransportLimits::FromEnvironment() when the invoker is built, so every
  // ScopedEnv must already exist before this call.
  Outcome outcome;
  try {
    soap::HttpInvoker invoker;
    invoker.set_limits(soap::TransportLimits::FromEnvironment());
    const auto port = NS_mantisconnect::GetServicePort(false, url, &invoker);
    outcome.result = port->mc_version();
  } catch (const soap::TransportError& e) {
    outcome.error = e.what();
    outcome.transport_error = true;
  } catch (const soap::Error& e) {
    outcome.error = e.what();
  }
  return outcome;
}

// A folder that is removed with the test.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the XXXXXX in place, so the template must sit in a writable array, not a
    // string literal.
    char name[] = "/tmp/trackdesk-network-test-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp");
    path_ = name;
  }
  ~TempDir() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before openssl reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A CA, a server certificate it signed for 127.0.0.1, and a client
// certificate it signed, made with openssl for this test.
class Certificates {
 public:
  // The order matters: the extension files must exist before signing, and the CA must exist before
  // it signs anything. -nodes leaves every key without a passphrase; client-locked.key is the only
  // locked one.
  Certificates() {
    WriteFile(dir_ / "server.ext", "subjectAltName=IP:127.0.0.1\n");
    WriteFile(dir_ / "client.ext", "extendedKeyUsage=clientAuth\n");
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    Run("req -x509" + key + " -keyout ca.key -out ca.pem -days 2 -subj '/CN=trackdesk test CA'");
    for (const std::string who : {"server", "client"}) {
      const std::string cn = who == "server" ? "127.0.0.1" : "trackdesk client";
      Run("req" + key + " -keyout " + who + ".key -out " + who + ".csr -subj '/CN=" + cn + "'");
      Run("x509 -req -in " + who + ".csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -out " +
          who + ".pem -extfile " + who + ".ext");
    }
    // The passphrase kiwi-7 is also checked later never to appear in an error message.
    Run("pkey -in client.key -aes256 -passout pass:kiwi-7 -out client-locked.key");
  }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  // The command runs inside the temporary folder, so relative file names work. A non-zero exit
  // throws with openssl's log attached.
  void Run(const std::string& arguments) {
    const std::string command =
        "cd '" + dir_.path() + "' && openssl " + arguments + " >openssl.log 2>&1";
    if (std::system(command.c_str()) != 0) {
      std::ifstream log(dir_ / "openssl.log");
      throw std::runtime_error("openssl " + arguments + " failed: " +
                               std::string(std::istreambuf_iterator<char>(log), {}));
    }
  }

  TempDir dir_;
};

// An HTTPS server on 127.0.0.1 that answers every request with the
// version, one connection at a time; optionally it asks for a client
// certificate signed by `client_ca` and refuses the handshake without one.
class TlsServer {
 public:
  TlsServer(const std::string& certificate, const std::string& key, const std::string& client_ca) {
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_ || SSL_CTX_use_certificate_chain_file(context_, certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, key.c_str(), SSL_FILETYPE_PEM) != 1) {
      throw std::runtime_error("TLS server set-up");
    }
    // With an empty client_ca no client certificate is asked for. Otherwise FAIL_IF_NO_PEER_CERT
    // makes the handshake fail for a client without one, which is the
    // client_certificate_asked_not_set case.
    if (!client_ca.empty()) {
      SSL_CTX_load_verify_locations(context_, client_ca.c_str(), nullptr);
      SSL_CTX_set_verify(context_, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    }
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, so bind lets the system pick a free port, and
    // getsockname reads that port back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(listen_fd_, 16) != 0 || ::pipe(wake_) != 0) {
      throw std::runtime_error("TLS server socket");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, after every field it reads has been set.
    thread_ = std::thread([this] { Run(); });
  }
  // One byte on the pipe makes poll return and Run exit. The join comes before the descriptors are
  // closed, so the thread never touches a closed descriptor.
  ~TlsServer() {
    const char stop = 'x';
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::close(listen_fd_);
    SSL_CTX_free(context_);
  }

  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/soap"; }
  // The common name of the client certificate of the last request served.
  std::string client_name() const {
    std::lock_guard lock(mutex_);
    return client_name_;
  }

 private:
  void Run() {
    for (;;) {
      pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      // The wake pipe is checked before the listening socket, so a stop request wins even when a
      // connection is waiting.
      if (fds[0].revents != 0) return;
      const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      timeval limit{10, 0};  // a client that stops half-way cannot hold the server
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      // Serve runs on this same thread, so connections are handled strictly one after another.
      Serve(fd);
      ::close(fd);
    }
  }

  void Serve(int fd) {
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, fd);
    // After a failed handshake nothing is read and client_name_ keeps its previous value.
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char chunk[4096];
      // need stays npos until the end of the head is found; then it becomes head + 4 +
      // Content-Length. For example, a head ending at 100 with Content-Length 250 gives need =
      // 354. A close or read error also ends the loop.
      std::size_t need = std::string::npos;
      while (need == std::string::npos || request.size() < need) {
        const int got = SSL_read(ssl, chunk, sizeof chunk);
        if (got <= 0) break;
        request.append(chunk, static_cast<std::size_t>(got));
        const auto head_end = request.find("\r\n\r\n");
        if (need == std::string::npos && head_end != std::string::npos) {
          const auto at = request.find("Content-Length: ");
          // at < head_end accepts the header only inside the head; find returns npos when it is
          // missing, which is never less, so the body length counts as 0.
          need = head_end + 4 + (at < head_end ? std::stoul(request.substr(at + 16)) : 0);
        }
      }
      std::string name;
      // The certificate returned here holds a reference, which X509_free gives back. No
      // certificate leaves the name empty.
      if (X509* peer = SSL_get_peer_certificate(ssl)) {
        char cn[256] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn);
        name = cn;
        X509_free(peer);
      }
      {
        std::lock_guard lock(mutex_);
        client_name_ = name;
      }
      // Connection: close means every call opens a new connection and performs a new handshake.
      const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                   std::to_string(kVersionXml.size()) +
                                   "\r\nConnection: close\r\n\r\n" + kVersionXml;
      SSL_write(ssl, response.data(), static_cast<int>(response.size()));
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    // Clears this thread's OpenSSL error queue, so errors from a failed handshake do not carry
    // over to the next connection.
    ERR_clear_error();
  }

  SSL_CTX* context_ = nullptr;
  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::string client_name_;
  std::thread thread_;
};

struct TlsCase {
  const char* name;
  bool asks_client_certificate;
  // An empty optional unsets the matching TRACKDESK_ variable for the row.
  std::optional<std::string> ca_bundle, client_certificate, client_key, key_password;
  std::string result_or_error;  // the version, or the start of the error
  bool transport_error = false;
};

TEST(NetworkSettingsTest, CompanyCaAndClientCertificate) {
  const Certificates made;
  // The README is not a certificate, so a folder bundle has to skip files that hold no PEM
  // certificate.
  TempDir folder;  // a folder of PEM files, one of them the CA's, and a file that is none
  fs::copy_file(made / "ca.pem", folder / "company-ca.pem");
  WriteFile(folder / "README", "certificates of the company\n");
  TempDir empty;
  // In the rows that expect an error, result_or_error is a prefix; an empty prefix matches any
  // error, and transport_error says which kind of error is expected.
  const TlsCase cases[] = {
      {"unknown_ca", false, {}, {}, {}, {}, "SSL certificate problem: ", true},
      {"ca_bundle_file", false, made / "ca.pem", {}, {}, {}, "1.2.3"},
      {"ca_bundle_folder", false, folder.path(), {}, {}, {}, "1.2.3"},
      {"ca_bundle_missing", false, made / "no-such.pem", {}, {}, {},
       "Cannot read the CA bundle '" + (made / "no-such.pem") + "': no such file or folder"},
      {"ca_bundle_without_certificate", false, empty.path(), {}, {}, {},
       "Cannot read the CA bundle '" + empty.path() + "': it holds no PEM certificate"},
      {"client_certificate_asked_not_set", true, made / "ca.pem", {}, {}, {}, "", true},
      {"client_certificate", true, made / "ca.pem", made / "client.pem", made / "client.key", {},
       "1.2.3"},
      {"client_key_with_passphrase", true, made / "ca.pem", made / "client.pem",
       made / "client-locked.key", "kiwi-7", "1.2.3"},
  };
  for (const TlsCase& row : cases) {
    SCOPED_TRACE(row.name);
    TlsServer server(made / "server.pem", made / "server.key",
                     row.asks_client_certificate ? made / "ca.pem" : "");
    // These restore the environment in reverse order at the end of each loop pass, before the next
    // row's server is built.
    ScopedEnv ca("TRACKDESK_CA_BUNDLE", row.ca_bundle);
    ScopedEnv certificate("TRACKDESK_CLIENT_CERT", row.client_certificate);
    ScopedEnv key("TRACKDESK_CLIENT_KEY", row.client_key);
    ScopedEnv password("TRACKDESK_CLIENT_KEY_PASSWORD", row.key_password);
    const Outcome got = CallVersion(server.url());
    if (got.error.empty()) {
      EXPECT_EQ(got.result, row.result_or_error);
      // Checks that the certificate was presented only when one was configured.
      EXPECT_EQ(server.client_name(), row.client_certificate ? "trackdesk client" : "");
    } else {
      EXPECT_TRUE(got.error.starts_with(row.result_or_error)) << got.error;
      // A row that expects success must not end in an error whose message happens to start with
      // "1.2.3".
      EXPECT_NE(row.result_or_error, "1.2.3") << got.error;
      EXPECT_EQ(got.transport_error, row.transport_error) << got.error;
      EXPECT_EQ(got.error.find("kiwi-7"), std::string::npos);
    }
  }
}

std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // An MD5 digest is 16 bytes, so the result is 32 lowercase hex digits.
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  std::string hex;
  char two[3];
  for (unsigned int i = 0; i < size; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

std::string Base64(const std::string& text) {
  // EVP_EncodeBlock writes 4 characters for every 3 bytes, plus a terminating NUL; "alice:s3cret
  // pass" (17 bytes) gives 24 characters in a 25-byte buffer. The resize then drops the NUL.
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// The fields of a Digest authorization header.
std::map<std::string, std::string> DigestFields(std::string_view header) {
  std::map<std::string, std::string> fields;
  header.remove_prefix(std::string_view("Digest ").size());
  while (!header.empty()) {
    while (!header.empty() && (header.front() == ' ' || header.front() == ',')) header.remove_prefix(1);
    const auto equals = header.find('=');
    if (equals == std::string_view::npos) break;
    const std::string name(header.substr(0, equals));
    header.remove_prefix(equals + 1);
    std::string value;
    if (!header.empty() && header.front() == '"') {
      const auto close = header.find('"', 1);
      value = header.substr(1, close - 1);
      header.remove_prefix(std::min(close + 1, header.size()));
    } else {
      const auto end = std::min(header.find(','), header.size());
      value = header.substr(0, end);
      header.remove_prefix(end);
    }
    fields[name] = value;
  }
  return fields;
}

// A login in front of the service: the server asks with a 401 and takes
// only the right answer to its challenge.
CannedResponse Login(const testsupport::RecordedRequest& request, bool digest) {
  const std::string user = "alice", password = "s3cret pass", realm = "corp", nonce = "n0nce42";
  const std::string authorization = request.Header("Authorization");
  bool right = false;
  if (!digest) {
    // Basic access requires the whole header to match exactly.
    right = authorization == "Basic " + Base64(user + ':' + password);
  } else if (authorization.starts_with("Digest ")) {
    auto f = DigestFields(authorization);
    const std::string ha1 = Md5Hex(user + ':' + realm + ':' + password);
    // HA2 uses the uri the client sent, which must also equal the request target. The response
    // must be MD5(HA1:nonce:nc:cnonce:qop:HA2), the qop=auth form of Digest.
    const std::string ha2 = Md5Hex(request.method + ':' + f["uri"]);
    right = f["username"] == user && f["realm"] == realm && f["nonce"] == nonce &&
            f["uri"] == request.target &&
            f["response"] ==
                Md5Hex(ha1 + ':' + nonce + ':' + f["nc"] + ':' + f["cnonce"] + ':' + f["qop"] + ':' + ha2);
  }
  if (right) return testsupport::Reply(200, "OK", "text/xml", kVersionXml);
  // Anything other than the right answer, including no Authorization header at all, gets a new 401
  // carrying the challenge for the chosen scheme.
  CannedResponse challenge = testsupport::Reply(401, "Unauthorized", "text/plain", "log in");
  challenge.extra_headers = {
      {"WWW-Authenticate", digest ? "Digest realm=\"" + realm + "\", nonce=\"" + nonce +
                                        "\", qop=\"auth\", algorithm=MD5"
                                  : "Basic realm=\"" + realm + "\""}};
  return challenge;
}

struct LoginCase {
  const char* name;
  bool digest;
  std::optional<std::string> user, password;
  std::string result_or_error;
};

TEST(NetworkSettingsTest, HttpLoginInFrontOfTheService) {
  // wrong_password differs only in the case of its last letter.
  const LoginCase cases[] = {
      {"basic", false, "alice", "s3cret pass", "1.2.3"},
      {"digest", true, "alice", "s3cret pass", "1.2.3"},
      {"no_login_set", false, {}, {}, "Unauthorized (401)"},
      {"wrong_password", true, "alice", "s3cret pasS", "Unauthorized (401)"},
  };
  for (const LoginCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond([&](const testsupport::RecordedRequest& r) { return Login(r, row.digest); });
    ScopedEnv user("TRACKDESK_HTTP_USER", row.user);
    ScopedEnv password("TRACKDESK_HTTP_PASSWORD", row.password);
    const Outcome got = CallVersion(server.url());
    EXPECT_EQ(got.error.empty() ? got.result : got.error.substr(0, row.result_or_error.size()),
              row.result_or_error)
        << got.error;
    // The password must never appear in an error message.
    EXPECT_EQ(got.error.find("s3cret"), std::string::npos) << got.error;
    // The body went out whole each time the server asked.
    for (const auto& request : server.requests()) {
      EXPECT_NE(request.body.find("mc_version"), std::string::npos);
    }
  }
}

// libcurl's proxy variables apply: a call goes through the proxy they name,
// unless no_proxy names the host.
TEST(NetworkSettingsTest, ProxyVariablesApply) {
  LoopbackServer proxy, service;
  proxy.Respond(testsupport::Reply(200, "OK", "text/xml", kVersionXml));
  service.Respond(testsupport::Reply(200, "OK", "text/xml", kVersionXml));
  // NO_PROXY is unset, so only the lowercase no_proxy decides which hosts bypass the proxy.
  ScopedEnv http_proxy("http_proxy", proxy.url("/"));
  ScopedEnv upper_no_proxy("NO_PROXY", std::nullopt);
  {
    ScopedEnv no_proxy("no_proxy", std::nullopt);
    // The proxy is asked for a host that only it would know.
    EXPECT_EQ(CallVersion("http://tracker.corp.invalid/soap").result, "1.2.3");
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.last_request().target, "http://tracker.corp.invalid/soap");
  }
  {
    ScopedEnv no_proxy("no_proxy", "127.0.0.1");
    EXPECT_EQ(CallVersion(service.url()).result, "1.2.3");
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(proxy.requests().size(), 1u);
  }
}

}  // namespace
