#pragma once
// The bag upgrade screen: two bag offers (capacity 20, prices 2000 and 2800). Its buttons store
// the money and ask the HUD to redraw; no bag, capacity or price stands behind them. After it
// is closed it cannot reopen for 0.8 s.
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class Button;
class GameObject;
class Image;
class TextLabel;

// One offer row of the screen.
struct UnlockBtnGroup {
  Ref<Image> selectImg;
  Ref<Image> img;
  Ref<TextLabel> priceText;
  Ref<Button> unlockBTN;
  Ref<Button> upgradeBTN;
  Ref<Button> clickBTN;
  Ref<TextLabel> maxText;
  void VisitFields(FieldVisitor& v);
};

class GBBagLevelUPUI : public Component {
 public:
  static constexpr float kReopenDelay = 0.8f;

  Ref<GameObject> closeButton;
  static inline Ref<GBBagLevelUPUI> instance;
  std::vector<UnlockBtnGroup> bagList;
  bool IsCanOpenUI = true;

  void flushData();
  void ShowUI();
  void HideUI();
  void closeUI();
  void ClickSelect(size_t row);
  void ClickUpGrade(size_t row);

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void StoreAndFlush();
};

}  // namespace fg
