#include "soap/transport/CurlTransport.h"

#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "soap/AsciiText.h"
#include "soap/CallControl.h"
#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/codec/RequestBody.h"
#include "soap/model/HugePages.h"
#include "soap/transport/BodyBuffer.h"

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

// The most header bytes one response head may have.
constexpr std::uint64_t kMaxHeadBytes = 256 * 1024;
// Room for the headers of a usual response, taken at once rather than as
// they come.
constexpr std::size_t kHeadersReserved = 12;
// A connect time-out that never trips: about 24 days.
constexpr long kNoLimitMs = 0x7FFFFFFF;
// What libcurl reads from the socket at once, and hands to the body
// callback: large responses arrive in few pieces.
constexpr long kReceivePiece = 512 * 1024;
// What a request body is handed to libcurl in, and written to the socket
// in: a request of text alone, which is then also in memory whole, in
// smaller pieces; one with byte content, which is encoded as it is sent,
// in larger ones, so that it goes out in fewer writes, each waking the
// receiver once.
constexpr long kSendPiece = 256 * 1024;
constexpr long kSendPieceOfBytes = 1024 * 1024;
// The most room taken ahead for a body of announced length that is not
// read while it arrives; a longer body grows the room as it arrives.
// Untouched room costs no memory, but a checked build (AddressSanitizer)
// pays an eighth of it at once.
constexpr std::uint64_t kMaxRoomAhead = std::uint64_t{256} << 20;
// A body of unknown length is offered to be read while it arrives once it
// has this many bytes: a smaller one is over before a reader could start.
constexpr std::uint64_t kOfferUnknownFrom = std::uint64_t{1} << 20;
// The room reserved for a body of unknown length when no size cap bounds
// it. Reserved, not used: only what arrives is backed by memory.
constexpr std::uint64_t kUnboundedRoom = std::uint64_t{16} << 30;
// What a transport keeps of the memory a body was received in, for the
// next (as the C library keeps freed memory): a body up to this size costs
// no fresh pages once the transport has had one as large.
constexpr std::size_t kKeptBodyRoom = std::size_t{32} << 20;
// How far the receiving thread may run ahead of a reader that reads the
// body while it arrives. Without a bound a fast network filled memory with
// body not yet read (a third of a 558 MB body, beside its records).
constexpr std::size_t kReceiveAhead = std::size_t{16} << 20;

