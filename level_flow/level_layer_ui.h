#pragma once
// The level's segmented progress bar. Each child of the bar holds one segment (a fillable
// image); the bar shows as many segments as the level record has, filled to its rates, and
// widens with their number. The park sets no rates, so its segments stay empty.
#include <cstdint>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class Image;

class LevelProgress : public Component {
 public:
  // When unset, the image on the same object.
  Ref<Image> img;
  int32_t MaxCount = 1;

  void SetRate(float rate);
  void SetPercent(float p) { SetRate(p / 100.0f); }
  void SetMaxCount(int32_t n) { MaxCount = n; }
  // The share c / MaxCount, clamped to 0..1.
  void SetRateByCount(int32_t c);

  void VisitFields(FieldVisitor& v) override;
};

class LevelLayerUI : public Component {
 public:
  // The bar's width for 3 segments, for 4 to 6, and for any other count (pixels).
  static constexpr float kWidth3 = 400.0f;
  static constexpr float kWidth4To6 = 600.0f;
  static constexpr float kWidthOther = 300.0f;

  int32_t count = 3;
  int32_t showingcount = 0;
  // The first segment under each child of the bar, in child order.
  std::vector<Ref<LevelProgress>> progressUIS;

  // Shows the first `vcount` segments and sizes the bar for them.
  void SetProgressCount(int32_t vcount);
  void SetProgressRate(int32_t index, float rate);
  // Redraws the segments from the level record.
  void FlushLevelProgressUI();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
