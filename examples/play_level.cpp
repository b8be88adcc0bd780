// Plays two minutes of game time of level 1 on a fresh park through the facade, the way a person
// plays it: one finger drags the worker round the start area in a widening square (he picks up
// the start money on the way), and between two legs of the walk it lifts and taps the first
// button the overlay shows (the prize wheel's spin button, the next-level button), if any. It
// prints the money and the level every ten seconds, each level's end, and a last line with what
// it saw.
//
//   play_level [SECONDS]   (default 120)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fairground/park.h"
#include "runtime/scene/game_object.h"
#include "runtime/ui/selectable.h"

namespace {

constexpr fg::Vector2 kStick{540.0f, 700.0f};  // where the finger goes down to walk
constexpr float kDrag = 150.0f;                // how far it drags, in pixels

// The walk's legs: up, right, down, left, each a little longer than the one before.
fg::Vector2 LegDirection(int leg) {
  constexpr fg::Vector2 kWays[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};
  return kWays[leg % 4];
}
int LegFrames(int leg) { return 60 + 30 * (leg % 8); }

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 120.0;
  if (!(seconds > 0.0) || seconds > 3600.0) {
    std::fprintf(stderr, "play_level: SECONDS must be more than 0 and at most 3600\n");
    return 2;
  }
  // A fresh save in memory: the player's own save is never touched.
  auto opened = fg::Park::OpenInMemory({});
  if (!opened) {
    std::fprintf(stderr, "play_level: %s\n", opened.error().ToString().c_str());
    return 1;
  }
  std::unique_ptr<fg::Park> park = std::move(*opened);
  fg::ParkSetup setup;
  setup.level = 1;
  setup.seed = 1;
  if (const auto loaded = park->Load(setup); !loaded) {
    std::fprintf(stderr, "play_level: %s\n", loaded.error().ToString().c_str());
    return 1;
  }
  int32_t levelsEnded = 0;
  park->OnLevelEnd([&](int32_t level) {
    ++levelsEnded;
    std::printf("level %d ended\n", level);
  });

  const int64_t frames = static_cast<int64_t>(seconds * 60.0);
  int leg = 0;
  int legFrame = 0;
  int taps = 0;
  int32_t mostMoney = 0;
  for (int64_t frame = 0; frame < frames; ++frame) {
    if (park->built()) {
      if (legFrame < 0) {
        // A tap's finger is lifted before this frame: it goes down again the frame after.
      } else if (legFrame == 0) {
        park->PointerDown(kStick);
      } else if (legFrame < LegFrames(leg)) {
        park->PointerMove(kStick + LegDirection(leg) * kDrag);
      } else if (legFrame == LegFrames(leg)) {
        park->PointerUp(kStick + LegDirection(leg) * kDrag);
      } else {
        // The finger is up: a frame later it taps the first button shown, then walks on.
        legFrame = -1;
        const std::vector<fg::Selectable*> shown = park->buttonsShown();
        if (!shown.empty() && park->Tap(*shown.front())) {
          ++taps;
          std::printf("tapped %s\n", shown.front()->gameObject()->name().c_str());
          legFrame = -2;
        }
        ++leg;
      }
      ++legFrame;
    }
    park->Step();
    if (park->money() > mostMoney) mostMoney = park->money();
    if ((frame + 1) % 600 == 0)
      std::printf("%5.1f s  level %d  money %d\n", (frame + 1) / 60.0, park->level(),
                  park->money());
  }
  std::printf("played %.1f s: level %d, money %d (at most %d), %d taps, %d levels ended\n",
              frames / 60.0, park->level(), park->money(), mostMoney, taps, levelsEnded);
  if (!park->saveError().empty()) {
    std::fprintf(stderr, "play_level: %s\n", park->saveError().c_str());
    return 1;
  }
  return 0;
}
