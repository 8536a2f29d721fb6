/*
 * Wires up the lobby scene: its camera, room, team slots and punching machine get their mediators,
 * and one command sets the lobby up on start. Models normally come from the root context; those
 * missing are bound here first, so that the scene can also run alone.
 */
#include "game/core/loading/bundle_model.h"
#include "game/core/loading/scene_model.h"
#include "game/core/localization/translate.h"
#include "game/core/screen/screen_model.h"
#include "game/model/daily_reward/daily_reward_model.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"
#include "game/model/view/view_model.h"
#include "game/ui/lobby/camera/lobby_camera.h"
#include "game/ui/lobby/punch/box_machine.h"
#include "game/ui/lobby/room/lobby_room.h"
#include "game/ui/lobby/team/team_slots.h"
#include "game/wiring/contexts/contexts.h"
#include "game/wiring/startup/game_start_commands.h"

namespace game {

REGISTER_COMPONENT(LobbyBootstrap);

void LobbyContext::MapBindings() {
  // Comes first, so that the models are in place before any mediator or command that has them
  // injected.
  EnsureLobbyStandaloneBindings();

  Mediate<LobbyCameraView, LobbyCameraMediator>();
  Mediate<Lobby, LobbyMediator>();
  Mediate<TeamSlotsView, TeamSlotsMediator>();
  Mediate<TeamTrooperView, TeamTrooperMediator>();
  Mediate<BoxingAnimation, BoxingAnimationMediator>();
  Mediate<TranslateMesh, TranslateMeshMediator>();

  On<InitializeLobbyCommand>(ContextEvent::Start);
}

void LobbyContext::EnsureLobbyStandaloneBindings() {
  Ensure<LexicorService, ILocalizationService>();
  // Only the first interface is checked. With the root running, IPlayerModel is already bound, the
  // line does nothing and the root's player stays in use; without it, one PlayerModel is bound to
  // both interfaces.
  Ensure<PlayerModel, IPlayerModel, IBasePlayerModel>();
  Ensure<ScreenModel, IScreenModel>();
  Ensure<GameModel, IGameModel, IBaseGameModel>();
  Ensure<MissionModel, IMissionModel>();
  Ensure<TrooperModel, ITrooperModel>();
  Ensure<ItemModel, IItemModel>();
  Ensure<SceneModel, ISceneModel>();
  Ensure<BundleModel, IBundleModel>();
  Ensure<TeamModel, ITeamModel>();
  Ensure<InventoryModel, IInventoryModel>();
  Ensure<ResultModel, IResultModel>();
  Ensure<ViewModel, IViewModel>();
  Ensure<DailyRewardModel, IDailyRewardModel>();
}

}  // namespace game
