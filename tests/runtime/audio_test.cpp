/*
 * Checks the way of a sound from a file to a clip and on to playback. Most tests write small files
 * below temp_root, load them through Resources and step frames at 60 a second, so playing
 * positions follow from simple arithmetic. Clips report length and format before they are decoded,
 * damaged files are refused with a log line naming them, and sources and the local pool drop what
 * has played to its end.
 */
#include "fg_build_paths.h"
// Clips from sound files, sources on the audio clock, and the local native sound pool.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"
#include "support/sound_files.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

class AudioTest : public ResourceTest {
 protected:
  // A failed load is reported here with its reason and handed back as null, so the caller asserts
  // on the result before using it. A fatal assertion cannot stand in this helper, because
  // GoogleTest allows those only in functions returning void.
  std::shared_ptr<AudioClip> Clip(const std::string& path) {
    auto clip = Resources::LoadAudioClip(path);
    EXPECT_TRUE(clip) << (clip ? "" : clip.error().ToString());
    return clip ? clip.value() : nullptr;
  }
  AudioSource* Source(std::shared_ptr<AudioClip> clip) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->set_clip(std::move(clip));
    return source;
  }
};

TEST_F(AudioTest, AClipHasTheLengthAndFormatOfItsFile) {
  struct Case {
    const char* file;
    int format;
    int64_t frames;
    int rate;
    int channels;
  };
  // The rows vary container, sample type, rate and channel count. Their lengths are 0.5 s, 1.25 s,
  // 1 s and 0.3 s, as frames divided by rate; the channels do not enter into it.
  const Case cases[] = {
      {"sound/half.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 22050, 1},
      {"sound/stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 60000, 48000, 2},
      {"sound/byte.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8000, 8000, 1},
      {"sound/tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 13230, 44100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(WriteSound(temp_root / c.file, c.format, c.frames, c.rate, c.channels));
    std::string path = c.file;
    path = path.substr(0, path.rfind('.'));  // found without its extension
    auto clip = Clip(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), std::filesystem::path(c.file).stem().string());
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
    // Length and format above were known without decoding. The frame count is compared again after
    // LoadAudioData, so the decoded data has to agree with what was announced.
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->samples(), c.frames);
    // The decoded tone: 441 Hz, amplitude 0.5; a quarter period in, the first channel peaks.
    std::vector<float> peak(static_cast<size_t>(c.channels));
    // The buffer holds one frame, read at the given offset. At 44100 Hz a period is 100 frames and
    // its quarter is frame 25. Whole-number division lands a little early at other rates: 8000 Hz
    // gives frame 4 instead of 4.5, where the tone is at about 0.491, still within the tolerance
    // of 0.02.
    ASSERT_TRUE(clip->GetData(peak, c.rate / 441 / 4));
    EXPECT_NEAR(peak[0], 0.5f, 0.02f);
  }
}

TEST_F(AudioTest, EveryGameSoundInContentDecodes) {
  // Leaves the temporary folder for the game's real content, so a sound added there is tested
  // without touching this code.
  Resources::set_contentRoot(FG_CONTENT_DIR);
  int found = 0;
  for (const char* folder : {"sound", "music"})
    for (const auto& entry :
         std::filesystem::directory_iterator(Resources::contentRoot() / folder)) {
      SCOPED_TRACE(entry.path().string());
      // The extension stays on here, while the other tests leave it off; loading accepts both.
      const std::string path = std::string(folder) + "/" + entry.path().filename().string();
      auto clip = Clip(path);
      ASSERT_TRUE(clip);
      EXPECT_GT(clip->length(), 0.05f);
      EXPECT_TRUE(clip->LoadAudioData());
      ++found;
    }
  // Without a lower bound, empty folders would pass the test with nothing decoded.
  EXPECT_GE(found, 7);
}

TEST_F(AudioTest, ADamagedSoundFileIsLoggedOnceByNameAndTheSceneStillLoads) {
  ASSERT_TRUE(WriteWav(temp_root / "sound/good.wav", 4410, 44100));
  std::string good = ReadBytes((temp_root / "sound/good.wav").string());
  WriteContent("sound/garbage.wav", "RIFF\x10\0\0\0WAVEjunk and more junk");
  // 20 bytes end right after the id and size of the format chunk, before the format itself.
  WriteContent("sound/cut.wav", good.substr(0, 20));
  std::string badRate = good;
  // Bytes 24 to 27 of a WAV header hold the sample rate, lowest byte first: 0x0007A120 is 500000.
  // The length 4 is given explicitly because the last byte is zero and would otherwise be dropped
  // as the end of the string.
  badRate.replace(24, 4, std::string("\x20\xa1\x07\0", 4));  // 500000 Hz
  WriteContent("sound/rate.wav", badRate);
  // 130 KB of FLAC, 708 s of stereo silence: 272 MB once decoded.
  WriteContent("sound/silence.flac",
               ReadBytes(FG_FUZZ_DIR "/regressions/sound_file/silence_708s_stereo.flac"));
  WriteContent("Scenes/Noisy.json", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "fields": {"clip": "sound/garbage", "loop": true}}]}]})");

  LogCapture log;
  // A sparse file of 4 GiB: refused by its size, unread.
  WriteContent("sound/huge.wav", "");
  // The 4 is widened before the shift, since 4 << 30 does not fit into a 32-bit int.
  std::filesystem::resize_file(temp_root / "sound/huge.wav", uintmax_t{4} << 30);
  for (const char* name : {"garbage.wav", "cut.wav", "rate.wav", "silence.flac", "huge.wav"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string("sound/") + name;
    auto clip = Resources::LoadAudioClip(file.substr(0, file.rfind('.')));
    ASSERT_FALSE(clip);
    // The error names the file with its extension although it was asked for without one.
    EXPECT_EQ(clip.error().file, file);
    EXPECT_TRUE(log.Contains(file + ": ")) << name;
  }
  EXPECT_TRUE(log.Contains("sample rate 500000 outside 1 to 384000 Hz"));
  // 34000000 frames × 2 channels × 4 bytes are 272000000 bytes, just over the limit of 268435456.
  EXPECT_TRUE(log.Contains("34000000 frames of 2 channels decode beyond the limit of 256 MiB"));
  EXPECT_TRUE(log.Contains("sound/huge.wav: the file is larger than the limit of 64 MiB"));
  const size_t lines = log.lines().size();
  EXPECT_FALSE(Resources::LoadAudioClip("sound/garbage"));
  EXPECT_EQ(log.lines().size(), lines);  // once per file, not per use
  // A missing sound is a quiet miss.
  EXPECT_FALSE(Resources::LoadAudioClip("sound/none"));
  EXPECT_EQ(log.lines().size(), lines);

  // A file cut short in its data: its length is what it holds, not what its header says.
  ASSERT_TRUE(WriteWav(temp_root / "sound/long.wav", 44100, 44100));
  // Keeps the 44 header bytes and 22050 of the 44100 two-byte frames, so half a second is left
  // under a header that still announces a whole one.
  WriteContent("sound/short.wav",
               ReadBytes((temp_root / "sound/long.wav").string()).substr(0, 44 + 22050 * 2));
  auto cut = Resources::LoadAudioClip("sound/short");
  ASSERT_TRUE(cut);
  EXPECT_FLOAT_EQ(cut.value()->length(), 0.5f);
  EXPECT_TRUE(cut.value()->LoadAudioData());
  // Asked again because decoding must not bring the header's length back.
  EXPECT_FLOAT_EQ(cut.value()->length(), 0.5f);

  auto loaded = Resources::LoadScene("Noisy");
  ASSERT_TRUE(loaded) << loaded.error().ToString();
  auto* source = loaded.value().front()->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // The unusable clip leaves its field empty, while the loop flag of the same component is still
  // applied.
  EXPECT_FALSE(source->clip());
  EXPECT_TRUE(source->loop);
  source->Play();
  StepFrames(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ASourcePlaysOnTheClockAtItsPitchAndStopsAtTheEnd) {
  ASSERT_TRUE(WriteWav(temp_root / "sound/beep.wav", 22050, 44100));  // 0.5 s
  auto clip = Clip("sound/beep");
  AudioSource* source = Source(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  EXPECT_FLOAT_EQ(source->timeToEnd(), 0.5f);
  StepFrames(15);  // 0.25 s
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
  EXPECT_NEAR(source->timeSamples(), 11025, 2);
  EXPECT_NEAR(source->timeToEnd(), 0.25f, 1e-4f);
  // Twice as fast: the rest takes half as long; the game's time scale does not matter.
  source->set_pitch(2.0f);
  runtime.set_timeScale(0.0f);
  // The remaining 0.25 s take 0.125 s at double pitch, which is 7.5 frames: still playing after
  // seven, over after the eighth.
  StepFrames(7);
  EXPECT_TRUE(source->isPlaying());
  StepFrames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->playCount(), 1);

  // Backwards from the end.
  source->set_pitch(-1.0f);
  source->Play();
  // A negative pitch starts at the clip's end, since from 0 there would be nothing left to play.
  // Six frames later 0.1 s has gone, leaving 0.4 s.
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  StepFrames(6);
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  EXPECT_EQ(source->playCount(), 2);

  source->set_pitch(9.0f);
  EXPECT_EQ(source->pitch(), AudioSource::kMaxPitch);
  // Not a number cannot be clamped to a range, so the pitch falls back to the normal 1.
  source->set_pitch(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(source->pitch(), 1.0f);
}

// Reading a source's fields (a dump, the state hash) leaves a playing source playing where it
// was; a copy gets the clip and the pitch through the setters.
TEST_F(AudioTest, ReadingAPlayingSourceLeavesItPlayingAndCopyingTakesItsSettings) {
  ASSERT_TRUE(WriteWav(temp_root / "sound/beep.wav", 22050, 44100));  // 0.5 s
  AudioSource* source = Source(Clip("sound/beep"));
  source->set_pitch(-2.0f);
  source->Play();
  // Two frames at pitch −2 move from 0.5 s back to about 0.433 s, so the source is in the middle
  // of its clip when it is read.
  StepFrames(2);
  const float time = source->time();
  ASSERT_TRUE(source->isPlaying());
  EXPECT_NE(Dump(*source->gameObject()).find("pitch"), std::string::npos);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), time);
  EXPECT_EQ(source->pitch(), -2.0f);
  EXPECT_EQ(source->playCount(), 1);

  auto* copy = Instantiate(*source->gameObject())->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->clip());
  // Compared by resource path, so the test does not depend on whether both sources share one clip
  // object.
  EXPECT_EQ(copy->clip()->resourcePath(), source->clip()->resourcePath());
  EXPECT_EQ(copy->pitch(), -2.0f);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ALoopingSourceWrapsAndStopPauseAndDisableEndIt) {
  AudioSource* source = Source(AudioClip::Create("hum", 6000, 1, 60000));  // 0.1 s
  source->loop = true;
  source->Play();
  // A looping source has no end to count down to.
  EXPECT_EQ(source->timeToEnd(), std::numeric_limits<float>::infinity());
  StepFrames(9);  // 0.15 s: once round and half way again
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
  // Pausing keeps the position for UnPause, whereas Stop below goes back to 0.
  source->Pause();
  StepFrames(3);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.05f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // a disabled source does not start
  EXPECT_FALSE(source->isPlaying());
  // Without a clip nothing plays.
  source->gameObject()->SetActive(true);
  // The object was switched on again first, so the missing clip is the one reason left for staying
  // silent.
  source->set_clip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TheLocalSoundPoolPlaysAFewStreamsAtOnceAndLogsWhatItCannotDo) {
  ASSERT_TRUE(WriteWav(temp_root / "sound/pop.wav", 4410, 44100));  // 0.1 s
  LogCapture log;
  LocalSoundPool pool(2, PlatformActivity{"Test"});
  // The pool takes names relative to the sound folder, with their extension, and answers −1 for a
  // file it cannot load. A name that leads out of the folder gets the same answer.
  EXPECT_EQ(pool.loadSound("missing.wav"), -1);
  EXPECT_TRUE(log.Contains("sound pool: cannot load 'missing.wav'"));
  EXPECT_EQ(pool.loadSound("../escape.wav"), -1);
  const int32_t pop = pool.loadSound("pop.wav");
  ASSERT_GE(pop, 0);
  EXPECT_EQ(pool.fileOf(pop), "pop.wav");
  pool.playSound(pop, 1.0f);
  // The frame between the first two plays makes the first stream clearly the oldest.
  StepFrames(1);
  pool.playSound(pop, 0.5f);
  pool.playSound(pop, 0.25f);  // a third stream stops the oldest
  auto streams = pool.activeStreams();
  ASSERT_EQ(streams.size(), 2u);
  // Streams are listed in the order they started: the one at volume 1 is gone and 0.5 comes before
  // 0.25. The play count below still includes the stopped one.
  EXPECT_EQ(streams[0].volume, 0.5f);
  EXPECT_EQ(pool.playCount(), 3);
  // 0.1 s is six frames, and the seventh is safely past the end for both streams.
  StepFrames(7);  // past 0.1 s
  EXPECT_TRUE(pool.activeStreams().empty());
  pool.unloadSound(pop);
  pool.playSound(pop, 1.0f);
  EXPECT_TRUE(log.Contains("sound pool: no sound " + std::to_string(pop) + " to play"));
  // Playing an unloaded id is logged and not counted.
  EXPECT_EQ(pool.playCount(), 3);
}

}  // namespace
}  // namespace fg::testing
