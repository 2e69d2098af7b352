/*
 * Builds the client's services in stages, one task per stage, from random numbers and timers up to
 * the board, the combat and economy controllers, the first map and the editing tools. A service is
 * reached through Service once it is made, so later tasks and later lines rely on what was made
 * before them. The simple tasks complete within Start; input waits for the HUD and the cached
 * screens, the popups for the player, the general task for two preparations, and the world task
 * for its transition.
 */
#include "game/startup/tasks/ServiceTasks.h"

#include "game/battle/BattleController.h"
#include "game/battle/DeployerController.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/battle/record/BattleRecordController.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/board/ArmoryController.h"
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/EntityIdleController.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SpatialIndexController.h"
#include "game/board/grid/BoardController.h"
#include "game/board/pathing/PathingManager.h"
#include "game/combat/attack/ShooterController.h"
#include "game/combat/attack/StunController.h"
#include "game/combat/attack/TroopAttackController.h"
#include "game/combat/attack/TurretAttackController.h"
#include "game/combat/buffs/BuffController.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/combat/damage/ShieldController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/combat/traps/TrapController.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/combat/troops/SummonController.h"
#include "game/combat/troops/TeamController.h"
#include "game/combat/troops/TroopAbilityController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/animation/AnimController.h"
#include "game/core/diagnostics/PerformanceMonitor.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/economy/PlayerValuesController.h"
#include "game/economy/UnlockController.h"
#include "game/events/TelvaneController.h"
#include "game/events/TournamentController.h"
#include "game/events/episodes/EpisodeWidgetViewController.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EngageEventLoggingController.h"
#include "game/platform/NotificationController.h"
#include "game/platform/notifications/SocialPushNotificationController.h"
#include "game/player/BattleHistory.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/squads/SquadServices.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squadwar/WarBoardControllers.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/flow/EditBaseController.h"
#include "game/startup/flow/HomeModeController.h"
#include "game/startup/flow/PopupsManager.h"
#include "game/startup/flow/ScreenSizeController.h"
#include "game/startup/world/CombineMeshManager.h"
#include "game/startup/world/IMapDataLoader.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldController.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldPreloader.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/NetworkConnectionTester.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/offers/LimitedEditionItems.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/store/rewards/RewardManager.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/store/shards/ShardShopController.h"
#include "game/story/CampaignController.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/battle/DefenceScreens.h"
#include "game/ui/screens/notices/NewUserTOSScreen.h"
#include "game/views/camera/input/BackButtonManager.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/effects/CurrencyEffects.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/fx/effects/MobilizationEffectsManager.h"
#include "game/views/fx/effects/ShieldEffects.h"
#include "game/views/fx/effects/StarportDecalManager.h"
#include "game/views/fx/effects/StorageEffects.h"
#include "game/views/fx/lighting/LightingEffectsController.h"
#include "game/views/fx/lighting/TerrainBlendController.h"
#include "game/views/fx/lighting/WorldShaderControllers.h"
#include "game/views/fx/scenes/AnimationEventManager.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/SkinController.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "game/views/world/life/BuildingAnimationController.h"
#include "game/views/world/life/ShuttleController.h"
#include "game/views/world/life/TransportController.h"
#include "game/views/world/life/TrapViewController.h"
#include "runtime/engine/io/Preferences.h"

