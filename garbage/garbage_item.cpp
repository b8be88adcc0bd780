/*
 * Registers pieces of garbage as they start and, half a second after a delivery, checks whether
 * the registry is empty to announce the next-level screen. Dead entries are purged whenever the
 * count is taken, so a destroyed piece need not unregister. Control runs from DelayCheckGameEnd to
 * CheckGameEnd, which stops early once the level is marked as ended.
 */
#include "garbage/garbage_item.h"

#include <algorithm>
#include <string>

#include "framework/delay/fuction_delay_run.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "game_floor/level_info_config.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

int32_t GarbageUnits(GarbageType type) {
  switch (type) {
    case GarbageType::x2:
      return 2;
    case GarbageType::x4:
      return 4;
    case GarbageType::x8:
      return 8;
    default:
      return 1;
  }
}

void GarbageItem::Start() { GarbageItemManager::instance()->AddToManager(this); }

void GarbageItem::VisitFields(FieldVisitor& v) { FG_FIELD(v, gbType); }

GarbageItemManager* GarbageItemManager::instance() {
  if (!_instance)
    _instance = GameObject::Create("GarbageItemManager")->AddComponent<GarbageItemManager>();
  return _instance.get();
}

void GarbageItemManager::AddToManager(GarbageItem* item) { itemsList.emplace_back(item); }

int32_t GarbageItemManager::GetItemCount() {
  RemoveNullItem();
  return static_cast<int32_t>(itemsList.size());
}

void GarbageItemManager::RemoveNullItem() {
  // A piece being destroyed counts as gone even while its reference is still set; otherwise it
  // could hold the level open.
  std::erase_if(itemsList,
                [](const Ref<GarbageItem>& item) { return !item || item->IsDestroying(); });
}

void GarbageItemManager::DelayCheckGameEnd() {
  Ref<GarbageItemManager> self(this);
  FuctionDelayRun::DelayCall(gameObject(), kEndCheckDelay, [self] {
    if (self) self->CheckGameEnd();
  });
}

void GarbageItemManager::CheckGameEnd() {
  LevelInfoConfig* config = LevelInfoConfig::instance.get();
  // Deliveries close together each schedule their own check; this keeps the later ones from
  // sending the event again after the level has ended.
  if (config && config->info.IsLevelEnd) return;
  if (GetItemCount() > 0) return;
  GameEvent::send(GameEventStr::ShowNextUI);
  // The next-level screen marks the level ended; when nothing did, the park plays on in a
  // level that cannot be left.
  if (config && !config->info.IsLevelEnd)
    Log::Warning("level end: no next-level button (NextButtonUI) showed on \"" +
                 std::string(GameEventStr::ShowNextUI) + "\": the next level cannot be reached");
}

}  // namespace fg
