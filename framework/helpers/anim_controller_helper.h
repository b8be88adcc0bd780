#pragma once
#include <string>

#include "runtime/anim/animator.h"

namespace fg {

class AnimControllerHelper {
 public:
  // Adds an event calling `_eventFunctionName` at `_time` seconds to the first clip named
  // `_clipName`, then rebinds the animator (also when no clip has that name).
  static void AddAnimationEvent(Animator* _animator, const std::string& _clipName,
                                const std::string& _eventFunctionName, float _time) {
    if (!_animator) return;
    if (AnimationClip* clip = _animator->controller.FindClip(_clipName))
      clip->events.push_back({_eventFunctionName, _time});
    _animator->Rebind();
  }
  // Removes every event of every clip.
  static void CleanAllEvent(Animator* _animator) {
    if (!_animator) return;
    for (AnimationClip& clip : _animator->controller.animationClips) clip.events.clear();
  }
};

}  // namespace fg
