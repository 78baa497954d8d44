/*
 * Records a run frame by frame and plays it back through the same per-frame hook. The recorder
 * appends every frame's events to one flat list, noting where each frame starts and how many it
 * took; MoveInto later cuts that list into one input list per frame. The player holds separate
 * cursors for lengths and input, which stay in step only while each frame makes one
 * NextFrameSeconds call and one OnFrame call.
 */
#include "engine/input/replay_tap.hpp"

#include <cstdio>

namespace engine {

// A window is rarely resized or sent away; this many changes never grow the list.
constexpr std::size_t CHANGE_ROOM = 256;

ReplayRecorder::ReplayRecorder(std::size_t frameRoom, std::size_t eventRoom) {
  frames.reserve(frameRoom);
  events.reserve(eventRoom);
  changes.reserve(CHANGE_ROOM);
}

void ReplayRecorder::OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) {
  // The start index is read before the append: with 5 events stored and 2 taken, the frame keeps 5
  // and 2.
  frames.push_back({realSeconds, gameSeconds, events.size(), taken.size()});
  events.insert(events.end(), taken.begin(), taken.end());
}

void ReplayRecorder::OnWindowChange(WindowChange::Kind kind, int width, int height) {
  changes.push_back({frames.size(), kind, width, height});
}

void ReplayRecorder::MoveInto(ReplayFile& file) {
  file.frames.clear();
  file.frames.reserve(frames.size());
  for (const Frame& f : frames) {
    const auto first = events.begin() + static_cast<std::ptrdiff_t>(f.firstEvent);
    file.frames.push_back({f.realSeconds, f.gameSeconds, {first, first + static_cast<std::ptrdiff_t>(f.eventCount)}});
  }
  file.changes = changes;
  frames.clear();
  events.clear();
  changes.clear();
}

double ReplayPlayer::NextFrameSeconds(double asked) {
  if (next >= file.frames.size()) {
    Fail(next + 1, "the run went on past the recording's " + std::to_string(file.frames.size()) + " frames");
    return asked;
  }
  return file.frames[next++].realSeconds;
}

void ReplayPlayer::OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) {
  (void)realSeconds;
  // Queued input is dropped even past the recording's end.
  taken.clear();
  if (played >= file.frames.size()) return;
  const ReplayFrame& frame = file.frames[played++];
  // Compared exactly, so the smallest rounding difference counts as divergence.
  if (frame.gameSeconds != gameSeconds) {
    char text[160];
    std::snprintf(text, sizeof text, "it lasted %.9g game seconds, recorded %.9g", static_cast<double>(gameSeconds),
                  static_cast<double>(frame.gameSeconds));
    Fail(played, text);
  }
  taken = frame.input;
}

std::string ReplayPlayer::Unfinished() const {
  if (played >= file.frames.size()) return {};
  return "the run ended after " + std::to_string(played) + " of the recording's " +
         std::to_string(file.frames.size()) + " frames";
}

void ReplayPlayer::Fail(std::uint64_t frame, std::string what) {
  // Later failures usually follow from the first, so only that one is kept.
  if (!failure.empty()) return;
  failure = std::move(what);
  failedFrame = frame;
}

}  // namespace engine
