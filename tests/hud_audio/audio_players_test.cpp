// Music players, the effect pool with its mute setting, the native pool's names and the
// sound-effect component.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"
#include "support/scoped_store.h"
#include "support/sound_files.h"

namespace fg::testing {
namespace {

class AudioPlayersTest : public ResourceTest {
 protected:
  AudioPlayersTest() {
    // A fixed seed makes the random playlist the same in each run.
    RandomHelper::SetSeed(7);
    // The switches are static and outlive a test, so they are set here and put back in the
    // destructor.
    BGMPlayer::IsMusicOn = true;
    SoundPlayer::IsSoundEffectOn = false;
  }
  ~AudioPlayersTest() override {
    BGMPlayer::IsMusicOn = true;
    SoundPlayer::IsSoundEffectOn = false;
  }

  // At 1000 samples a second in one channel, the sample count equals the milliseconds: 0.5 s makes
  // 500 samples.
  static std::shared_ptr<AudioClip> Tune(const std::string& name, float seconds = 0.5f) {
    return AudioClip::Create(name, static_cast<int32_t>(seconds * 1000), 1, 1000);
  }
  BGMPlayer* Music(AudioPlayType type, std::vector<std::shared_ptr<AudioClip>> clips) {
    // Creating the player starts no music yet; the fields can still be set until the next frame is
    // stepped.
    auto* bgm = GameObject::Create("BGM")->AddComponent<BGMPlayer>();
    bgm->PlayType = type;
    bgm->MultyClips = std::move(clips);
    return bgm;
  }
  // The clip names the shared music source plays, one per clip change, over `frames`.
  std::vector<std::string> Playlist(int frames) {
    std::vector<std::string> names;
    int64_t plays = 0;
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      AudioSource* source = BGMPlayer::playingAudio.get();
      // Compares the count of starts instead of the name, so a clip that is started again is
      // listed again. Starting from 0, the first clip is listed too. Looks once a frame, so a clip
      // must last longer than a frame to be seen.
      if (source && source->playCount() != plays) {
        plays = source->playCount();
        names.push_back(source->clip()->name());
      }
    }
    return names;
  }
  SoundClipManager* Manager() {
    GameObject* go = GameObject::Create("SoundManager");
    auto* manager = go->AddComponent<SoundClipManager>();
    // The AndroidSoundCenter is not added here; it comes onto the same object along with the
    // manager.
    manager->androidSound = go->GetComponent<AndroidSoundCenter>();
    return manager;
  }

  // One store lasts for the whole test, so a later manager can read what an earlier one saved.
  ScopedPreferenceStore store;
};

TEST_F(AudioPlayersTest, ARandomListNeverPlaysTheSameClipTwiceInARow) {
  Music(AudioPlayType::MultyPlay_Random, {Tune("a", 0.1f), Tune("b", 0.1f), Tune("c", 0.1f)});
  const std::vector<std::string> played = Playlist(60 * 12);
  // A clip lasts 6 frames, so 720 frames allow 120 plays. If each change costs one more frame, 102
  // are left, which the limit of 100 still admits.
  ASSERT_GE(played.size(), 100u);
  for (size_t i = 1; i < played.size(); ++i) ASSERT_NE(played[i], played[i - 1]) << "at " << i;
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u);
  // A looping source would never reach the end of its clip, and the list could not move on.
  EXPECT_FALSE(BGMPlayer::playingAudio->loop);
}

TEST_F(AudioPlayersTest, AnInOrderListAlternatesTwoClipsAndLoopsASingleOne) {
  Music(AudioPlayType::MultyPlay_Loop, {Tune("a", 0.2f), Tune("b", 0.2f)});
  const std::vector<std::string> played = Playlist(60 * 2);
  // 120 frames at 12 a clip allow 10 plays; the limit leaves room for a late change.
  ASSERT_GE(played.size(), 8u);
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], i % 2 ? "b" : "a") << i;

  Music(AudioPlayType::MultyPlay_Loop, {Tune("only", 0.2f)});
  // 60 frames are five lengths of the clip. A single name in the list means that the source looped
  // by itself and was not started again by the player.
  const std::vector<std::string> single = Playlist(60);
  EXPECT_EQ(single, std::vector<std::string>{"only"});
  EXPECT_TRUE(BGMPlayer::playingAudio->loop);
  EXPECT_TRUE(BGMPlayer::playingAudio->isPlaying());
}