// Room for a body of `length` bytes, taken before the first byte arrives,
// so that the body is never moved while it arrives. A large body's pages
// are advised to be huge: fresh memory is then faulted in a few hundred
// times less often. Room that cannot be had is not an error: the body grows
// as it arrives instead.
void MakeRoom(std::string& body, std::uint64_t length) {
  try {
    body.reserve(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return;
  } catch (const std::length_error&) {
    return;
  }
  if (body.capacity() >= 2 * detail::kHugePage) {
    detail::AdviseHugePages(body.data(), body.capacity());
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

// A body that an EarlyReader reads while it arrives: the reader runs on the
// calling thread while another thread drives the transfer and appends to
// the body. The body arrives in a BodyBuffer, so the bytes already there
// stay where they are while more are appended behind them.
class BodyReadEarly final : public ArrivingText {
 public:
  BodyReadEarly(detail::BodyBuffer& body, std::size_t expected, bool length_known,
                std::size_t kept, EarlyReader& reader)
      : buffer_(body),
        data_(body.data()),
        kept_(kept),
        expected_(expected),
        length_known_(length_known),
        reader_(reader),
        arrived_(body.size()) {}
  ~BodyReadEarly() { End(); }
  BodyReadEarly(const BodyReadEarly&) = delete;
  BodyReadEarly& operator=(const BodyReadEarly&) = delete;

  // Runs the reader on this thread, once. Once it has begun, End waits for
  // it to finish; if End came first, it sees no body.
  void Read() noexcept {
    {
      std::lock_guard lock(mutex_);
      if (state_ == State::kWaiting) state_ = State::kReading;
    }
    reader_.Read(*this);
    const bool finished = reader_.Finished();
    {
      std::lock_guard lock(mutex_);
      state_ = State::kDone;
      reader_finished_ = finished;
    }
    released_.notify_all();
    room_.notify_all();
  }

  // On the receiving thread: the body has grown to `size` bytes. Then waits
  // while the reader, giving the body back as it reads, is more than
  // kReceiveAhead bytes behind, the sender then waiting too, unless
  // `give_up()` (looked at every 50 ms). A reader that keeps the body is
  // not waited for: the body is all in memory at the end either way. True
  // when it waited.
  template <class GiveUp>
  bool Arrived(std::size_t size, GiveUp give_up) {
    std::unique_lock lock(mutex_);
    if (ended_) return false;
    arrived_ = size;
    more_.notify_one();
    bool waited = false;
    while (giving_back_ && state_ == State::kReading && !ended_ && size > asked_ + kReceiveAhead &&
           !give_up()) {
      room_.wait_for(lock, std::chrono::milliseconds(50));
      waited = true;
    }
    return waited;
  }

  // No more will come: the reader finishes with what has arrived.
  void Finish() noexcept {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    more_.notify_all();
  }

  // The body is about to move or be freed: waits until a reader that has
  // begun is done with it. A reader that begins later sees no body.
  void End() noexcept {
    std::unique_lock lock(mutex_);
    finished_ = ended_ = true;
    if (state_ == State::kWaiting) arrived_ = 0;
    more_.notify_all();
    room_.notify_all();
    released_.wait(lock, [&] { return state_ != State::kReading; });
  }

  // Whether the reader made all it needs of the whole body (once End or
  // the thread that read has returned).
  bool reader_finished() noexcept {
    std::lock_guard lock(mutex_);
    return reader_finished_;
  }

  const char* data() const noexcept override { return data_; }
  std::size_t expected_size() const noexcept override { return expected_; }
  bool length_known() const noexcept override { return length_known_; }
  std::size_t WaitBeyond(std::size_t have) override {
    std::unique_lock lock(mutex_);
    if (have > asked_) {
      asked_ = have;  // the reader is done with what came before
      room_.notify_one();
    }
    more_.wait(lock, [&] { return arrived_ > have || finished_; });
    return arrived_ > have ? arrived_ : have;
  }
  // The room the transport keeps for the next body stays touched.
  // Pieces given back one after another join, so that a huge page across
  // two goes back with the second.
  bool Release(std::size_t from, std::size_t upto) noexcept override {
    {
      std::lock_guard lock(mutex_);
      giving_back_ = true;
    }
    if (from > release_end_) release_from_ = from;
    release_end_ = upto;
    const std::size_t start = std::max(release_from_, kept_);
    release_from_ = buffer_.GiveBack(start, upto);
    return release_from_ != start;
  }

 private:
  enum class State { kWaiting, kReading, kDone };

  detail::BodyBuffer& buffer_;
  const char* const data_;
  const std::size_t kept_;
  std::size_t release_from_ = 0;  // where the next piece to give back starts
  std::size_t release_end_ = 0;   // where the last piece asked for ended
  const std::size_t expected_;
  const bool length_known_;
  EarlyReader& reader_;
  std::mutex mutex_;
  std::condition_variable more_;      // the body grew or will not grow more
  std::condition_variable released_;  // the reader is done
  std::condition_variable room_;      // the reader caught up, or is done
  std::size_t arrived_;               // guarded by mutex_, as are the rest
  std::size_t asked_ = 0;             // what the reader had when it last waited
  bool giving_back_ = false;          // the reader gives the body back as it reads
  bool finished_ = false;
  bool ended_ = false;
  bool reader_finished_ = false;
  State state_ = State::kWaiting;
};

// Drives the transfer on `multi` as curl_easy_perform would, until it ends
// (true, with its outcome in `result`) or, between two steps, until
// `pause()` holds (false; the transfer may be driven on from there, on any
// one thread at a time).
template <class Pause>
bool Drive(CURLM* multi, CURLcode& result, Pause&& pause) {
  for (;;) {
    CURLMcode code = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    int running = 0;
    if (code == CURLM_OK) code = curl_multi_perform(multi, &running);
    if (code != CURLM_OK) {
      result = code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
      return true;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
          result = message->data.result;
          return true;
        }
      }
    }
    if (pause()) return false;
  }
}

// Bytes the system has received on TCP socket `fd`; 0 when it cannot say.
std::uint64_t WireBytes(int fd) noexcept {
  tcp_info info{};
  socklen_t length = sizeof info;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
      length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
    return 0;
  }
  return info.tcpi_bytes_received;
}

}  // namespace

