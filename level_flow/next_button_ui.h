#pragma once
// The level-end screens. The next-level button appears on "GE_ShowNextUI" and becomes clickable
// DelayActiveTime seconds later (with the celebration effect); a click raises and saves the level
// number and sends "GE_ReStartGame", which builds the next park. The retry button appears only
// on "GE_ShowRetryUI" and rebuilds the same level. The count-down label holds play back at a
// level's start when RecountTime is set.
#include <string>

#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;
class TextLabel;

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

class RetryButtonUI : public Component {
 public:
  void Start() override;
};

class RecountUI : public Component {
 public:
  float recountTime = 3.999f;
  std::string zeroTimeString = "0";

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Ref<TextLabel> text_;
};

// The level label: FirstNameStr + LevelNum + LastNameStr ("LEVEL7").
class LevelNumUI : public Component {
 public:
  Ref<TextLabel> levelText;
  std::string FirstNameStr = "LEVEL";
  std::string LastNameStr;

  void FlushLevelNum();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
