/*
 * Takes a battle from its description to the moment the player can look over the target. Setup
 * stores the data and makes it the current battle; SetupTransition then loads the target's world,
 * or, for a defence, goes through the same steps by hand in the base that is already there. During
 * a load, two events drive the work: the start of map processing draws the random seed, and the
 * loaded world starts the clock for the time before the battle. The end of the transition shows
 * the HUD, prepares the world and calls the caller's callback. OnEnter picks the HUD elements by
 * battle type, and OnExit hands the measured time to the battle.
 */
#include "game/startup/states/BattleStartState.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/BattleType.h"
#include "game/board/BuildingController.h"
#include "game/board/ChampionController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/math/Rand.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/StateHud.h"
#include "game/startup/world/MapDataLoaderUtils.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/OrEmpty.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldPreloader.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/ProjectileUtils.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/battle/ProjectileViewManager.h"

namespace kelvos {
namespace {

bool IsWarBattleType(BattleType type) {
    return type == BattleType::PveBuffBase || type == BattleType::PvpAttackSquadWar;
}

}  // namespace

void BattleStartState::GoToBattleStartState(BattleInitializationData* data, TransitionCompleteDelegate onComplete) {
    GoToBattleStartState(New<BattleStartState>(), data, std::move(onComplete));
}

void BattleStartState::GoToBattleStartState(BattleStartState* state, BattleInitializationData* data,
                                            TransitionCompleteDelegate onComplete) {
    // Setup has to come first, since SetupTransition reads battleData to choose its path.
    state->Setup(data, std::move(onComplete));
    state->SetupTransition();
}

void BattleStartState::Setup(BattleInitializationData* data, TransitionCompleteDelegate completion) {
    // The base is still on the board: the player leaves it now, as the start of his battle will tell the server.
    Service::ISupportController->LeaveHome();
    battleData = data;
    onComplete = std::move(completion);
    // Done before the event below, so that its observers find the new battle in place.
    Service::CombatController->InitializeCurrentBattle(data);
    Service::EventManager->SendEvent(EventId::BattleLoadStart, data);
}

void BattleStartState::SetupTransition() {
    // Stays hidden until OnWorldTransitionComplete shows it again, on the defence path as well.
    Service::UXController->HUD->SetVisible(false);
    if (battleData->BattleType == BattleType::PveDefend) {
        SetupDefense();
        return;
    }

    IMapDataLoader* loader = ChooseMapDataLoader();
    // Registered before the transition starts, so that neither event can be missed. OnEvent
    // removes each one as it arrives.
    Service::EventManager->RegisterObserver(this, {EventId::MapDataProcessingStart, EventId::WorldLoadComplete});

    WorldTransitioner* transitioner = Service::WorldTransitioner;
    const TransitionCompleteDelegate onArrival = Bind(this, &BattleStartState::OnWorldTransitionComplete);
    // A wipe that is already under way is carried on with this loader, instead of a second
    // transition being started over it.
    if (transitioner->IsSoftWiping()) {
        transitioner->ContinueWipe(this, loader, onArrival);
    } else if (IsWarBattleType(battleData->BattleType)) {
        transitioner->StartTransition(New<WarboardToWarbaseTransition>(this, loader, onArrival, false, false));
    } else {
        transitioner->StartTransition(New<WorldToWorldTransition>(this, loader, onArrival, false, false));
    }
}

// The home world stays, so no map is loaded; the seed is drawn here instead, with the base already standing.
void BattleStartState::SetupDefense() {
    Service::CombatController->SimSeed = Service::Rand->RandomizeSimSeed();
    const BattleInitializationData& data = *battleData;
    const std::vector<IAssetVO*> projectiles = ProjectileUtils::GetBattleProjectileAssets(
        Service::CurrentPlayer->Map, data.BattleVO, data.AttackerDeployableData, {}, {}, {}, {}, {},
        data.DefenderCreatureTraps, data.AttackerEquipment, data.DefenderEquipment);
    Service::SpecialAttackController->PreloadSpecialAttackMiscAssets();
    Service::ProjectileViewManager->LoadProjectileAssetsAndCreatePools(projectiles);

    // No transition is there to enter the state or report back, so the state is set here and the
    // two completion steps are called directly, in the order in which a load would bring them.
    Service::GameStateMachine->SetState(this);
    OnWorldLoadComplete();
    Service::EventManager->SendEvent(EventId::BattleLoadedForDefend, battleData);
    OnWorldTransitionComplete();
}

// The order matters: a PvP target decides first, then war data, and whatever is left goes to the
// NPC loader. A PveBuffBase battle with neither of the two ends there with its flag set to true.
IMapDataLoader* BattleStartState::ChooseMapDataLoader() const {
    if (battleData->PvpTarget) {
        return Service::PvpMapDataLoader->Initialize(battleData);
    }
    if (battleData->MemberWarData) {
        return Service::WarBaseMapDataLoader->Initialize(battleData);
    }
    return Service::NpcMapDataLoader->Initialize(battleData, battleData->BattleType == BattleType::PveBuffBase);
}

// Needs battleData, so Setup must have run, but no transition has to be started. This suits a
// state that is built during start-up.
void BattleStartState::PreloadBattleData(Delegate<void()> onPreloadComplete) {
    Service::WorldPreloader->Load(MapDataLoaderUtils::GetBattlePreloads(battleData), std::move(onPreloadComplete));
}

EatResponse BattleStartState::OnEvent(EventId id, const Cookie&) {
    // Each event is handled once per load; a world that loads later, such as the home base, does
    // not come back here.
    Service::EventManager->UnregisterObserver(this, id);
    if (id == EventId::MapDataProcessingStart) {
        // Before the buildings are made: turrets draw from the generator as they are built.
        Service::CombatController->SimSeed = Service::Rand->RandomizeSimSeed();
    } else {
        OnWorldLoadComplete();
    }
    return EatResponse::NotEaten;
}

void BattleStartState::OnWorldLoadComplete() {
    // The start of the time before the battle, which OnExit measures.
    viewTimeOnWorldLoad = SceneUtils::GetRealTimeSinceStartUp();
    Service::ChampionController->DestroyAllChampionEntities();
}

void BattleStartState::OnWorldTransitionComplete() {
    Service::UXController->HUD->SetVisible(true);
    Service::EventManager->SendEvent(EventId::BattleLoadEnd);
    Service::CombatController->PrepareWorldForBattle();
    // The field is emptied before the call, so a callback that sets this state up again can store
    // a new delegate without losing it.
    std::exchange(onComplete, nullptr)();
}

void BattleStartState::OnEnter() {
    Service::UXController->MiscElementsManager->RemoveGalaxyTournamentStatus();

    const BattleType type = battleData->BattleType;
    std::vector<std::string> elements = {"LabelBaseNameOpponent"};
    if (IsWarBattleType(type)) {
        AddSquadWarElements(elements);
    } else {
        elements.insert(elements.end(),
                        {"Currency", "TroopsGrid", "LabelDeployInstructions", "LabelCurrencyValueOpponent"});
        // A defender sees his own details and gets no home button; in the other battles of this
        // branch the opponent is shown.
        if (type == BattleType::PveDefend) {
            elements.emplace_back("PlayerInfo");
        } else {
            elements.insert(elements.end(), {"OpponentInfo", "ButtonHome"});
        }
    }
    if (type == BattleType::Pvp) {
        elements.emplace_back("MedalInfo");
        // A revenge has a fixed opponent, so it gets the medals but no button for the next battle.
        if (!battleData->IsRevenge) {
            elements.emplace_back("ButtonNextBattle");
        }
    }
    ConfigureHud(std::move(elements));
}

// Besides filling the list, this switches the building controller's mode during the preparation
// phase.
void BattleStartState::AddSquadWarElements(std::vector<std::string>& elements) const {
    const SquadWarManager* war = Service::SquadController->WarManager;
    const SquadWarStatusType status = war->GetCurrentStatus();
    const bool isBuffBase = battleData->BattleType == BattleType::PveBuffBase;

    elements.insert(elements.end(), {"OpponentInfo", "WarAttack"});
    if (battleData->Attacker->PlayerFaction != battleData->Defender->PlayerFaction) {
        elements.emplace_back("BuffsYoursSquadWars");
    }
    if (!isBuffBase) {
        elements.emplace_back("BuffsOpponentsSquadWars");
    }
    // Attack elements need an opponent from another guild and a base that is not an owned buff
    // base being scouted. In the preparation phase such a target adds WarAttackOpponent alone; in
    // the action phase TroopsGrid comes with it.
    if (battleData->Attacker->GuildId != battleData->Defender->GuildId && !war->IsCurrentlyScoutingOwnedBuffBase()) {
        elements.emplace_back("WarAttackOpponent");
        if (status == SquadWarStatusType::PhaseAction) {
            elements.emplace_back("TroopsGrid");
        }
    }

    // During preparation a buff base leaves the building modes, while any other war base enters
    // select mode. In other phases the mode is left as it is.
    if (status == SquadWarStatusType::PhasePrep && isBuffBase) {
        Service::BuildingController->ExitAllModes();
    } else if (status == SquadWarStatusType::PhasePrep) {
        Service::BuildingController->EnterSelectMode();
    }
}

// If the same state is entered again for the next opponent, nextState is this one, and the
// observers registered for the new load must survive.
void BattleStartState::OnExit(IState* nextState) {
    // After a failed load the next world to arrive is the home base, which is not this state's to act on.
    if (nextState != this) {
        Service::EventManager->UnregisterObserver(this, {EventId::MapDataProcessingStart, EventId::WorldLoadComplete});
    }
    // Counted only when the battle really begins: a world loaded at 100 seconds and a battle
    // started at 130 give 30.
    if (Cast<BattlePlayState>(nextState)) {
        Service::CombatController->ViewTimePassedPreBattle =
            SceneUtils::GetRealTimeSinceStartUp() - viewTimeOnWorldLoad;
    }
}

// Calls Setup without SetupTransition: the battle becomes the current one and its load is
// announced, but no transition starts and no observer is registered.
FueBattleStartState::FueBattleStartState(const std::string& battleVOId) {
    Setup(BattleInitializationData::CreateFromBattleTypeVO(battleVOId), nullptr);
}

}  // namespace kelvos
