/*
 * Loads one JSON settings object when the subsystem is first asked for and answers typed lookups
 * from memory after that. Number, Flag and Text share one pattern: Find yields a pointer into the
 * loaded tree, an absent key gives the fallback silently, and a value of another JSON type is
 * logged before the fallback is returned.
 */
#include "sdk/sdk_settings.hpp"

#include "engine/core/dotted_key.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "sdk/trace_file.hpp"

namespace sdk {

SdkSettings& SdkSettings::Of(engine::Engine& engine) {
  if (auto* found = engine.FindSubsystem<SdkSettings>()) return *found;
  return engine.AddSubsystem<SdkSettings>(engine.DataFolder() / FILE_NAME);
}

// When nothing can be read, root keeps its initial empty object, so lookups end in their
// fallbacks.
SdkSettings::SdkSettings(std::filesystem::path path) : file(std::move(path)) {
  if (auto document = TraceFile::ReadDocument(file, "platform package settings"))
    root = std::move(*document);
}

const nlohmann::ordered_json* SdkSettings::Find(std::string_view key) const {
  return engine::DottedKey::Find(root, key);
}

void SdkSettings::ReportWrongType(std::string_view key, std::string_view expected) const {
  ReportBadValue(key, "expected " + std::string(expected));
}

void SdkSettings::ReportBadValue(std::string_view key, std::string_view why) const {
  engine::Log::Error("platform package settings " + file.string() + ": \"" + std::string(key) + "\": " +
                     std::string(why) + "; the default is used");
}

double SdkSettings::Number(std::string_view key, double fallback) const {
  const nlohmann::ordered_json* value = Find(key);
  if (!value) return fallback;
  // Integers count too: 2 reads as 2.0, while the text "2" is reported and gives the fallback.
  if (value->is_number()) return value->get<double>();
  ReportWrongType(key, "a number");
  return fallback;
}

bool SdkSettings::Flag(std::string_view key, bool fallback) const {
  const nlohmann::ordered_json* value = Find(key);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  ReportWrongType(key, "true or false");
  return fallback;
}

std::string SdkSettings::Text(std::string_view key, const std::string& fallback) const {
  const nlohmann::ordered_json* value = Find(key);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  ReportWrongType(key, "a text");
  return fallback;
}

}  // namespace sdk
