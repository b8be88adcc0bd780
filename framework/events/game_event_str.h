/*
 * Gives senders and listeners one shared spelling for each event key, as compile-time constants
 * grouped in structs that hold no state. The bus compares keys by value and case, so what matters
 * is the text, not the constant's name. A mistyped literal is no error: it is simply a key that
 * nobody listens to.
 */
#pragma once
// Event names. The park's own begin with "GE_"; the others belong to the combat kit.
#include <string_view>

namespace fg {

struct GameEventStr {
  static constexpr std::string_view AddWoodNum = "GE_AddWoodNum";
  // Upper and lower case vary between the values: this one has a small "flush", the next a capital
  // "Flush". Use the constant rather than retyping the text.
  static constexpr std::string_view flushLevelModelShow = "GE_flushLevelModelShow";
  static constexpr std::string_view FlushButtonActive = "GE_FlushButtonActive";
  static constexpr std::string_view flushPlayerStartPosInLevel = "GE_flushPlayerStartPosInLevel";
  static constexpr std::string_view cameraSetToSlow = "GE_cameraSetToSlow";
  static constexpr std::string_view flushJumpBarUI = "GE_flushJumpBarUI";
  static constexpr std::string_view flushVolData = "GE_flushVolData";
  static constexpr std::string_view flushPlayerData = "GE_flushPlayerData";
  static constexpr std::string_view flushLevelNum = "GE_flushLevelNum";
  static constexpr std::string_view flushLevelUP = "GE_flushLevelUP";
  static constexpr std::string_view ClearOldLevelData = "GE_ClearOldLevelData";
  static constexpr std::string_view WoodCreateBrige = "GE_WoodCreateBrige";
  static constexpr std::string_view WoodCreateBuilding = "GE_WoodCreateBuilding";
  static constexpr std::string_view ShowNextUI = "GE_ShowNextUI";
  static constexpr std::string_view ShowRetryUI = "GE_ShowRetryUI";
  static constexpr std::string_view StopAllSkillUse = "GE_StopAllSkillUse";
  static constexpr std::string_view NextButtonStartVisible = "GE_NextButtonStartVisible";
  // The name and the value differ on purpose: listeners hear "GE_StopGamePlay".
  static constexpr std::string_view StopGamePlaying = "GE_StopGamePlay";
  static constexpr std::string_view SkillIntoColdDown = "GE_SkillIntoColdDown";
  static constexpr std::string_view EXPObuildingRed = "GE_EXPObuildingRed";
  static constexpr std::string_view ReStartGame = "GE_ReStartGame";
  static constexpr std::string_view FlushLevelProgressUI = "GE_FlushLevelProgressUI";
};

// The text prefix differs per struct (GE_, OE_, FTE_, HPE_), which keeps the groups apart when
// they share one listener table.
struct ObjectiveEventStr {
  static constexpr std::string_view OEvent_AttackOnce = "OE_AttackOnce";
};

struct FightEventStr {
  static constexpr std::string_view MonsterStartAttack = "FTE_MonsterStartAttack";
};

struct HPEventStr {
  static constexpr std::string_view BeenAttacked = "HPE_BeenAttacked";
};

}  // namespace fg
