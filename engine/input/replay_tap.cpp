#include "engine/input/replay_tap.hpp"

#include <cstdio>

namespace engine {

void ReplayRecorder::OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) {
  file.frames.push_back({realSeconds, gameSeconds, taken});
}

double ReplayPlayer::NextFrameSeconds(double asked) {
  if (next >= file.frames.size()) {
    Fail("the run went on past the recording's " + std::to_string(file.frames.size()) + " frames");
    return asked;
  }
  return file.frames[next++].realSeconds;
}

void ReplayPlayer::OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) {
  (void)realSeconds;
  taken.clear();
  if (played >= file.frames.size()) return;
  const ReplayFrame& frame = file.frames[played++];
  if (frame.gameSeconds != gameSeconds) {
    char text[160];
    std::snprintf(text, sizeof text, "frame %llu lasted %.9g game seconds, recorded %.9g",
                  static_cast<unsigned long long>(played), static_cast<double>(gameSeconds),
                  static_cast<double>(frame.gameSeconds));
    Fail(text);
  }
  taken = frame.input;
}

std::string ReplayPlayer::Unfinished() const {
  if (played >= file.frames.size()) return {};
  return "the run ended after " + std::to_string(played) + " of the recording's " +
         std::to_string(file.frames.size()) + " frames";
}

void ReplayPlayer::Fail(std::string what) {
  if (failure.empty()) failure = std::move(what);
}

}  // namespace engine
