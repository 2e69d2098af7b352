/*
 * Runs a defence mission as a sequence of attacking waves. Starting a mission parses its waves and
 * deploys the first; each wave's groups are queued with a due time and landed by OnSimTime. Troops
 * that count are listed in the wave and struck off as they are killed. When none is left and no
 * group is due, the wave ends and a timer brings the next, or AllWavesClear is set after the last.
 * EndEncounter must follow to remove the observers and timers and let another mission start.
 */
#include "game/battle/defense/DefensiveBattleController.h"

#include "game/battle/BattleController.h"
#include "game/battle/defense/DefenseWave.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/combat/troops/AbstractDeployableController.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/BattleScriptRecords.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/PlanetView.h"
#include "game/views/world/life/TrapViewController.h"

namespace kelvos {

namespace {

// The order of the comma-separated fields of a group. For example, "x,3,90,40,20,5" is three
// troops of uid x around 90 degrees, fanned over 40, on a square of side 20, five seconds after
// the wave begins.
enum TroopGroupField : size_t {
    TROOP_UID_ARG,
    QUANTITY_ARG,
    DIRECTION_ARG,
    SPREAD_ARG,
    RANGE_ARG,
    TIME_ARG,
    ARGUMENT_COUNT
};

constexpr int32_t FULL_CIRCLE_DEGREES = 360;
// ParseTroopGroup cuts a larger range down to this.
constexpr int32_t MAX_GROUP_RANGE = Units::DEPLOYABLE_GRID_SIZE - 1;
constexpr float DEFENSE_ZOOM = 0.7f;
constexpr float NEXT_WAVE_SHOW_SECONDS = 3.0f;
constexpr float NEXT_WAVE_FADE_SECONDS = 2.0f;

// Null when a field cannot be read.
DefenseTroopGroup* ParseTroopGroup(const std::vector<std::string>& fields, int32_t directionOffset) {
    // Checked before the fields are indexed. A group with more than six fields passes, and the
    // extra ones are ignored.
    if (fields.size() < ARGUMENT_COUNT) {
        return nullptr;
    }
    const std::optional<int32_t> quantity = ParseInt(fields[QUANTITY_ARG]);
    const std::optional<int32_t> direction = ParseInt(fields[DIRECTION_ARG]);
    const std::optional<int32_t> spread = ParseInt(fields[SPREAD_ARG]);
    const std::optional<int32_t> range = ParseInt(fields[RANGE_ARG]);
    const std::optional<uint32_t> seconds = ParseUInt(fields[TIME_ARG]);
    if (!quantity || !direction || !spread || !range || !seconds) {
        return nullptr;
    }
    auto* group = New<DefenseTroopGroup>();
    group->TroopUid = fields[TROOP_UID_ARG];
    group->Quantity = *quantity;
    // Wraps the sum into one turn: 300 with an offset of 100 gives 40.
    group->Direction = (*direction + directionOffset) % FULL_CIRCLE_DEGREES;
    group->Spread = *spread;
    group->Range = std::min(*range, MAX_GROUP_RANGE);
    group->Seconds = *seconds;
    return group;
}

}  // namespace

DefensiveBattleController::DefensiveBattleController() {
    Service::DefensiveController = this;
}

// Stays true between waves and after the last one, until EndEncounter clears the mission.
bool DefensiveBattleController::Active() const {
    return currentMission != nullptr;
}

// Reads a first encounter uid, then pairs of delay and uid: "a 10 b 5 c" gives a at once, b 10
// seconds after a has ended and c 5 seconds after b. A delay left without a uid at the end is
// dropped. The result holds at least one wave, which StartDefenseMission relies on.
std::vector<DefenseWave*> DefensiveBattleController::ParseWaves(const std::string& waveData) {
    const std::vector<std::string> tokens = Text::Split(waveData, ' ');
    std::vector<DefenseWave*> waves = {New<DefenseWave>(tokens.empty() ? waveData : tokens[0], 0.0f)};
    for (size_t index = 1; index + 1 < tokens.size(); index += 2) {
        // An unreadable or negative delay becomes 0. EndCurrentWave converts it to unsigned
        // milliseconds, which is not defined for a negative value.
        waves.push_back(New<DefenseWave>(tokens[index + 1], std::max(ParseFloat(tokens[index]).value_or(0.0f), 0.0f)));
    }
    return waves;
}

// All or nothing: one group that cannot be read discards those before it and gives nullopt. The
// uid serves just to name the data in the log.
std::optional<std::vector<DefenseTroopGroup*>> DefensiveBattleController::ParseTroopGroups(
    const std::string& uid, const std::string& encounterData, int32_t directionOffset) {
    std::vector<DefenseTroopGroup*> groups;
    for (const std::string& text : Text::Split(Text::Trim(encounterData), ' ')) {
        const std::vector<std::string> fields = Text::Split(text, ',');
        // A wrong number of fields is logged here, but it is ParseTroopGroup that decides whether
        // the group can still be read.
        if (fields.size() != ARGUMENT_COUNT) {
            Service::Logger->ErrorFormat("Bad Metadata. There is an error parsing group {0} of DefenseEncounter {1}",
                                         groups.size(), uid);
        }
        DefenseTroopGroup* group = ParseTroopGroup(fields, directionOffset);
        if (!group) {
            Service::Logger->ErrorFormat("There was an error parsing the data for DefenseEncounter: {0}", uid);
            return std::nullopt;
        }
        groups.push_back(group);
    }
    return groups;
}

// Maps an angle to a point on the edge of a square centred on the origin. Each side covers 90
// degrees around its middle. With a size of 40, 0 gives (20, 0), 90 gives (0, 20) and 180 gives
// (-20, 0). A slightly negative angle, as a fan around 0 produces, falls on the first side.
IntPosition DefensiveBattleController::GetBoardEdge(int32_t degrees, int32_t gridSize) {
    constexpr int32_t FIXED_ONE = 1024;
    constexpr int32_t HALF_SIDE_DEGREES = 45;
    const int32_t angle = degrees % FULL_CIRCLE_DEGREES;
    const int32_t half = gridSize / 2;
    // Linear in the angle, not by its tangent; the missions' directions were tuned to this.
    const auto along = [&](int32_t middleOfSide) {
        // Fixed-point arithmetic in whole numbers. For a half side of 20 and 30 degrees past the
        // middle, 30 * 1024 / 45 is 682, and 20 * 682 / 1024 is 13. The multiplication comes
        // first, since 30 / 45 alone would be 0.
        return half * ((angle - middleOfSide) * FIXED_ONE / HALF_SIDE_DEGREES) / FIXED_ONE;
    };
    if (angle <= 45) {
        return {half, along(0)};
    }
    if (angle <= 135) {
        return {-along(90), half};
    }
    if (angle <= 225) {
        return {-half, -along(180)};
    }
    if (angle <= 315) {
        return {along(270), -half};
    }
    // Measured back from 360, so that the first side continues below its middle: 350 degrees with
    // a size of 40 gives (20, -4).
    return {half, along(FULL_CIRCLE_DEGREES)};
}

// Answers the position itself when it is off the board or not spawn protected. Otherwise it
// searches towards lower coordinates in growing steps: from (10, 10) it tries (9, 9), (9, 10) and
// (10, 9), then the same with a step of 2. Candidates off the board are skipped. If none will do,
// the original position is returned with a warning.
IntPosition DefensiveBattleController::GetNearestValidBoardPosition(int32_t locX, int32_t locZ) {
    const Board* board = Service::BoardController->Board;
    const BoardCell* wanted = board->GetCellAt(locX, locZ);
    if (!wanted || wanted->IsNotSpawnProtected()) {
        return {locX, locZ};
    }
    for (int32_t step = 1; step < board->BoardSize; ++step) {
        for (const IntPosition candidate :
             {IntPosition{locX - step, locZ - step}, IntPosition{locX - step, locZ}, IntPosition{locX, locZ - step}}) {
            const BoardCell* cell = board->GetCellAt(candidate.x, candidate.z);
            if (cell && cell->IsNotSpawnProtected()) {
                return candidate;
            }
        }
    }
    Service::Logger->WarnFormat("Could not find valid spawn location near {0}, {1}", locX, locZ);
    return {locX, locZ};
}

void DefensiveBattleController::StartDefenseMission(CampaignMissionVO* mission) {
    if (Active()) {
        Service::Logger->WarnFormat("Mission {0} is already in progress.  Cannot start Mission {1}.",
                                    currentMission->Uid(), mission->Uid());
        return;
    }
    currentMission = mission;
    const std::vector<DefenseWave*> parsed = ParseWaves(mission->Waves());
    waves.assign(parsed.begin(), parsed.end());
    wavesDeployed = 0;
    AllWavesClear = false;
    // Seeded before the first wave is deployed, because DeployNextWave draws the wave's direction
    // from it.
    waveRandom = Service::Rand->SimSeed();
    if (mission->IsRaidDefense()) {
        // Paired with UnregisterBattleObservers in EndEncounter.
        Service::RaidDefenseController->OnStartRaidDefenseMission();
    }
    Service::EventManager->RegisterObserver(this, EventId::EntityKilled, EventPriority::BeforeDefault);
    Service::SimTimeEngine->RegisterSimTimeObserver(this, SimTimeEngine::AHEAD_OF_TIMERS);
    for (const auto& trap : EntitiesOf(Service::EntityController->GetNodeList<TrapNode>())) {
        Service::TrapViewController->UpdateTrapVisibility(trap);
    }
    Service::WorldInitializer->View->ZoomTo(DEFENSE_ZOOM);
    Service::WorldInitializer->View->PanToLocation({});
    // The battle begins with its first wave, between two steps of the simulation as a replay begins it. Begun by
    // the first troop to land, inside the step that lands it, its clock would count its seconds one step later
    // than the replay's does, and a replay would end a step early when the battle was won just before a second
    // was up.
    AbstractDeployableController::EnsureBattlePlayState();
    DeployNextWave(0, {});
}

void DefensiveBattleController::DeployNextWave(uint32_t id, const Cookie&) {
    // Called by a timer, this removes the timer that has just fired; left in the list, it would
    // keep EndWaveIfBeaten from ever ending the wave. The direct call for the first wave passes 0
    // and finds an empty list.
    std::erase(timers, id);
    currentWave = waves[wavesDeployed++];
    // One offset is drawn for the whole wave, so its groups turn together and keep their
    // directions relative to each other. Fixed waves are not turned.
    const int32_t directionOffset =
        currentMission->FixedWaves() ? 0 : Rand::SimRange(waveRandom, 0, FULL_CIRCLE_DEGREES);
    const std::string& sourceUid = currentWave->Encounter ? currentWave->Encounter->Uid() : currentMission->Uid();
    for (DefenseTroopGroup* group : currentWave->ParseGroups(sourceUid, directionOffset)) {
        // Due times are on the running clock stepEnd: at 12000, a group with 5 seconds is due at
        // 17000. A group with 0 seconds waits for the next call of OnSimTime. Widening before the
        // multiplication keeps large values from overflowing 32 bits.
        dueGroups.push_back({.due = stepEnd + uint64_t{group->Seconds} * 1000, .group = group});
    }
    if (dueGroups.empty()) {
        // No troop will come to start the battle, and only a running battle can end.
        AbstractDeployableController::EnsureBattlePlayState();
        EndCurrentWave();
    }
}

// A group lands at the start of the step in which it falls due, before anything of that step has moved, as a
// player's troops land between two steps; the record stamps the landing with the battle's time at the step's
// start, and a replay lands it in the step's first millisecond, ahead of the step's other timers. Landed by a
// timer of its own at its millisecond, it would come after a shot due earlier in the same step, where its
// replay lands it before the shot, which then strikes it.
void DefensiveBattleController::OnSimTime(uint32_t dt) {
    stepEnd += dt;
    while (true) {
        // The earliest due, and of those due together the first of the wave.
        const auto next = std::ranges::min_element(dueGroups, {}, &DueGroup::due);
        if (next == dueGroups.end() || next->due > stepEnd) {
            return;
        }
        // Held by a reference of its own, since erasing the entry drops the one in the list while
        // DeployGroup still needs the group.
        const Ref<DefenseTroopGroup> group = next->group;
        dueGroups.erase(next);
        DeployGroup(group.Get());
    }
}

void DefensiveBattleController::DeployGroup(const DefenseTroopGroup* group) {
    auto* troopType = Service::StaticDataController->Get<TroopTypeVO>(group->TroopUid);
    // The wave is checked before each troop, because a death during the landing can end it through
    // OnEvent.
    for (int32_t index = 0; index < group->Quantity && currentWave; ++index) {
        DeployTroop(troopType, group, index);
    }
    // Needed for a group that adds nobody to the wave, such as healers alone or troops that failed
    // to spawn: no later kill would then end the wave.
    EndWaveIfBeaten();
}

void DefensiveBattleController::DeployTroop(TroopTypeVO* troopType, const DefenseTroopGroup* group, int32_t index) {
    int32_t angle = group->Direction;
    // Spreads the troops evenly from one end of the fan to the other: three troops with direction
    // 90 and spread 40 land at 70, 90 and 110. A single troop lands in the middle, and leaving it
    // out here also avoids a division by zero.
    if (group->Quantity > 1) {
        angle += index * group->Spread / (group->Quantity - 1) - group->Spread / 2;
    }
    const IntPosition edge = GetBoardEdge(angle, group->Range);
    const IntPosition position = GetNearestValidBoardPosition(edge.x, edge.z);
    SmartEntity* troop = Service::TroopController->SpawnTroop(troopType, TeamType::Attacker, position,
                                                              TroopSpawnMode::Unleashed, index == 0);
    if (!troop) {
        return;
    }
    // A healer still lands and is reported below, but is not listed, so the wave can end while it
    // lives.
    if (currentWave && !troopType->IsHealer()) {
        currentWave->Troops.emplace_back(troop);
    }
    Service::CombatController->OnTroopDeployed(troopType->Uid(), TeamType::Attacker, position);
    Service::EventManager->SendEvent(EventId::TroopDeployed, troop);
}

EatResponse DefensiveBattleController::OnEvent(EventId, const Cookie& cookie) {
    // Kills of buildings, healers or defenders erase nothing from the list and so cannot end the
    // wave.
    if (currentWave && std::erase(currentWave->Troops, cookie.As<SmartEntity>()) > 0) {
        EndWaveIfBeaten();
    }
    return EatResponse::NotEaten;
}

void DefensiveBattleController::EndWaveIfBeaten() {
    // An empty troop list is not enough: early groups may be beaten while later ones are still
    // due.
    if (currentWave && currentWave->Troops.empty() && timers.empty() && dueGroups.empty()) {
        EndCurrentWave();
    }
}

void DefensiveBattleController::EndCurrentWave() {
    // Cleared first, so that kills between two waves are ignored and the wave cannot end twice.
    currentWave = nullptr;
    if (wavesDeployed >= waves.size()) {
        // The mission stays active and its observers stay registered; EndEncounter removes them.
        AllWavesClear = true;
        return;
    }
    // DeployNextWave has already moved the count on, so this is the delay of the coming wave. A
    // delay of 2.5 sets a timer of 2500 milliseconds and is announced as 2 seconds.
    const float delay = waves[wavesDeployed]->Delay;
    timers.push_back(Service::SimTimerManager->CreateSimTimer(static_cast<uint32_t>(delay * 1000.0f), false,
                                                              Bind(this, &DefensiveBattleController::DeployNextWave)));
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(
        Service::Lang->Get("NEXT_WAVE_IN", static_cast<int32_t>(delay)), NEXT_WAVE_SHOW_SECONDS,
        NEXT_WAVE_FADE_SECONDS);
}

void DefensiveBattleController::EndEncounter() {
    // Makes a second call, or one without a mission, do nothing.
    if (!Active()) {
        return;
    }
    Service::EventManager->UnregisterObserver(this, EventId::EntityKilled);
    if (Service::SimTimeEngine) {
        Service::SimTimeEngine->UnregisterSimTimeObserver(this);
    }
    if (currentMission->IsRaidDefense()) {
        // StartDefenseMission deploys a wave at once, so the count is at least 1 here. The record
        // must be read before the waves are cleared below, and a wave without one leaves an empty
        // id.
        const DefenseEncounterVO* lastEncounter = waves[wavesDeployed - 1]->Encounter;
        Service::RaidDefenseController->FinalWaveIdOfLastDefense = lastEncounter ? lastEncounter->Uid() : std::string();
        Service::RaidDefenseController->UnregisterBattleObservers();
    }
    currentMission = nullptr;
    currentWave = nullptr;
    waves.clear();
    dueGroups.clear();
    // The member list is emptied before the first timer is killed, so the loop runs over a copy
    // that nothing else can change. A timer left alive would call DeployNextWave with no waves to
    // index.
    for (const uint32_t timer : std::exchange(timers, {})) {
        Service::SimTimerManager->KillSimTimer(timer);
    }
    // Keeps the damage of the battle with the player after the defence is over.
    Service::CurrentPlayer->DamagedBuildings = Service::CombatController->GetBuildingDamageMap();
}

}  // namespace kelvos
