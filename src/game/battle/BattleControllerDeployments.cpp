/*
 * Keeps the books on units as they enter a battle: each deployment is taken off the side's
 * deployable data and added to its deployed data. Deployments by the player's own team are then
 * charged either to the battle's provided units or to a list of records, which is handed over to
 * the server in batches. Squad troops go in all at once and have a path of their own. The queries
 * at the end read the same deployable data to tell what is left and whether the player still has
 * anything to send in. All of it works on the current battle, so one must be set up first.
 */
#include "game/battle/BattleController.h"

#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattleActions.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

// Pointers to members pick the collections, so that one OnUnitDeployed serves troops, special
// attacks, heroes and champions. The name appears only in the error log, and the action is stored
// in each deployment record.
struct BattleController::UnitKind {
    const char* name;
    const char* action;
    BattleDeploymentData::Counts BattleDeploymentData::* counts;
    BattleDeploymentData::Records BattleDeploymentData::* records;
};

namespace {

// An absent collection differs from an empty one, so writers go through here to create it before
// they add to it.
template <class T>
T& MadeOnFirstUse(std::optional<T>& collection) {
    return collection ? *collection : collection.emplace();
}

// Lets the getters return a reference even where there is no data or no collection. The empty one
// is static, so the reference stays valid after the call.
template <class T>
const T& CollectionOrEmpty(const BattleDeploymentData* data, std::optional<T> BattleDeploymentData::* member) {
    static const T EMPTY;
    return data && data->*member ? *(data->*member) : EMPTY;
}

// Deployed units stay in the map with a count of zero, so a map that is not empty can still have
// nothing left.
bool HasAnyLeft(const CountMap& counts) {
    return std::ranges::any_of(counts, [](const auto& entry) { return entry.second > 0; });
}

// Answers whether there was one of the battle's own units to use.
bool UseSeededUnit(BattleDeploymentData::Counts& seeded, const std::string& uid) {
    // With a count of 2, the first use leaves 1 and the second removes the entry. A third finds
    // nothing and answers false, which makes that unit one of the player's own.
    int32_t* count = seeded ? Find(*seeded, uid) : nullptr;
    if (count && --*count < 1) {
        seeded->erase(uid);
    }
    return count != nullptr;
}

}  // namespace

// Any team other than the defender gets the attacker's data.
BattleDeploymentData* BattleController::DeployableDataOf(TeamType team) const {
    return team == TeamType::Defender ? currentBattle->DefenderDeployableData : currentBattle->AttackerDeployableData;
}

BattleDeploymentData* BattleController::DeployedDataOf(TeamType team) const {
    return team == TeamType::Defender ? currentBattle->DefenderDeployedData : currentBattle->AttackerDeployedData;
}

BattleDeploymentData* BattleController::GetPlayerDeployableData() const {
    return DeployableDataOf(CurrentPlayerTeamType);
}

BattleDeploymentData* BattleController::GetPlayerDeployedData() const {
    return DeployedDataOf(CurrentPlayerTeamType);
}

void BattleController::OnTroopDeployed(const std::string& uid, TeamType team, IntPosition boardPosition) {
    OnUnitDeployed({"TroopData", TroopPlacedAction::ACTION_ID, &BattleDeploymentData::TroopData,
                    &BattleDeploymentData::TroopDataList},
                   uid, team, boardPosition);
}

void BattleController::OnSpecialAttackDeployed(const std::string& uid, TeamType team, IntPosition boardPosition) {
    OnUnitDeployed({"SpecialAttackData", SpecialAttackDeployedAction::ACTION_ID,
                    &BattleDeploymentData::SpecialAttackData, &BattleDeploymentData::SpecialAttackDataList},
                   uid, team, boardPosition);
}

void BattleController::OnHeroDeployed(const std::string& uid, TeamType team, IntPosition boardPosition) {
    OnUnitDeployed({"HeroData", HeroDeployedAction::ACTION_ID, &BattleDeploymentData::HeroData,
                    &BattleDeploymentData::HeroDataList},
                   uid, team, boardPosition);
}

void BattleController::OnChampionDeployed(const std::string& uid, TeamType team, IntPosition boardPosition) {
    OnUnitDeployed({"ChampionData", ChampionDeployedAction::ACTION_ID, &BattleDeploymentData::ChampionData,
                    &BattleDeploymentData::ChampionDataList},
                   uid, team, boardPosition);
}