// Creates and closes the sockets of the transport's connections, so that
// it knows them.
struct CurlTransport::SocketHooks {
  static curl_socket_t Open(void* user, curlsocktype, curl_sockaddr* address) {
    auto* self = static_cast<CurlTransport*>(user);
    const int fd = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd < 0) return CURL_SOCKET_BAD;
    try {
      self->sockets_.push_back(fd);
    } catch (const std::bad_alloc&) {
      close(fd);
      return CURL_SOCKET_BAD;
    }
    return fd;
  }

  static int Close(void* user, curl_socket_t fd) {
    auto* self = static_cast<CurlTransport*>(user);
    const auto at = std::find(self->sockets_.begin(), self->sockets_.end(), fd);
    if (at != self->sockets_.end()) {
      self->closed_received_ += WireBytes(fd);
      self->sockets_.erase(at);
    }
    return close(fd);
  }
};

void CurlTransport::DropUntrustedConnections() {
  if (sockets_.empty()) return;
  bool untrusted = false;
  for (const int fd : sockets_) {
    pollfd idle{fd, POLLIN, 0};
    untrusted = untrusted || poll(&idle, 1, 0) != 0;
  }
  if (!untrusted) return;
  // The kept connections belong to the multi handle: a new one has none.
  CURLM* fresh = curl_multi_init();
  if (!fresh) throw Error("Unable to initialise the HTTP client");
  curl_multi_cleanup(multi_);
  multi_ = fresh;
}

namespace {

std::string ReadCertificates(const std::filesystem::path& path, const std::string& setting) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    throw Error("Cannot read the CA bundle '" + setting + "': " + path.string() + " is not readable");
  }
  return text;
}

// The certificates the system trusts, and those of `setting`: a PEM file
// or a folder of them.
std::string TrustedCertificates(CURL* curl, const std::string& setting) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(setting, error);
  if (error || !fs::exists(status)) {
    throw Error("Cannot read the CA bundle '" + setting + "': no such file or folder");
  }
  std::string added;
  if (fs::is_directory(status)) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(setting, error), end; !error && it != end; it.increment(error)) {
      if (it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error) throw Error("Cannot read the CA bundle '" + setting + "': " + error.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) added += ReadCertificates(file, setting) + '\n';
  } else {
    added = ReadCertificates(setting, setting);
  }
  if (added.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
    throw Error("Cannot read the CA bundle '" + setting + "': it holds no PEM certificate");
  }
  std::string all;
#if LIBCURL_VERSION_NUM >= 0x075400
  char* system = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &system) == CURLE_OK && system) {
    std::ifstream in(system, std::ios::binary);
    all.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    all += '\n';
  }
#else
  (void)curl;
#endif
  return all + added;
}

const char* OrNull(const std::optional<std::string>& value) {
  return value ? value->c_str() : nullptr;
}

}  // namespace

void CurlTransport::ApplyConnection(const ConnectionSettings& settings) {
  if (settings == applied_) return;
  CURL* curl = easy_;
  if (settings.ca_bundle) {
    std::string pem = TrustedCertificates(curl, *settings.ca_bundle);
    curl_blob blob{pem.data(), pem.size(), CURL_BLOB_COPY};
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
  } else {
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_SSLCERT, OrNull(settings.client_certificate));
  curl_easy_setopt(curl, CURLOPT_SSLKEY, OrNull(settings.client_key));
  curl_easy_setopt(curl, CURLOPT_KEYPASSWD, OrNull(settings.client_key_password));
  curl_easy_setopt(curl, CURLOPT_USERNAME, OrNull(settings.http_user));
  curl_easy_setopt(curl, CURLOPT_PASSWORD, OrNull(settings.http_password));
  // With a login, the server's challenge says which of the two it takes.
  curl_easy_setopt(curl, CURLOPT_HTTPAUTH,
                   settings.http_user ? CURLAUTH_BASIC | CURLAUTH_DIGEST : CURLAUTH_BASIC);
  applied_ = settings;
}

