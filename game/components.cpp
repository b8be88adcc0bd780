/*
 * Fills the component registry with the runtime's own types and then the game's, each under the
 * text of its class name, so that templates and scenes can be turned into objects. One function
 * does the work, and it has to run before anything parses a template or a scene; the fuzz programs
 * call it from their initialisation hook, ahead of the first input. A function-local static holds
 * the work to a single pass, so later calls return without registering again. The last step of
 * that pass connects the framework's scene helper to the game's scene-changing component.
 */
#include "game/components.h"

#include "economy/arc_flights.h"
#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/font_fly.h"
#include "economy/game_building.h"
#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/money_fly_to_target_trigger.h"
#include "economy/money_fly_to_target_ui.h"
#include "economy/npc_item_create_ai.h"
#include "economy/shop_building.h"
#include "economy/shop_count_ui.h"
#include "economy/shop_level_up_trigger.h"
#include "economy/ui_fly_to_target.h"
#include "framework/buttons/animated_button.h"
#include "framework/buttons/object_button.h"
#include "framework/delay/auto_destroy.h"
#include "framework/delay/auto_un_active.h"
#include "framework/delay/delay_active.h"
#include "framework/delay/delay_play_effect.h"
#include "framework/delay/fuction_delay_run.h"
#include "framework/delay/run_with_delay_with_index.h"
#include "framework/delay/thread_helper.h"
#include "framework/events/event_sender.h"
#include "framework/events/kk_event_dispacher.h"
#include "framework/templates/game_effect.h"
#include "framework/templates/obj_map.h"
#include "framework/templates/object_hide.h"
#include "framework/templates/template_path_data.h"
#include "game_floor/level_info_config.h"
#include "game_floor/lock_pos.h"
#include "game_floor/lock_ui_to_target.h"
#include "garbage/garbage_item.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/gb_bag_level_up_ui.h"
#include "garbage/gb_flights.h"
#include "garbage/green_tips_ui.h"
#include "garbage/player_gather.h"
#include "garbage/show_ui_trigger.h"
#include "hud_audio/android_sound_center.h"
#include "hud_audio/bgm_player.h"
#include "hud_audio/gold_point_ui.h"
#include "hud_audio/sdk_thing.h"
#include "hud_audio/sound_clip_manager.h"
#include "hud_audio/sound_player.h"
#include "level_flow/level_layer_ui.h"
#include "level_flow/level_num_ui.h"
#include "level_flow/next_button_ui.h"
#include "level_flow/recount_ui.h"
#include "level_flow/retry_button_ui.h"
#include "net/socket_event_handle.h"
#include "park_map/born_pos.h"
#include "park_map/check_grid_unlock.h"
#include "park_map/delay_show_grid.h"
#include "park_map/grid_default_object.h"
#include "park_map/grid_level_creator.h"
#include "park_map/grid_map_manager.h"
#include "park_map/nav_mesh_floor.h"
#include "park_map/random_level_creator.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "persistence/aes_encrypt_tool.h"
#include "persistence/file_config.h"
#include "persistence/game_data_config.h"
#include "persistence/json_record_helper.h"
#include "persistence/player_data.h"
#include "player/check_control_unlock.h"
#include "player/item_group.h"
#include "player/item_line.h"
#include "player/player_gather_move.h"
#include "player/player_trigger.h"
#include "player/player_worker.h"
#include "rides/motianlun_play.h"
#include "rides/muma_play.h"
#include "rides/zhuanpan_game.h"
#include "runner/level_group.h"
#include "runner/level_group_creator.h"
#include "runner/level_group_path.h"
#include "runner/level_move_path.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/runtime_components.h"
#include "scene_flow/logo_splash.h"
#include "scene_flow/scene_change.h"
#include "scene_flow/scene_change_button.h"
#include "visitors/agent_move.h"
#include "visitors/npc_ai.h"
#include "visitors/npc_animation.h"
#include "visitors/npc_line.h"
#include "visitors/park_door_building.h"

