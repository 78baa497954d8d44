#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A named sound: either PCM samples made in memory (generated sounds) or a sound
/// file on disk. Cheap to copy: copies share the same immutable data, which stays
/// alive as long as any copy does (a backend keeps one while the clip plays).
/// An empty clip (default-constructed) plays nothing.
class AudioClip {
 public:
  AudioClip() = default;

  /// A clip of signed 16-bit samples, interleaved by channel (1 = mono, 2 = stereo),
  /// at `sampleRate` samples per second per channel. Throws std::invalid_argument
  /// (naming the clip) for a rate of 0 or less, another channel count, or a sample
  /// count that is not a whole number of frames.
  static AudioClip FromSamples(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);
  /// A clip read from `file` by the backend when it first plays. `lengthSeconds` is
  /// the file's length as the asset table knows it (0: unknown, taken as endless).
  /// Throws std::invalid_argument for a negative length or an empty path. The file
  /// is not opened here: a backend that cannot read it logs that and plays nothing.
  static AudioClip FromFile(std::string name, std::filesystem::path file, double lengthSeconds);

  bool IsEmpty() const { return !data; }
  explicit operator bool() const { return !IsEmpty(); }
  /// Empty for an empty clip.
  const std::string& Name() const;
  /// Seconds; 0 for an empty clip or a file of unknown length.
  double Length() const;
  /// Tells clips apart (backends cache what they loaded by it); 0 for an empty clip.
  std::uint64_t Id() const;

  bool HasSamples() const;
  /// Empty unless `HasSamples()`.
  const std::vector<std::int16_t>& Samples() const;
  int SampleRate() const;
  int Channels() const;
  /// Empty unless the clip comes from a file.
  const std::filesystem::path& File() const;

  /// Two clips are the same when they share their data (copies of one clip).
  bool operator==(const AudioClip& other) const { return data == other.data; }

 private:
  struct Data {
    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    int channels = 0;
    std::filesystem::path file;
    double length = 0.0;
    std::uint64_t id = 0;
  };
  explicit AudioClip(std::shared_ptr<const Data> made) : data(std::move(made)) {}
  static std::uint64_t NextId();

  std::shared_ptr<const Data> data;
};

}  // namespace engine