namespace kelvos {

// Services register their observers as they are made, and observers of equal priority are called in that
// order. Reordering anything here can therefore change the outcome of recorded battles.

void SchedulingStartupTask::Start() {
    New<Rand>();
    New<SimTimerManager>();
    New<ViewTimerManager>();
    New<PerformanceMonitor>();
    Complete();
}

void TelemetryStartupTask::Start() {
    New<BILoggingController>();
    New<EngageEventLoggingController>();
    Complete();
}

void ExternalsStartupTask::Start() {
    New<NetworkConnectionTester>()->CheckNetworkConnectionAvailable(false);
    New<InAppPurchaseController>();
    // Only made here; GeneralStartupTask calls its Init once the battle and base services exist.
    New<NotificationController>();
    Complete();
}

// Sets up input and screens, but does not complete: OnEvent sees to that after HudComplete. The
// observer is registered before UXController and the other services are made, because an event
// sent during their construction would otherwise be missed and the start-up would stand still.
void UserInputStartupTask::Start() {
    Service::UserInputManager->Init();
    Service::EventManager->RegisterObserver(this, EventId::HudComplete);
    New<ScreenController>();
    New<PromoPopupManager>();
    New<UXController>();
    New<UserInputInhibitor>();
    New<EpisodeWidgetViewController>();
    New<BackButtonManager>();
}

EatResponse UserInputStartupTask::OnEvent(EventId id, const Cookie& cookie) {
    // Unregistered before the check, so the observer is gone even when a missing HUD ends in the
    // exception. The event is awaited once; a second one would start the preloading again.
    Service::EventManager->UnregisterObserver(this, id);
    if (!cookie.Is<HUD>()) {
        throw std::runtime_error("Unable to load the HUD");
    }
    // The shared interface bundle is unloaded in the callback, not right after the call, because
    // the screens being cached may still draw on it. Complete follows there too, so later tasks
    // find the screens ready.
    Service::ScreenController->PreloadAndCacheScreens(Bind(this, [this] {
        Service::AssetManager->UnloadDependencyBundle(AssetConstants::GUI_SHARED_ASSET);
        Complete();
    }));
    return EatResponse::NotEaten;
}

void ShowLoadingScreenPopupsStartupTask::Start() {
    TryComplete();
}

// A critical message and an attack both end in a reload, so for them the task never completes.
void ShowLoadingScreenPopupsStartupTask::TryComplete() {
    // The order decides what the player sees first: administrative messages, then the terms, then
    // a running attack. A check that stops the pass returns without completing. Accepting the
    // terms starts a new pass from here, so the messages are looked at again before the attack.
    if (Service::PopupsManager->DisplayAdminMessagesOnQueue(true)) {
        return;
    }

    const int32_t accepted = engine::Preferences().GetInt("prefAcceptedTOS");
    Service::Logger->Debug(Concat("We", accepted == TOS_VERSION ? " do not " : " ",
                                  "need to show the Quorl TOS popup. Player accepted version: ", accepted,
                                  ". Game version: ", TOS_VERSION));
    // The versions are compared for equality, not for order. If TOS_VERSION were 4, a stored 4
    // would pass, while a stored 3 and a stored 5 would both bring up the terms.
    if (accepted != TOS_VERSION) {
        Service::ScreenController->AddScreen(
            New<NewUserTOSScreen>(Bind(this, &ShowLoadingScreenPopupsStartupTask::OnTOSViewed)));
        return;
    }

    const CurrentPlayer* player = Service::CurrentPlayer;
    // While FueInProgress is set, an attack does not hold the player back and the task goes on to
    // Complete.
    if (player->CurrentlyDefending && !player->CampaignProgress->FueInProgress) {
        Service::ScreenController->AddScreen(New<UnderAttackScreen>(player->CurrentlyDefendingExpireTime));
        return;
    }
    Complete();
}

void ShowLoadingScreenPopupsStartupTask::OnTOSViewed() {
    Service::Logger->Debug(Concat("Player accepted Quorl TOS at version: ", TOS_VERSION));
    // Stored before TryComplete, which reads the preference again; in the other order the terms
    // would open a second time and the task would not complete.
    engine::Preferences().SetInt("prefAcceptedTOS", TOS_VERSION);
    TryComplete();
}

void BoardStartupTask::Start() {
    // The two events enclose the construction, which runs to its end within this call: whoever
    // hears InitializeBoardEnd finds the board services made. A service added to this stage
    // belongs between them.
    Service::EventManager->SendEvent(EventId::InitializeBoardStart);
    New<BoardController>();
    New<EntityRenderController>();
    New<SkinController>();
    New<EntityController>();
    New<EntityFactory>();
    New<SpatialIndexController>();
    New<EntityIdleController>();
    New<BuildingAnimationController>();
    New<PlanetRelocationController>();
    New<GalaxyViewController>();
    New<GalaxyPlanetController>();
    New<WarBoardViewController>();
    New<WarBoardBuildingController>();
    New<PathingManager>();
    Service::EventManager->SendEvent(EventId::InitializeBoardEnd);
    Complete();
}

// Makes the battle and base services, then completes only when two preparations started here have
// both reported back. WorldTransitioner is made here and used by WorldStartupTask, so this task
// has to run before that one.
void GeneralStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeGeneralSystemsStart);
    New<WorldTransitioner>();
    CreateBattleServices();
    CreateBaseServices();
    Service::NotificationController->Init();
    Service::EventManager->SendEvent(EventId::InitializeGeneralSystemsEnd);

    New<TargetedBundleController>();
    // Both preparations report through a flag and AttemptComplete, so they may finish in either
    // order. A further preparation needs its own flag there, or the task will not wait for it.
    const Delegate<void()> onOffering = Bind(this, [this] {
        shardShopPrepared = true;
        AttemptComplete();
    });
    New<ShardShopController>()->GetOffering(onOffering, false);
    New<TelvaneController>()->PrepareContent(Bind(this, [this] {
        telvanePrepared = true;
        AttemptComplete();
    }));
    New<InventoryCrateRewardController>();
    New<ObjectiveManager>();
    New<ObjectiveController>();
    // This service and the next depend on constants that PlayerContentStartupTask fills, so the
    // content has to be loaded before the tests are made. With a constant off, its service is not
    // created at all.
    if (GameConstants::ALLOW_SUMMON) {
        New<SummonController>();
    }
    if (GameConstants::GYRO_ENABLED) {
        New<GyroShaderController>();
    }
}

