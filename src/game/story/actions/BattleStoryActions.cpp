/*
 * Carries out the story steps for battles, the camera and the galaxy view. Prepare turns the
 * arguments into records, planets or cells, and Execute acts on them through the game services.
 * Many steps report complete as soon as their request is made, while the moves to a battle, to the
 * home base or to a planet wait for a callback or an event. Troop spawning runs on in timers after
 * its step has completed, and turning a planet forward reports no completion after the turn.
 * Defending the base already starts its move in Prepare, so preparing a step can have visible
 * effects.
 */
#include "game/story/actions/BattleStoryActions.h"

#include "game/battle/BattleInitializationData.h"
#include "game/battle/defense/DefensiveBattleController.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/specialattacks/SpecialAttackView.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/Planet.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/ProjectileUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/world/PlanetView.h"

namespace kelvos {

namespace {

// Null, with the error logged, when the record is not there.
template <class Record>
Record* FindRecord(const std::string& actionUid, const std::string& uid) {
    Record* record = Service::StaticDataController->GetOptional<Record>(uid);
    if (!record) {
        Service::Logger->ErrorFormat("Story Action {0} names {1}, which does not exist", actionUid, uid);
    }
    return record;
}

// Gives the world point for a cell, with the height fixed at 0. Special attacks and camera moves
// both use it, so they agree on where a cell lies.
Vec3 CellToWorld(int32_t boardX, int32_t boardZ) {
    return {Units::BoardToWorldX(static_cast<float>(boardX)), 0.0f, Units::BoardToWorldZ(static_cast<float>(boardZ))};
}

}  // namespace

DefendBaseStoryAction::DefendBaseStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

// The move into the battle begins here, before any action of the story runs.
void DefendBaseStoryAction::Prepare() {
    VerifyArgumentCount(1);
    std::string uid;
    // The lookup stands behind the ||, so it runs only when a uid was read. An unknown uid ends
    // here, before any move is started.
    if (!ReadText(0, uid) || !(mission = FindRecord<CampaignMissionVO>(vo->Uid(), uid))) {
        MakeDegenerate();
        return;
    }
    // The callback is empty, so the step reports prepared without waiting for the battle state to
    // be reached.
    BattleStartState::GoToBattleStartState(BattleInitializationData::CreateFromDefensiveCampaignMissionVO(mission), {});
    ReportPrepared();
}

void DefendBaseStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // Starts the same mission record that Prepare used for the move, so the two stages can't refer
    // to different missions.
    Service::DefensiveController->StartDefenseMission(mission);
    ReportComplete();
}

DeployStarshipAttackStoryAction::DeployStarshipAttackStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void DeployStarshipAttackStoryAction::Prepare() {
    VerifyArgumentCount(3);
    std::string uid;
    // The record is looked up last, so a coordinate that can't be read makes the step degenerate
    // without a search.
    if (!ReadText(0, uid) || !ReadInt(1, boardX) || !ReadInt(2, boardZ) ||
        !(specialAttack = FindRecord<SpecialAttackTypeVO>(vo->Uid(), uid))) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void DeployStarshipAttackStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    SpecialAttack* attack = Service::SpecialAttackController->DeploySpecialAttack(specialAttack, TeamType::Attacker,
                                                                                  CellToWorld(boardX, boardZ));
    // It may be refused, inside a shield or on a building.
    if (attack) {
        // Assets and pools are requested only for an attack that was accepted, and before the
        // event goes out to its listeners. A refused attack sends no event, and the step completes
        // all the same.
        ProjectileUtils::AssetList assets;
        ProjectileUtils::AddProjectileAssets(specialAttack->ProjectileType(), assets);
        Service::ProjectileViewManager->LoadProjectileAssetsAndCreatePools(assets);
        Service::EventManager->SendEvent(EventId::SpecialAttackDeployed, attack);
    }
    ReportComplete();
}

