/*
 * Start resolves the two companion components, then takes one template after another from the path
 * until it runs out. Each finished group becomes lastGroup, to which the following one is
 * connected. The object list and the movement path grow only after a group has passed its
 * MissingPoint check, so both stay in step.
 */
#include "runner/level_group_creator.h"

#include <string>

#include "framework/helpers/compment_helper.h"
#include "framework/templates/template_path_config.h"
#include "runner/level_group.h"
#include "runner/level_group_path.h"
#include "runner/level_move_path.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void LevelGroupCreator::Start() {
  creatPos = transform()->position();
  movePath = CompmentHelper::GetOrAddCompment<LevelMovePath>(gameObject());
  path = CompmentHelper::GetOrAddCompment<LevelGroupPath>(gameObject());
  instance = this;
  // The bound counts attempts: a template that fails to load or is left out uses one up too.
  for (int32_t made = 0; made < kMaxGroups && path && !path->IsCreateEnd(); ++made)
    CreateNextGroup();
}

void LevelGroupCreator::CreateNextGroup() {
  // CreateOneGroup places by creatPos only while there is no last group; afterwards this just
  // keeps it current.
  if (LevelGroup* last = lastGroup.get())
    if (last->endPos) creatPos = last->endPos->transform()->position();
  CreateOneGroup();
}

void LevelGroupCreator::CreateOneGroup() {
  if (!path) return;
  const std::string templatePath = path->GetNextPath();
  GameObject* go = TemplatePathConfig::Create(templatePath);
  if (!go) return;  // template loading has said why
  go->transform()->set_parent(transform());
  go->transform()->set_localScale(Vector3(kGroupScale, kGroupScale, kGroupScale));
  LevelGroup* group = go->GetComponent<LevelGroup>();
  const std::string missing = group ? group->MissingPoint() : "no LevelGroup component";
  if (!missing.empty()) {
    Log::Error("LevelGroup '" + go->name() + "' (template '" + templatePath + "') has " +
               missing + "; left out of the level");
    Destroy(go);
    return;
  }
  // The group must stand in its final place before its waypoints are appended below, because the
  // path stores plain positions.
  if (lastGroup)
    group->ConnectToNext(lastGroup.get());
  else
    group->SetToPos(creatPos, Vector3(0.0f, 0.0f, 1.0f));
  createRootList.emplace_back(go);
  lastGroup = group;
  if (movePath) movePath->AddLevelGroupToPath(group);
}

void LevelGroupCreator::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, creatPos);
  FG_FIELD(v, lastGroup);
  FG_FIELD(v, player);
  FG_FIELD(v, path);
  FG_FIELD(v, movePath);
  FG_FIELD(v, createRootList);
  FG_FIELD(v, yearDeco);
}

}  // namespace fg