std::uint64_t CurlTransport::ReceivedOnWire() const noexcept {
  std::uint64_t total = closed_received_;
  for (const int fd : sockets_) total += WireBytes(fd);
  return total;
}

// What the callbacks collect during one request, and the bounds they keep.
struct CurlTransport::Exchange {
  using Clock = std::chrono::steady_clock;

  Exchange(CurlTransport& transport, const TransportLimits& limits, EarlyReader* reader)
      : transport(transport), limits(limits), reader(reader), mark_time(Clock::now()) {}
  ~Exchange() {
    EndEarlyRead();
    ReturnBuffer();
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  CurlTransport& transport;
  const TransportLimits limits;
  // Where the call reports its progress and learns it is cancelled; null
  // when nobody watches.
  CallControl* const control = CallControlScope::Current();
  bool cancelled = false;  // the call ended because it was cancelled
  // Asked, as the body arrives, whether to read it while it arrives; null
  // once asked, and for requests that never read early.
  EarlyReader* reader;
  HttpResponse response;
  // The body while it is read as it arrives; response.body stays empty.
  std::unique_ptr<detail::BodyBuffer> buffer;
  std::unique_ptr<BodyReadEarly> early;  // the body being read while it arrives
  bool early_open = false;               // more of the body goes to `early`
  std::exception_ptr failure;  // thrown inside a callback, rethrown after the transfer
  std::string refusal;         // why a callback ended the transfer, as a transport failure
  bool final_head = false;     // the head being read is a final (not 1xx) response's
  bool head_complete = false;  // the final response's head has been read whole
  bool announced = false;      // the final head gave the body's length
  std::uint64_t announced_bytes = 0;
  std::uint64_t head_bytes = 0;      // of the head being read
  std::uint64_t body_bytes = 0;
  std::uint64_t received_bytes = 0;  // heads and bodies together
  // The stall clock: last time the exchange had moved kStallProgressBytes
  // since the time before, and how many bytes had moved by then.
  bool connected = false;
  Clock::time_point mark_time;
  std::uint64_t mark_bytes = 0;
  // Before the head is whole: what the system had received by half the
  // stall time-out after the mark (asked then rather than at every mark,
  // so that an exchange answered at once never asks), if asked yet.
  std::uint64_t mark_wire_bytes = 0;
  bool wire_marked = false;

  void Refuse(std::string why) {
    if (refusal.empty()) refusal = std::move(why);
  }

  // False when the transfer is to end.
  bool OnHeaderLine(std::string_view raw) {
    received_bytes += raw.size();
    head_bytes += raw.size();
    if (head_bytes > kMaxHeadBytes) {
      Refuse("Response header too large: more than " + std::to_string(kMaxHeadBytes) + " bytes");
      return false;
    }
    const std::string_view line = TrimLineEnd(raw);
    if (line.empty()) {  // end of a header block
      if (final_head) head_complete = true;
      head_bytes = 0;
      return true;
    }
    if (line.starts_with("HTTP/")) {
      // A new status line: an interim (1xx) response is replaced by the
      // next one, so what remains is the final response's head.
      response.headers.clear();
      response.headers.reserve(kHeadersReserved);
      response.reason.clear();
      response.status = 0;
      auto rest = line.substr(std::min(line.find(' '), line.size()));
      rest = Trim(rest);
      const auto code_end = std::min(rest.find(' '), rest.size());
      std::from_chars(rest.data(), rest.data() + code_end, response.status);
      response.reason = std::string(Trim(rest.substr(code_end)));
      final_head = response.status >= 200;
      return true;
    }
    if (line.front() == ' ' || line.front() == '\t') {
      // Obsolete line folding continues the previous header's value.
      if (!response.headers.empty()) {
        std::string& value = response.headers.back().second;
        const auto more = Trim(line);
        if (!value.empty() && !more.empty()) value += ' ';
        value += more;
      }
      return true;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return true;  // not a header; nothing to keep
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (final_head && EqualsNoCase(name, "Content-Length")) {
      std::uint64_t length = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
      announced = ec == std::errc() && end == value.data() + value.size();
      announced_bytes = announced ? length : 0;
      // Refuse at once what is announced too large; a number too long to
      // read is too large as well.
      if (limits.max_response_bytes != 0 &&
          (ec == std::errc::result_out_of_range ||
           (announced && length > limits.max_response_bytes))) {
        Refuse("Response of " + std::string(value) + " bytes (Content-Length) exceeds" +
               CapText(limits.max_response_bytes));
        return false;
      }
    }
    response.headers.emplace_back(std::string(name), std::string(value));
    return true;
  }

  // False when the transfer is to end.
  bool OnBody(std::string_view data) {
    received_bytes += data.size();
    body_bytes += data.size();
    if (limits.max_response_bytes != 0 && body_bytes > limits.max_response_bytes) {
      Refuse("Response body exceeds" + CapText(limits.max_response_bytes));
      return false;
    }
    if (early_open) {
      if (buffer->Append(data)) {
        // Waiting for the reader is not the network stalling.
        if (early->Arrived(buffer->size(), [this] { return control && control->cancelled(); })) {
          mark_time = Clock::now();
        }
        return true;
      }
      // More than announced (a chunked body that also gave a length), or
      // more than the room: the reader ends here, and the body goes on
      // without it, in memory that may move.
      EndEarlyRead();
      response.body.assign(buffer->view());
      ReturnBuffer();
    } else if (reader && response.body.empty() && announced && announced_bytes > data.size()) {
      // Within the size cap (checked in the head).
      if (StartEarlyRead(announced_bytes, announced_bytes, data)) return true;
      // Never more than kMaxRoomAhead on the word of the server alone.
      MakeRoom(response.body, std::min(announced_bytes, kMaxRoomAhead));
    } else if (reader && !announced && response.body.size() + data.size() >= kOfferUnknownFrom) {
      // Chunked, or ended by closing: large enough to be worth a reader.
      // Room for as much as the size cap lets come.
      const std::uint64_t room =
          limits.max_response_bytes != 0 ? limits.max_response_bytes : kUnboundedRoom;
      if (StartEarlyRead(EarlyReader::kUnknownLength, room, data)) return true;
    }
    response.body.append(data);
    return true;
  }

  // Asks the reader whether to read the body while it arrives, `data` being
  // the bytes just come; if so, the body so far moves to room of `room`
  // bytes that never moves, and the reader is handed it.
  bool StartEarlyRead(std::uint64_t length, std::uint64_t room, std::string_view data) {
    EarlyReader* const asked = std::exchange(reader, nullptr);  // asked once at most
    if (room > std::numeric_limits<std::size_t>::max()) return false;
    if (transport.spare_body_ && transport.spare_body_->capacity() >= room) {
      buffer = std::move(transport.spare_body_);
    } else {
      try {
        buffer = std::make_unique<detail::BodyBuffer>(static_cast<std::size_t>(room));
      } catch (const std::bad_alloc&) {
        return false;  // no such room to be had: the body arrives as it would unread
      }
    }
    // The reader is asked with the head alone.
    std::string so_far = std::exchange(response.body, std::string());
    if (!asked->Wants(response, length) || !buffer->Append(so_far) || !buffer->Append(data)) {
      ReturnBuffer();
      response.body = std::move(so_far);
      return false;
    }
    const bool known = length != EarlyReader::kUnknownLength;
    early = std::make_unique<BodyReadEarly>(
        *buffer, known ? static_cast<std::size_t>(length) : buffer->capacity(), known,
        kKeptBodyRoom, *asked);
    early_open = true;
    return true;
  }

  // Ends reading the body while it arrives, waiting for the reader to be
  // done with it. Before the body is moved, grown or freed.
  void EndEarlyRead() noexcept {
    if (early_open) early->End();
    early_open = false;
  }

  // After a transfer that succeeded: the body read as it arrived goes to
  // the response, unless the reader made all it needs of it.
  void KeepBody() {
    if (!buffer) return;
    if (early->reader_finished()) {
      response.body_read_early = true;
    } else {
      response.body.assign(buffer->view());
    }
    ReturnBuffer();
  }

  // The body's room goes back to the transport for the next body, once no
  // reader looks at it.
  void ReturnBuffer() noexcept {
    if (!buffer) return;
    buffer->Clear(kKeptBodyRoom);
    transport.spare_body_ = std::move(buffer);
  }

  // False when the exchange has stalled.
  bool OnProgress(std::uint64_t sent_bytes) {
    if (limits.stall_timeout.count() == 0 || !connected) return true;
    const Clock::time_point now = Clock::now();
    const std::uint64_t moved = sent_bytes + received_bytes;
    if (moved - mark_bytes >= TransportLimits::kStallProgressBytes) {
      mark_bytes = moved;
      mark_time = now;
      wire_marked = false;
      return true;
    }
    const Clock::duration waited = now - mark_time;
    const Clock::duration half =
        std::chrono::duration_cast<Clock::duration>(limits.stall_timeout) / 2;
    if (!head_complete && !wire_marked && waited >= half) {
      mark_wire_bytes = transport.ReceivedOnWire();
      wire_marked = true;
    }
    if (waited < limits.stall_timeout) return true;
    if (!head_complete) {
      // libcurl hands on whole header lines only: a long line that arrives
      // slowly is data moving all the same. It counts from half the
      // time-out on; with no count from then, the clock gives half again.
      const std::uint64_t wire = transport.ReceivedOnWire();
      if (!wire_marked || wire - mark_wire_bytes >= TransportLimits::kStallProgressBytes) {
        mark_time = wire_marked ? now : now - half;
        mark_bytes = moved;
        mark_wire_bytes = wire;
        wire_marked = true;
        return true;
      }
    }
    const auto n = limits.stall_timeout.count();
    const std::string seconds = std::to_string(n) + (n == 1 ? " second" : " seconds");
    Refuse("Stall time-out: less than " + std::to_string(TransportLimits::kStallProgressBytes) +
           " bytes transferred in " + seconds);
    return false;
  }

  // The connection is ready (made or reused): the stall clock starts.
  void OnConnected(std::uint64_t sent_bytes) {
    connected = true;
    mark_time = Clock::now();
    mark_bytes = sent_bytes + received_bytes;
    wire_marked = false;
  }

  static std::string CapText(std::uint64_t cap) {
    return " the response size cap of " + std::to_string(cap) + " bytes (" +
           TransportLimits::kMaxResponseBytesVariable + ")";
  }

  static size_t Header(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Exchange*>(user);
    try {
      return self->OnHeaderLine(std::string_view(data, size * count)) ? size * count : 0;
    } catch (...) {
      self->failure = std::current_exception();
      return 0;  // aborts the transfer
    }
  }

  static size_t Body(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Exchange*>(user);
    try {
      return self->OnBody(std::string_view(data, size * count)) ? size * count : 0;
    } catch (...) {
      self->failure = std::current_exception();
      return 0;
    }
  }

  // Reads a streamed request body out; rewinds it when libcurl must send
  // it again (a redirect, an authentication round).
  static size_t ReadBody(char* out, size_t size, size_t count, void* user) {
    return static_cast<RequestBody*>(user)->Read(out, size * count);
  }
  static int SeekBody(void* user, curl_off_t offset, int origin) {
    if (origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_CANTSEEK;
    static_cast<RequestBody*>(user)->Rewind();
    return CURL_SEEKFUNC_OK;
  }

  static int Progress(void* user, curl_off_t receive_total, curl_off_t received,
                      curl_off_t send_total, curl_off_t sent) {
    auto* self = static_cast<Exchange*>(user);
    if (self->control) {
      const auto count = [](curl_off_t n) { return n > 0 ? static_cast<std::uint64_t>(n) : 0; };
      TransferProgress progress;
      progress.sent = count(sent);
      progress.send_total = count(send_total);
      progress.received = count(received);
      progress.receive_total = count(receive_total);
      if (!self->control->Report(progress)) {
        self->cancelled = true;
        return 1;  // aborts the transfer; its connection is closed
      }
    }
    return self->OnProgress(static_cast<std::uint64_t>(sent)) ? 0 : 1;
  }

#if LIBCURL_VERSION_NUM >= 0x075000
  static int Ready(void* user, char*, char*, int, int) {
    static_cast<Exchange*>(user)->OnConnected(0);
    return CURL_PREREQFUNC_OK;
  }
#endif
};

CurlTransport::CurlTransport()
    : easy_(nullptr), multi_(nullptr), error_text_{}, send_piece_(kSendPiece) {
  InitialiseLibraryOnce();
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (!easy_ || !multi_) {
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(easy_);
    throw Error("Unable to initialise the HTTP client");
  }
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
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReceivePiece);
  curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, send_piece_);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Exchange::Progress);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
#if LIBCURL_VERSION_NUM >= 0x075000
  curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &Exchange::Ready);
