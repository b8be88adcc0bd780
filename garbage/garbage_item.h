#pragma once
// A piece of garbage lying in the park (its object is tagged "gb"), and the registry that counts
// the pieces still in existence: the level ends when the last one has reached the station.
#include <cstdint>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

enum class GarbageType : int32_t { x1 = 0, x2 = 1, x4 = 2, x8 = 3 };

// Units of a piece of that size; any other value counts 1.
int32_t GarbageUnits(GarbageType type);

class GarbageItem : public Component {
 public:
  static constexpr const char* kTag = "gb";

  GarbageType gbType = GarbageType::x1;

  int32_t GetGridNum() const { return GarbageUnits(gbType); }
  // Green points the piece is worth when unloaded.
  int32_t GetGreenPoint() const { return 0; }

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

class GarbageItemManager : public Component {
 public:
  // Seconds between a piece's arrival at the station and the end check.
  static constexpr float kEndCheckDelay = 0.5f;

  // Every piece that registered, in registration order; destroyed pieces leave dead entries.
  std::vector<Ref<GarbageItem>> itemsList;

  // The registry, created on first use at the top of the scene; it outlives level rebuilds.
  static GarbageItemManager* instance();

  void AddToManager(GarbageItem* item);
  // Live pieces, after purging the dead entries.
  int32_t GetItemCount();
  void RemoveNullItem();
  // A piece arrived at the station: CheckGameEnd in 0.5 s.
  void DelayCheckGameEnd();
  // Announces the next-level screen when no piece is left and the level has not ended yet.
  void CheckGameEnd();

 private:
  static inline Ref<GarbageItemManager> _instance;
};

}  // namespace fg
