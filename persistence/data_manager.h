#pragma once
// The process-wide holder of the data tables (the level list "LevelData", not read by the
// park game, which builds levels from its images).
#include <cstdint>
#include <string>

#include "persistence/data_group.h"

namespace fg {

class DataManager {
 public:
  // Created, and its tables loaded, on first use.
  static DataManager& instance();

  DataGroup levelData;

  // Loads the tables once.
  void InitData();
  int32_t getMaxLevelNum() const { return levelData.GetDataCount(); }
  // Member "filePath" of the row with id level + 100000 (level 1 is row 100001); "" when
  // there is no such row. Logged as "path=" + the path.
  std::string getMapFilePath(int32_t level) const;
  // A level list of comma-separated numbers; no level file is chosen from it: always "".
  std::string getMapFilePath(const std::string& levelStr, int32_t levelIndex) const;

 private:
  DataManager() = default;
  bool _isLoaded = false;
};

}  // namespace fg