#endif
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &SocketHooks::Open);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &SocketHooks::Close);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
}

CurlTransport::~CurlTransport() {
  // The connection kept for reuse belongs to the multi handle.
  curl_multi_cleanup(multi_);
  curl_easy_cleanup(easy_);
  curl_slist_free_all(soap_headers_);
}

namespace {

// The action is sent between double quotes: a quote would end it early
// and a line break would let the rest pose as another header.
void CheckAction(const std::string& soap_action) {
  const bool unsendable = std::any_of(soap_action.begin(), soap_action.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '"' || (u < 0x20 && c != '\t') || u == 0x7F;
  });
  if (unsendable) {
    throw Error("Invalid SOAPAction '" + Readable(soap_action) +
                "' - double quotes and control characters are not allowed");
  }
}

}  // namespace

curl_slist* CurlTransport::SoapHeaders(const std::string& soap_action) {
  if (soap_headers_ && soap_action == soap_headers_action_) return soap_headers_;
  CheckAction(soap_action);
  HeaderList headers;
  Append(headers, "Content-Type: text/xml; charset=\"utf-8\"");
  Append(headers, "SOAPAction: \"" + soap_action + "\"");
  Append(headers, "Expect:");  // send the body at once, never wait for 100 Continue
  std::string action = soap_action;
  curl_slist_free_all(soap_headers_);
  soap_headers_ = headers.release();
  soap_headers_action_ = std::move(action);
  return soap_headers_;
}

