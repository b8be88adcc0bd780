/*
 * Plays named sound effects through a pool of sources and keeps the mute setting. Awake makes the
 * first manager the instance, hooks it into SoundConfig, preloads the clips and builds the pool. A
 * play request stops at once when muted, may try the native pool, then finds or loads the clip and
 * hands it to the next source. The clip table is shared with SoundPlayer through GetLoadedClip.
 */
#include "hud_audio/sound_clip_manager.h"

#include "framework/helpers/compment_helper.h"
#include "game_floor/sound_config.h"
#include "hud_audio/android_sound_center.h"
#include "hud_audio/sound_player.h"
#include "persistence/game_data_save.h"
#include "runtime/audio/audio_source.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

// What SoundConfig::Play reaches while a manager is the one.
void PlayThroughManager(const std::string& name) {
  // The false means that effects played through SoundConfig skip the native pool.
  if (SoundClipManager* manager = SoundClipManager::instance.get())
    manager->playGameSoundEffect(name, 1.0f, false);
}

}  // namespace

void SoundClipManager::Awake() {
  _IsMuteSoundEffct = GameDataSave::GetBool(kMuteKey);
  // A second manager leaves before is_instance_ is set, so its OnDestroy touches neither the
  // instance nor the SoundConfig hook.
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  is_instance_ = true;
  SoundConfig::SetEffectPlayer(&PlayThroughManager);
  // SoundPlayer's switch starts off, so no SoundPlayer makes a sound until this line has run.
  SoundPlayer::IsSoundEffectOn = !_IsMuteSoundEffct;
  KeepAcrossScenes(gameObject());
  _soundDictionary.clear();
  for (const auto& clip : audioArray) {
    if (!clip) continue;
    clip->LoadAudioData();
    // emplace keeps the first of two clips that share a name.
    _soundDictionary.emplace(clip->name(), clip);
  }
  playerList.clear();
  for (int32_t i = 0; i < NumPlayer; ++i) {
    GameObject* player = GameObject::Create("SoundEffectPlayer" + std::to_string(i), transform());
    playerList.emplace_back(player->AddComponent<AudioSource>());
  }
  // The centre reads andriodAudioArray through the instance when it starts, so the instance must
  // be set before this point.
  CompmentHelper::GetOrAddCompment<AndroidSoundCenter>(gameObject());
}

void SoundClipManager::OnDestroy() {
  // Only the manager that installed the hook removes it; otherwise SoundConfig would fall silent
  // while the real one still lives.
  if (is_instance_ && instance.get() == this) {
    instance.Reset();
    SoundConfig::SetEffectPlayer(nullptr);
  }
}

void SoundClipManager::set_IsMuteSoundEffct(bool value) {
  _IsMuteSoundEffct = value;
  GameDataSave::SetBool(kMuteKey, value);
  SoundPlayer::IsSoundEffectOn = !value;
}

void SoundClipManager::playGameSoundEffect(const std::string& soundFileName, float pich,
                                           bool checkAndroidPlay) {
  if (_IsMuteSoundEffct) return;
  if (checkAndroidPlay)
    if (AndroidSoundCenter* native = androidSound.get(); native && native->play(soundFileName))
      return;
  std::shared_ptr<AudioClip> clip = GetClip(soundFileName);
  if (!clip) {
    // A missing resource leaves the clip empty: the source plays nothing audible.
    if (auto loaded = Resources::LoadAudioClip(soundFileDir + soundFileName)) {
      clip = loaded.value();
      clip->LoadAudioData();
      // The clip is stored under its own name, so the next request is served from the table only
      // if that name equals soundFileName.
      _soundDictionary.emplace(clip->name(), clip);
    }
  }
  AudioSource* source = GetAFreePlayer();
  if (!source) return;
  source->set_clip(clip);
  // Pitch is set on every play because the source is shared and would keep the value of its last
  // effect.
  source->set_pitch(pich);
  source->Play();
}

AudioSource* SoundClipManager::GetAFreePlayer() {
  if (playerList.empty()) return nullptr;
  // Brings an index outside the pool back to the start before it is used.
  if (FreePlayerIndex < 0 || FreePlayerIndex >= static_cast<int32_t>(playerList.size()))
    FreePlayerIndex = 0;
  AudioSource* source = playerList[FreePlayerIndex].get();
  // With 10 sources the index goes from 9 back to 0, so the eleventh effect takes the source of
  // the first.
  FreePlayerIndex = (FreePlayerIndex + 1) % static_cast<int32_t>(playerList.size());
  return source;
}

std::shared_ptr<AudioClip> SoundClipManager::GetLoadedClip(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return nullptr;
  auto it = _soundDictionary.find(clip->name());
  if (it == _soundDictionary.end()) {
    clip->LoadAudioData();
    it = _soundDictionary.emplace(clip->name(), clip).first;
  }
  // When the name was already taken, this is the clip registered earlier, which may be a different
  // object from the one passed in.
  return it->second;
}

std::shared_ptr<AudioClip> SoundClipManager::GetClip(const std::string& audioEffectName) const {
  auto it = _soundDictionary.find(audioEffectName);
  return it == _soundDictionary.end() ? nullptr : it->second;
}

void SoundClipManager::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, audioArray);
  FG_FIELD(v, andriodAudioArray);
  FG_FIELD(v, NumPlayer);
  FG_FIELD(v, soundFileDir);
  FG_FIELD(v, androidSound);
}

}  // namespace fg
