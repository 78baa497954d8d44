#include "framework/data_server_listener.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <system_error>

namespace Quilnar {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t READ_PIECE_BYTES = 16 * 1024;
constexpr int READS_PER_WAKE = 4;  // so one fast sender cannot keep the thread from the others
constexpr std::chrono::milliseconds LONGEST_POLL{1000};
// After its answer, a connection is read and thrown away for a moment before it closes, so
// closing on a client still sending (a refused body) does not reset the answer away.
constexpr std::chrono::milliseconds LINGER{1000};
// Out of descriptors: stop accepting for a moment rather than spin on the waiting client.
constexpr std::chrono::milliseconds ACCEPT_PAUSE{100};
constexpr const char* CONTENT_TYPE = "text/html; charset=utf-8";
constexpr const char* CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";

class UniqueFd {
 public:
  explicit UniqueFd(int descriptor = -1) : fd(descriptor) {}
  UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd = std::exchange(other.fd, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }
  int Get() const { return fd; }
  void Reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

 private:
  int fd;
};

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

std::string FormatAnswer(const HttpAnswer& answer, bool headOnly) {
  std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                     "\r\nContent-Type: " + CONTENT_TYPE + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                     "\r\nConnection: close\r\n\r\n";
  if (!headOnly) text += answer.body;
  return text;
}

UniqueFd Listen(const std::string& address, std::uint16_t port, std::uint16_t& bound) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int error = ::getaddrinfo(address.empty() ? nullptr : address.c_str(), service.c_str(), &hints, &found))
    throw std::system_error(EINVAL, std::generic_category(), address + ": " + ::gai_strerror(error));
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, &::freeaddrinfo);
  errno = EADDRNOTAVAIL;
  for (const addrinfo* at = found; at; at = at->ai_next) {
    UniqueFd fd(::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol));
    if (fd.Get() < 0) continue;
    const int yes = 1;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd.Get(), at->ai_addr, at->ai_addrlen) != 0 || ::listen(fd.Get(), SOMAXCONN) != 0) continue;
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&local), &length) != 0) continue;
    bound = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(local).sin6_port
                                               : reinterpret_cast<sockaddr_in&>(local).sin_port);
    return fd;
  }
  ThrowErrno("cannot listen on " + address + ":" + service);
}

}  // namespace

// The poll thread's side: the listening socket, the wake-up counter and every open connection.
class DataServerListener::Connections {
 public:
  Connections(UniqueFd listening, const Limits& limits, Queues& queues)
      : listenFd(std::move(listening)),
        wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        limits(limits),
        queues(queues) {
    if (wakeFd.Get() < 0) ThrowErrno("eventfd");
  }

