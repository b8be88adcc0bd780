#pragma once
// The runner level's list of group templates, composed once: a start group, MidRandTime middle
// slots drawn from three weighted families (each optionally followed by a buffer group and,
// inside the turn window, a turn group), then an end or boss group. The variant strings are
// comma-separated numbers set on the scene object ("1,3,4"); one is drawn per group.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/scene/component.h"

namespace fg {

class LevelGroupPath : public Component {
 public:
  static inline const std::string kStartPath = "Level/LevelGroup/start/Group";
  // Family k's prefix is kMidPath + k + "/Group".
  static inline const std::string kMidPath = "Level/LevelGroup/type";
  static inline const std::string kBufferPath = "Level/LevelGroup/tt/Group";
  // Followed by 1 for a left turn, 2 for a right one.
  static inline const std::string kTurnPath = "Level/LevelGroup/gw/Group";
  static inline const std::string kEndPath = "Level/LevelGroup/end/Group";
  static inline const std::string kBossPath = "Level/LevelGroup/boss/Group1";
  // Draws of one middle slot before it is left empty (when every draw repeats the last family).
  static constexpr int32_t kMaxDrawsPerSlot = 100;
  // Middle slots composed at most; the creator makes no more than 5000 groups anyway.
  static constexpr int32_t kMaxMidSlots = 5000;

  std::string start;
  int32_t MidRandTime = 0;
  std::string mid1;
  std::string mid2;
  std::string mid3;
  // Whether two consecutive middle groups may come from the same family.
  bool IsCanRepeat = false;
  // Relative weights of the middle families; a family without variants is set to 0.
  float type1Rate = 33.0f;
  float type2Rate = 33.0f;
  float type3Rate = 33.0f;
  // Percent chance of a buffer group after each middle slot.
  float bufferBlockRate = 33.0f;
  std::string bufferBlock;
  // Percent chance of a turn group after a middle slot inside the window.
  float turnBlockRate = 33.0f;
  // The turn window, in percent of the middle slots, both ends included.
  float turnBlockStart = 33.0f;
  float turnBlockEnd = 33.0f;
  int32_t turnBlockMaxCount = 3;
  bool isBossEnd = false;
  std::string end;
  // Side of the next turn group; alternates.
  bool IsLeftTurn = true;
  // Character groups of the mode; the composition does not read them.
  std::string normalMonsters;
  float normalRate = 1.0f;
  std::string specalMonsters;
  // Next entry of pathList to hand out.
  int32_t pathIndex = 0;
  // The composed template paths, in level order.
  std::vector<std::string> pathList;

  // Composes pathList when it is empty; nothing otherwise.
  void initPath();
  // The next composed path, or "" once all have been handed out.
  std::string GetNextPath();
  bool IsCreateEnd();

  // Attaches a LevelGroupCreator to this object when it has none.
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The family (1 to 3) drawn for a middle slot, or 0 when the slot stays empty.
  int32_t DrawFamily(int32_t lastFamily) const;
  const std::string& MidVariants(int32_t family) const;
};

}  // namespace fg