// Called before CreateBaseServices, so where a service of each list observes the same event at
// equal priority, the battle service is called first.
void GeneralStartupTask::CreateBattleServices() {
    New<VictoryConditionController>();
    New<DefensiveBattleController>();
    New<RaidDefenseController>();
    New<CombatTriggerManager>();
    New<TrapViewController>();
    New<TrapController>();
    New<StunController>();
    New<BattleController>();
    New<BattleRecordController>();
    New<BattlePlaybackController>();
    New<PostBattleRepairController>();
    New<ShooterController>();
    New<TargetingController>();
    New<TeamController>();
    New<TurretAttackController>();
    New<TroopAttackController>();
    New<BuffController>();
    New<TroopAbilityController>();
}

void GeneralStartupTask::CreateBaseServices() {
    New<ArmoryController>();
    New<DeployableShardUnlockController>();
    New<FXManager>();
    New<AnimationEventManager>();
    New<StarportDecalManager>();
    // The blending is left out on low-end devices. The remaining services keep their order among
    // themselves, so the gap does not change which of them is called first.
    if (!HardwareProfile::IsLowEndDevice()) {
        New<TerrainBlendController>();
    }
    New<BuildingTooltipController>();
    New<CurrencyEffects>();
    New<CurrencyController>();
    New<StorageEffects>();
    New<AnimController>();
    New<UnlockController>();
    New<RewardManager>();
    New<CampaignController>();
    New<TournamentController>();
    New<PvpManager>();
    New<NeighborVisitManager>();
    New<TransportController>();
    New<ShuttleController>();
    New<ShieldEffects>();
    New<ShieldController>();
    New<MobilizationEffectsManager>();
    New<SocialPushNotificationController>();
    New<FactionIconUpgradeController>();
    New<TroopDonationTrackController>();
    New<LimitedEditionItemController>();
    New<StickerController>();
}

// Called by both callbacks. If the shop reports first, telvanePrepared is still false and nothing
// happens; the later report finds both flags set and completes the task.
void GeneralStartupTask::AttemptComplete() {
    if (telvanePrepared && shardShopPrepared) {
        Complete();
    }
}

void WorldStartupTask::Start() {
    Service::EventManager->SendEvent(EventId::InitializeWorldStart);
    New<BuildingLookupController>();
    New<WorldController>();
    New<WorldInitializer>();
    New<WorldPreloader>();
    New<BuildingController>();
    New<PlayerValuesController>();
    New<HomeMapDataLoader>();
    New<NpcMapDataLoader>();
    New<PvpMapDataLoader>();
    New<WarBaseMapDataLoader>();
    New<ReplayMapDataLoader>();
    New<LightingEffectsController>();
    New<PlanetEffectController>();
    New<CombineMeshManager>();
    New<ShaderTimeController>();

    CurrentPlayer* player = Service::CurrentPlayer;
    player->Map->InitializePlanet();
    player->BattleHistory->SetupBattles();

    IMapDataLoader* loader = Service::HomeMapDataLoader;
    // The home map is the default. A player who has not completed the first step is sent into the
    // battle named by FUE_BATTLE instead, but only if START_FUE_IN_BATTLE_MODE is on; with it off,
    // even a new player starts at home.
    if (player->HasNotCompletedFirstFueStep() && GameConstants::START_FUE_IN_BATTLE_MODE) {
        loader = Service::NpcMapDataLoader->Initialize(
            Service::StaticDataController->Get<BattleTypeVO>(GameConstants::FUE_BATTLE));
        // Needs the HUD, for which UserInputStartupTask waits. It is hidden here only on the path
        // into that battle.
        Service::UXController->HUD->SetVisible(false);
    }
    // Sent before the transition starts, so it tells that the services are made, not that the map
    // is loaded.
    Service::EventManager->SendEvent(EventId::InitializeWorldEnd);
    Service::WorldTransitioner->StartTransition(
        New<WorldToWorldTransition>(nullptr, loader, Bind(this, &StartupTask::Complete), true, true));
}

void DonePreloadingStartupTask::Start() {
    // The asset manager and then the start-up are told first, so whatever this task's Complete
    // sets going already finds both informed.
    Service::AssetManager->DonePreloading();
    Startup->AllStartsMustNowComplete();
    Complete();
}

void PlacementStartupTask::Start() {
    New<DeployerController>();
    New<TroopController>();
    New<SpecialAttackController>();
    New<SquadTroopAttackController>();
    Complete();
}

void HomeStartupTask::Start() {
    New<HomeModeController>();
    // A window can be resized at any time; without it the base's camera would keep the limits of the old size.
    New<ScreenSizeController>();
    Complete();
}

void EditBaseStartupTask::Start() {
    // Nothing has to be waited for here, so all three editing services exist by the time Complete
    // lets the start-up go on.
    New<EditBaseController>();
    New<BaseLayoutToolController>();
    New<WarBaseEditController>();
    Complete();
}

}  // namespace kelvos
