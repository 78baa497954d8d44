#include "framework/base_data_stream_server.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/ho_tro_an_gian.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace Quilnar {
namespace {

constexpr const char* ANY_INTERFACE = "0.0.0.0";
// Connecting a datagram socket sends nothing; it only picks the interface that would
// carry traffic out, whose address is the one other machines on the network can reach.
// The probe address is a documentation-only one, so nothing ever goes to a real host.
constexpr const char* ROUTE_PROBE_ADDRESS = "192.0.2.1";
constexpr std::uint16_t ROUTE_PROBE_PORT = 65530;

// The body in UTF-8, read with the charset the request names (UTF-8 when none).
std::string DecodeBody(const std::string& body, const std::string& contentType) {
  const std::string type = engine::ToLower(contentType);
  const auto at = type.find("charset=");
  if (at == std::string::npos) return body;
  std::string charset = type.substr(at + 8);
  charset = charset.substr(0, charset.find_first_of("; "));
  charset.erase(std::remove(charset.begin(), charset.end(), '"'), charset.end());
  if (charset == "utf-8" || charset == "utf8" || charset == "us-ascii") return body;
  if (charset == "iso-8859-1" || charset == "latin1") {
    std::string out;
    for (const unsigned char c : body) {
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return out;
  }
  throw std::invalid_argument("the request's charset \"" + charset + "\" is not supported (send UTF-8)");
}

std::optional<std::string> HostAddress(const std::string& bindAddress) {
  if (!bindAddress.empty() && bindAddress != ANY_INTERFACE) return bindAddress;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(ROUTE_PROBE_PORT);
  ::inet_pton(AF_INET, ROUTE_PROBE_ADDRESS, &to.sin_addr);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return std::nullopt;
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return std::nullopt;
  char text[INET_ADDRSTRLEN] = {};
  if (!::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text)) return std::nullopt;
  return std::string(text);
}

}  // namespace

// Carries requests from the listener's thread to the main thread and answers back.
// A request not yet taken by the main thread when it times out or the server stops is
// abandoned, and the main thread then skips it, so a client is never told of a failure
// for a change that was made after all.
class BaseDataStreamServer::Bridge {
 public:
  Bridge(engine::Engine& owner, std::map<std::string, RecordType> recordTypes, std::chrono::milliseconds wait)
      : engine(&owner), types(std::move(recordTypes)), timeout(wait) {}

  // Listener's answer thread. The wait counts from when the whole request had arrived,
  // so one queued behind a slow answer is not kept longer.
  Answer Ask(const std::shared_ptr<Bridge>& self, Request request) {
    auto exchange = std::make_shared<Exchange>();
    const auto arrived = request.receivedAt == std::chrono::steady_clock::time_point{}
                             ? std::chrono::steady_clock::now()
                             : request.receivedAt;
    const auto deadline = arrived + timeout;
    exchange->request = std::move(request);
    {
      std::lock_guard lock(mutex);
      if (stopping) return Stopping();
    }
    if (std::chrono::steady_clock::now() >= deadline) return TimedOut();
    engine->Post([self, exchange] { self->Serve(*exchange); });
    std::unique_lock lock(mutex);
    for (;;) {
      if (exchange->state == State::Done) return std::move(exchange->answer);
      if (exchange->state == State::Queued && (stopping || std::chrono::steady_clock::now() >= deadline)) {
        exchange->state = State::Abandoned;
        if (stopping) return Stopping();
        return TimedOut();
      }
      if (exchange->state == State::Taken)
        changed.wait(lock);  // being answered on the main thread right now
      else
        changed.wait_until(lock, deadline);
    }
  }

  // Main thread.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
  }

 private:
  enum class State { Queued, Taken, Done, Abandoned };
  struct Exchange {
    Request request;
    State state = State::Queued;
    Answer answer;
  };

  static Answer Stopping() { return {503, "The data server is stopping"}; }
  Answer TimedOut() const { return {503, "The game did not answer within " + std::to_string(timeout.count()) + " ms"}; }

  // Main thread, between frames.
  void Serve(Exchange& exchange) {
    {
      std::lock_guard lock(mutex);
      if (exchange.state != State::Queued) return;
      exchange.state = State::Taken;
    }
    Answer answer;
    try {
      answer = Respond(exchange.request, types);
    } catch (const std::exception& e) {
      answer = {500, e.what()};
    }
    {
      std::lock_guard lock(mutex);
      exchange.answer = std::move(answer);
      exchange.state = State::Done;
    }
    changed.notify_all();
  }

  engine::Engine* engine;
  const std::map<std::string, RecordType> types;
  const std::chrono::milliseconds timeout;
  std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
};

BaseDataStreamServer::BaseDataStreamServer() = default;

BaseDataStreamServer::~BaseDataStreamServer() { Stop(); }

