/*
 * Plays one sound effect at creation, after a delay or on each click. Awake chooses the way, and
 * the component disables itself as soon as Update has no countdown left to run. Every way ends in
 * StartPlay, which tries the native pool first and falls back to a runtime source.
 */
#include "hud_audio/sound_player.h"

#include "framework/delay/fuction_delay_run.h"
#include "framework/helpers/compment_helper.h"
#include "hud_audio/android_sound_center.h"
#include "hud_audio/sound_clip_manager.h"
#include "runtime/audio/audio_source.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

void SoundPlayer::Awake() {
  if (playtype == SoundEffectPlayType::PlayOnClick) {
    // Without this, Update would count down and play the sound once with no click.
    set_enabled(false);
    GameObject* target = button ? button.get() : gameObject();
    Ref<SoundPlayer> self(this);
    CompmentHelper::SetButtonCall(target, [self] {
      if (SoundPlayer* player = self.get()) player->StartPlay();
    });
    return;
  }
  // A sound without delay plays right here, so it is heard only if the sound manager's Awake has
  // already run.
  if (DelayTime <= 0.0f) {
    StartPlay();
    set_enabled(false);
  }
}

void SoundPlayer::Update() {
  DelayTime -= Time::deltaTime();
  if (DelayTime <= 0.0f) {
    StartPlay();
    set_enabled(false);
  }
}

void SoundPlayer::StartPlay() {
  SoundClipManager* manager = SoundClipManager::instance.get();
  if (!IsSoundEffectOn || !audioClip || !manager) return;
  // The clip's name must match the bare name of a loaded file; otherwise playSound returns false
  // and the source below is used.
  if (!DontUseAndroidSoundPool && AndroidSoundCenter::playSound(audioClip->name(), 1.0f)) return;
  GameObject* target = gameObject();
  if (IsNeedCreateNewObject) {
    target = GameObject::Create("TempSoundPlayer");
    target->transform()->set_position(transform()->position());
    Ref<GameObject> temp(target);
    // The object hosts its own removal, so a clip longer than newObjectdeadTime is cut off.
    FuctionDelayRun::DelayCall(target, newObjectdeadTime, [temp] { Destroy(temp); });
  }
  AudioSource* source = CompmentHelper::GetOrAddCompment<AudioSource>(target);
  source->set_clip(manager->GetLoadedClip(audioClip));
  source->Play();
  playingAudio = source;
}

void SoundPlayer::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, playtype);
  FG_FIELD(v, DelayTime);
  FG_FIELD(v, audioClip);
  FG_FIELD(v, button);
  FG_FIELD(v, IsNeedCreateNewObject);
  FG_FIELD(v, newObjectdeadTime);
  FG_FIELD(v, DontUseAndroidSoundPool);
}

}  // namespace fg
