/*
 * Gives each audio channel its lower-case word for messages, and "unknown" for values outside the
 * enumeration.
 */
#include "engine/audio/audio_backend.hpp"

namespace engine {

std::string_view ChannelName(AudioChannel channel) {
  switch (channel) {
    case AudioChannel::Music: return "music";
    case AudioChannel::Effects: return "effects";
    case AudioChannel::Interface: return "interface";
  }
  return "unknown";
}

}  // namespace engine
