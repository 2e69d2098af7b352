/*
 * Gives the game one global access point per service, generated from a single list by passing
 * macros into it. KELVOS_SERVICES applies its first argument to the plain rows and its second to
 * the lazy ones, so each expansion turns the same rows into different code. Here it first declares
 * the classes in kelvos and then the slots in kelvos::Service; Service.cpp expands it again to
 * define them. A plain slot that is empty reads as null when converted to a pointer, but throws
 * when used through ->, so code that may run before a service exists has to test the slot first.
 */
#pragma once

#include "game/core/ServiceSlot.h"

// Every service's slot, written once: this list declares the slots, Service.cpp defines them, and ResetAll
// empties them all. A new service is one line, `SERVICE(Class, SlotName)`, near its relatives; the slot's name is
// the class's unless the game calls it otherwise. `LAZY_SERVICE` makes one whose slot makes it when first read.
// Its class needs no include here.
//
// clang-format off
#define KELVOS_SERVICES(SERVICE, LAZY_SERVICE) \
    SERVICE(ShieldEffects, ShieldEffects) \
    SERVICE(ShieldController, ShieldController) \
    SERVICE(AssetManager, AssetManager) \
    SERVICE(AudioManager, AudioManager) \
    SERVICE(BILoggingController, BILoggingController) \
    SERVICE(EngageEventLoggingController, EngageEventLoggingController) \
    SERVICE(StepTimingController, StepTimingController) \
    SERVICE(ContentManager, ContentManager) \
    SERVICE(EnvironmentController, EnvironmentController) \
    SERVICE(InAppPurchaseController, InAppPurchaseController) \
    SERVICE(ServerAPI, ServerAPI) \
    SERVICE(AnimationEventManager, AnimationEventManager) \
    SERVICE(CurrencyEffects, CurrencyEffects) \
    SERVICE(FXManager, FXManager) \
    SERVICE(MobilizationEffectsManager, MobilizationEffectsManager) \
    SERVICE(PlanetEffectController, PlanetEffectController) \
    SERVICE(StorageEffects, StorageEffects) \
    SERVICE(TerrainBlendController, TerrainBlendController) \
    SERVICE(PathingManager, PathingManager) \
    SERVICE(BotRunner, BotRunner) \
    SERVICE(IAccountSyncController, IAccountSyncController) \
    SERVICE(AchievementController, AchievementController) \
    SERVICE(AppServerEnvironmentController, AppServerEnvironmentController) \
    SERVICE(ArmoryController, ArmoryController) \
    SERVICE(BaseLayoutToolController, BaseLayoutToolController) \
    SERVICE(BattleController, CombatController) \
    SERVICE(BattlePlaybackController, BattlePlaybackController) \
    SERVICE(BattleRecordController, BattleRecordController) \
    SERVICE(BoardController, BoardController) \
    SERVICE(BuffController, BuffController) \
    SERVICE(BuildingAnimationController, BuildingAnimationController) \
    SERVICE(BuildingController, BuildingController) \
    SERVICE(BuildingLookupController, BuildingLookupController) \
    SERVICE(BuildingTooltipController, BuildingTooltipController) \
    SERVICE(CampaignController, CampaignController) \
    SERVICE(ChampionController, ChampionController) \
    SERVICE(CombatEncounterController, CombatEncounterController) \
    SERVICE(CombatTriggerManager, CombatTriggerManager) \
    SERVICE(CombineMeshManager, CombineMeshManager) \
    SERVICE(ICurrencyController, ICurrencyController) \
    SERVICE(DefensiveBattleController, DefensiveController) \
    SERVICE(DeployableShardUnlockController, DeployableShardUnlockController) \
    SERVICE(DeployerController, DeployerController) \
    SERVICE(KobitController, KobitController) \
    SERVICE(EditBaseController, EditBaseController) \
    SERVICE(Engine, Engine) \
    SERVICE(EntityFactory, EntityFactory) \
    SERVICE(EntityController, EntityController) \
    SERVICE(EntityIdleController, EntityIdleController) \
    SERVICE(EntityRenderController, EntityRenderController) \
    SERVICE(EpisodeController, EpisodeController) \
    SERVICE(EpisodeTaskManager, EpisodeTaskManager) \
    SERVICE(EpisodeWidgetViewController, EpisodeWidgetViewController) \
    SERVICE(GameIdleController, GameIdleController) \
    SERVICE(GameStateMachine, GameStateMachine) \
    SERVICE(HealthController, HealthController) \
    SERVICE(HoloController, HoloController) \
    SERVICE(TelvaneController, TelvaneController) \
    SERVICE(HomeModeController, HomeModeController) \
    SERVICE(InventoryCrateRewardController, InventoryCrateRewardController) \
    SERVICE(LeaderboardController, LeaderboardController) \
    SERVICE(LightingEffectsController, LightingEffectsController) \
    SERVICE(GyroShaderController, GyroShaderController) \
    SERVICE(LimitedEditionItemController, LimitedEditionItemController) \
    SERVICE(MainController, MainController) \
    SERVICE(NeighborVisitManager, NeighborVisitManager) \
    SERVICE(NotificationController, NotificationController) \
    SERVICE(SocialPushNotificationController, SocialPushNotificationController) \
    SERVICE(ObjectiveController, ObjectiveController) \
    SERVICE(ObjectiveManager, ObjectiveManager) \
    SERVICE(PerformanceMonitor, PerformanceMonitor) \
    SERVICE(PerformanceSampler, PerformanceSampler) \
    SERVICE(PerkManager, PerkManager) \
    SERVICE(PerkViewController, PerkViewController) \
    SERVICE(GalaxyPlanetController, GalaxyPlanetController) \
    SERVICE(GalaxyViewController, GalaxyViewController) \
    SERVICE(PlanetRelocationController, PlanetRelocationController) \
    SERVICE(PlayerIdentityController, PlayerIdentityController) \
    SERVICE(PlayerValuesController, PlayerValuesController) \
    SERVICE(PopupsManager, PopupsManager) \
    SERVICE(PostBattleRepairController, PostBattleRepairController) \
    SERVICE(ProfanityController, ProfanityController) \
    SERVICE(ProjectileController, ProjectileController) \
    SERVICE(PromoPopupManager, PromoPopupManager) \
    SERVICE(PvpManager, PvpManager) \
    SERVICE(QuestController, QuestController) \
    SERVICE(QuietCorrectionController, QuietCorrectionController) \
    SERVICE(RaidDefenseController, RaidDefenseController) \
    SERVICE(RewardManager, RewardManager) \
    SERVICE(ScreenController, ScreenController) \
    SERVICE(ScreenSizeController, ScreenSizeController) \
    SERVICE(ServerController, ServerController) \
    SERVICE(ShardShopController, ShardShopController) \
    SERVICE(ShooterController, ShooterController) \
    SERVICE(ShuttleController, ShuttleController) \
    SERVICE(SkinController, SkinController) \
    SERVICE(ISocialDataController, ISocialDataController) \
    SERVICE(SpatialIndexController, SpatialIndexController) \
    SERVICE(SpecialAttackController, SpecialAttackController) \
    SERVICE(SquadTroopAttackController, SquadTroopAttackController) \
    SERVICE(TeamController, TeamController) \
    SERVICE(WarBoardBuildingController, WarBoardBuildingController) \
    SERVICE(WarBoardViewController, WarBoardViewController) \
    SERVICE(SquadController, SquadController) \
    SERVICE(TroopDonationTrackController, TroopDonationTrackController) \
    SERVICE(StaticDataController, StaticDataController) \
    LAZY_SERVICE(StoryChainRegistry, StoryChainRegistry) \
    SERVICE(StunController, StunController) \
    SERVICE(SummonController, SummonController) \
    SERVICE(ISupportController, ISupportController) \
    SERVICE(TargetedBundleController, TargetedBundleController) \
    SERVICE(TargetingController, TargetingController) \
    SERVICE(TournamentController, TournamentController) \
    SERVICE(TransportController, TransportController) \
    SERVICE(TrapController, TrapController) \
    SERVICE(TrapViewController, TrapViewController) \
    SERVICE(TroopAbilityController, TroopAbilityController) \
    SERVICE(TroopAttackController, TroopAttackController) \
    SERVICE(TroopController, TroopController) \
    SERVICE(TurretAttackController, TurretController) \
    SERVICE(UXController, UXController) \
    SERVICE(UnlockController, UnlockController) \
    SERVICE(ValueObjectController, ValueObjectController) \
    SERVICE(VictoryConditionController, VictoryConditionController) \
    SERVICE(WarBaseEditController, WarBaseEditController) \
    SERVICE(HomeMapDataLoader, HomeMapDataLoader) \
    SERVICE(NpcMapDataLoader, NpcMapDataLoader) \
    SERVICE(PvpMapDataLoader, PvpMapDataLoader) \
    SERVICE(ReplayMapDataLoader, ReplayMapDataLoader) \
    SERVICE(WarBaseMapDataLoader, WarBaseMapDataLoader) \
    SERVICE(WorldController, WorldController) \
    SERVICE(WorldInitializer, WorldInitializer) \
    SERVICE(WorldPreloader, WorldPreloader) \
    SERVICE(WorldTransitioner, WorldTransitioner) \
    SERVICE(CurrentPlayer, CurrentPlayer) \
    SERVICE(SharedPlayerPrefs, SharedPlayerPrefs) \
    SERVICE(BuildingUpgradeCatalog, BuildingUpgradeCatalog) \
    SERVICE(EquipmentUpgradeCatalog, EquipmentUpgradeCatalog) \
    SERVICE(StarshipUpgradeCatalog, StarshipUpgradeCatalog) \
    SERVICE(TroopUpgradeCatalog, TroopUpgradeCatalog) \
    SERVICE(RUFManager, RUFManager) \
    SERVICE(EventManager, EventManager) \
    SERVICE(FactionIconUpgradeController, FactionIconUpgradeController) \
    SERVICE(CameraManager, CameraManager) \
    SERVICE(DerivedTransformationManager, DerivedTransformationManager) \
    SERVICE(EntityViewManager, EntityViewManager) \
    SERVICE(ProjectorManager, ProjectorManager) \
    SERVICE(IBackButtonManager, IBackButtonManager) \
    SERVICE(UserInputInhibitor, UserInputInhibitor) \
    SERVICE(UserInputManager, UserInputManager) \
    SERVICE(ProjectileViewManager, ProjectileViewManager) \
    SERVICE(AnimController, AnimController) \
    SERVICE(WWWManager, WWWManager) \
    SERVICE(Logger, Logger) \
    SERVICE(Lang, Lang) \
    SERVICE(Rand, Rand) \
    SERVICE(SimTimeEngine, SimTimeEngine) \
    SERVICE(SimTimerManager, SimTimerManager) \
    SERVICE(ViewTimeEngine, ViewTimeEngine) \
    SERVICE(ViewTimerManager, ViewTimerManager) \
    SERVICE(StickerController, StickerController) \
    LAZY_SERVICE(ReflectionEffectsController, ReflectionEffectsController) \
    /* the end of the list */