void BattleController::OnUnitDeployed(const UnitKind& kind, const std::string& uid, TeamType team,
                                      IntPosition boardPosition) {
    BattleDeploymentData::Counts& deployable = DeployableDataOf(team)->*kind.counts;
    // A unit that is missing here is logged, yet still recorded below as deployed, because it is
    // already on the board.
    if (int32_t* left = deployable ? Find(*deployable, uid) : nullptr) {
        --*left;
    } else {
        Service::Logger->ErrorFormat("No {0} found for : {1}", kind.name, uid);
    }

    BattleDeploymentData* deployed = DeployedDataOf(team);
    // The same record goes into the battle's list and into the spend list, so both carry the same
    // battle time and position.
    const DeploymentRecord record{uid, kind.action, Now(), boardPosition.x, boardPosition.z};
    ++MadeOnFirstUse(deployed->*kind.counts)[uid];
    MadeOnFirstUse(deployed->*kind.records).push_back(record);
    // The team is checked first because UseSeededUnit changes the counts: the other side's
    // deployments must not use up the player's provided units.
    if (team == CurrentPlayerTeamType && !UseSeededUnit(seededRemaining.Get()->*kind.counts, uid)) {
        troopsSpendDelta.push_back(record);
    }
}

void BattleController::OnCreatureDeployed(const std::string& troopUid, const std::string& specialAttackUid,
                                          TeamType team, IntPosition boardPosition) {
    // Creatures are unique, so the entry is removed rather than counted down. Unlike the counted
    // units, one that is not found is not recorded at all.
    if (!MadeOnFirstUse(DeployableDataOf(team)->CreatureData).erase(troopUid)) {
        Service::Logger->ErrorFormat("A deployable creature uid:{0} not found in {1} deployables!", troopUid, team);
        return;
    }
    BattleDeploymentData* deployed = DeployedDataOf(team);
    // The lookup also creates the map, which the assignment below relies on. A repeated creature
    // keeps its first special attack, but still gets another record.
    if (MadeOnFirstUse(deployed->CreatureData).contains(troopUid)) {
        Service::Logger->Error("A creature was deployed twice!");
    } else {
        (*deployed->CreatureData)[troopUid] = specialAttackUid;
    }
    const DeploymentRecord record{troopUid, CreatureDeployedAction::ACTION_ID, Now(), boardPosition.x, boardPosition.z};
    MadeOnFirstUse(deployed->CreatureDataList).push_back(record);
    if (team == CurrentPlayerTeamType && !MadeOnFirstUse(seededRemaining->CreatureData).erase(troopUid)) {
        troopsSpendDelta.push_back(record);
    }
}

void BattleController::CallDeployableSpendCommand() {
    // Until the battle has its id, the records stay in the list and go out with a later call. The
    // exchange empties the list as it fills the request, so no record is sent twice.
    if (!troopsSpendDelta.empty() && !currentBattle->RecordID.empty()) {
        SendSpendRequest(New<DeployableSpendRequest>(currentBattle->RecordID, std::exchange(troopsSpendDelta, {})));
    }
}

// Squad troops are reported by the time and place of their landing, not by unit records, and do
// not pass through the spend list.
void BattleController::SendSquadDeployedCommand(int32_t x, int32_t z) {
    if (AllowTroopSpend()) {
        SendSpendRequest(New<DeployableSpendRequest>(currentBattle->RecordID, Now(), x, z));
    }
}

void BattleController::SendSpendRequest(DeployableSpendRequest* request) {
    if (currentBattle->RecordID == TEST_BATTLE_RECORD_ID && currentBattle->IsRaidDefense()) {
        return;  // The raid was over before it began, and the server has no such battle.
    }
    // The request is the same in both cases; only the command that carries it differs for a squad
    // war.
    if (IsSquadWarsBattle()) {
        Service::ServerAPI->Sync(New<SquadWarSpendDeployablesCommand>(request));
    } else {
        Service::ServerAPI->Sync(New<DeployableSpendCommand>(request));
    }
}

void BattleController::OnSquadTroopsDeployed() {
    CurrentBattle* battle = currentBattle;
    // Set in replays too, since CanPlayerDeploySquadTroops and AllPlayerTroopsDeployed read it
    // there as well. The rest is skipped in a replay, so watching one leaves the viewer's own
    // squad troops alone.
    battle->PlayerDeployedGuildTroops = true;
    if (battle->IsReplay) {
        return;
    }
    const bool defending = battle->IsSquadDeployAllowedInRaid();
    const SharedCounts& available =
        defending ? battle->DefenderGuildTroopsAvailable : battle->AttackerGuildTroopsAvailable;
    // The whole stock counts as used at once, whichever side it fights on: a defender's goes into
    // the destroyed counts, an attacker's into the deployed ones. Without a stock the result is an
    // empty map.
    CountMap& spent = defending ? battle->DefenderGuildTroopsDestroyed : battle->AttackerGuildTroopsDeployed;
    spent = available ? *available : CountMap();
    DeployedDataOf(defending ? TeamType::Defender : TeamType::Attacker)->SquadData = spent;
    Service::SquadController->StateManager->Troops.clear();
}

