/*
 * Builds one JSON object per event in the reused string `line` and hands it to the file stream
 * whole. `Open` registers the trace as an engine subsystem, which is where `Note` looks it up
 * before calling `Write`.
 */
#include "match/match_trace.hpp"

#include <charconv>
#include <stdexcept>

namespace {

void AppendReal(std::string& line, double value) {
  char buffer[48];
  // `to_chars` ignores the locale, so the decimal mark stays a point: 12.34 becomes 12.340.
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  line.append(buffer, done.ptr);
}

void AppendWhole(std::string& line, std::int64_t value) {
  // The longest 64-bit value, with its sign, takes 20 characters.
  char buffer[24];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.append(buffer, done.ptr);
}

void AppendText(std::string& line, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  line += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      line += "\\u00";
      line += HEX[(c >> 4) & 0xF];
      line += HEX[c & 0xF];
    } else {
      line += c;
    }
  }
  line += '"';
}

}  // namespace

MatchTrace& MatchTrace::Open(engine::Engine& engine, const std::filesystem::path& path) {
  // A second call returns the open trace and ignores its `path`.
  if (MatchTrace* open = engine.FindSubsystem<MatchTrace>()) return *open;
  return engine.AddSubsystem<MatchTrace>(engine, path);
}

MatchTrace::MatchTrace(engine::Engine& engine, const std::filesystem::path& path)
    : owner(engine), file(path), out(path, std::ios::trunc) {
  if (!out) throw std::runtime_error("cannot write the match trace " + path.string());
  line.reserve(256);
}

void MatchTrace::Write(std::string_view event, std::initializer_list<TraceField> fields) {
  line.clear();
  line += "{\"t\":";
  AppendReal(line, owner.GetClock().GameTime());
  line += ",\"event\":";
  AppendText(line, event);
  for (const TraceField& f : fields) {
    line += ",\"";
    // Keys are written without escaping, so they must hold no quotes, backslashes or control
    // characters.
    line += f.key;
    line += "\":";
    switch (f.kind) {
      case TraceField::Kind::Int: AppendWhole(line, f.whole); break;
      case TraceField::Kind::Real: AppendReal(line, f.real); break;
      case TraceField::Kind::Bool: line += f.whole ? "true" : "false"; break;
      case TraceField::Kind::Text: AppendText(line, f.text); break;
    }
  }
  line += "}\n";
  out << line;
  ++lines;
}
