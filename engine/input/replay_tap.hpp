#pragma once

#include "engine/core/engine.hpp"
#include "engine/input/replay_file.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Sees each frame's length and the input the frame took from the queue, where the
/// input system takes it (the start of the frame, before any of it is applied).
class ReplayTap {
 public:
  virtual ~ReplayTap() = default;
  /// `taken` holds the events taken from the queue this frame; a tap may replace them.
  virtual void OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) = 0;
};

/// Records every frame into `file.frames` while attached. Recording copies each frame's
/// events, so it is for developer runs, not for shipped play.
class ReplayRecorder final : public ReplayTap {
 public:
  explicit ReplayRecorder(ReplayFile& file) : file(file) {}
  void OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) override;

 private:
  ReplayFile& file;
};

/// Plays a recording back: each frame gets the recorded real length (in place of the
/// one the loop asks for) and the recorded input (in place of what was queued), and its
/// game length is checked. A frame past the recording's end, or one whose game length
/// differs, marks the run as diverged (`Failure`).
class ReplayPlayer final : public ReplayTap, public FrameLengths {
 public:
  explicit ReplayPlayer(const ReplayFile& file) : file(file) {}
  double NextFrameSeconds(double asked) override;
  void OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) override;

  /// Empty while the run follows the recording; otherwise what went wrong first.
  const std::string& Failure() const { return failure; }
  /// Frames played back so far.
  std::uint64_t FramesPlayed() const { return played; }
  /// Empty when every recorded frame was played; otherwise says how many were left.
  std::string Unfinished() const;

 private:
  void Fail(std::string what);
  const ReplayFile& file;
  std::uint64_t next = 0;    // frame whose length comes next
  std::uint64_t played = 0;  // frames whose input was fed
  std::string failure;
};

}  // namespace engine
