#include "framework/base_data_stream_server.hpp"
#include "framework/http_request_reader.hpp"
#include "framework/local_data.hpp"
#include "fuzz/fuzz_entries.hpp"
#include "fuzz/fuzz_record.hpp"
#include "fuzz/scratch_engine.hpp"

#include <string>

namespace fuzz {
namespace {

constexpr const char* TARGET = "data_server";
// Small, so that inputs reach the over-the-limit path.
constexpr std::size_t MAX_BODY = 512;

std::string Describe(Quilnar::HttpRequestReader& reader) {
  const Quilnar::HttpRequest& r = reader.Request();
  return std::to_string(static_cast<int>(reader.GetStatus())) + "|" + reader.Problem() + "|" + r.method + "|" +
         r.url + "|" + r.path + "|" + r.contentType + "|" + r.body + "|" + (r.bodyTooLarge ? "large" : "");
}

}  // namespace

// The input is the bytes of one connection. Promises: the reader ends the same whether the
// bytes come at once or one by one, a bad request names its problem, and a whole request is
// answered (records loaded and saved in process, no socket) without an exception.
void DataServerInput(std::string_view bytes) {
  Quilnar::HttpRequestReader whole(MAX_BODY);
  whole.Feed(bytes);
  Quilnar::HttpRequestReader pieces(MAX_BODY);
  for (std::size_t i = 0; i < bytes.size() && pieces.GetStatus() == Quilnar::HttpRequestReader::Status::Reading; ++i)
    pieces.Feed(bytes.substr(i, 1));
  const std::string atOnce = Describe(whole);
  const std::string byBytes = Describe(pieces);
  Expect(atOnce == byBytes, TARGET,
         "the request read at once differs from the one read byte by byte: " + atOnce + " vs " + byBytes);
  if (whole.GetStatus() == Quilnar::HttpRequestReader::Status::Bad)
    Expect(!whole.Problem().empty(), TARGET, "a bad request gave no reason");
  if (whole.GetStatus() != Quilnar::HttpRequestReader::Status::Complete) return;

  static ScratchEngine scratch;
  std::filesystem::remove_all(scratch.Folder());
  scratch.Restart();
  static const bool listed [[maybe_unused]] = Quilnar::LocalData::Register<FuzzRecord>();
  const auto answer = Quilnar::BaseDataStreamServer::Respond(whole.Request(), Quilnar::LocalData::GetAllBaseData());
  Expect(answer.status >= 200 && answer.status < 600, TARGET, "answer status " + std::to_string(answer.status));
}

}  // namespace fuzz