SpawnDefensiveTroopStoryAction::SpawnDefensiveTroopStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SpawnDefensiveTroopStoryAction::Prepare() {
    VerifyArgumentCount(4);
    // The uid and the record are both kept: the asset helper in Execute takes the uid, while the
    // spawn data takes the record.
    if (!ReadText(0, troopUid) || !ReadInt(1, gridX) || !ReadInt(2, gridZ) || !ReadInt(3, amount) ||
        !(troopType = FindRecord<TroopTypeVO>(vo->Uid(), troopUid))) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

// The spawns follow on the battle clock, each in its own timer, after the story has gone on.
void SpawnDefensiveTroopStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    ProjectileUtils::AssetList assets;
    ProjectileUtils::AddTroopProjectileAssets(troopUid, assets);
    Service::ProjectileViewManager->LoadProjectileAssetsAndCreatePools(assets);
    // A zero or negative amount starts no timer, and the step still completes.
    if (amount > 0) {
        // The first troop also comes from a timer and not from this call. What the spawn needs
        // travels as the timer's cookie, so OnTimer reads none of the fields that Prepare filled.
        auto* spawn =
            New<TroopSpawnData>(troopType, IntPosition{gridX, gridZ}, TroopSpawnMode::LeashedToSpawnPoint, amount);
        Service::SimTimerManager->CreateSimTimer(TIMER_DELAY, false,
                                                 Bind(this, &SpawnDefensiveTroopStoryAction::OnTimer), spawn);
    }
    ReportComplete();
}

void SpawnDefensiveTroopStoryAction::OnTimer(uint32_t, const Cookie& cookie) {
    const auto* spawn = cookie.As<TroopSpawnData>();
    const SmartEntity* troop = Service::TroopController->SpawnTroop(spawn->TroopType, TeamType::Defender,
                                                                    spawn->BoardPosition, spawn->SpawnMode, true);
    // A failed spawn ends the chain, because the next timer is created only further down. With an
    // amount of 3, a failure on the second troop means the third is not tried.
    if (!troop) {
        Service::Logger->WarnFormat("Can't spawn defensive troop {2} at position {0}, {1}! ", spawn->BoardPosition.x,
                                    spawn->BoardPosition.z, spawn->TroopType->Uid());
        return;
    }
    // Amount counts the troops still to come, including the one just spawned. Starting from 3, the
    // timers carry 3, 2 and 1; at 1 the test is 0 >= 1 and no timer follows. Three troops are thus
    // spawned at the same position, one delay apart.
    if (spawn->Amount - 1 >= 1) {
        auto* next = New<TroopSpawnData>(spawn->TroopType, spawn->BoardPosition, spawn->SpawnMode, spawn->Amount - 1);
        Service::SimTimerManager->CreateSimTimer(TIMER_DELAY, false,
                                                 Bind(this, &SpawnDefensiveTroopStoryAction::OnTimer), next);
    }
}

PauseBattleStoryAction::PauseBattleStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PauseBattleStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void PauseBattleStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // A scale of 0 holds the simulation clock. The scale stays in force after this step has
    // completed; ResumeBattleStoryAction sets it to 1.
    Service::SimTimeEngine->ScaleTime(0);
    ReportComplete();
}

ResumeBattleStoryAction::ResumeBattleStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ResumeBattleStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ResumeBattleStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Sets the scale to 1 outright; a different scale in force before the pause is not remembered
    // or restored.
    Service::SimTimeEngine->ScaleTime(1);
    ReportComplete();
}

AllowDeployStoryAction::AllowDeployStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void AllowDeployStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void AllowDeployStoryAction::Execute() {
    AbstractStoryAction::Execute();
    Service::UserInputInhibitor->AllowDeploy();
    ReportComplete();
}

MoveCameraStoryAction::MoveCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void MoveCameraStoryAction::Prepare() {
    VerifyArgumentCount(2);
    if (!ReadInt(0, boardX) || !ReadInt(1, boardZ)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void MoveCameraStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The pan gets no callback, so the step completes without waiting for the camera to arrive. A
    // later step can't take the new view for granted.
    Service::WorldInitializer->View->PanToLocation(CellToWorld(boardX, boardZ));
    ReportComplete();
}

ZoomCameraStoryAction::ZoomCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ZoomCameraStoryAction::Prepare() {
    VerifyArgumentCount(1);
    int32_t percent = 0;
    if (!ReadInt(0, percent)) {
        MakeDegenerate();
        return;
    }
    // A whole percent becomes a factor: 150 gives 1.5 and 50 gives 0.5. No limits are applied
    // here.
    zoomAmount = static_cast<float>(percent) / 100.0f;
    ReportPrepared();
}

void ZoomCameraStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    Service::WorldInitializer->View->ZoomTo(zoomAmount);
    ReportComplete();
}

