#pragma once
// The platform's native sound pool: short sounds decoded once and played by id with little
// delay, a few at a time. The game reaches it as a plugin class constructed with the number of
// streams and the platform activity. This machine has no such platform: LocalSoundPool reads
// the files from the content folder's "sound/" folder, keeps each play as a stream on the
// audio clock and writes what it is asked to the log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fg {

class AudioClip;

// The activity object native plugins are bound to.
struct PlatformActivity {
  std::string className;
};

class NativeSoundPool {
 public:
  virtual ~NativeSoundPool() = default;
  // A sound id (0 or more), negative when the file cannot be loaded.
  virtual int32_t loadSound(const std::string& fileName) = 0;
  virtual void playSound(int32_t id, float volume) = 0;
  virtual void unloadSound(int32_t id) = 0;
};

class LocalSoundPool final : public NativeSoundPool {
 public:
  // The folder under the content root that sound files are loaded from.
  static constexpr const char* kFolder = "sound/";

  struct Stream {
    int32_t id;
    float volume;
    double start;  // audio clock
    double end;
  };

  LocalSoundPool(int32_t maxStreams, PlatformActivity activity);

  int32_t loadSound(const std::string& fileName) override;
  void playSound(int32_t id, float volume) override;
  void unloadSound(int32_t id) override;

  int32_t maxStreams() const { return max_streams_; }
  const PlatformActivity& activity() const { return activity_; }
  // Streams still sounding now; a play beyond maxStreams stops the oldest.
  std::vector<Stream> activeStreams() const;
  // Every play so far, in order.
  int64_t playCount() const { return play_count_; }
  // Sounds loaded and not unloaded.
  int32_t soundCount() const;
  // The file a sound id was loaded from, empty when the id is not loaded.
  std::string fileOf(int32_t id) const;

 private:
  struct Sound {
    std::string file;
    std::shared_ptr<AudioClip> clip;
  };
  void DropFinished(double now);

  int32_t max_streams_;
  PlatformActivity activity_;
  std::vector<Sound> sounds_;  // by id; an unloaded id keeps an empty slot
  std::vector<Stream> streams_;
  int64_t play_count_ = 0;
};

}  // namespace fg
