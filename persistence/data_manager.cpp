/*
 * Holds the level table in a function-local static and loads it on the first instance() call, so
 * callers get a manager whose load has already been tried.
 */
#include "persistence/data_manager.h"

#include "runtime/core/log.h"

namespace fg {

DataManager& DataManager::instance() {
  static DataManager manager;
  manager.InitData();
  return manager;
}

void DataManager::InitData() {
  if (_isLoaded) return;
  // Set before loading, so a table that throws is not read again by the next instance() call.
  _isLoaded = true;
  levelData.Load("LevelData");
}

std::string DataManager::getMapFilePath(int32_t level) const {
  const DataOneLine* row = levelData.GetData(level + 100000);
  std::string path = row ? row->GetString("filePath") : "";
  Log::Info("path=" + path);
  return path;
}

std::string DataManager::getMapFilePath(const std::string& /*levelStr*/,
                                        int32_t /*levelIndex*/) const {
  return "";
}

}  // namespace fg
