#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "framework/data_server_listener.hpp"
#include "framework/http_request_reader.hpp"
#include "framework/local_data.hpp"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Quilnar {

/// The developers' save-data server: plain HTTP on the device's network, through which
/// a developer's computer reads a saved record (GET /UserData answers its JSON) or
/// replaces it (POST /UserData with a JSON body answers "Successfully"). Errors answer
/// their message; any other request answers "Error".
///
/// It exists only where a scene puts this component, and it serves only a run started
/// with the developer name (see HoTroAnGian): otherwise it logs why and stays closed.
/// The listener reads every connection at once on its own thread and hands each whole
/// request to the main thread, which answers it between frames, one at a time. A request
/// must arrive whole within RequestDeadline and at most MaxConnections are open, so idle
/// or trickling clients cannot keep others waiting. It listens while the component is
/// enabled and is stopped (its threads joined) when it is disabled or destroyed.
/// Request bodies above MAX_BODY_BYTES are refused without being read.
class BaseDataStreamServer : public engine::Component {
 public:
  static constexpr std::uint16_t PORT = 8282;
  static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;
  /// Where the on-screen label with the server's address goes (interface pixels).
  static constexpr int LABEL_LEFT = 15;
  static constexpr int LABEL_TOP = 50;
  static constexpr int LABEL_WIDTH = 300;
  static constexpr int LABEL_HEIGHT = 25;

  struct LabelStyle {
    bool bold = true;
    std::uint32_t colorRgba = 0xFF0000FF;  // opaque red
    int fontSize = 25;
  };

  /// Set before the component is enabled. 0: any free port (tests).
  std::uint16_t Port = PORT;
  /// "0.0.0.0" listens on every interface, so a computer on the same network can reach it.
  std::string BindAddress = "0.0.0.0";
  /// How long a whole request waits for the main thread before it is answered with an error.
  std::chrono::milliseconds AnswerTimeout{10000};
  /// How long a client has, from connecting, to send its whole request (head and body).
  std::chrono::milliseconds RequestDeadline{5000};
  /// Open connections at most; a new one pushes out the oldest still sending its request.
  std::size_t MaxConnections = 64;

  BaseDataStreamServer();
  ~BaseDataStreamServer() override;

  bool IsListening() const { return listener != nullptr; }
  /// The port listened on (the free one chosen for Port 0); 0 while not listening.
  std::uint16_t ListeningPort() const { return boundPort; }
  /// "Data host: " + the device's address on its network; absent while unknown.
  const std::optional<std::string>& ServerInfo() const { return serverInfo; }
  const LabelStyle& TextStyle() const { return textStyle; }
  /// The on-screen label showing `ServerInfo()`, or nullptr while the address is unknown.
  engine::Text* Label() const { return label.Get(); }

  using Request = HttpRequest;
  using Answer = HttpAnswer;
  /// The answer to `request` (logs its URL; loads and saves records). Main thread.
  static Answer Respond(const Request& request, const std::map<std::string, RecordType>& types);

 protected:
  void Enabled() override;
  void Started() override;
  void Disabled() override;
  void Destroyed() override;
  /// Shows `ServerInfo()` on screen once it is known (see `Label()`).
  void DrawInterface() override;

 private:
  class Bridge;
  void Start();
  void Stop();
  void MakeLabel();

  std::unique_ptr<DataServerListener> listener;
  std::shared_ptr<Bridge> bridge;
  std::optional<std::string> serverInfo;
  engine::Ref<engine::Text> label;
  LabelStyle textStyle;
  std::uint16_t boundPort = 0;
  bool runServer = true;
};

}  // namespace Quilnar