TEST_F(AudioPlayersTest, SingleClipsPlayOnceOrLoopAndAnEmptyListIsSilent) {
  // PlayType is left at its default, which plays a single clip once.
  auto* once = GameObject::Create("Once")->AddComponent<BGMPlayer>();
  once->SingleClip = Tune("jingle", 0.2f);
  StepFrames(1);
  AudioSource* source = BGMPlayer::playingAudio.get();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->loop);
  // Half a second, well past the end of the 0.2 s clip, so a restart would show in the play count.
  StepFrames(30);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 1);  // a single clip is not restarted

  auto* looped = GameObject::Create("Loop")->AddComponent<BGMPlayer>();
  looped->PlayType = AudioPlayType::SinglePlay_Loop;
  looped->SingleClip = Tune("theme", 0.2f);
  StepFrames(30);
  ASSERT_TRUE(BGMPlayer::playingAudio);
  EXPECT_TRUE(BGMPlayer::playingAudio->isPlaying());
  EXPECT_TRUE(BGMPlayer::playingAudio->loop);

  // An empty list still leaves a source in playingAudio, so the check below can read it; it just
  // does not play.
  Music(AudioPlayType::MultyPlay_Random, {});
  StepFrames(3);
  EXPECT_FALSE(BGMPlayer::playingAudio->isPlaying());
}

TEST_F(AudioPlayersTest, MusicWaitsItsDelayAndANewPlayerReplacesTheOldSource) {
  auto* first = Music(AudioPlayType::MultyPlay_Loop, {Tune("old", 5.0f)});
  first->DelayTime = 2.0f;
  StepFrames(118);  // 1.97 s after the first frame
  EXPECT_FALSE(BGMPlayer::playingAudio);
  // Three more frames make 121, just past the 120 frames of the delay.
  StepFrames(3);
  ASSERT_TRUE(BGMPlayer::playingAudio);
  EXPECT_EQ(BGMPlayer::playingAudio->gameObject(), first->gameObject());
  // The clip starts from its beginning when the delay ends; the waiting time is not skipped in it.
  EXPECT_NEAR(BGMPlayer::playingAudio->time(), 0.0f, 2.0f / 60.0f);
  EXPECT_EQ(first->state, PlayingState::Playing);

  // A Ref turns false when its object is destroyed, which a plain pointer could not show.
  Ref<AudioSource> old = BGMPlayer::playingAudio;
  auto* second = Music(AudioPlayType::MultyPlay_Loop, {Tune("new", 5.0f)});
  StepFrames(1);
  EXPECT_FALSE(old) << "the previous music source is removed";
  ASSERT_TRUE(BGMPlayer::playingAudio);
  EXPECT_EQ(BGMPlayer::playingAudio->gameObject(), second->gameObject());
  EXPECT_EQ(BGMPlayer::playingAudio->clip()->name(), "new");

  BGMPlayer::IsMusicOn = false;
  // Applies the switch to the source that is already there: off stops it, on sets it playing
  // again.
  BGMPlayer::FlushBGMPlaying();
  EXPECT_FALSE(BGMPlayer::playingAudio->isPlaying());
  StepFrames(10);  // no player restarts it while the music is off
  EXPECT_FALSE(BGMPlayer::playingAudio->isPlaying());
  BGMPlayer::IsMusicOn = true;
  BGMPlayer::FlushBGMPlaying();
  EXPECT_TRUE(BGMPlayer::playingAudio->isPlaying());
}

TEST_F(AudioPlayersTest, TheEleventhEffectReusesTheFirstSourceAndCutsItOff) {
  // Each file lasts one second, so all ten sources are still busy when the eleventh effect comes 6
  // frames later. The files must exist before the effects are asked for by name.
  for (int i = 0; i < 11; ++i)
    ASSERT_TRUE(WriteWav(temp_root / ("sound/fx" + std::to_string(i) + ".wav"), 44100, 44100));
  SoundClipManager* manager = Manager();
  ASSERT_EQ(manager->playerList.size(), 10u);
  // Ten effects take the ten sources in list order, fx0 on source 0 up to fx9 on source 9.
  for (int i = 0; i < 10; ++i) manager->playGameSoundEffect("fx" + std::to_string(i), 1.0f, false);
  StepFrames(6);
  AudioSource* first = manager->playerList[0].get();
  ASSERT_TRUE(first->isPlaying());
  EXPECT_EQ(first->clip()->name(), "fx0");
  EXPECT_GT(first->time(), 0.05f);
  for (int i = 1; i < 10; ++i)
    EXPECT_EQ(manager->playerList[i]->clip()->name(), "fx" + std::to_string(i));

  // The turn comes back to source 0 although it is still playing. Its clip is swapped, it starts
  // at time 0, and the second argument becomes its pitch.
  manager->playGameSoundEffect("fx10", 1.5f, false);
  EXPECT_EQ(first->clip()->name(), "fx10");
  EXPECT_EQ(first->time(), 0.0f);
  EXPECT_EQ(first->pitch(), 1.5f);
  EXPECT_EQ(first->playCount(), 2);
  EXPECT_EQ(manager->playerList[1]->clip()->name(), "fx1");  // the others play on
  EXPECT_TRUE(manager->playerList[1]->isPlaying());
  // The clip was loaded once and is kept under its name.
  EXPECT_EQ(manager->GetClip("fx10"), first->clip());
  EXPECT_EQ(first->clip()->loadState(), AudioDataLoadState::Loaded);
  // A missing effect plays nothing: its source gets no clip.
  manager->playGameSoundEffect("nothing", 1.0f, false);
  // The turn had moved on to source 1, and a missing name uses it up all the same: fx1 is cut off.
  EXPECT_FALSE(manager->playerList[1]->clip());
  EXPECT_FALSE(manager->playerList[1]->isPlaying());
}