namespace fg {

// #Type turns the argument into a string exactly as it is spelled, so FG_COMPONENT(GoldTrigger)
// becomes ComponentRegistry::Add<GoldTrigger>("GoldTrigger"), with no fg:: in the name. The one
// argument gives both the type and its name, so the two cannot drift apart, but renaming a class
// also changes the name it is registered under. The macro is undefined again after the function,
// which keeps it out of other code.
#define FG_COMPONENT(Type) ComponentRegistry::Add<Type>(#Type)

// The one list of the game's component types, by the folder of their header.
void RegisterComponents() {
  // The initialiser of a local static runs on the first call only, and threads that arrive
  // meanwhile wait until it has finished. Nothing called from inside the lambda may call
  // RegisterComponents() again, because re-entering the initialisation of the same static is
  // undefined behaviour. If a step throws, the static stays uninitialised and the next call starts
  // again from the top.
  static const bool registered = [] {
    // The runtime's types go in ahead of the game's and under the same guard, so a caller needs
    // just the one call to have both sets.
    RegisterRuntimeComponents();
    // Each entry names its type at compile time, so a new component needs its header included
    // above as well as a line here; including the header alone registers nothing.
    FG_COMPONENT(GoldFlyToMoneyStack);
    FG_COMPONENT(ItemFlyToBox);
    FG_COMPONENT(ItemFlyToNPCAI);
    FG_COMPONENT(ItemFlyToPlayer);
    FG_COMPONENT(ItemFlyToShop);
    FG_COMPONENT(BuildingManager);
    FG_COMPONENT(CangkuBuilding);
    FG_COMPONENT(FontFly);
    FG_COMPONENT(GameBuilding);
    FG_COMPONENT(DefaultGoldStack);
    FG_COMPONENT(GoldTrigger);
    FG_COMPONENT(ItemStockTrigger);
    FG_COMPONENT(MoneyFlyToTargetTrigger);
    FG_COMPONENT(MoneyFlyToTargetUI);
    FG_COMPONENT(NPCItemCreateAI);
    FG_COMPONENT(ShopBuilding);
    FG_COMPONENT(ShopBuildingTrigger);
    FG_COMPONENT(ShopCountUI);
    // An entry need not have a header named after it: there are more entries than headers, and
    // this type, for one, comes in through a header with another name.
    FG_COMPONENT(LevelUPNPC);
    FG_COMPONENT(shopLevelUPTrigger);
    FG_COMPONENT(FlyToUITarget);
    FG_COMPONENT(FontFlyToTarget);
    FG_COMPONENT(UIFlyToTarget);
    FG_COMPONENT(AnimatedButton);
    FG_COMPONENT(ObjectButton);
    FG_COMPONENT(AutoDestroy);
    FG_COMPONENT(AutoDestroyManager);
    FG_COMPONENT(AutoDestroyObjectList);
    FG_COMPONENT(AutoUnActive);
    FG_COMPONENT(DelayActive);
    FG_COMPONENT(DelayPlayEffect);
    FG_COMPONENT(FuctionDelayRun);
    FG_COMPONENT(RunWithDelayWithIndex);
    FG_COMPONENT(ThreadHelper);
    FG_COMPONENT(EventSender);
    FG_COMPONENT(kkEventDispacher);
    FG_COMPONENT(kkMessager);
    FG_COMPONENT(GameEffect);
    FG_COMPONENT(ObjMapData);
    FG_COMPONENT(ObjectHide);
    FG_COMPONENT(DirectTemplatePath);
    FG_COMPONENT(TemplatePathData);
    FG_COMPONENT(LevelInfoConfig);
    FG_COMPONENT(LockPos);
    FG_COMPONENT(LockUIToTarget);
    FG_COMPONENT(GarbageItem);
    FG_COMPONENT(GarbageItemManager);
    FG_COMPONENT(GarbageStationTrigger);
    FG_COMPONENT(GBBagLevelUPUI);
    FG_COMPONENT(GBFlyToPlayer);
    FG_COMPONENT(GBFlyToStation);
    FG_COMPONENT(GreenTipsUI);
    FG_COMPONENT(GizmosPoint);
    FG_COMPONENT(playerGather);
    FG_COMPONENT(ShowUITrigger);
    FG_COMPONENT(AndroidSoundCenter);
    FG_COMPONENT(BGMPlayer);
    FG_COMPONENT(GoldPointUI);
    FG_COMPONENT(SDKThing);
    FG_COMPONENT(SoundClipManager);
    FG_COMPONENT(SoundPlayer);
    FG_COMPONENT(LevelLayerUI);
    FG_COMPONENT(LevelProgress);
    FG_COMPONENT(LevelNumUI);
    FG_COMPONENT(NextButtonUI);
    FG_COMPONENT(RecountUI);
    FG_COMPONENT(RetryButtonUI);
    FG_COMPONENT(SocketEventHandle);
    FG_COMPONENT(BornPos);
    FG_COMPONENT(CheckGridUnlock);
    FG_COMPONENT(DelayShowGrid);
    FG_COMPONENT(GridDefaultObject);
    FG_COMPONENT(GridLevelCreator);
    FG_COMPONENT(GridMapManager);
    FG_COMPONENT(NavMeshFloor);
    FG_COMPONENT(RandomLevelCreator);
    FG_COMPONENT(UnlockFloorTrigger);
    FG_COMPONENT(UnlockFloorTriggerManager);
    FG_COMPONENT(AESEncryptCode);
    FG_COMPONENT(AESEncryptTool);
    FG_COMPONENT(FileConfig);
    FG_COMPONENT(GameDataConfig);
    FG_COMPONENT(JsonRecordHelper);
    FG_COMPONENT(PlayerData);
    FG_COMPONENT(CheckControlUnlock);
    FG_COMPONENT(ItemGroup);
    FG_COMPONENT(ItemLine);
    FG_COMPONENT(playerGatherMove);
    FG_COMPONENT(playerTrigger);
    FG_COMPONENT(playerWorker);
    FG_COMPONENT(motianlunPlay);
    FG_COMPONENT(motianlunSeat);
    FG_COMPONENT(MumaPlay);
    FG_COMPONENT(MumaSeat);
    FG_COMPONENT(zhuanpanGame);
    FG_COMPONENT(LevelGroup);
    FG_COMPONENT(LevelGroupCreator);
    FG_COMPONENT(LevelGroupPath);
    FG_COMPONENT(LevelMovePath);
    FG_COMPONENT(LogoSplash);
    // This makes the type available by name; the ProvideToHelper() call at the end of the list is
    // a separate step, and neither replaces the other.
    FG_COMPONENT(SceneChange);
    FG_COMPONENT(SceneChangeButton);
    FG_COMPONENT(AgentMove);
    // Capitals are kept as the classes have them: this entry and the next two register as "NpcAI",
    // "npcAnimation" and "NPCLine", so a name can't be worked out from its neighbours' style.
    FG_COMPONENT(NpcAI);
    FG_COMPONENT(npcAnimation);
    FG_COMPONENT(NPCLine);
    FG_COMPONENT(ParkDoorBuilding);
    // CompmentHelper (framework) changes scenes through scene_flow's component.
    SceneChange::ProvideToHelper();
    // The value carries no result; it only gives the static something to be initialised with, and
    // reaching it marks the whole list as done.
    return true;
  }();
  (void)registered;
}

#undef FG_COMPONENT

}  // namespace fg
