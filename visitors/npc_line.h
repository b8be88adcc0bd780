#pragma once
// A queue of visitors in front of a shop or ride, on a queue anchor. The anchor's position is the
// front (slot 0) and its forward direction points down the queue; the visitors face the other
// way. Selling shops take the first visitor through a timed service (CheckUpdateNextSell), rides
// as soon as it stands at the front (GetNextSellNPC).
#include <cstdint>
#include <vector>

#include "framework/timers/cool_time.h"
#include "runtime/core/quaternion.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class NpcAI;
class ShopBuilding;

class NPCLine : public Component {
 public:
  // Units between slots, and the random extra gap behind the first visitor, [1, 1.5).
  static constexpr float kSlotSpacing = 5.5f;
  static constexpr float kGapMin = 1.0f;
  static constexpr float kGapMax = 1.5f;
  // Seconds after a service before the rest of the queue moves up.
  static constexpr float kResetDelay = 1.5f;
  // Avoidance priority of slot 0; slot i gets kSlotPriority + i.
  static constexpr int32_t kSlotPriority = 30;

  // The shop served; its kind picks the visitors' order bubble.
  Ref<ShopBuilding> shop;
  // Service time per visitor, seconds; the shop sets it from its tuning.
  float sellTime = 3.0f;
  // The first visitor's service timer; its period becomes sellTime on the first frame.
  CoolTime sellCD{3.0f};
  // Index 0 is served next.
  std::vector<Ref<GameObject>> npcLine;
  // Length at which the queue counts as full.
  int32_t MaxNum = 10;

  // Moves the visitor out of any queue it stands in, appends it and sends it to its slot. The
  // capacity is not tested here (callers ask IsLineMaxed first).
  void AddToLine(NpcAI* npc);
  // Removes the visitor and re-spaces the queue at once; nothing when it is not queued here.
  void RemoveNPCFromLine(GameObject* vNPC);
  // Sends every visitor to its slot again, slot i with avoidance priority 30 + i.
  void ResetPos();
  // Slot 0 is the anchor; slot i > 0 lies 5.5 × i plus a fresh random 1 to 1.5 units down F.
  Vector3 GetPos(int32_t index);
  bool IsLineMaxed() const { return GetNPCLineCount() >= MaxNum; }
  int32_t GetNPCLineCount() const { return static_cast<int32_t>(npcLine.size()); }
  GameObject* GetFirstNPC() const;
  // Takes the first visitor out, restarts the service timer and re-spaces the rest 1.5 s later.
  // The visitor's own line field still names this queue.
  GameObject* RemoveFirstNPC();
  // The timed service, asked by the shop every frame it can sell: the first visitor once it
  // has stood at the front for sellTime seconds, or null.
  GameObject* CheckUpdateNextSell();
  // For rides: the first visitor once its walk has ended, taken out without re-spacing.
  GameObject* GetNextSellNPC();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The queue changed: every visitor may need turning again.
  void Unsettle();
  void Unwatch();
  // The first visitor's NpcAI (null when it has none), looked up again only when the front
  // changes: shops ask about the front every frame.
  NpcAI* FrontAI(GameObject* first);

  // Per place in npcLine: where its visitor stood and how it faced when last seen, valid once
  // it stood there facing up the queue. Once all are, the queue sleeps (Component::SleepHooks)
  // until one of them moves or turns (they wake it) or the queue changes.
  struct Settled {
    Vector3 at;
    Quaternion facing;
    bool valid = false;
  };
  std::vector<Settled> settled_;
  std::vector<Ref<GameObject>> watched_;  // the visitors whose moves wake it
  Ref<GameObject> front_;
  Ref<NpcAI> front_ai_;
};

}  // namespace fg
