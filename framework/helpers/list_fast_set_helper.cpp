/*
 * Reuses a list of template instances for a changing count: the list grows but is never shortened.
 * With 5 slots and a Count of 3, nothing is created and slots 3 and 4 are hidden.
 */
#include "framework/helpers/list_fast_set_helper.h"

#include "framework/templates/template_path_config.h"
#include "runtime/scene/game_object.h"

namespace fg {

std::vector<Ref<GameObject>> ListFastSetHelper::SetToCount(
    std::vector<Ref<GameObject>>& ItemSlotList, int32_t Count, const std::string& TemplatePath,
    Transform* parent) {
  std::vector<Ref<GameObject>> created;
  while (static_cast<int32_t>(ItemSlotList.size()) < Count) {
    GameObject* slot = TemplatePathConfig::Create(TemplatePath);
    if (!slot) break;
    slot->transform()->SetParent(parent, false);
    ItemSlotList.emplace_back(slot);
    created.emplace_back(slot);
  }
  // Covers old slots too, so those hidden by a smaller Count reappear.
  for (size_t i = 0; i < ItemSlotList.size(); ++i)
    if (GameObject* slot = ItemSlotList[i].get()) slot->SetActive(static_cast<int32_t>(i) < Count);
  return created;
}

}  // namespace fg