// clang-format on

namespace kelvos {

// Uses CLASS and ignores SLOT, which matters where the two differ: the row (BattleController,
// CombatController) becomes class BattleController; and declares no class named CombatController.
// A bare declaration is enough because a slot stores its service as a void pointer and hands out a
// T*. Code that calls a method on the service must include that class's header itself. The
// declarations stand in kelvos, outside Service, because the slots below look for their classes
// there, and because a class and a slot of the same name then live in different namespaces.
#define KELVOS_SERVICE_CLASS(CLASS, SLOT) class CLASS;
// One macro serves both parameters, since a lazy service's class is declared like any other. This
// expansion must precede the slot declarations, which name each class as a template argument. A
// class listed in two rows would do no harm here, as a class may be declared repeatedly, but a
// slot name listed twice fails to compile when Service.cpp defines it. KELVOS_SERVICES itself
// stays defined after this header, because Service.cpp needs it.
KELVOS_SERVICES(KELVOS_SERVICE_CLASS, KELVOS_SERVICE_CLASS)
#undef KELVOS_SERVICE_CLASS

// One slot per service. A service fills its own when constructed: `Service::Rand = this;`
namespace Service {

// With extern this only declares, so every file that includes the header refers to the one slot
// that Service.cpp defines. The row (TurretAttackController, TurretController) yields extern
// Slot<kelvos::TurretAttackController> TurretController. The kelvos:: qualifier is needed because
// most slots share their class's name: inside Service, a plain Rand means the slot once it has
// been declared, so the definitions in Service.cpp would find a variable where a type is wanted.
#define KELVOS_SERVICE_SLOT(CLASS, SLOT) extern Slot<kelvos::CLASS> SLOT;
// LazySlot inherits privately from Slot, so outside code cannot assign, clear or null-test a lazy
// service; it has Get and ->, and both make the service if the slot is empty. After ResetAll the
// next read therefore makes a new one, whereas a plain slot stays empty until some service
// registers itself. StoryChainRegistry and ReflectionEffectsController are the rows declared this
// way.
#define KELVOS_LAZY_SERVICE_SLOT(CLASS, SLOT) extern LazySlot<kelvos::CLASS> SLOT;
// The order of the rows has an effect. Service.cpp constructs the slots in that order, and each
// one puts itself at the head of the chain that SlotBase::EmptyAll walks, so ResetAll goes through
// the list backwards: ReflectionEffectsController, the last row, gives up its service first, and
// ShieldEffects, the first row, gives up its own last. Moving a row therefore changes when its
// service loses the slot's reference.
KELVOS_SERVICES(KELVOS_SERVICE_SLOT, KELVOS_LAZY_SERVICE_SLOT)
#undef KELVOS_SERVICE_SLOT
#undef KELVOS_LAZY_SERVICE_SLOT

// Empties every slot, without telling the services.
void ResetAll();

}  // namespace Service
}  // namespace kelvos
