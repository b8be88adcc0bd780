#pragma once
// The audio clock: advances every enabled source once per frame, before the Updates, by the
// frame's unscaled time (sound runs in real time; the game's time scale does not slow it).
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/runtime.h"

namespace fg {

class AudioSource;

class AudioSystem final : public RuntimeSystem {
 public:
  explicit AudioSystem(Runtime& runtime) : runtime_(runtime) {}

  // Seconds of audio clock since this system started (the first source or clock read).
  double dspTime() const { return dsp_time_; }
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  size_t sourceCount() const;
  // Every enabled source, in the order they were enabled.
  template <typename Fn>
  void ForEachSource(Fn&& fn) const {
    for (const Ref<AudioSource>& ref : sources_)
      if (AudioSource* s = ref.get()) fn(*s);
  }

  void BeforeUpdate(float dt) override;

 private:
  Runtime& runtime_;
  double dsp_time_ = 0.0;
  std::vector<Ref<AudioSource>> sources_;
};

// The audio clock of the current runtime (started on first use), 0 without a runtime.
struct AudioSettings {
  static double dspTime();
};

}  // namespace fg
