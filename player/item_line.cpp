/*
 * Builds and measures stacks of goods, with the kind deciding template, spacing and turn. AddCount
 * creates items and passes each to AddItem, which parents it to the stack and places it by its
 * list index. GetFlyToPos gives the place the next item would take, so a flight can be aimed
 * before the item is added. CreateOneItem works without a stack and returns a loose object posed
 * for its kind.
 */
#include "player/item_line.h"

#include "framework/math/random_helper.h"
#include "framework/templates/template_path_config.h"
#include "game_floor/level_info_config.h"
#include "player/item_group.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

// A random turn about the vertical axis, from 0 up to (not including) the kind's limit.
Quaternion RandomTurn(buildingType vType) {
  switch (vType) {
    case buildingType::coffee:
      return Quaternion::Euler(0.0f, RandomHelper::Range(0.0f, 3.0f), 0.0f);
    case buildingType::bear:
      return Quaternion::Euler(0.0f, RandomHelper::Range(0.0f, 12.0f), 0.0f);
    case buildingType::baloon:
      return Quaternion::Euler(0.0f, RandomHelper::Range(0.0f, 300.0f), 0.0f);
    default:
      return Quaternion::identity();
  }
}

}  // namespace

float ItemLine::Spacing(buildingType vType) {
  switch (vType) {
    case buildingType::coffee:
      return 0.6f;
    case buildingType::bear:
      return 0.5f;
    case buildingType::baloon:
      return 1.3f;
    default:
      return 1.0f;
  }
}

// For bears the model is drawn anew on every call, so two calls for the same kind can return
// different paths.
std::string ItemLine::TemplatePath(buildingType vType) {
  switch (vType) {
    case buildingType::coffee:
      return "Game/prefabs/ziyuan/kafei";
    case buildingType::bear:
      // Two bear models, equally likely per item.
      return "Game/prefabs/ziyuan/xiong" + std::to_string(RandomHelper::RangeInt(1, 2));
    case buildingType::baloon:
      return "Game/prefabs/ziyuan/qiqiu";
    default:
      // The empty path marks a kind without goods; AddCount and CreateOneItem both test for it
      // before creating anything.
      return {};
  }
}

// Index 0 sits on the anchor itself; the third coffee, index 2, sits at 2 * 0.6 = 1.2 above it.
Vector3 ItemLine::getPos(int32_t index) const {
  return Vector3::up() * (static_cast<float>(index) * Spacing(type));
}

void ItemLine::AddItem(GameObject* vItem) {
  if (!vItem) return;
  vItem->transform()->SetParent(transform());
  itemList.emplace_back(vItem);
  // The item is already in the list, so its own index is the size minus one. Position and turn are
  // local, which is why the parent is set first.
  vItem->transform()->set_localPosition(getPos(static_cast<int32_t>(itemList.size()) - 1));
  vItem->transform()->set_localRotation(RandomTurn(type));
}

void ItemLine::AddCount(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Asked for inside the loop so that each bear gets its own random model.
    const std::string path = TemplatePath(type);
    if (path.empty()) return;  // a kind without goods
    AddItem(TemplatePathConfig::Create(path));
  }
}

GameObject* ItemLine::CreateOneItem(buildingType vType) {
  const std::string path = TemplatePath(vType);
  if (path.empty()) return nullptr;
  GameObject* item = TemplatePathConfig::Create(path);
  if (!item) return nullptr;
  if (const ItemGroup* group = item->GetComponent<ItemGroup>(); group && !group->itemList.empty()) {
    GameObject* chosen =
        group->itemList[RandomHelper::RandIndex(static_cast<int32_t>(group->itemList.size()))]
            .get();
    // An empty reference in the list leaves the whole bundle as the result.
    if (chosen) {
      // The chosen item moves out before the bundle is destroyed, as a child left inside would be
      // destroyed with it.
      chosen->transform()->SetParent(LevelInfoConfig::levelRoot.get());
      Destroy(item);
      item = chosen;
    }
  }
  Transform* t = item->transform();
  switch (vType) {
    case buildingType::coffee:
      t->set_localEulerAngles({-20.0f, 0.0f, 0.0f});
      break;
    case buildingType::bear:
      t->set_localEulerAngles({0.0f, -110.0f, 0.0f});
      if (t->childCount() > 0) {
        t->GetChild(0)->set_localPosition(Vector3::zero());
        t->GetChild(0)->set_localRotation(Quaternion::identity());
      }
      break;
    case buildingType::baloon:
      t->set_localRotation(Quaternion::identity());
      break;
    default:
      break;
  }
  return item;
}

Vector3 ItemLine::GetFlyToPos() const {
  if (itemList.empty()) return transform()->position();
  const GameObject* top = itemList.back().get();
  // A top item taken away without being removed from the list still holds its slot.
  const Vector3 topPos =
      top ? top->transform()->position()
          : transform()->TransformPoint(getPos(static_cast<int32_t>(itemList.size()) - 1));
  // With three coffees the top one is at 1.2, so the landing point is 1.8, the place AddItem gives
  // index 3.
  return topPos + Vector3::up() * Spacing(type);
}

void ItemLine::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, type);
  FG_FIELD(v, itemList);
  FG_FIELD(v, maxNum);
}

}  // namespace fg
