/*
 * Loads clips into numbered slots and records each play as a stream with a start and an end on the
 * audio clock. No timer ends a stream: playSound drops the finished ones before it adds another,
 * and activeStreams filters them by the current clock.
 */
#include "runtime/audio/native_sound_pool.h"

#include <algorithm>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/log.h"
#include "runtime/resources/resources.h"

namespace fg {

// A count of 0 or less becomes 1, so when playSound finds the pool full there is a stream to
// erase.
LocalSoundPool::LocalSoundPool(int32_t maxStreams, PlatformActivity activity)
    : max_streams_(std::max(maxStreams, 1)), activity_(std::move(activity)) {
  Log::Detail("sound pool: created with " + std::to_string(max_streams_) + " streams for " +
            activity_.className);
}

int32_t LocalSoundPool::loadSound(const std::string& fileName) {
  auto clip = Resources::LoadAudioClip(kFolder + fileName);
  if (!clip || !clip.value()->LoadAudioData()) {
    Log::Warning("sound pool: cannot load '" + fileName + "'");
    return -1;
  }
  // The id is the slot's index, and slots are not reused after an unload, so an id keeps its
  // meaning.
  sounds_.push_back({fileName, clip.value()});
  const auto id = static_cast<int32_t>(sounds_.size() - 1);
  Log::Detail("sound pool: loaded '" + fileName + "' as sound " + std::to_string(id));
  return id;
}

void LocalSoundPool::playSound(int32_t id, float volume) {
  if (id < 0 || static_cast<size_t>(id) >= sounds_.size() || !sounds_[id].clip) {
    Log::Warning("sound pool: no sound " + std::to_string(id) + " to play");
    return;
  }
  const double now = AudioSettings::dspTime();
  DropFinished(now);
  // Streams are appended in play order, so the front is the oldest. Finished ones were dropped
  // just before, so a sounding stream is cut short only when all places are still in use.
  if (static_cast<int32_t>(streams_.size()) >= max_streams_) streams_.erase(streams_.begin());
  streams_.push_back({id, std::clamp(volume, 0.0f, 1.0f), now, now + sounds_[id].clip->length()});
  ++play_count_;
}

void LocalSoundPool::unloadSound(int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= sounds_.size()) return;
  // The slot is blanked, not erased, because erasing would shift the ids after it.
  sounds_[id] = {};
  std::erase_if(streams_, [id](const Stream& s) { return s.id == id; });
}

std::vector<LocalSoundPool::Stream> LocalSoundPool::activeStreams() const {
  const double now = AudioSettings::dspTime();
  std::vector<Stream> out;
  for (const Stream& s : streams_)
    if (s.end > now) out.push_back(s);
  return out;
}

int32_t LocalSoundPool::soundCount() const {
  return static_cast<int32_t>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return bool(s.clip); }));
}

std::string LocalSoundPool::fileOf(int32_t id) const {
  return id >= 0 && static_cast<size_t>(id) < sounds_.size() ? sounds_[id].file : std::string();
}

void LocalSoundPool::DropFinished(double now) {
  std::erase_if(streams_, [now](const Stream& s) { return s.end <= now; });
}

}  // namespace fg
