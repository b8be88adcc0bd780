/*
 * Maps typed values onto string, int and float entries of the current preference store by adding
 * fixed suffixes to the caller's key. Bools become text, arrays become one entry per element plus
 * a count, and vectors and rotations become one float per component. The array methods differ only
 * in suffix, default and store call, and share SetArray and GetArray for the rest. The class holds
 * no state of its own: each call asks for the store again. The suffixes are part of the saved
 * format, so changing one makes existing values unreachable.
 */
#include "persistence/game_data_save.h"

#include <cctype>

#include "runtime/core/log.h"
#include "runtime/prefs/preference_store.h"

namespace fg {
namespace {

PreferenceStore& Store() { return PreferenceStore::Current(); }

std::string Join(std::string_view key, std::string_view suffix) {
  std::string out(key);
  out += suffix;
  return out;
}

// The cast to unsigned char is required: std::isspace is undefined for negative char values, which
// bytes above 127 can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// Elements first, in index order, then the count under the stem itself.
template <typename T, typename Set>
void SetArray(std::string_view key, std::string_view suffix, const std::vector<T>& value, Set set) {
  // With key "lv" and the values {3, 7}, an int array writes "lvIntArray0" = 3, "lvIntArray1" = 7
  // and then "lvIntArray" = 2. The count goes last because GetArray relies on it to know how many
  // elements were written.
  const std::string stem = Join(key, suffix);
  for (size_t i = 0; i < value.size(); ++i) set(stem + std::to_string(i), value[i]);
  Store().SetInt(stem, static_cast<int32_t>(value.size()));
}

// Reads the count under the stem, then that many elements through `get`, which supplies its own
// default for an element that is missing. `none` is the single element returned when there is no
// usable count.
template <typename T, typename Get>
std::vector<T> GetArray(std::string_view key, std::string_view suffix, T none, Get get) {
  const std::string stem = Join(key, suffix);
  int64_t count = Store().GetInt(stem, 0);
  // Negative counts land here as well. An empty array is saved with count 0, so it comes back with
  // one element and callers cannot tell it from an array never saved.
  if (count <= 0) return {none};
  // Every element of an array was written before its count, so a count larger than the store
  // is damage: read no more elements than the store holds keys.
  if (const int64_t held = Store().KeyCount(); count > held) {
    Log::Warning("save: the count " + std::to_string(count) + " under '" + stem +
                 "' is more than the save holds (" + std::to_string(held) + " values); reading " +
                 std::to_string(held));
    // With a stored count of 1000000 and 40 keys in the store, 40 elements are read. This also
    // bounds the reserve below, which would otherwise take its size straight from the save.
    count = held;
  }
  std::vector<T> out;
  out.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) out.push_back(get(stem + std::to_string(i)));
  return out;
}

}  // namespace

void GameDataSave::SetBool(std::string_view key, bool value) {
  Store().SetString(Join(key, kBoolSuffix), value ? "True" : "False");
}

// Both parts of the result are needed: ParseBool says whether the text was a bool at all, and
// `value` which one it was.
bool GameDataSave::GetBool(std::string_view key) {
  bool value = false;
  return ParseBool(Store().GetString(Join(key, kBoolSuffix)), &value) && value;
}

// `*value` is left untouched when the text is neither word, so a caller can preset its own
// default.
bool GameDataSave::ParseBool(std::string_view text, bool* value) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) *value = true;
  else if (EqualsIgnoreCase(text, "false")) *value = false;
  else return false;
  return true;
}

// Strings, floats and ints use the caller's key with no suffix, so every such value needs a key of
// its own. A plain key ending in a suffix can also meet a typed one: the bool "Music" is stored
// under "MusicBool".
void GameDataSave::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
std::string GameDataSave::GetString(std::string_view key) { return Store().GetString(key); }
void GameDataSave::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float GameDataSave::GetFloat(std::string_view key) { return Store().GetFloat(key, 0.0f); }
void GameDataSave::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
int32_t GameDataSave::GetInt(std::string_view key, int32_t vDef) {
  return Store().GetInt(key, vDef);
}

// The suffix must match the one in GetIntArray exactly; the same holds for the float and string
// pairs below.
void GameDataSave::SetIntArray(std::string_view key, const std::vector<int32_t>& value) {
  SetArray(key, "IntArray", value, [](const std::string& k, int32_t v) { Store().SetInt(k, v); });
}
std::vector<int32_t> GameDataSave::GetIntArray(std::string_view key) {
  return GetArray<int32_t>(key, "IntArray", 0,
                           [](const std::string& k) { return Store().GetInt(k, 0); });
}

void GameDataSave::SetFloatArray(std::string_view key, const std::vector<float>& value) {
  SetArray(key, "FloatArray", value, [](const std::string& k, float v) { Store().SetFloat(k, v); });
}
std::vector<float> GameDataSave::GetFloatArray(std::string_view key) {
  return GetArray<float>(key, "FloatArray", 0.0f,
                         [](const std::string& k) { return Store().GetFloat(k, 0.0f); });
}

void GameDataSave::SetStringArray(std::string_view key, const std::vector<std::string>& value) {
  SetArray(key, "StringArray", value,
           [](const std::string& k, const std::string& v) { Store().SetString(k, v); });
}
// The explicit std::string() fixes the default element as an empty string of the type that
// GetArray is instantiated with.
std::vector<std::string> GameDataSave::GetStringArray(std::string_view key) {
  return GetArray<std::string>(key, "StringArray", std::string(),
                               [](const std::string& k) { return Store().GetString(k); });
}

// The components are independent entries, so a vector is complete only after the last write. The
// other vector and the rotation work the same way.
void GameDataSave::SetVector2(std::string_view key, Vector2 value) {
  Store().SetFloat(Join(key, "Vector2X"), value.x);
  Store().SetFloat(Join(key, "Vector2Y"), value.y);
}
Vector2 GameDataSave::GetVector2(std::string_view key) {
  return {Store().GetFloat(Join(key, "Vector2X")), Store().GetFloat(Join(key, "Vector2Y"))};
}

void GameDataSave::SetVector3(std::string_view key, Vector3 value) {
  Store().SetFloat(Join(key, "Vector3X"), value.x);
  Store().SetFloat(Join(key, "Vector3Y"), value.y);
  Store().SetFloat(Join(key, "Vector3Z"), value.z);
}
Vector3 GameDataSave::GetVector3(std::string_view key) {
  return {Store().GetFloat(Join(key, "Vector3X")), Store().GetFloat(Join(key, "Vector3Y")),
          Store().GetFloat(Join(key, "Vector3Z"))};
}

void GameDataSave::SetQuaternion(std::string_view key, Quaternion value) {
  Store().SetFloat(Join(key, "QuaternionX"), value.x);
  Store().SetFloat(Join(key, "QuaternionY"), value.y);
  Store().SetFloat(Join(key, "QuaternionZ"), value.z);
  Store().SetFloat(Join(key, "QuaternionW"), value.w);
}
Quaternion GameDataSave::GetQuaternion(std::string_view key) {
  return {Store().GetFloat(Join(key, "QuaternionX")), Store().GetFloat(Join(key, "QuaternionY")),
          Store().GetFloat(Join(key, "QuaternionZ")), Store().GetFloat(Join(key, "QuaternionW"))};
}

}  // namespace fg