HttpResponse CurlTransport::Post(const std::string& url, const std::string& soap_action,
                                 const std::string& body) {
  return PostText(url, soap_action, body, nullptr);
}

HttpResponse CurlTransport::PostBody(const std::string& url, const std::string& soap_action,
                                     RequestBody& body) {
  return PostDocument(url, soap_action, body, nullptr);
}

HttpResponse CurlTransport::PostBodyReadingEarly(const std::string& url,
                                                 const std::string& soap_action,
                                                 RequestBody& body, EarlyReader& reader) {
  return PostDocument(url, soap_action, body, &reader);
}

HttpResponse CurlTransport::PostText(const std::string& url, const std::string& soap_action,
                                     const std::string& body, EarlyReader* reader) {
  curl_slist* const headers = SoapHeaders(soap_action);
  CURL* curl = easy_;
  UseSendPiece(kSendPiece);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  return PostPrepared(url, soap_action, headers, reader);
}

HttpResponse CurlTransport::PostDocument(const std::string& url, const std::string& soap_action,
                                         RequestBody& body, EarlyReader* reader) {
  // A document of text alone goes out in one piece with the head.
  if (!body.has_bytes()) return PostText(url, soap_action, body.text(), reader);
  curl_slist* const headers = SoapHeaders(soap_action);
  CURL* curl = easy_;
  body.Rewind();
  UseSendPiece(kSendPieceOfBytes);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Exchange::ReadBody);
  curl_easy_setopt(curl, CURLOPT_READDATA, &body);
  curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &Exchange::SeekBody);
  curl_easy_setopt(curl, CURLOPT_SEEKDATA, &body);
  struct Detach {
    CURL* curl;
    ~Detach() {
      curl_easy_setopt(curl, CURLOPT_READFUNCTION, nullptr);
      curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
      curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, nullptr);
      curl_easy_setopt(curl, CURLOPT_SEEKDATA, nullptr);
    }
  } detach{curl};
  return PostPrepared(url, soap_action, headers, reader);
}

