/*
 * Keeps the list of sources and moves the audio clock and those sources on by the same unscaled
 * step each frame. A Ref that no longer yields a source is skipped and swept out at the end of
 * that frame.
 */
#include "runtime/audio/audio_system.h"

#include <algorithm>

#include "runtime/audio/audio_source.h"

namespace fg {

void AudioSystem::Add(AudioSource* source) {
  // Adding a source twice would advance it twice per frame.
  for (const Ref<AudioSource>& s : sources_)
    if (s.get() == source) return;
  sources_.emplace_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  std::erase_if(sources_, [source](const Ref<AudioSource>& s) { return s.get() == source; });
}

size_t AudioSystem::sourceCount() const {
  return static_cast<size_t>(std::count_if(sources_.begin(), sources_.end(),
                                           [](const Ref<AudioSource>& s) { return bool(s); }));
}

void AudioSystem::BeforeUpdate(float /*dt*/) {
  const double dt = runtime_.unscaledFrameTime();
  dsp_time_ += dt;
  bool stale = false;
  for (const Ref<AudioSource>& ref : sources_) {
    if (AudioSource* s = ref.get()) {
      s->Advance(dt);
    } else {
      stale = true;
    }
  }
  // Erased after the loop, since erasing inside it would invalidate the iteration.
  if (stale) std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
}

double AudioSettings::dspTime() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->system<AudioSystem>().dspTime() : 0.0;
}

}  // namespace fg