TEST_F(AudioPlayersTest, MuteSilencesTheEffectsIsSavedAndIsReadAtStart) {
  ASSERT_TRUE(WriteWav(temp_root / "sound/eat.wav", 4410, 44100));
  SoundClipManager* manager = Manager();
  EXPECT_FALSE(manager->IsMuteSoundEffct());
  // The fixture had turned this switch off, so the manager must have turned it on at start from
  // the unmuted setting.
  EXPECT_TRUE(SoundPlayer::IsSoundEffectOn);  // the effect switch follows the setting
  manager->set_IsMuteSoundEffct(true);
  // The setting is saved at once, as the text "True", not when the manager goes away.
  EXPECT_EQ(store->GetString("IsMuteSoundEffctBool"), "True");
  EXPECT_FALSE(SoundPlayer::IsSoundEffectOn);
  SoundConfig::Play(SoundConfig::eat);
  for (const Ref<AudioSource>& s : manager->playerList) EXPECT_FALSE(s->isPlaying());

  // A sound player does not read the setting itself: with the switch on it plays.
  SoundPlayer::IsSoundEffectOn = true;
  auto* fx = GameObject::Create("Fx")->AddComponent<SoundPlayer>();
  EXPECT_FALSE(fx->playingAudio);
  fx->audioClip = Resources::LoadAudioClip("sound/eat").value();
  // Keeps the sound on an AudioSource, where playingAudio can be checked, instead of the native
  // pool.
  fx->DontUseAndroidSoundPool = true;
  fx->StartPlay();
  ASSERT_TRUE(fx->playingAudio);
  EXPECT_TRUE(fx->playingAudio->isPlaying());

  // A second manager removes itself; the next run reads the saved setting.
  Ref<SoundClipManager> first(manager);
  Ref<GameObject> second(Manager()->gameObject());
  StepFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundClipManager::instance.get(), first.get());
  Destroy(manager->gameObject());
  StepFrames(1);
  // The static instance empties along with its manager, which lets the next one take its place
  // instead of removing itself.
  EXPECT_FALSE(SoundClipManager::instance);
  SoundClipManager* next = Manager();
  // Comes from the saved text, since this manager has not been told anything yet.
  EXPECT_TRUE(next->IsMuteSoundEffct());
  next->set_IsMuteSoundEffct(false);
  SoundConfig::Play(SoundConfig::eat);
  EXPECT_TRUE(next->playerList[0]->isPlaying());
}

TEST_F(AudioPlayersTest, TheNativePoolKnowsSoundsByBareNameAndTheFirstFileKeepsIt) {
  // Two files share the bare name "eat"; the mp3 comes first in the list below and so owns the
  // name.
  ASSERT_TRUE(WriteSound(temp_root / "sound/eat.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
                         22050, 44100));
  ASSERT_TRUE(WriteWav(temp_root / "sound/eat.wav", 4410, 44100));
  ASSERT_TRUE(WriteWav(temp_root / "sound/win.wav", 4410, 44100));
  SoundClipManager* manager = Manager();
  // Four entries give two sounds: the empty one is skipped, and eat.wav finds its name taken.
  manager->andriodAudioArray = {"eat.mp3", "", "eat.wav", "win.wav"};
  StepFrames(1);  // the centre binds the pool on its first frame
  auto* pool = dynamic_cast<LocalSoundPool*>(AndroidSoundCenter::soundObj.get());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->maxStreams(), 5);
  EXPECT_EQ(pool->activity().className, AndroidSoundCenter::activityClass);
  ASSERT_EQ(AndroidSoundCenter::_SoundIDDic.size(), 2u);
  ASSERT_TRUE(AndroidSoundCenter::_SoundIDDic.contains("eat"));
  EXPECT_EQ(pool->fileOf(AndroidSoundCenter::_SoundIDDic.at("eat")), "eat.mp3");
  // Loading by hand follows the same rule: a name already in the dictionary keeps its file.
  AndroidSoundCenter::loadSound("eat.wav");
  EXPECT_EQ(pool->fileOf(AndroidSoundCenter::_SoundIDDic.at("eat")), "eat.mp3");
  EXPECT_EQ(pool->soundCount(), 2) << "eat.wav was not even loaded";
  EXPECT_EQ(AndroidSoundCenter::GetName("eat.mp3"), "eat");
  EXPECT_EQ(AndroidSoundCenter::GetFileTypeName("eat.mp3"), "mp3");
  EXPECT_EQ(AndroidSoundCenter::GetFileTypeName("eat"), "");

  // Effects asked to try the native pool go there when it has the sound, and to a pool source
  // otherwise.
  AndroidSoundCenter* centre = manager->androidSound.get();
  ASSERT_NE(centre, nullptr);
  EXPECT_TRUE(centre->IsCanPlay("eat"));
  // The pool is asked by bare name, so a name with its file ending is not found.
  EXPECT_FALSE(centre->IsCanPlay("eat.mp3"));
  // The third argument asks for the native pool: true raises the pool's play count and leaves the
  // sources idle, while false goes to a source even though the pool has the sound.
  manager->playGameSoundEffect("eat", 1.0f, true);
  EXPECT_EQ(pool->playCount(), 1);
  EXPECT_FALSE(manager->playerList[0]->isPlaying());
  manager->playGameSoundEffect("eat", 1.0f, false);
  EXPECT_EQ(pool->playCount(), 1);
  EXPECT_TRUE(manager->playerList[0]->isPlaying());
  // A name that was not loaded is reported by the return value.
  EXPECT_FALSE(AndroidSoundCenter::playSound("fail", 1.0f));
}

