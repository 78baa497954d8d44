/*
 * Builds audio clips and answers questions about them. Both factories check their arguments first,
 * then fill a fresh data block, give it an id and hand it over as shared, read-only data. The
 * accessors also work on an empty clip, which has no block, by returning neutral values.
 */
#include "engine/audio/audio_clip.hpp"

#include <atomic>
#include <stdexcept>

namespace engine {
namespace {
// Accessors that return references need objects that outlive the call when the clip is empty.
const std::string NO_NAME;
const std::vector<std::int16_t> NO_SAMPLES;
const std::filesystem::path NO_FILE;
}  // namespace

std::uint64_t AudioClip::NextId() {
  // Counting starts at 1 because Id() returns 0 for an empty clip.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

AudioClip AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int sampleRate,
                                 int channels) {
  const std::string where = "audio clip '" + name + "': ";
  if (sampleRate <= 0)
    throw std::invalid_argument(where + "the sample rate must be above 0, not " + std::to_string(sampleRate));
  if (channels != 1 && channels != 2)
    throw std::invalid_argument(where + "1 (mono) or 2 (stereo) channels, not " + std::to_string(channels));
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument(where + std::to_string(samples.size()) + " samples do not fill whole frames of " +
                                std::to_string(channels) + " channels");
  auto data = std::make_shared<Data>();
  // The count is taken before the samples are moved away. For example, 88200 stereo samples at
  // 44100 per second last 88200 / 2 / 44100 = 1 second.
  data->length = static_cast<double>(samples.size()) / channels / sampleRate;
  data->name = std::move(name);
  data->samples = std::move(samples);
  data->sampleRate = sampleRate;
  data->channels = channels;
  data->id = NextId();
  return AudioClip(std::move(data));
}

AudioClip AudioClip::FromFile(std::string name, std::filesystem::path file, double lengthSeconds) {
  const std::string where = "audio clip '" + name + "': ";
  if (file.empty()) throw std::invalid_argument(where + "no file given");
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(lengthSeconds >= 0.0))
    throw std::invalid_argument(where + "the length must be 0 (unknown) or more seconds, not " +
                                std::to_string(lengthSeconds));
  auto data = std::make_shared<Data>();
  data->name = std::move(name);
  data->file = std::move(file);
  data->length = lengthSeconds;
  data->id = NextId();
  return AudioClip(std::move(data));
}

const std::string& AudioClip::Name() const { return data ? data->name : NO_NAME; }
double AudioClip::Length() const { return data ? data->length : 0.0; }
std::uint64_t AudioClip::Id() const { return data ? data->id : 0; }
// Only FromSamples sets a rate, and it is above 0, so the rate tells the two kinds apart even when
// the sample list is empty.
bool AudioClip::HasSamples() const { return data && data->sampleRate > 0; }
const std::vector<std::int16_t>& AudioClip::Samples() const { return data ? data->samples : NO_SAMPLES; }
int AudioClip::SampleRate() const { return data ? data->sampleRate : 0; }
int AudioClip::Channels() const { return data ? data->channels : 0; }
const std::filesystem::path& AudioClip::File() const { return data ? data->file : NO_FILE; }

}  // namespace engine