const CountMap& BattleController::GetAllPlayerDeployableTroops() const {
    return CollectionOrEmpty(GetPlayerDeployableData(), &BattleDeploymentData::TroopData);
}

const CountMap& BattleController::GetAllPlayerDeployableSpecialAttacks() const {
    return CollectionOrEmpty(GetPlayerDeployableData(), &BattleDeploymentData::SpecialAttackData);
}

const CountMap& BattleController::GetAllPlayerDeployableHeroes() const {
    return CollectionOrEmpty(GetPlayerDeployableData(), &BattleDeploymentData::HeroData);
}

const CountMap& BattleController::GetAllPlayerDeployableChampions() const {
    return CollectionOrEmpty(GetPlayerDeployableData(), &BattleDeploymentData::ChampionData);
}

const BattleDeploymentData::CreatureMap& BattleController::GetAllPlayerDeployableCreatures() const {
    return CollectionOrEmpty(GetPlayerDeployableData(), &BattleDeploymentData::CreatureData);
}

int32_t BattleController::GetPlayerDeployableTroopCount(const std::string& uid) const {
    return GetOr(GetAllPlayerDeployableTroops(), uid, 0);
}

int32_t BattleController::GetPlayerDeployableSpecialAttackCount(const std::string& uid) const {
    return GetOr(GetAllPlayerDeployableSpecialAttacks(), uid, 0);
}

int32_t BattleController::GetPlayerDeployableHeroCount(const std::string& uid) const {
    return GetOr(GetAllPlayerDeployableHeroes(), uid, 0);
}

int32_t BattleController::GetPlayerDeployableChampionCount(const std::string& uid) const {
    return GetOr(GetAllPlayerDeployableChampions(), uid, 0);
}

// The creature map holds a special attack's uid for each creature, not a number, so being present
// counts as one.
int32_t BattleController::GetPlayerDeployableCreatureCount(const std::string& uid) const {
    return GetAllPlayerDeployableCreatures().contains(uid) ? 1 : 0;
}

// Squad troops can be sent in once per battle, and only in the kinds of battle listed here.
bool BattleController::CanPlayerDeploySquadTroops() const {
    const CurrentBattle* battle = currentBattle;
    const bool allowed = battle->Type == BattleType::Pvp || IsSquadWarsBattle() || battle->IsSquadDeployAllowedInRaid();
    if (!allowed || battle->PlayerDeployedGuildTroops) {
        return false;
    }
    if (battle->IsReplay) {
        // What counts is what the attacker had then, not what the viewer has now.
        return battle->AttackerGuildTroopsAvailable && HasAnyLeft(*battle->AttackerGuildTroopsAvailable);
    }
    return SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() > 0;
}

// Answers whether the player has nothing left that could keep the battle going, so some units may
// remain. With only three healers left, for example, the troop loop finds nothing to hold it.
bool BattleController::AllPlayerTroopsDeployed() const {
    // Healers and creatures do not keep a battle going.
    for (const auto& [uid, count] : GetAllPlayerDeployableTroops()) {
        // A count of zero skips the lookup, and a uid without static data is passed over like a
        // healer.
        const auto* troop = count > 0 ? Service::StaticDataController->GetOptional<TroopTypeVO>(uid) : nullptr;
        if (troop && !troop->IsHealer()) {
            return false;
        }
    }
    if (HasAnyLeft(GetAllPlayerDeployableSpecialAttacks()) || HasAnyLeft(GetAllPlayerDeployableChampions())) {
        return false;
    }
    // One hero per battle is enough: once any has been deployed, those still in the deployable
    // data no longer count.
    const bool heroUsed =
        !CollectionOrEmpty(currentBattle->AttackerDeployedData, &BattleDeploymentData::HeroData).empty();
    if (!heroUsed && HasAnyLeft(GetAllPlayerDeployableHeroes())) {
        return false;
    }
    // The flag is set when the squad is called in, while its troops may still be appearing, so the
    // answer stays false until the spawning is over.
    if (currentBattle->PlayerDeployedGuildTroops && Service::SquadTroopAttackController->Spawning) {
        return false;
    }
    return !CanPlayerDeploySquadTroops();
}

}  // namespace kelvos
