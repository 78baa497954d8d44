/*
 * Reports where the install came from, at most once in a run. Construction reads whether an
 * earlier run already did so, Start schedules a single delayed report, and Report writes the
 * record before it calls the listener. The started flag lasts for this run, while the reported
 * flag is restored from the record file.
 */
#include "sdk/install_attribution.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "sdk/sdk_scheduler.hpp"
#include "sdk/sdk_settings.hpp"
#include "sdk/trace_file.hpp"

#include <chrono>

namespace sdk {
namespace {

// An absent value adds no key at all, so the organic attribution is stored with just "network"
// rather than with nulls.
template <class T>
void Put(nlohmann::ordered_json& out, const char* name, const std::optional<T>& value) {
  if (value) out[name] = *value;
}

}  // namespace

Attribution Attribution::Organic() {
  Attribution organic;
  organic.network = "Organic";
  return organic;
}

InstallAttribution& InstallAttribution::Of(engine::Engine& engine) {
  return engine.FindOrAddSubsystem<InstallAttribution>(engine);
}

InstallAttribution::InstallAttribution(engine::Engine& engine) : eng(engine), dataFolder(engine.DataFolder()) {
  const SdkSettings& settings = SdkSettings::Of(engine);
  reportSeconds = settings.Number("attribution.reportSeconds", reportSeconds);
  fail = settings.Flag("attribution.fail", fail);
  if (auto record = TraceFile::ReadDocument(RecordFile(), "install attribution record")) {
    const auto it = record->find("reported");
    // Only a boolean true counts; a missing key or another type, such as the text "true", leaves
    // the install unreported.
    reported = it != record->end() && it->is_boolean() && it->get<bool>();
  }
}

void InstallAttribution::Start(Listener listener) {
  if (started) {
    engine::Log::Warning("install attribution: already started in this run; the second start is ignored");
    return;
  }
  // Set even when nothing gets scheduled, so a repeated start warns in either case.
  started = true;
  if (reported) return;
  SdkScheduler::Of(eng).After(reportSeconds, [this, listener = std::move(listener)] { Report(listener); });
}

void InstallAttribution::Report(const Listener& listener) {
  // Read once the delay has passed, so SetFail still takes effect after Start. Nothing is recorded
  // here and started stays true, which leaves the retry to a later run.
  if (fail) {
    engine::Log::Warning("install attribution: the service did not answer (attribution.fail is set in " +
                         SdkSettings::Of(eng).File().string() + "); a later run tries again");
    return;
  }
  const Attribution attribution = Attribution::Organic();
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  Put(fields, "network", attribution.network);
  Put(fields, "campaign", attribution.campaign);
  Put(fields, "creative", attribution.creative);
  Put(fields, "costAmount", attribution.costAmount);
  Put(fields, "costCurrency", attribution.costCurrency);
  nlohmann::ordered_json record;
  record["reported"] = true;
  record["time"] = TraceFile::UtcText(std::chrono::system_clock::now());
  record["attribution"] = std::move(fields);
  // Remembered before the listener runs, so that a listener that throws cannot make the
  // install count twice. A failed write is logged and only costs a repeated report later.
  TraceFile::WriteDocument(RecordFile(), record);
  reported = true;
  if (listener) listener(attribution);
}

}  // namespace sdk
