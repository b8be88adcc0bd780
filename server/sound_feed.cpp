/*
 * Compares each source that ForEachSource visits with what the previous Collect call noted about
 * it, and turns the differences into JSON texts. The notes live in sources_ under the component
 * slot; a changed generation means the slot holds another source, which then gets a new id. One
 * source yields at most one message per call.
 */
#include "server/sound_feed.h"

#include <nlohmann/json.hpp>

#include "hud_audio/bgm_player.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/ref.h"
#include "runtime/scene/runtime.h"

namespace fg {

std::vector<std::string> SoundFeed::Collect(Runtime& runtime) {
  std::vector<std::string> out;
  runtime.system<AudioSystem>().ForEachSource([&](AudioSource& source) {
    Heard& heard = sources_[source.slot()];
    // An id of 0 marks an entry just inserted by operator[], because nextId_ starts at 1.
    if (heard.id == 0 || heard.generation != source.generation()) {
      heard = Heard{source.generation(), nextId_++, 0, false};
    }
    // The count also shows a sound started again between two calls, which isPlaying alone would
    // hide.
    const bool played = source.playCount() != heard.plays;
    if (played && source.isPlaying() && source.clip() && !source.clip()->file().empty()) {
      const bool music = source.gameObject()->GetComponent<BGMPlayer>() != nullptr;
      out.push_back(nlohmann::json{{"type", "sound"},
                                   {"file", source.clip()->file()},
                                   {"channel", music ? "music" : "effect"},
                                   {"source", heard.id},
                                   {"loop", source.loop},
                                   {"pitch", source.pitch()},
                                   {"volume", source.mute ? 0.0f : source.volume}}
                        .dump());
    } else if (!played && heard.playing && !source.isPlaying()) {
      out.push_back(nlohmann::json{{"type", "soundStop"}, {"source", heard.id}}.dump());
    }
    heard.plays = source.playCount();
    heard.playing = source.isPlaying();
  });
  // Sources of objects made for one sound come and go: forget the dead now and then.
  if (sources_.size() > kPruneAt)
    std::erase_if(sources_, [](const auto& entry) {
      return !ObjectRegistry::IsAlive(entry.first, entry.second.generation);
    });
  return out;
}

}  // namespace fg
