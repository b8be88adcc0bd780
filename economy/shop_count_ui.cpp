/*
 * Shows the stock of goods stands on the HUD by handing panel entries to stand kinds. Start hides
 * the panel's children and lists them; ActiveUI claims a hidden one, records its index under the
 * stand's kind and calls FlushCount, which rewrites the numbers of the recorded entries from the
 * stands' save data. The indices point into shopList, so the two must change together.
 */
#include "economy/shop_count_ui.h"

#include "economy/building_manager.h"
#include "economy/shop_building.h"
#include "hud_audio/sprite_helper.h"
#include "persistence/building_save_data.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_label.h"

namespace fg {

std::string ShopCountUI::BuildingImagePath(buildingType vType) {
  switch (vType) {
    case buildingType::coffee:
      return "Game/ui/ui_kafei";
    case buildingType::bear:
      return "Game/ui/ui_xiong";
    case buildingType::baloon:
      return "Game/ui/ui_qiqiu";
    default:
      return {};
  }
}

void ShopCountUI::Awake() { instance = this; }

void ShopCountUI::Start() {
  shopList.clear();
  for (Transform* child : transform()->children()) {
    child->gameObject()->SetActive(false);
    shopList.emplace_back(child->gameObject());
  }
}

void ShopCountUI::ActiveUI(ShopBuilding* shop) {
  if (!shop) return;
  const buildingType kind = shop->bType;
  const std::string icon = BuildingImagePath(kind);
  if (icon.empty() || buildingIndexDic.contains(kind)) return;
  for (size_t i = 0; i < shopList.size(); ++i) {
    GameObject* entry = shopList[i].get();
    // The active flag doubles as the mark of a taken entry, so nothing else may hide one while its
    // index is recorded: the next stand would be given the same entry.
    if (!entry || entry->activeFlag()) continue;
    entry->SetActive(true);
    // Recorded before FlushCount, which walks this map, so the new entry shows its stock at once.
    buildingIndexDic[kind] = static_cast<int32_t>(i);
    SpriteHelper::ChangeTextrue(entry->GetComponent<Image>(), icon);
    FlushCount();
    return;
  }
  Log::Error("ShopCountUI ActiveUI Active Erro");
}

void ShopCountUI::FlushCount() {
  const BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return;
  for (const auto& [kind, index] : buildingIndexDic) {
    ShopBuilding* shop = registry->GetShop(kind);
    if (!shop) continue;
    GameObject* entry = shopList[static_cast<size_t>(index)].get();
    if (!entry || entry->transform()->childCount() == 0) continue;
    TextLabel* label = entry->transform()->GetChild(0)->gameObject()->GetComponent<TextLabel>();
    if (!label) continue;
    // A stand's stock is its saved count.
    const auto record = shop->saveData();
    // A stand with no record counts as 0 and so shows red.
    const int32_t count = record ? record->itemCount : 0;
    label->set_text(std::to_string(count));
    label->set_color(count <= 0 ? Color::red() : Color::white());
  }
}

}  // namespace fg
