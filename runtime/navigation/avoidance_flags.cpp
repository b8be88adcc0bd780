// Who steers round whom, and which agents shortcut their path or sample a velocity this frame.
#include <algorithm>

#include "runtime/navigation/crowd_config.h"
#include "runtime/navigation/navigation_system_impl.h"

namespace fg {

// An agent steers round its neighbours when one of them (as the last update found them) is at
// least as important as itself; otherwise it keeps its course and they steer around it. True when
// any agent in the crowd is awake.
bool NavigationSystem::Impl::SettleFlags() {
  bool awake = false;
  const int every = std::max(1, tuning.shortcutEveryFrames);
  const int sample_every = std::max(1, tuning.sampleEveryFrames);
  for (NavMeshAgent* a : agents) {
    if (!a || a->parked_) continue;
    dtCrowdAgent* ag = EditableAgent(*a);
    if (!ag) continue;
    awake = true;
    bool gives_way = !tuning.avoidOnlyNearOthers && ag->nneis == 0;
    const int32_t mine = a->avoidancePriority();
    for (int j = 0; j < ag->nneis && !gives_way; ++j) {
      const auto other = static_cast<size_t>(ag->neis[j].idx);
      gives_way = !by_index[other] || slot_priority[other] <= mine;
    }
    a->gives_way_ = gives_way;
    const bool shortcut = (frame + a->crowd_index_) % every == 0;
    const bool samples = (frame + a->crowd_index_) % sample_every == 0;
    ag->params.updateFlags = nav::UpdateFlags(quality, gives_way, shortcut, samples);
  }
  return awake;
}

}  // namespace fg
