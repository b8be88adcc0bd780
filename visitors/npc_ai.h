#pragma once
// A visitor's mind: queue at the ticket booth, then at a few other shops and rides, each time the
// one with the shortest queue, then walk to the gate's exit and vanish. Shops and rides call in
// to move it on, to show bubbles over its head and to play its animations.
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/timers/cool_time.h"
#include "persistence/building_type.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class AgentMove;
class Animator;
class NPCLine;
class ShopBuilding;

class NpcAI : public Component {
 public:
  // Where bubbles are loaded from: the folder + the bubble's file name.
  static inline const std::string kEmojiFolder = "Game/prefabs/emoji/";
  // Height of a bubble above the visitor, and the seconds a numbered bubble lasts.
  static constexpr float kEmojiHeight = 10.0f;
  static constexpr float kEmojiLife = 2.0f;
  // Weight of the carrying layer (layer 1) while the hand holds goods.
  static constexpr float kCarryWeight = 0.6f;

  // The queue the visitor stands in, or null.
  Ref<NPCLine> line;
  Ref<AgentMove> agent;
  // Bought goods become children of this point, which follows the body's right hand.
  Ref<GameObject> hand;

  // After a service: leaves the queue, clears the bubble, stops and goes on.
  void MoveToNext();
  // The next shop with room (never the one just left, ties to the earlier one), or the exit.
  void MoveToNextPos();
  // Walks to the gate's exit point; the visitor is removed once it arrives.
  void OutToPark();
  // 1 pleased, 2 and 3 kept waiting: the bubble "emoji0" + vType for 2 s; 2 and 3 also play
  // the state "emo" + vType.
  void ShowEmoji(int32_t vType);
  // Replaces the bubble with the template "Game/prefabs/emoji/" + vfile, kept above the head.
  GameObject* ShowEmoji(const std::string& vfile);
  // The order bubble of a goods stand; other kinds show nothing and keep the current bubble.
  void ShowShopEmoji(buildingType vBuildingType);
  void ClearEmoji();
  void PlayStop();
  void PlayTalk();
  // Seat pose 1 to 3; 0 or less picks one at random.
  void PlaySit(int32_t num);

  Animator* animator() const { return ani.get(); }
  GameObject* currentEmoji() const { return emojiRoot.get(); }
  ShopBuilding* lastShop() const { return LastShop.get(); }
  int32_t gotoShopCount() const { return GotoShopCount; }
  bool isStopMove() const { return IsStopMove; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Play(const std::string& state);

  Ref<Animator> ani;
  CoolTime waitCD{0.1f};
  // The last shop or ride chosen (never the ticket booth).
  Ref<ShopBuilding> LastShop;
  int32_t GotoShopCount = 2;
  bool IsStopMove = false;
  Ref<GameObject> emojiRoot;
  Vector3 last_at_{NAN, NAN, NAN};  // where the last frame left it: it rests once standing
};

}  // namespace fg
