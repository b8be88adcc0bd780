/*
 * Builds a lookup of shop rows by building kind when the component awakes, and publishes the
 * component through instance once that lookup is filled.
 */
#include "persistence/game_data_config.h"

#include "runtime/resources/fields.h"

namespace fg {

void GameDataConfig::Awake() {
  BuildShopDataDic();
  instance = this;
}

void GameDataConfig::BuildShopDataDic() {
  shopDataDic.clear();
  // Each map entry holds its own copy of the row, so later edits to shopDatas show only after a
  // rebuild.
  for (const shopGameData& row : shopDatas)
    if (!shopDataDic.count(row.type))
      shopDataDic.emplace(row.type, std::make_shared<shopGameData>(row));
}

void GameDataConfig::OnDestroy() {
  // A newer component may have taken over instance; only the current holder clears it.
  if (instance.get() == this) instance.Reset();
}

void GameDataConfig::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, NPCMoveTimeOut);
  FG_FIELD(v, NPCCreateTime);
  if (v.BeginRecord("NPCCreatCount")) {
    Visit(v, "one", NPCCreatCount.one);
    Visit(v, "two", NPCCreatCount.two);
    v.EndRecord();
  }
  FG_FIELD(v, DefaultGold);
  FG_FIELD(v, shangHuoTime);
  FG_FIELD(v, shangHuoTimePerLevel);
  FG_FIELD(v, shangHuoSpeed);
  FG_FIELD(v, shangHuoSpeedPerLv);
  FG_FIELD(v, shopDatas);
}

}  // namespace fg