void CurlTransport::UseSendPiece(long bytes) {
  // libcurl makes its send buffer anew after the size changes.
  if (bytes == send_piece_) return;
  curl_easy_setopt(easy_, CURLOPT_UPLOAD_BUFFERSIZE, bytes);
  send_piece_ = bytes;
}

HttpResponse CurlTransport::PostPrepared(const std::string& url, const std::string& soap_action,
                                         curl_slist* headers, EarlyReader* reader) {
  CURL* curl = easy_;
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  HttpResponse response = Perform(url, soap_action, reader);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  return response;
}

HttpResponse CurlTransport::Get(const std::string& url) {
  CURL* curl = easy_;
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  return Perform(url, "", nullptr);
}

HttpResponse CurlTransport::Perform(const std::string& url, const std::string& action,
                                    EarlyReader* reader) {
  CURL* curl = easy_;
  DropUntrustedConnections();
  Exchange exchange(*this, limits(), reader);
  if (exchange.control && exchange.control->cancelled()) throw CallCancelled(url, action);
  ApplyConnection(exchange.limits.connection);
  error_text_[0] = '\0';
  // No limit is the longest wait libcurl's timer takes without complaint.
  const long connect_ms =
      exchange.limits.connect_timeout.count() > 0
          ? static_cast<long>(std::min<std::chrono::milliseconds::rep>(
                std::chrono::milliseconds(exchange.limits.connect_timeout).count(), kNoLimitMs))
          : kNoLimitMs;
  // Set only when they change: libcurl keeps its own copies, and a kept
  // connection's calls mostly go to one address with the same limits.
  if (connect_ms != applied_connect_ms_ &&
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connect_ms) == CURLE_OK) {
    applied_connect_ms_ = connect_ms;
  }
  if (url != applied_url_) {
    // A URL libcurl refused leaves it none, and the transfer says so.
    applied_url_.clear();
    if (curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK) applied_url_ = url;
  }
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
#if LIBCURL_VERSION_NUM >= 0x075000
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, &exchange);
#else
  exchange.OnConnected(0);  // no word of the connection: the stall clock runs from the start