PanToPlanetStoryAction::PanToPlanetStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PanToPlanetStoryAction::Prepare() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const std::string prepareString = vo->PrepareString();
    // The player's current planet is the starting choice. The keyword FIRST_PLANET_NAME swaps it
    // for the first unlocked planet, if there is one, and any other text is taken as a planet uid.
    // An empty string, or the keyword with nothing unlocked, keeps the current planet.
    std::string planetUid = player->PlanetId();
    if (prepareString == FIRST_PLANET_NAME) {
        if (const std::string first = player->GetFirstPlanetUnlockedUID(); !first.empty()) {
            planetUid = first;
        }
    } else if (!prepareString.empty()) {
        planetUid = prepareString;
    }
    const GalaxyPlanetController* planets = Service::GalaxyPlanetController;
    // The controller can be null; that is treated like an unknown planet.
    planet = planets ? planets->GetPlanet(planetUid) : nullptr;
    const bool inGalaxy = Service::GameStateMachine->IsIn<GalaxyState>();
    // Both are needed: a planet to pan to, and the galaxy state in which the pan takes place.
    if (planet && inGalaxy) {
        ReportPrepared();
        return;
    }
    if (inGalaxy) {
        Service::Logger->ErrorFormat("PanToPlanetStoryAction: No Valid planet specified for: {0}: prepare: {1}",
                                     vo->Uid(), prepareString);
    } else if (!planet) {
        Service::Logger->Error("PanToPlanetStoryAction: Can't do PanToPlanetStoryAction when not in Galaxy view");
    } else {
        Service::Logger->Error("PanToPlanetStoryAction: We're not in Galaxy State");
    }
    // Reported prepared like any other, so that the story goes on in order; it completes once it runs.
    MakeDegenerate();
}

void PanToPlanetStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // With the planets loaded the pan starts at once. Otherwise the step waits for the loading
    // event, and OnEvent starts the pan from there.
    if (Service::GalaxyPlanetController->AreAllPlanetsLoaded()) {
        Pan();
        return;
    }
    listening.push_back(EventId::PlanetsLoadingComplete);
    Service::EventManager->RegisterObserver(this, EventId::PlanetsLoadingComplete);
}

void PanToPlanetStoryAction::Pan() {
    // The observer is registered before the pan starts, so an end that is announced during the
    // PanToPlanet call itself is still heard. Each registration is also noted in listening, which
    // is what StopListening works from.
    listening.push_back(EventId::GalaxyStatePanToPlanetComplete);
    Service::EventManager->RegisterObserver(this, EventId::GalaxyStatePanToPlanetComplete);
    Service::GalaxyViewController->PanToPlanet(planet);
}

void PanToPlanetStoryAction::StopListening() {
    // The exchange empties the list before the loop runs, so a second call, such as Destroy after
    // the pan has ended, finds nothing to unregister.
    for (const EventId id : std::exchange(listening, {})) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

EatResponse PanToPlanetStoryAction::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::PlanetsLoadingComplete) {
        // Must come before Pan, which registers for the next event; the other way round, that new
        // registration would be removed and the end of the pan missed.
        StopListening();
        Pan();
    } else if (cookie.TryAs<std::string>() == std::optional<std::string>(planet->VO->Uid())) {
        // The ends of pans to other planets are not this one's.
        StopListening();
        ReportComplete();
    }
    // The event is left for other observers, which may be waiting for the same loading or pan.
    return EatResponse::NotEaten;
}

void PanToPlanetStoryAction::Destroy() {
    // Unregistering here keeps later events from reaching an action that has been torn down in the
    // middle of its wait.
    StopListening();
    AbstractStoryAction::Destroy();
}