  // Any thread: makes the poll thread look at the queues (and the stop flag) at once.
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd.Get(), &one, sizeof one);
  }
  void RequestStop() {
    stop.store(true);
    Wake();
  }

  void Run() {
    while (!stop.load()) {
      const Clock::time_point now = Clock::now();
      TakeAnswers(now);
      DropExpired(now);
      WaitAndServe(now);
    }
    open.clear();
  }

 private:
  enum class Phase { Reading, Waiting, Writing, Draining };
  struct Connection {
    Connection(std::uint64_t number, UniqueFd socket, std::size_t maxBody, Clock::time_point until)
        : id(number), fd(std::move(socket)), reader(maxBody), deadline(until) {}
    std::uint64_t id;
    UniqueFd fd;
    HttpRequestReader reader;
    Clock::time_point deadline;
    Phase phase = Phase::Reading;
    bool headOnly = false;
    std::string out;
    std::size_t sent = 0;
  };

  void WaitAndServe(Clock::time_point now) {
    fds.clear();
    ids.clear();
    fds.push_back({wakeFd.Get(), POLLIN, 0});
    fds.push_back({now >= acceptPausedUntil ? listenFd.Get() : -1, POLLIN, 0});
    auto wait = LONGEST_POLL;
    if (now < acceptPausedUntil) wait = std::chrono::ceil<std::chrono::milliseconds>(acceptPausedUntil - now);
    for (const auto& [id, c] : open) {
      if (c.phase == Phase::Waiting) continue;  // its answer comes through the wake-up counter
      fds.push_back({c.fd.Get(), static_cast<short>(c.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
      ids.push_back(id);
      wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(c.deadline - now));
    }
    if (::poll(fds.data(), fds.size(), static_cast<int>(std::max<std::int64_t>(0, wait.count()))) <= 0) return;
    if (fds[0].revents) {
      std::uint64_t count = 0;
      [[maybe_unused]] const auto read = ::read(wakeFd.Get(), &count, sizeof count);
    }
    if (fds[1].revents & POLLIN) AcceptAll();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const auto it = open.find(ids[i]);
      if (fds[i + 2].revents == 0 || it == open.end()) continue;  // it may have been pushed out just now
      if (!Serve(it->second)) open.erase(it);
    }
  }

  void AcceptAll() {
    for (;;) {
      UniqueFd fd(::accept4(listenFd.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
      if (fd.Get() < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
          acceptPausedUntil = Clock::now() + ACCEPT_PAUSE;
        return;
      }
      if (open.size() >= limits.maxConnections && !PushOutOldest()) continue;  // all busy: this one is closed
      const std::uint64_t id = nextId++;
      open.try_emplace(id, id, std::move(fd), limits.maxBodyBytes, Clock::now() + limits.requestDeadline);
    }
  }

  // Makes room by closing one that only lingers after its answer, or else the one that has
  // waited longest without a whole request; connections whose request is taken stay.
  bool PushOutOldest() {
    for (const Phase phase : {Phase::Draining, Phase::Reading}) {
      const auto it =
          std::find_if(open.begin(), open.end(), [phase](const auto& entry) { return entry.second.phase == phase; });
      if (it != open.end()) {
        open.erase(it);
        return true;
      }
    }
    return false;
  }

  // False when the connection is finished with and should close.
  bool Serve(Connection& c) {
    switch (c.phase) {
      case Phase::Reading: return Read(c);
      case Phase::Writing: return Write(c);
      case Phase::Draining: return Drain(c);
      case Phase::Waiting: return true;
    }
    return true;
  }

  bool Read(Connection& c) {
    for (int i = 0; i < READS_PER_WAKE && c.reader.GetStatus() == HttpRequestReader::Status::Reading; ++i) {
      const ssize_t n = ::recv(c.fd.Get(), buffer.data(), buffer.size(), 0);
      if (n == 0) return false;  // the client left before its request was whole
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
      }
      c.reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
      if (c.reader.TakeContinue()) ::send(c.fd.Get(), CONTINUE, std::char_traits<char>::length(CONTINUE), MSG_NOSIGNAL);
    }
    if (c.reader.GetStatus() == HttpRequestReader::Status::Bad) return Answer(c, {400, "Error"});
    if (c.reader.GetStatus() == HttpRequestReader::Status::Complete) Submit(c);
    return true;
  }

  void Submit(Connection& c) {
    c.phase = Phase::Waiting;
    c.headOnly = c.reader.Request().method == "HEAD";
    {
      std::lock_guard lock(queues.mutex);
      queues.requests.emplace_back(c.id, std::move(c.reader.Request()));
    }
    queues.requestsReady.notify_one();
  }

  bool Answer(Connection& c, const HttpAnswer& answer) {
    c.out = FormatAnswer(answer, c.headOnly);
    c.sent = 0;
    c.phase = Phase::Writing;
    c.deadline = Clock::now() + limits.requestDeadline;
    return Write(c);
  }

  bool Write(Connection& c) {
    while (c.sent < c.out.size()) {
      const ssize_t n = ::send(c.fd.Get(), c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
      }
      c.sent += static_cast<std::size_t>(n);
    }
    ::shutdown(c.fd.Get(), SHUT_WR);
    c.phase = Phase::Draining;
    c.deadline = Clock::now() + LINGER;
    return true;
  }

  bool Drain(Connection& c) {
    for (int i = 0; i < READS_PER_WAKE; ++i) {
      const ssize_t n = ::recv(c.fd.Get(), buffer.data(), buffer.size(), 0);
      if (n == 0) return false;
      if (n < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    }
    return true;
  }

  void TakeAnswers(Clock::time_point) {
    std::vector<std::pair<std::uint64_t, HttpAnswer>> ready;
    {
      std::lock_guard lock(queues.mutex);
      ready.swap(queues.answers);
    }
    for (auto& [id, answer] : ready) {
      const auto it = open.find(id);
      if (it != open.end() && it->second.phase == Phase::Waiting && !Answer(it->second, answer)) open.erase(it);
    }
  }

  // A request not whole by its deadline, an answer not taken in time, a linger that is over.
  void DropExpired(Clock::time_point now) {
    std::erase_if(open, [now](const auto& entry) {
      return entry.second.phase != Phase::Waiting && entry.second.deadline <= now;
    });
  }

  UniqueFd listenFd;
  UniqueFd wakeFd;
  const Limits limits;
  Queues& queues;
  std::atomic<bool> stop{false};
  std::map<std::uint64_t, Connection> open;  // by id, so the oldest comes first
  std::uint64_t nextId = 1;
  Clock::time_point acceptPausedUntil{};
  std::vector<pollfd> fds;
  std::vector<std::uint64_t> ids;
  std::array<char, READ_PIECE_BYTES> buffer{};
};

DataServerListener::DataServerListener(const std::string& address, std::uint16_t wanted, Limits limits,
                                       Handler answer)
    : handler(std::move(answer)) {
  UniqueFd listening = Listen(address, wanted, port);
  connections = std::make_unique<Connections>(std::move(listening), limits, queues);
  pollThread = std::thread([this] { connections->Run(); });
  answerThread = std::thread([this] { AnswerLoop(); });
}

DataServerListener::~DataServerListener() { Stop(); }

void DataServerListener::Stop() {
  {
    std::lock_guard lock(queues.mutex);
    queues.stopping = true;
  }
  queues.requestsReady.notify_all();
  if (connections) connections->RequestStop();
  if (answerThread.joinable()) answerThread.join();
  if (pollThread.joinable()) pollThread.join();
}

void DataServerListener::AnswerLoop() {
  std::unique_lock lock(queues.mutex);
  for (;;) {
    queues.requestsReady.wait(lock, [this] { return queues.stopping || !queues.requests.empty(); });
    if (queues.stopping) return;
    auto [id, request] = std::move(queues.requests.front());
    queues.requests.pop_front();
    lock.unlock();
    HttpAnswer answer;
    try {
      answer = handler(std::move(request));
    } catch (const std::exception& e) {
      answer = {500, e.what()};
    }
    lock.lock();
    queues.answers.emplace_back(id, std::move(answer));
    connections->Wake();
  }
}

}  // namespace Quilnar