#endif
  const auto result = static_cast<CURLcode>(Transfer(exchange));
  // Whatever the outcome, the body is done with before it can move.
  exchange.EndEarlyRead();
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, nullptr);
#if LIBCURL_VERSION_NUM >= 0x075000
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, nullptr);
#endif
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
  if (exchange.cancelled) throw CallCancelled(url, action);
  if (exchange.failure) std::rethrow_exception(exchange.failure);
  if (!exchange.refusal.empty()) throw TransportError(exchange.refusal, url, action);
  if (result != CURLE_OK) {
    // libcurl reports a header line beyond its own limit as running out of
    // memory, which would mislead.
    if (result == CURLE_OUT_OF_MEMORY && !exchange.head_complete) {
      throw TransportError("Response header too large: a header line of more than " +
                               std::to_string(CURL_MAX_HTTP_HEADER) + " bytes",
                           url, action);
    }
    const std::string_view text =
        error_text_[0] != '\0' ? std::string_view(error_text_) : curl_easy_strerror(result);
    throw TransportError(std::string(TrimLineEnd(text)), url, action);
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  exchange.response.status = static_cast<int>(status);
  exchange.KeepBody();
  return std::move(exchange.response);
}

int CurlTransport::Transfer(Exchange& exchange) {
  CURLM* multi = multi_;
  CURL* curl = easy_;
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
  struct Remove {
    CURLM* multi;
    CURL* curl;
    ~Remove() { curl_multi_remove_handle(multi, curl); }
  } remove{multi, curl};
  CURLcode result = CURLE_OK;
  if (Drive(multi, result, [&] { return exchange.early != nullptr; })) {
    // The transfer ended before the reader could begin: it reads what came.
    if (exchange.early) {
      exchange.early->Finish();
      exchange.early->Read();
    }
    return result;
  }
  // A large body has begun to arrive: the transfer goes on on a thread of
  // its own while this one reads the body. Records are then made, and
  // later freed, on the caller's thread.
  BodyReadEarly& early = *exchange.early;
  const auto receive = [&] {
    Drive(multi, result, [] { return false; });
    early.Finish();
  };
  std::thread receiver;
  try {
    receiver = std::thread(receive);
  } catch (const std::system_error&) {
    receive();  // no thread to be had: the transfer ends here first
  }
  early.Read();
  if (receiver.joinable()) receiver.join();
  return result;
}

std::unique_ptr<HttpTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace soap
