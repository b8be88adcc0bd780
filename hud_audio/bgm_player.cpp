/*
 * Plays one clip or a list of clips through a source shared by all music players. Update first
 * counts down the delay, then calls StartPlay; for the list modes it calls StartPlay again
 * whenever the source has fallen silent. StartPlay plays the clip at multPlayingindex and then
 * chooses the following index, so the index names the next clip, not the one being heard.
 */
#include "hud_audio/bgm_player.h"

#include "framework/helpers/compment_helper.h"
#include "framework/math/random_helper.h"
#include "runtime/audio/audio_source.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

void BGMPlayer::FlushBGMPlaying() {
  AudioSource* source = playingAudio.get();
  if (!source) return;
  if (IsMusicOn) {
    source->Play();
  } else {
    source->Stop();
  }
}

void BGMPlayer::Update() {
  // The delay stands still while music is off. The check also keeps StartPlay from being skipped
  // below while the state still moves on to Playing, which would leave a single clip unplayed.
  if (!IsMusicOn) return;
  if (state == PlayingState::WaitPlaying) {
    if (DelayTime > 0.0f) DelayTime -= Time::deltaTime();
    if (DelayTime <= 0.0f) {
      StartPlay();
      state = PlayingState::Playing;
    }
    return;
  }
  const bool list =
      PlayType == AudioPlayType::MultyPlay_Loop || PlayType == AudioPlayType::MultyPlay_Random;
  AudioSource* source = playingAudio.get();
  // Single clips are left out: one that has ended stays silent, and a looping one repeats in the
  // source itself.
  if (list && !(source && source->isPlaying())) StartPlay();
}

void BGMPlayer::StartPlay() {
  if (!IsMusicOn) return;
  if (IsFirstPlay) {
    // The previous scene's music (or another player's) makes way for this one.
    if (AudioSource* previous = playingAudio.get();
        previous && previous->gameObject() != gameObject()) {
      previous->Stop();
      Destroy(previous);
    }
    playingAudio.Reset();
    IsFirstPlay = false;
  }
  AudioSource* source = CompmentHelper::GetOrAddCompment<AudioSource>(gameObject());
  playingAudio = source;
  switch (PlayType) {
    case AudioPlayType::SinglePlay_Once:
    case AudioPlayType::SinglePlay_Loop:
      source->set_clip(SingleClip);
      source->loop = PlayType == AudioPlayType::SinglePlay_Loop;
      source->Play();
      return;
    case AudioPlayType::MultyPlay_Loop:
    case AudioPlayType::MultyPlay_Random:
      break;
  }
  const auto count = static_cast<int32_t>(MultyClips.size());
  const int32_t i = NextIndex();
  if (i < count && MultyClips[i]) {
    source->set_clip(MultyClips[i]);
    // A list of one clip repeats in the source, without waiting for Update to notice the silence.
    source->loop = count == 1;
    source->Play();
  }
  if (PlayType == AudioPlayType::MultyPlay_Loop) {
    // This may point one past the end; NextIndex turns it back to 0 on the next play. With 3 clips
    // the index runs 0, 1, 2, 3 and then 0 again.
    multPlayingindex = i + 1;
  } else if (count > 0) {
    int32_t r = RandomHelper::RandIndex(count);
    // multPlayingindex is still the clip just started. With 3 clips, playing 2 and drawing 2 gives
    // 3, which NextIndex turns into 0.
    if (r == multPlayingindex) r += 1;  // never the same clip twice: the next one instead
    multPlayingindex = r;
  }
}

int32_t BGMPlayer::NextIndex() {
  if (multPlayingindex < 0 || multPlayingindex >= static_cast<int32_t>(MultyClips.size()))
    multPlayingindex = 0;
  return multPlayingindex;
}

void BGMPlayer::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, PlayType);
  FG_FIELD(v, DelayTime);
  FG_FIELD(v, SingleClip);
  FG_FIELD(v, MultyClips);
  FG_FIELD(v, multPlayingindex);
}

}  // namespace fg
