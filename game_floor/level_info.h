#pragma once
// The level record: the level number (saved under "LevelNum"), the end flag and the level's
// progress segments.
#include <cstdint>
#include <vector>

namespace fg {

class FieldVisitor;

class LevelInfo {
 public:
  static constexpr const char* kLevelNumKey = "LevelNum";
  // The most progress segments a level may have.
  static constexpr int32_t kMaxProgressCount = 64;

  // Set while the next-level screen shows.
  bool IsLevelEnd = false;
  bool IsCTRTesting = false;
  // The current level, from 1.
  int32_t LevelNum = 1;
  int32_t SetLevelNum = 1;
  int32_t LevelProgressCount = 3;
  // One rate in 0..1 per segment.
  std::vector<float> LevelProgressRate;
  int32_t BreakGlassCount = 0;

  // The saved level number: 1 when absent, and 1 (with a log line) when below 1.
  static int32_t ReadSavedLevelNum();
  // Reads the saved level number and says so on the bus.
  void ReadLevel();
  // Raises the level number and saves it at once.
  void LevelUP();

  void ResetProgressToZero();
  // Sets one segment and checks, 1.5 s later, whether every segment is full.
  void SetProgressRate(int32_t index, float rate);
  float GetProgressRate(int32_t index);
  // Pads with zeros or drops the tail to LevelProgressCount entries.
  void checkProgressCount();
  // Sends "GE_ShowNextUI" when every segment is at least 1.
  void checkLevelComplite();

  void VisitFields(FieldVisitor& v);
};

}  // namespace fg
