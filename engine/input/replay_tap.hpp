#pragma once

#include "engine/core/engine.hpp"
#include "engine/input/replay_file.hpp"

#include <cstddef>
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

/// Records every frame while attached, and the window's changes between frames, into
/// buffers made up front: room for `frameRoom` frames and `eventRoom` input events, so a
/// recording match allocates nothing per frame until that room is used up (then they grow,
/// doubling; a typed text longer than a short string's own room is copied too). The room
/// costs a few megabytes, only while recording. Main thread.
class ReplayRecorder final : public ReplayTap {
 public:
  static constexpr std::size_t FRAME_ROOM = std::size_t{1} << 17;  // over half an hour at 60 frames a second
  static constexpr std::size_t EVENT_ROOM = std::size_t{1} << 15;

  explicit ReplayRecorder(std::size_t frameRoom = FRAME_ROOM, std::size_t eventRoom = EVENT_ROOM);
  void OnFrame(double realSeconds, float gameSeconds, std::vector<InputEvent>& taken) override;
  /// Notes a change the window makes now, between frames: it comes before the next frame.
  /// `width` and `height` are a resize's new screen size in pixels.
  void OnWindowChange(WindowChange::Kind kind, int width = 0, int height = 0);
  /// Frames recorded so far.
  std::uint64_t Frames() const { return frames.size(); }
  /// Hands what was recorded to `file` (its frames and changes, replaced) and starts over empty.
  void MoveInto(ReplayFile& file);

 private:
  struct Frame {
    double realSeconds;
    float gameSeconds;
    std::size_t firstEvent;
    std::size_t eventCount;
  };
  std::vector<Frame> frames;
  std::vector<InputEvent> events;  // every frame's, one after another
  std::vector<WindowChange> changes;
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
  /// The frame (from 1) where the run first left the recording; 0 while it follows it.
  std::uint64_t FailedFrame() const { return failedFrame; }
  /// Frames played back so far.
  std::uint64_t FramesPlayed() const { return played; }
  /// Empty when every recorded frame was played; otherwise says how many were left.
  std::string Unfinished() const;

 private:
  void Fail(std::uint64_t frame, std::string what);
  const ReplayFile& file;
  std::uint64_t next = 0;    // frame whose length comes next
  std::uint64_t played = 0;  // frames whose input was fed
  std::string failure;
  std::uint64_t failedFrame = 0;
};

}  // namespace engine
