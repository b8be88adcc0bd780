#pragma once
// The game's sound as messages for a page: each play of an audio source (the effect pool's and
// the music's) becomes a "sound" message naming its file under content/, and a source that
// stops playing a "soundStop". The page plays the same files; the server plays nothing.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fg {

class Runtime;

class SoundFeed {
 public:
  static constexpr size_t kPruneAt = 256;

  // The messages since the last call (JSON texts), in the order the sources were enabled.
  std::vector<std::string> Collect(Runtime& runtime);

 private:
  struct Heard {
    uint64_t generation = 0;
    uint32_t id = 0;
    int64_t plays = 0;
    bool playing = false;
  };
  std::unordered_map<uint32_t, Heard> sources_;  // by component slot
  uint32_t nextId_ = 1;
};

}  // namespace fg
