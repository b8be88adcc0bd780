/*
 * Composes a sequence of template paths by weighted random draws and hands it out entry by entry
 * through pathIndex. GetNextPath and IsCreateEnd both compose on demand, so whichever runs first
 * fixes the sequence. Composing also changes settings: it zeroes weights, caps MidRandTime and
 * flips IsLeftTurn.
 */
#include "runner/level_group_path.h"

#include "framework/helpers/compment_helper.h"
#include "framework/math/random_helper.h"
#include "runner/level_group_creator.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"

namespace fg {

const std::string& LevelGroupPath::MidVariants(int32_t family) const {
  return family == 1 ? mid1 : family == 2 ? mid2 : mid3;
}

// Picks the first family whose running sum of weights reaches r: with weights 33, 33, 33 and r =
// 50 the sums 33 and 66 give family 2. With only type1Rate above 0 and repeats off, the first slot
// gets family 1 and each later one uses up its draws and stays empty.
int32_t LevelGroupPath::DrawFamily(int32_t lastFamily) const {
  const float rates[] = {type1Rate, type2Rate, type3Rate};
  for (int32_t draw = 0; draw < kMaxDrawsPerSlot; ++draw) {
    const float total = rates[0] + rates[1] + rates[2];
    const float r = RandomHelper::Range(0.0f, total);
    int32_t family = 0;
    float running = 0.0f;
    for (int32_t k = 1; k <= 3 && family == 0; ++k) {
      running += rates[k - 1];
      if (running >= r) family = k;
    }
    // Negative weights can leave no family reaching r: that draw is lost like a repeat.
    if (family != 0 && (family != lastFamily || IsCanRepeat)) return family;
  }
  return 0;
}

void LevelGroupPath::initPath() {
  // A list that already has entries is kept together with its pathIndex; both are visited fields.
  if (!pathList.empty()) return;
  pathIndex = 0;
  if (!start.empty()) pathList.push_back(kStartPath + RandomHelper::RandPathNum(start));
  if (mid1.empty()) type1Rate = 0.0f;
  if (mid2.empty()) type2Rate = 0.0f;
  if (mid3.empty()) type3Rate = 0.0f;
  if (type1Rate > 0.0f || type2Rate > 0.0f || type3Rate > 0.0f) {
    if (MidRandTime > kMaxMidSlots) {
      Log::Error("LevelGroupPath '" + name() + "': MidRandTime " + std::to_string(MidRandTime) +
                 " is above the limit of " + std::to_string(kMaxMidSlots) + " middle slots");
      // The field itself is lowered, so the progress percentages below are measured against the
      // capped count.
      MidRandTime = kMaxMidSlots;
    }
    int32_t turnsLeft = turnBlockMaxCount;
    int32_t lastFamily = 0;
    for (int32_t i = 0; i < MidRandTime; ++i) {
      if (const int32_t family = DrawFamily(lastFamily)) {
        pathList.push_back(kMidPath + std::to_string(family) + "/Group" +
                           RandomHelper::RandPathNum(MidVariants(family)));
        // An empty slot leaves this unchanged, so the next draw is still compared with the last
        // family placed. Buffer and turn groups are drawn for empty slots as well.
        lastFamily = family;
      }
      if (!bufferBlock.empty() && bufferBlockRate >= RandomHelper::Range(0.0f, 100.0f))
        pathList.push_back(kBufferPath + RandomHelper::RandPathNum(bufferBlock));
      // With 4 slots progress is 0, 25, 50 and 75, so a window from 30 to 60 admits slot 2 alone.
      const float progress =
          static_cast<float>(i) / static_cast<float>(MidRandTime) * 100.0f;
      if (turnsLeft > 0 && progress >= turnBlockStart && progress <= turnBlockEnd &&
          turnBlockRate >= RandomHelper::Range(0.0f, 100.0f)) {
        pathList.push_back(kTurnPath + (IsLeftTurn ? "1" : "2"));
        IsLeftTurn = !IsLeftTurn;
        --turnsLeft;
      }
    }
  }
  if (isBossEnd)
    pathList.push_back(kBossPath);
  else if (!end.empty())
    pathList.push_back(kEndPath + RandomHelper::RandPathNum(end));
}

std::string LevelGroupPath::GetNextPath() {
  initPath();
  if (pathIndex < 0 || static_cast<size_t>(pathIndex) >= pathList.size()) return {};
  // The index moves on whatever the caller does with the path, so a template that fails is not
  // handed out again.
  return pathList[static_cast<size_t>(pathIndex++)];
}

bool LevelGroupPath::IsCreateEnd() {
  initPath();
  return pathIndex < 0 || static_cast<size_t>(pathIndex) >= pathList.size();
}

void LevelGroupPath::Start() { CompmentHelper::GetOrAddCompment<LevelGroupCreator>(gameObject()); }

void LevelGroupPath::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, start);
  FG_FIELD(v, MidRandTime);
  FG_FIELD(v, mid1);
  FG_FIELD(v, mid2);
  FG_FIELD(v, mid3);
  FG_FIELD(v, IsCanRepeat);
  FG_FIELD(v, type1Rate);
  FG_FIELD(v, type2Rate);
  FG_FIELD(v, type3Rate);
  FG_FIELD(v, bufferBlockRate);
  FG_FIELD(v, bufferBlock);
  FG_FIELD(v, turnBlockRate);
  FG_FIELD(v, turnBlockStart);
  FG_FIELD(v, turnBlockEnd);
  FG_FIELD(v, turnBlockMaxCount);
  FG_FIELD(v, isBossEnd);
  FG_FIELD(v, end);
  FG_FIELD(v, IsLeftTurn);
  FG_FIELD(v, normalMonsters);
  FG_FIELD(v, normalRate);
  FG_FIELD(v, specalMonsters);
  FG_FIELD(v, pathIndex);
  FG_FIELD(v, pathList);
}

}  // namespace fg
