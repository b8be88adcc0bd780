#pragma once
// The next-level button. It appears on "GE_ShowNextUI" and becomes clickable DelayActiveTime
// seconds later (with the celebration effect); a click raises and saves the level number and
// sends "GE_ReStartGame", which builds the next park. With RecountTime set, a count-down label
// (RecountUI) holds play back at each level's start.
#include <string>

#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class NextButtonUI : public Component {
 public:
  Ref<GameObject> gameWinEffect;
  Vector3 gameWinPosition;
  float DelayActiveTime = 3.0f;
  float RecountTime = 0.0f;
  // Template path of the count-down label.
  std::string recountUITemplate;

  void ShowNextUI();
  void HideNextUI();
  void ActiveButton();
  void ClickNextUI();
  void StartRecount();
  // Visible and clickable.
  bool IsClickable() const;

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void SetButtonEnabled(bool on);
};

}  // namespace fg
