#pragma once
// Screen and camera metrics shared by the screen-to-world conversions. The screen is fixed at
// the design size (Screen, 1080 x 1920) and the camera keeps its orthographic size 6.4, so the
// values below are the ones the real screen gives; nothing writes them at run time.
#include <cstdint>
#include <string>

namespace fg {

class AppConfig {
 public:
  static constexpr int32_t MANUAL_WIDTH = 1080;
  static constexpr int32_t MANUAL_HEIGHT = 1920;
  static constexpr float DesinSize = 1920.0f;
  // Folder of the data tables.
  static inline const std::string FOLDER_DATACONFIG = "GameConfigData/";

  static inline bool DEBUGGING = false;
  static inline int32_t DESIGN_SCREEN_WIDTH = 1080;
  static inline int32_t DESIGN_SCREEN_HEIGHT = 1920;
  // Half-height of the orthographic view, world units.
  static inline float CameraSize = 6.4f;
  // Actual screen in pixels, shorter side as width.
  static inline int32_t SCREEN_WIDTH = 1080;
  static inline int32_t SCREEN_HEIGHT = 1920;
  static inline int32_t SCREEN_WIDTH_HALF = 540;
  static inline int32_t SCREEN_HEIGHT_HALF = 960;
  // Design height over actual screen height.
  static inline float MouseDragMoveRate = 1.0f;
};

}  // namespace fg
