/*
 * Loads short sounds into a native pool and plays them by bare name. InitAndroid has to run first:
 * it creates the pool that loadSound and playSound need, then fills the name table from the sound
 * manager's file list. A play request looks up the name, and a false result tells the caller to
 * use another way of playing.
 */
#include "hud_audio/android_sound_center.h"

#include "hud_audio/sound_clip_manager.h"
#include "runtime/resources/fields.h"

namespace fg {

void AndroidSoundCenter::InitAndroid() {
  isAndroid = true;
  boundActivity = PlatformActivity{activityClass};
  soundObj = std::make_unique<LocalSoundPool>(kStreams, boundActivity);
  // The ids in the table came from the pool just replaced, so they must go before the files are
  // loaded again.
  _SoundIDDic.clear();
  if (SoundClipManager* manager = SoundClipManager::instance.get())
    for (const std::string& file : manager->andriodAudioArray)
      if (!file.empty()) loadSound(file);
}

void AndroidSoundCenter::loadSound(const std::string& soundFileName) {
  if (!soundObj) return;
  const std::string key = GetName(soundFileName);
  if (_SoundIDDic.contains(key)) return;
  const int32_t id = soundObj->loadSound(soundFileName);
  // A negative id is not stored, so the name stays free and a later load can try again.
  if (id >= 0) _SoundIDDic.emplace(key, id);
}

bool AndroidSoundCenter::playSound(const std::string& soundname, float volume) {
  auto it = _SoundIDDic.find(soundname);
  if (it == _SoundIDDic.end() || !soundObj) return false;
  soundObj->playSound(it->second, volume);
  return true;
}

void AndroidSoundCenter::unloadSound(int32_t soundId) {
  if (soundObj) soundObj->unloadSound(soundId);  // the name stays in the table
}

bool AndroidSoundCenter::play(const std::string& soundname) {
  return isAndroid && playSound(soundname, 1.0f);
}

bool AndroidSoundCenter::IsCanPlay(const std::string& soundname) const {
  return isAndroid && _SoundIDDic.contains(soundname);
}

std::string AndroidSoundCenter::GetName(const std::string& fileName) {
  // Without a dot, find gives npos and substr returns the whole name; "a.b.mp3" gives "a".
  return fileName.substr(0, fileName.find('.'));
}

std::string AndroidSoundCenter::GetFileTypeName(const std::string& fileName) {
  const size_t dot = fileName.find('.');
  return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

void AndroidSoundCenter::VisitFields(FieldVisitor& v) { FG_FIELD(v, isAndroid); }

}  // namespace fg