BaseDataStreamServer::Answer BaseDataStreamServer::Respond(const Request& request,
                                                           const std::map<std::string, RecordType>& types) {
  engine::Log::Info("Data server request: " + request.method + " " + request.url);
  if (request.bodyTooLarge)
    return {413, "The request body is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes; it was not read"};
  const bool get = request.method == "GET";
  const bool post = request.method == "POST" && !request.body.empty();
  if ((!get && !post) || request.path.size() <= 1) return {200, "Error"};
  const std::string name = request.path.substr(1);
  try {
    const auto type = types.find(name);
    if (type == types.end()) throw std::invalid_argument("There is no saved record type named \"" + name + "\"");
    if (get) return {200, type->second.LoadJson()};
    const SaveResult saved = type->second.SaveFromJson(DecodeBody(request.body, request.contentType));
    // The game runs on with the new record in memory, but the disk still holds the old one.
    if (!saved)
      return {500, "The record was not saved: " + saved.error +
                       ". The game keeps the change for this run only; a later save can still write it"};
    return {200, "Successfully"};
  } catch (const std::exception& e) {
    return {200, e.what()};
  }
}

void BaseDataStreamServer::Enabled() {
  if (runServer) Start();
}

void BaseDataStreamServer::Started() {
  if (IsListening()) GetScene().KeepAcrossLoads(Object());
}

void BaseDataStreamServer::Disabled() {
  Stop();
  // The address must not stay on screen while nothing listens there.
  if (engine::Text* text = label.Get(); text && !text->Object().IsDestroying()) text->Object().SetOn(false);
}

void BaseDataStreamServer::Destroyed() {
  runServer = false;
  Stop();
}

void BaseDataStreamServer::Start() {
  if (IsListening()) return;
  std::map<std::string, RecordType> allDataType = LocalData::GetAllBaseData();
  if (allDataType.empty()) {
    engine::Log::Warning("Data server: there are no saved record types to serve; not started");
    return;
  }
  if (!HoTroAnGian::IsActive()) {
    engine::Log::Warning("Data server: this run was not started with the developer name; not started");
    return;
  }
  textStyle = LabelStyle{};

  auto link = std::make_shared<Bridge>(GetEngine(), std::move(allDataType), AnswerTimeout);
  const DataServerListener::Limits limits{MAX_BODY_BYTES, RequestDeadline, std::max<std::size_t>(1, MaxConnections)};
  try {
    listener = std::make_unique<DataServerListener>(
        BindAddress, Port, limits, [link](HttpRequest request) { return link->Ask(link, std::move(request)); });
  } catch (const std::exception& e) {
    engine::Log::Error("Data server: cannot listen on " + BindAddress + ":" + std::to_string(Port) + ": " + e.what());
    return;
  }
  boundPort = listener->Port();
  bridge = std::move(link);

  if (const auto address = HostAddress(BindAddress)) {
    serverInfo = "Data host: " + *address + (boundPort == PORT ? std::string() : ":" + std::to_string(boundPort));
  } else {
    engine::Log::Warning("Data server: this device has no network address; listening on port " +
                         std::to_string(boundPort) + " all the same");
  }
  engine::Log::Info("Data server listening on " + BindAddress + ":" + std::to_string(boundPort));
}

void BaseDataStreamServer::Stop() {
  if (bridge) bridge->Stop();  // first: it releases a request waiting on the main thread
  listener.reset();
  bridge.reset();
  serverInfo.reset();
  boundPort = 0;
}

void BaseDataStreamServer::DrawInterface() {
  if (!serverInfo) return;
  if (!label) MakeLabel();
  if (engine::Text* text = label.Get()) {
    if (!text->Object().IsOn()) text->Object().SetOn(true);
    if (text->GetText() != *serverInfo) text->SetText(*serverInfo);
  }
}

// A canvas of its own, one canvas unit per screen pixel, drawn over everything, with
// the label fixed to the top-left corner. It lives under the server's object, so it
// goes with the server.
void BaseDataStreamServer::MakeLabel() {
  engine::Scene& scene = GetScene();
  engine::SceneObject& canvasObject = scene.CreateObject("DataHostCanvas", &Object());
  auto& canvas = canvasObject.Add<engine::Canvas>();
  canvas.SetReferenceResolution(engine::Screen::Of(GetEngine()).Size());
  canvas.SetDrawOrder(1000);
  engine::SceneObject& labelObject = scene.CreateObject("DataHostLabel", &canvasObject);
  auto& rect = labelObject.Add<engine::UiRect>();
  rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.SetPivot({0.0f, 1.0f});
  rect.SetAnchoredPosition({static_cast<float>(LABEL_LEFT), -static_cast<float>(LABEL_TOP)});
  rect.SetSizeOffset({static_cast<float>(LABEL_WIDTH), static_cast<float>(LABEL_HEIGHT)});
  auto& text = labelObject.Add<engine::Text>(*serverInfo);
  const std::uint32_t rgba = textStyle.colorRgba;
  text.SetColor({((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
                 (rgba & 0xFF) / 255.0f});
  text.SetFontSize(static_cast<float>(textStyle.fontSize));
  if (textStyle.bold) text.SetFont("DejaVuSans-Bold");
  text.SetAlignment(engine::TextAlignment::TopLeft);
  text.SetRichText(false);
  label = text;
}

}  // namespace Quilnar
