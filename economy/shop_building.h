#pragma once
// A building that serves visitors: the ticket booth, the goods stands (coffee, bear, balloon)
// and the rides. A shop owns its queues (one per queue anchor), a gold stack beside it, a count
// bubble and, for goods stands, a stock the player refills at its drop pad. Each queue serves
// its first visitor once its service time has run and the stand has stock; a sale hands the
// goods to the visitor, flies one money piece to the next pile of the gold stack and sends the
// visitor on. The rides serve their queues through their own seat logic.
#include <cstdint>
#include <vector>

#include "economy/game_building.h"
#include "economy/shop_level_up_trigger.h"
#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"

namespace fg {

class GoldTrigger;
class Image;
class NPCLine;
class NpcAI;
class TextLabel;

class ShopBuilding : public GameBuilding {
 public:
  static constexpr const char* kGoldStackPath = "roadCube/level/GoldTrigger";
  static constexpr const char* kMoneyPath = "Game/prefabs/prefabs/Money01";
  static constexpr const char* kCountBubblePath = "Game/prefabs/emoji/qipao01";
  static constexpr const char* kRingPath = "prefabs/UI/loadingUI";
  static constexpr const char* kMultMarkerPath = "Game/prefabs/emoji/qp_zhuanpan";
  // A pile holding more than this many pieces is full.
  static constexpr int32_t kPileMax = 24;
  // Seconds without stock before the waiting visitors grow impatient, and before they get angry.
  static constexpr float kImpatientAfter = 8.0f;
  static constexpr float kAngryAfter = 23.0f;

  // Where the prize wheel of the multiplier game is placed.
  Ref<GameObject> multGamePos;
  // The building's body; shaken on the first frame and on each level-up. Optional.
  Ref<GameObject> shopHouse;
  // Anchors of the money piles; the first also places the gold stack and the multiplier marker.
  std::vector<Ref<GameObject>> goldPosOBJ;
  // One anchor per queue, facing down its queue.
  std::vector<Ref<GameObject>> paiduiOBJ;
  // The queues, in the order of paiduiOBJ, filled on the first frame.
  std::vector<Ref<NPCLine>> npcLineList;
  // Money carried by the piece of one sale or ride ticket.
  int32_t itemPrice = 5;
  float sellTimeDelay = 5.0f;
  // Where the count bubble and the service ring stand. Optional.
  Ref<GameObject> countPos;
  Ref<GameObject> loadingPos;
  // Spaces out the impatience bubbles.
  CoolTime emojiCoolTime{5.0f};
  // Seconds with an empty stock since the last delivery.
  float itemWaitTime = 0.0f;
  Ref<GoldTrigger> goldTR;
  // Visitors served since the start (not saved).
  int32_t servedCount = 0;
  Ref<TextLabel> countText;
  Ref<Image> loadingIMG;

  bool IsStartMultGoldGame() const { return _IsStartMultGoldGame; }
  // Stores the flag and shows, moves or removes the multiplier marker.
  void set_IsStartMultGoldGame(bool value);

  // Goods in stock (goods stands), free seats (carousel) or riders aboard (Ferris wheel); the
  // ticket booth always 0. A write is clamped at 0 and saved.
  int32_t itemCount();
  void set_itemCount(int32_t value);
  // 0 without tuning, else itemCountMax + levelUPCount × (level − 1).
  int32_t getMaxCount();

  void LevelUP() override;
  bool IsLevelMaxed() override;

  // A delivered item has arrived: stock + 1, the item is destroyed.
  void AddItem(GameObject* item);
  // Puts the visitor into the shortest queue, the earliest on a tie.
  void AddToLine(NpcAI* vNpc);
  // Length of the shortest queue (0 without queues).
  int32_t GetLineMinNum() const;
  // The longest queue, the earliest on a tie; null without queues.
  NPCLine* GetMaxMemberLine() const;
  // A ride whose gold stack is full, or every queue full; a shop without queues is full.
  bool IsLineMax() const;
  // Every pile anchor holds more than 24 pieces.
  bool IsGoldMax() const;
  // A goods stand whose gold stack holds some gold and is not full.
  bool IsCanAddMoneyGame() const;
  // The count bubble ("n/m") and the HUD stock panel.
  void flushCount();
  // One money piece worth itemPrice from `from`'s position to the next pile anchor.
  void FlyMoney(GameObject* from);
  // Hands the served visitor his goods and money flight and sends him on.
  void SellItem(NpcAI* sellNPC);
  virtual void SetLevelUPTriggerVisible(bool visActive);
  void ShowEmoji();
  void ClearEmoji();
  void flushEmojiPos();

  bool IsGoodsStand() const {
    return bType == buildingType::coffee || bType == buildingType::bear ||
           bType == buildingType::baloon;
  }
  int32_t nextGoldPos() const { return nextGoldPosIndex; }
  GameObject* multMarker() const { return emojiRoot.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void CheckUpdateSellItem();
  void CheckLine(NPCLine* line);
  void FlyItem(NpcAI* npc);
  void SetupCountBubble();
  void SetupLoadingRing();
  void UpdateLoadingRing();

  bool _IsStartMultGoldGame = false;
  LevelUpPadSwitch levelUpPad;
  Ref<GameObject> emojiRoot;
  int32_t nextGoldPosIndex = 0;
  // Said once in the log: the shop has no pile anchor, or no queue.
  bool reportedNoAnchor = false;
};

// The drop pad of a shop: while the player stands on it, his carried goods of the shop's kind
// fly into the shop one every 0.05 s, never past the shop's capacity.
class ShopBuildingTrigger : public Component {
 public:
  // Where delivered goods gather before flying into the shop.
  Ref<GameObject> shopAddItemPos;
  Ref<ShopBuilding> building;
  CoolTime flycd{0.05f};

  void TriggerObject();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