SpinPlanetForwardStoryAction::SpinPlanetForwardStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void SpinPlanetForwardStoryAction::Prepare() {
    const GalaxyPlanetController* planets = Service::GalaxyPlanetController;
    // A named planet must exist, or the step goes degenerate. Without a name the step picks one
    // itself, and the rest of the method falls back from choice to choice and reports prepared in
    // the end.
    if (!prepareArgs.empty()) {
        planet = planets ? planets->GetPlanet(prepareArgs[0]) : nullptr;
        if (!planet) {
            Service::Logger->ErrorFormat("Story Action {0} names the planet {1}, which is not in the galaxy", vo->Uid(),
                                         prepareArgs[0]);
            MakeDegenerate();
            return;
        }
        ReportPrepared();
        return;
    }
    // While the planets are still loading there are none yet, as if none were unlocked.
    const std::vector<Planet*> unlocked = planets ? planets->GetListOfUnlockedPlanets() : std::vector<Planet*>{};
    // Takes the first unlocked planet whose uid is not the default one, in the order of the list.
    const auto other = std::ranges::find_if(
        unlocked, [](const Planet* candidate) { return candidate->VO->Uid() != Planet::DEFAULT_UID; });
    if (other != unlocked.end()) {
        planet = *other;
    } else if (!unlocked.empty()) {
        Service::Logger->Error("Could not find any unlocked planets other than the default");
        // The search found no other uid, so whatever is in this list is the default planet and the
        // last entry serves as well as another.
        planet = unlocked.back();
    } else {
        Service::Logger->Error("Could not find any unlocked planets at all");
        // With nothing unlocked, a new Planet is made from the static record of the default one.
        // If that record is absent too, planet stays null.
        if (PlanetVO* home = Service::StaticDataController->GetOptional<PlanetVO>(Planet::DEFAULT_UID)) {
            planet = New<Planet>(home);
        }
    }
    ReportPrepared();
}

// The galaxy turns softly and the story stays here.
void SpinPlanetForwardStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // Null only when no choice in Prepare gave a planet; the turn is then skipped.
    if (planet) {
        Service::GalaxyViewController->RotatePlanetToForeground(planet, true);
    }
}

void SpinPlanetForwardStoryAction::Destroy() {
    planet = nullptr;
    AbstractStoryAction::Destroy();
}

TransitionToWorldStoryAction::TransitionToWorldStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TransitionToWorldStoryAction::Prepare() {
    VerifyArgumentCount(1);
    // The lookup serves only as an existence check and its result is dropped, since Execute builds
    // the battle data from the uid.
    if (!ReadText(0, battleUid) || !FindRecord<BattleTypeVO>(vo->Uid(), battleUid)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void TransitionToWorldStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // Completion hangs on the callback: the step stays open until the battle state has been
    // reached, and OnArrived then lets the story go on. DefendBaseStoryAction passes an empty
    // callback instead.
    BattleStartState::GoToBattleStartState(BattleInitializationData::CreateFromBattleTypeVO(battleUid),
                                           Bind(this, &TransitionToWorldStoryAction::OnArrived));
}

void TransitionToWorldStoryAction::OnArrived() {
    ReportComplete();
}

void TransitionToWorldStoryAction::Destroy() {
    // The move goes on; its end then reaches an action that reports nothing.
    AbstractStoryAction::Destroy();
}

TransitionToHomeStoryAction::TransitionToHomeStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void TransitionToHomeStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void TransitionToHomeStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Already being home means there is no arrival to wait for, so the step completes at once and
    // starts no move.
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        Service::Logger->Warn("TransitionToHomeStoryAction executed but already home.");
        ReportComplete();
        return;
    }
    // As in TransitionToWorldStoryAction, nothing is reported here; OnArrived reports complete
    // when the move has ended.
    HomeState::GoToHomeState(Bind(this, &TransitionToHomeStoryAction::OnArrived), false);
}

void TransitionToHomeStoryAction::OnArrived() {
    ReportComplete();
}

}  // namespace kelvos
