#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

/// One named value of a traced event: a whole number, a real number, a truth or a text.
/// Holds no copy of a text: a field lives only for the call that writes it.
struct TraceField {
  enum class Kind : std::uint8_t { Int, Real, Bool, Text };
  const char* key;
  Kind kind;
  std::int64_t whole = 0;
  double real = 0.0;
  std::string_view text;

  TraceField(const char* name, int value) : key(name), kind(Kind::Int), whole(value) {}
  TraceField(const char* name, std::int64_t value) : key(name), kind(Kind::Int), whole(value) {}
  TraceField(const char* name, double value) : key(name), kind(Kind::Real), real(value) {}
  TraceField(const char* name, float value) : key(name), kind(Kind::Real), real(value) {}
  TraceField(const char* name, bool value) : key(name), kind(Kind::Bool), whole(value ? 1 : 0) {}
  TraceField(const char* name, std::string_view value) : key(name), kind(Kind::Text), text(value) {}
  TraceField(const char* name, const char* value) : key(name), kind(Kind::Text), text(value) {}
  TraceField(const char* name, const std::string& value) : key(name), kind(Kind::Text), text(value) {}
};

/// The match trace: one JSON line per match event (stage changes, takes, merges, cuts, kills,
/// deaths, level changes, items, skills, boss waves, revives) with its game time, for
/// comparing two runs of one seed. Off unless a run opens it: then `Note` finds no trace,
/// builds no text and allocates nothing, so the game's classes call it freely.
///
/// Lines look like {"t":12.340,"event":"take","train":"Player","level":3}: keys in call
/// order, times in game seconds with three decimals, reals with three. One per engine,
/// owned by it; main thread only.
class MatchTrace final : public engine::Subsystem {
 public:
  /// Opens (truncates) the trace file at `path` for `engine`'s run. Throws std::runtime_error
  /// naming the file when it cannot be written.
  static MatchTrace& Open(engine::Engine& engine, const std::filesystem::path& path);
  /// The open trace of the current engine, or nullptr (the usual case).
  static MatchTrace* Find() {
    return engine::Engine::Exists() ? engine::Engine::Current().FindSubsystem<MatchTrace>() : nullptr;
  }
  /// Writes the event `event` with `fields` when a trace is open; nothing otherwise.
  static void Note(std::string_view event, std::initializer_list<TraceField> fields = {}) {
    if (MatchTrace* trace = Find()) trace->Write(event, fields);
  }

  explicit MatchTrace(engine::Engine& engine, const std::filesystem::path& path);
  /// Writes one line now, stamped with the game clock.
  void Write(std::string_view event, std::initializer_list<TraceField> fields);
  /// Lines written so far.
  std::uint64_t Lines() const { return lines; }
  /// Pushes what is written to the file.
  void Flush() { out.flush(); }

 private:
  engine::Engine& owner;
  std::filesystem::path file;
  std::ofstream out;
  std::string line;  // reused between lines
  std::uint64_t lines = 0;
};