TEST_F(AudioPlayersTest, ASoundPlayerPlaysAtStartAfterItsDelayOrOnEachClick) {
  ASSERT_TRUE(WriteWav(temp_root / "sound/click.wav", 4410, 44100));
  auto click = Resources::LoadAudioClip("sound/click").value();
  Manager();
  StepFrames(1);
  SoundPlayer::IsSoundEffectOn = true;

  SoundPlayer* delayed = nullptr;
  {
    AwakeBatch batch;  // fields first, then Awake, as a template does
    delayed = GameObject::Create("Later")->AddComponent<SoundPlayer>();
    delayed->DelayTime = 0.5f;
    delayed->audioClip = click;
    delayed->IsNeedCreateNewObject = true;
    delayed->newObjectdeadTime = 1.0f;
  }
  // 29 frames are 0.48 s and two more make 0.52 s, on either side of the 0.5 s delay.
  StepFrames(29);
  EXPECT_FALSE(delayed->playingAudio);
  StepFrames(2);
  ASSERT_TRUE(delayed->playingAudio);
  // Held as a reference to see the temporary object disappear later.
  Ref<GameObject> temp(delayed->playingAudio->gameObject());
  EXPECT_EQ(temp->name(), "TempSoundPlayer");
  // The player switches itself off after its one sound at start.
  EXPECT_FALSE(delayed->enabled());
  // 62 frames are just over the lifetime of one second.
  StepFrames(62);
  EXPECT_FALSE(temp) << "the temporary object lives newObjectdeadTime seconds";

  GameObject* buttonObject = GameObject::Create("Button");
  auto* button = buttonObject->AddComponent<Button>();
  SoundPlayer* onClick = nullptr;
  {
    AwakeBatch batch;
    onClick = GameObject::Create("ClickSound")->AddComponent<SoundPlayer>();
    onClick->playtype = SoundEffectPlayType::PlayOnClick;
    // The field takes the object that carries the Button, not the component.
    onClick->button = buttonObject;
    onClick->audioClip = click;
    onClick->DontUseAndroidSoundPool = true;
  }
  // A player that waits for clicks makes no source at start.
  EXPECT_FALSE(onClick->playingAudio);
  button->onClick.Invoke();
  ASSERT_TRUE(onClick->playingAudio);
  // Without IsNeedCreateNewObject the source sits on the player's own object and is used again, so
  // the second click raises its play count to 2.
  EXPECT_EQ(onClick->playingAudio->gameObject(), onClick->gameObject());
  // Ten frames outlast the 0.1 s clip, so the next click starts from silence.
  StepFrames(10);
  EXPECT_FALSE(onClick->playingAudio->isPlaying());
  button->onClick.Invoke();
  EXPECT_TRUE(onClick->playingAudio->isPlaying());
  EXPECT_EQ(onClick->playingAudio->playCount(), 2);

  // The switch is looked at on each click. The source is stopped first, so that a playing state
  // could come only from the new click.
  SoundPlayer::IsSoundEffectOn = false;
  onClick->playingAudio->Stop();
  button->onClick.Invoke();
  EXPECT_FALSE(onClick->playingAudio->isPlaying());
}

}  // namespace
}  // namespace fg::testing
