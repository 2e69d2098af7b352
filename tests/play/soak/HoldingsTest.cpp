#include <deque>
#include <nlohmann/json.hpp>
#include <random>

#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/ArmoryController.h"
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleLogRules.h"
#include "game/player/BattleParticipant.h"
#include "game/player/Building.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/ShardShopController.h"
#include "game/story/CampaignController.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/MissionBattles.h"
#include "support/PlayerEdits.h"
#include "support/ProtocolPlayer.h"
#include "support/SoakSettings.h"
#include "support/SquadEdits.h"

namespace kelvos {
namespace holdings {
namespace {

// What the player holds, as the client shows it: each field by name, each entry of a field by what it counts.
struct Holdings {
    using Counts = std::map<std::string, int64_t>;
    using Texts = std::map<std::string, std::string>;

    Counts currencies;
    Counts units;
    // A champion's capacity in its storage: 1 while it stands, 0 while it waits for repair.
    Counts championsStanding;
    // 1 while he stands on his platform, 0 while it is upgraded or he waits for repair.
    Counts championsHome;
    Counts levels;
    Counts shards;
    Texts buildings;
    Texts jobs;
    // The buildings that came back damaged from an attack, whether or not their repair has ended since.
    Texts damagedBuildings;
    Texts activeEquipment;
    Counts prizes;
    Texts crates;
    Texts objectives;
    Texts objectiveProgress;
    Texts missions;
    Texts battleLog;
    // The battles of the log from the oldest; not compared, but read for the ones that a new battle lets go.
    std::vector<std::string> battleOrder;
    Texts squad;
    Counts squadTroops;
    Texts perks;
    // What each generator holds at the time of the first look, under the perks of the while.
    Counts generators;
    Counts standing;
    Texts planets;

    static Holdings Take(uint32_t at);
};

CurrentPlayer& Player() {
    return *Service::CurrentPlayer;
}

template <class Record>
Record* Get(const std::string& uid) {
    return Service::StaticDataController->GetOptional<Record>(uid);
}

// What the walk has found that waits for a mend: each is left out of every run, as named, unless KELVOS_SOAK_ALL is
// set. An entry goes with its mend.
const std::map<std::string, std::string> AWAITING_MENDS = {};

bool IsLeftOut(const std::string& path) {
    return AWAITING_MENDS.contains(path) && !std::getenv("KELVOS_SOAK_ALL");
}

std::string SideOf(const BattleParticipant* side) {
    return side ? Concat(side->PlayerId, " attack ", side->AttackRatingDelta, " defence ", side->DefenseRatingDelta)
                : "none";
}

Holdings Holdings::Take(uint32_t at) {
    Holdings held;
    CurrentPlayer& player = Player();
    const Inventory& inventory = *player.Inventory;
    for (const std::string& item : inventory.GetItemKeys()) {
        held.currencies[item] = inventory.GetItemAmount(item);
    }
    held.currencies["prestige kobits"] = player.CurrentPrestigeKobitsAmount();
    for (const auto& [storage, name] :
         {std::pair(inventory.Troop.Get(), "troop"), std::pair(inventory.SpecialAttack.Get(), "starship"),
          std::pair(inventory.Hero.Get(), "hero")}) {
        for (const std::string& uid : storage->GetItemKeys()) {
            if (const int32_t amount = storage->GetItemAmount(uid); amount != 0) {
                held.units[Concat(name, " ", uid)] = amount;
            }
        }
    }
    for (const std::string& uid : inventory.Champion->GetItemKeys()) {
        held.championsStanding[uid] = inventory.Champion->GetItemCapacity(uid);
        held.championsHome[uid] = inventory.Champion->GetItemAmount(uid);
    }
    for (const auto& [map, name] : {std::pair(player.UnlockedLevels->Troops.Get(), "troop"),
                                    std::pair(player.UnlockedLevels->Starships.Get(), "starship"),
                                    std::pair(player.UnlockedLevels->Equipment.Get(), "equipment")}) {
        for (const auto& [group, level] : map->Levels()) {
            held.levels[Concat(name, " ", group)] = level;
        }
    }
    for (const auto& [shard, amount] : player.Shards) {
        if (amount != 0) {
            held.shards[shard] = amount;
        }
    }
    for (const Building* building : player.Map->Buildings) {
        held.buildings[building->Key] = building->Uid;
        // Each job with the server time at which it ends.
        const bool waits = Service::ISupportController->IsBuildingFrozen(building->Key);
        const auto described = [](const Contract* contract) {
            return Concat(contract->ProductUid, " until ", contract->ContractTO->EndTime);
        };
        const Contract* job = Service::ISupportController->FindBuildingContract(building->Key);
        std::string queue = job ? Concat(ToString(job->DeliveryType), " ", described(job)) : "";
        for (const Contract* unit : Service::ISupportController->FindAllTroopContractsForBuilding(building->Key)) {
            queue += Concat(queue.empty() ? "" : ", ", described(unit));
        }
        if (waits) {
            queue += " (waiting for room)";
        }
        if (!queue.empty()) {
            held.jobs[building->Key] = queue;
        }
    }
    for (const auto& [key, percent] : player.DamagedBuildings) {
        held.damagedBuildings[key] = "damaged";
    }
    // With its place among the active ones, which an upgrade keeps.
    for (size_t place = 0; place < player.ActiveArmory->Equipment.size(); ++place) {
        held.activeEquipment[player.ActiveArmory->Equipment[place]] = Concat("active, in place ", place + 1);
    }
    const PrizeInventory& prizes = *player.Prizes;
    for (const auto& [kind, amounts] :
         {std::pair("troop", &prizes.Troops), std::pair("starship", &prizes.SpecialAttacks),
          std::pair("currency", &prizes.CurrencyResources)}) {
        for (const auto& [uid, amount] : *amounts) {
            if (amount != 0) {
                held.prizes[Concat(kind, " ", uid)] = amount;
            }
        }
    }
    for (const auto& [uid, crate] : prizes.Crates->Available) {
        held.crates[uid] = Concat(crate->CrateId, crate->Claimed ? " opened" : "");
    }
    for (const auto& [planet, group] : player.Objectives) {
        for (const ObjectiveProgress* objective : group->ProgressObjects) {
            const std::string key = Concat(planet, " ", group->GroupId, " ", objective->ObjectiveUid);
            held.objectives[key] = ToString(objective->State);
            held.objectiveProgress[key] = Concat(objective->Count, "/", objective->Target);
        }
    }
    for (const auto& [uid, mission] : player.CampaignProgress->Missions) {
        CampaignMissionVO* record = Get<CampaignMissionVO>(uid);
        const CampaignProgress& progress = *player.CampaignProgress;
        held.missions[uid] =
            record ? Concat(progress.IsMissionLocked(record) ? "locked" : "open",
                            progress.IsMissionCompleted(record) ? ", won" : "",
                            progress.IsMissionCollected(record) ? ", collected" : "", ", stars ", mission->EarnedStars)
                   : "unknown";
    }
    for (const BattleEntry* entry : player.BattleHistory->GetBattleHistory()) {
        held.battleOrder.push_back(entry->RecordID);
        held.battleLog[entry->RecordID] =
            Concat(entry->Revenged ? "revenged, " : "", "stars ", entry->EarnedStars, ", attacker ",
                   SideOf(entry->Attacker), ", defender ", SideOf(entry->Defender));
    }
    if (const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad()) {
        held.squad["member of"] = squad->SquadID;
    }
    for (const SquadDonatedTroop* troop : Service::SquadController->StateManager->Troops) {
        held.squadTroops[troop->TroopUid] = troop->GetTotalAmount();
    }
    for (const Building* building : player.Map->Buildings) {
        BuildingTypeVO* type = Get<BuildingTypeVO>(building->Uid);
        if (!type || type->Type() != BuildingType::Resource) {
            continue;
        }
        const int64_t made =
            at > building->LastCollectTime
                ? Service::PerkManager->GetAccruedCurrencyIncludingPerkAdjustedRate(type, building->LastCollectTime, at)
                : 0;
        held.generators[building->Key] = std::min<int64_t>(type->Storage(), building->CurrentStorage + made);
    }
    for (const ActivatedPerkData* perk : Service::PerkManager->GetPlayerActivatedPerks()) {
        held.perks[perk->PerkId] = Concat("from ", perk->StartTime, " to ", perk->EndTime);
    }
    if (const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad()) {
        for (const auto& [perk, invested] : squad->Perks->InProgress) {
            held.perks[Concat("invested in ", perk)] = Concat(invested);
        }
    }
    held.standing["attack rating"] = player.AttackRating();
    held.standing["defence rating"] = player.DefenseRating();
    held.standing["relocation stars"] = player.GetRawRelocationStarsCount();
    held.standing["protected until"] = player.ProtectedUntil;
    held.planets["current"] = player.PlanetId();
    for (const std::string& planet : player.UnlockedPlanets) {
        held.planets[planet] = "unlocked";
    }
    return held;
}

template <class Value>
std::string Shown(const std::map<std::string, Value>& field, const std::string& key) {
    const auto found = field.find(key);
    return found == field.end() ? "(none)" : Concat(found->second);
}

// One line for each entry of the field that differs: its name, and what it was before and after.
template <class Value>
void CompareField(const std::string& name, const std::map<std::string, Value>& before,
                  const std::map<std::string, Value>& after, std::vector<std::string>& differences) {
    std::set<std::string> keys;
    for (const auto& [key, value] : before) {
        keys.insert(key);
    }
    for (const auto& [key, value] : after) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        if (const std::string was = Shown(before, key), is = Shown(after, key); was != is) {
            differences.push_back(Concat(name, " [", key, "]: before ", was, ", after ", is));
        }
    }
}

std::vector<std::string> Differences(const Holdings& before, const Holdings& after) {
    std::vector<std::string> differences;
    CompareField("currencies", before.currencies, after.currencies, differences);
    CompareField("units", before.units, after.units, differences);
    CompareField("champions standing", before.championsStanding, after.championsStanding, differences);
    CompareField("champions home", before.championsHome, after.championsHome, differences);
    CompareField("levels", before.levels, after.levels, differences);
    CompareField("shards", before.shards, after.shards, differences);
    CompareField("buildings", before.buildings, after.buildings, differences);
    CompareField("jobs", before.jobs, after.jobs, differences);
    CompareField("damaged buildings", before.damagedBuildings, after.damagedBuildings, differences);
    CompareField("active equipment", before.activeEquipment, after.activeEquipment, differences);
    CompareField("prizes", before.prizes, after.prizes, differences);
    CompareField("prize crates", before.crates, after.crates, differences);
    CompareField("objectives", before.objectives, after.objectives, differences);
    CompareField("objective progress", before.objectiveProgress, after.objectiveProgress, differences);
    CompareField("missions", before.missions, after.missions, differences);
    CompareField("battle log", before.battleLog, after.battleLog, differences);
    CompareField("squad", before.squad, after.squad, differences);
    CompareField("squad troops", before.squadTroops, after.squadTroops, differences);
    CompareField("perks", before.perks, after.perks, differences);
    CompareField("generators", before.generators, after.generators, differences);
    CompareField("standing", before.standing, after.standing, differences);
    CompareField("planets", before.planets, after.planets, differences);
    return differences;
}

// The keys of the base that the run starts with.
constexpr const char* HEADQUARTERS = "bld_1";
constexpr const char* BARRACKS = "bld_7";
constexpr const char* LAB = "empireOffenseLab3";
constexpr const char* ARMORY = "empireArmory3";
constexpr const char* KIT = "empireVeteranKit";
// Taken on the first two planets only, so that a move to the third turns it off.
constexpr const char* GUNS = "empireSkimmerGuns";
constexpr const char* PLATFORM = "empireChampionPlatform";
constexpr const char* FLEET = "empireFleetCommand2";
constexpr const char* SCOUT_TOWER = "empireScoutTower1";
constexpr const char* SQUAD_BUILDING = "empireSquadBuilding1";
constexpr const char* CHAMPION = "empireSentinel";
// Low enough for the waves of the chapter's defences and of a raid to break him now and then.
constexpr int32_t CHAMPION_HEALTH = 250;

// A walk of this many steps takes every road of its table.
constexpr int32_t EVERY_ROAD_WITHIN = 300;

// The actions that defend the base.
const std::set<std::string> DEFENCES = {"defend against a mission", "defend against a raid"};

// Walks at random through what changes what the player holds, through the game's own controllers and screens, and
// restarts the game at random points to hold what the server gives back against what the client held.
class HoldingsWalk {
public:
    using Action = std::function<std::string()>;

    HoldingsWalk() : random(SoakSeed()) {
        // What the sample content does not reach. Its waves never break the champion, and its raids leave the
        // squad's troops out: here the champion is frailer and has no shield, and the squad building defends against
        // raids, so that a defence can take both. Its objectives take more than a brief walk does: here a few
        // steps complete them, and those of buildings destroyed and of loot count in defences too, which its own
        // never do. Its ranger takes fewer shards than the crates of a walk bring, which leaves the shard shop nothing
        // to sell on a run whose kit is at its top level: here his upper levels take more.
        game.options.contentPatch = {
            {"TroopData", Concat("uid,health:int,shieldHealth:int\n", CHAMPION, "1,", CHAMPION_HEALTH, ",0\n", CHAMPION,
                                 "2,", CHAMPION_HEALTH, ",0")},
            {"TroopData", "uid,upgradeShards:int\nempireRanger1,10\nempireRanger2,60\nempireRanger3,90"},
            {"Raid", "uid,squadEnabled:flag\nnightRaid,yes"},
            {"ObjTable",
             "uid,hq4:int,hq5:int,hq6:int,allowPvE:flag\n"
             "empireObjDestroy,3,3,3,yes\nempireObjLoot,500,500,500,yes\nempireObjTrain,3,3,3,no\n"
             "empireObjDeploy,4,4,4,no\nempireObjStarships,1,1,1,no"},
            {"EquipmentData", Concat("uid,planetIDs:list>PlanetData\n", GUNS, "1,planet1 planet2\n", GUNS,
                                     "2,planet1 planet2\n", GUNS, "3,planet1 planet2")}};
        game.StartWith([](nlohmann::json& player) {
            for (nlohmann::json& building : player["map"]["buildings"]) {
                const std::map<std::string, std::string> raised = {
                    {"empireHQ2", "empireHQ5"},
                    {"empireCreditStorage2", "empireCreditStorage5"},
                    {"empireMaterialsStorage2", "empireMaterialsStorage5"},
                    {"empireBarracks1", "empireBarracks3"}};
                if (const auto to = raised.find(building["uid"]); to != raised.end()) {
                    building["uid"] = to->second;
                }
            }
            PlayerEdits::AddBuilding(player, LAB, 10, -14);
            PlayerEdits::AddBuilding(player, ARMORY, 14, -14);
            PlayerEdits::AddBuilding(player, Concat(PLATFORM, 1), 6, 12);
            PlayerEdits::AddBuilding(player, FLEET, 12, 8);
            PlayerEdits::AddBuilding(player, SCOUT_TOWER, -14, 6);
            PlayerEdits::AddBuilding(player, SQUAD_BUILDING, -14, -10);
            // A second storage holds what the prestige headquarters costs.
            PlayerEdits::AddBuilding(player, "empireCreditStorage5", -2, 14);
            // As much reputation as the squad building holds, and two donations short of the donation track's
            // reward, which then fills no room.
            player["inventory"]["storage"]["reputation"] = {{"amount", 10}, {"capacity", 10}};
            player["troopDonationProgress"] = {{"donationCount", 8}};
            player["inventory"]["subStorage"]["champion"]["storage"][Concat(CHAMPION, 1)] = {{"amount", 1},
                                                                                             {"capacity", 1}};
            // The first chapter won up to its second defence; the first can be fought again.
            MissionBattles::WinUpTo(player, 8);
            PlayerEdits::SetCurrency(player, "credits", 40000);
            PlayerEdits::SetCurrency(player, "materials", 40000);
            PlayerEdits::SetCurrency(player, "crystals", 200000);
            PlayerEdits::SetCurrency(player, "kobits", 4);
            // Every other run begins with the kit at its top level, where more of its shards are of no use.
            if (SoakSeed() % 2 == 0) {
                player["upgrades"]["equipment"][KIT] = 3;
            }
            // The guns, with the shards of their next level.
            player["upgrades"]["equipment"][GUNS] = 1;
            player["shards"][GUNS] = 20;
            // The daily crate would come at a random point; it is not what this walk looks at.
            player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
            // Two crates that raids won, as only the night's raids bring them and a walk meets few.
            for (const auto& [number, crate] : {std::pair(1, "crateRaid2"), std::pair(2, "crateRaid3")}) {
                const std::string uid = Concat(crate, "_", number);
                player["prizes"]["crates"]["available"][uid] = {
                    {"uid", uid},   {"crateId", crate}, {"context", "raid"}, {"planet", "planet1"},
                    {"hqLevel", 5}, {"received", 1000}, {"expires", 0}};
            }
            player["prizes"]["crateCount"] = 2;
        });
        // Somebody of the other side whose base is near enough to this one's to be matched against it.
        other.SignUp("rovuz");
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json player = world.Player(other.Id());
            for (nlohmann::json& building : player["playerModel"]["map"]["buildings"]) {
                if (building["uid"] == "rovuzHQ2") {
                    building["uid"] = "rovuzHQ5";
                }
            }
            // He follows the player from planet to planet, paying crystals for the stars that a move lacks.
            player["playerModel"]["unlockedPlanets"] = {"planet2", "planet3"};
            player["playerModel"]["inventory"]["storage"]["crystals"]["amount"] = 10'000'000;
            world.SavePlayer(other.Id(), player);
        });
        // A squad mate of the player's side, whose squad has unlocked its first perks, who has troops to give, and a
        // squad building whose room he asks the player to fill.
        mate.SignUp("empire");
        squadId = mate.FoundSquad({.name = "Holders", .icon = "SquadSymbols_02", .description = "keepers"});
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            SquadEdits::UnlockFirstPerks(squad.extra);
            world.SaveSquad(squad);
            nlohmann::json player = world.Player(mate.Id());
            player["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {
                {"amount", 500}, {"capacity", -1}, {"scale", 1}};
            PlayerEdits::AddBuilding(player["playerModel"], "empireSquadBuilding3", 14, -10);
            world.SavePlayer(mate.Id(), player);
        });
        // The perks' tutorial stands before the first look at them.
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        game.SyncWithServer();
    }

    void Walk(int32_t steps) {
        const std::vector<std::pair<const char*, Action>> actions = {
            {"train", [this] { return Train(); }},
            {"train starships", [this] { return TrainStarships(); }},
            {"research", [this] { return Research(); }},
            {"upgrade a building", [this] { return UpgradeBuilding(); }},
            {"finish a job", [this] { return FinishJob(); }},
            {"buy shards", [this] { return BuyShards(); }},
            {"buy a crate", [this] { return BuyCrate(); }},
            {"open a prize crate", [this] { return OpenPrizeCrate(); }},
            {"take out a prize", [this] { return TakePrize(); }},
            {"claim an objective", [this] { return ClaimObjective(); }},
            {"upgrade equipment", [this] { return UpgradeEquipment(); }},
            {"activate equipment", [this] { return ActivateEquipment(); }},
            {"collect", [this] { return Collect(); }},
            {"defend against a mission", [this] { return DefendAgainstAMission(); }},
            {"defend against a raid", [this] { return DefendAgainstARaid(); }},
            {"buy from the store", [this] { return BuyFromTheStore(); }},
            {"attack another player", [this] { return AttackAnotherPlayer(); }},
            {"take revenge", [this] { return TakeRevenge(); }},
            {"join the squad", [this] { return JoinTheSquad(); }},
            {"leave the squad", [this] { return LeaveTheSquad(); }},
            {"request troops", [this] { return RequestTroops(); }},
            {"donate troops", [this] { return DonateTroops(); }},
            {"invest in a perk", [this] { return InvestInAPerk(); }},
            {"activate a perk", [this] { return ActivateAPerk(); }},
            {"cancel a perk or buy off its cooldown", [this] { return EndAPerk(); }},
            {"relocate", [this] { return Relocate(); }},
            {"raise the headquarters to prestige", [this] { return RaiseToPrestige(); }},
            {"build the navigation center", [this] { return BuildTheNavigationCenter(); }},
            {"repair the champion", [this] { return RepairTheChampion(); }},
            {"upgrade the champion platform", [this] { return UpgradeThePlatform(); }},
            {"wait", [this] { return Wait(); }},
        };
        for (int32_t step = 1; step <= steps && !::testing::Test::HasFailure(); ++step) {
            const auto& [name, action] = actions[Roll(CountOf(actions))];
            if (IsLeftOut(name)) {
                continue;
            }
            std::string done;
            try {
                done = action();
                DismissScreens();
            } catch (const std::exception& stuck) {
                ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), " << name << ": "
                              << stuck.what() << "\nThe last actions:\n  "
                              << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
                return;
            }
            Note(Concat("step ", step, ": ", name, done.empty() ? " (nothing to do)" : ": " + done));
            ++tally[done.empty() ? std::string("nothing to do") : std::string(name)];
            // An objective that the step completed is often claimed at once, as its badge calls.
            if (Roll(2) == 0) {
                if (const std::string claimed = ClaimObjective(); !claimed.empty()) {
                    DismissScreens();
                    Note(Concat("step ", step, ": claim an objective: ", claimed));
                    ++tally["claim an objective"];
                }
            }
            // What a defence left of the champion is held against the server's at once.
            if (Roll(8) == 0 || (DEFENCES.contains(name) && !done.empty())) {
                RestartAndCompare(step);
            }
        }
        if (!::testing::Test::HasFailure()) {
            RestartAndCompare(steps);
        }
        std::vector<std::string> untaken;
        for (const auto& [name, action] : actions) {
            if (!IsLeftOut(name) && !tally.contains(name)) {
                untaken.push_back(name);
            }
        }
        if (steps >= EVERY_ROAD_WITHIN && !untaken.empty() && !::testing::Test::HasFailure()) {
            ADD_FAILURE() << "In " << steps << " steps (KELVOS_SOAK_SEED=" << SoakSeed()
                          << ") the walk never took these roads:\n  " << Text::Join(untaken, "\n  ");
        }
    }

    void PrintFigures() const {
        std::vector<std::string> counts;
        for (const auto& [name, count] : tally) {
            counts.push_back(Concat(name, " ", count));
        }
        fmt::print("seed {}: {} restarts compared; {}\n", SoakSeed(), restarts, Text::Join(counts, ", "));
        for (const auto& [path, reason] : AWAITING_MENDS) {
            if (IsLeftOut(path)) {
                fmt::print("left out until mended: {} ({})\n", path, reason);
            }
        }
    }

private:
    int32_t Roll(int32_t count) { return static_cast<int32_t>(random() % static_cast<uint32_t>(count)); }

    template <class T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[Roll(CountOf(choices))];
    }

    void Note(std::string line) {
        recent.push_back(std::move(line));
        if (recent.size() > 60) {
            recent.pop_front();
        }
    }

    // Lets what is under way end, so that nothing is due while the game is away: a job that ends within the time
    // that a restart takes is waited for.
    void Settle() {
        game.SyncWithServer();
        for (int32_t round = 0; round < 200; ++round) {
            int32_t soonest = std::numeric_limits<int32_t>::max();
            for (const Building* building : Player().Map->Buildings) {
                if (const Contract* job = Service::ISupportController->FindCurrentContract(building->Key);
                    job && !Service::ISupportController->IsBuildingFrozen(building->Key)) {
                    soonest = std::min(soonest, job->GetRemainingTimeForSim());
                }
            }
            if (soonest > 60) {
                break;
            }
            game.Advance(std::chrono::seconds(std::max(soonest, 0) + 3));
            game.SyncWithServer();
        }
    }

    // How the game is closed between two looks at the holdings.
    enum class Absence { Restart, Hours, AttackedByTheOtherPlayer };

    // What the other player's attack did, as his client reported it.
    struct Attack {
        std::map<std::string, int32_t> damaged;
        std::string championKilled;
        // What the search offered of each building, and what each generator held by the client's count before.
        nlohmann::json offered;
        std::map<std::string, std::pair<int32_t, uint32_t>> generators;
    };

    void RestartAndCompare(int32_t step) {
        Absence absence =
            Roll(3) == 0
                ? OneOf<Absence>({Absence::Hours, Absence::AttackedByTheOtherPlayer, Absence::AttackedByTheOtherPlayer})
                : Absence::Restart;
        // Until the player has taken revenge, every absence of his leaves the other player a chance to attack.
        if (absence == Absence::Hours && !tally.contains("take revenge")) {
            absence = Absence::AttackedByTheOtherPlayer;
        }
        // Nothing may be left to deliver while the player is away a long while.
        if (absence != Absence::Restart && !ClearJobs()) {
            absence = Absence::Restart;
        }
        Settle();
        const uint32_t lookedAt = ServerTime::Time();
        const Holdings before = Holdings::Take(lookedAt);
        const std::string me = Player().PlayerId;
        const std::string planet = Player().PlanetId();
        // The buildings that an attack can damage, as the base holds them.
        std::vector<std::string> keys;
        // What each building holds as the client has it, for the generators that an attack robs.
        std::map<std::string, std::pair<int32_t, uint32_t>> generators;
        for (const Building* building : Player().Map->Buildings) {
            generators[building->Key] = {building->CurrentStorage, building->LastCollectTime};
            if (const BuildingTypeVO* type = Get<BuildingTypeVO>(building->Uid);
                type && type->Type() != BuildingType::Wall && type->Type() != BuildingType::Clearable) {
                keys.push_back(building->Key);
            }
        }
        std::optional<Attack> attack;
        if (absence == Absence::Restart) {
            game.Restart();
        } else {
            // Closed for longer than a running game is silent: the server offers nobody a player in the game.
            game.StayAway();
            game.Clock().Advance(absence == Absence::Hours ? 3600.0 * (1 + Roll(4)) : 30.0);
            if (absence == Absence::AttackedByTheOtherPlayer) {
                attack = AttackByTheOtherPlayer(before, me, planet, keys, generators);
                otherHeardAt = game.ServerNow();
            }
            game.Start();
        }
        game.SyncWithServer();
        ++restarts;
        const Holdings after = Holdings::Take(lookedAt);
        std::vector<std::string> differences = Differences(Expected(before, after, attack, lookedAt), after);
        if (!differences.empty()) {
            const char* how = absence == Absence::Restart ? "the restart"
                              : attack                    ? "an attack by the other player while away"
                                                          : "hours away";
            ADD_FAILURE() << "After " << how << " at step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed()
                          << ") the game holds other than the client held before it, with what the battle log "
                             "says came meanwhile:\n  "
                          << Text::Join(differences, "\n  ") << "\nThe last actions:\n  "
                          << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
        }
        Note(Concat("step ", step, ": ",
                    absence == Absence::Restart ? "restart"
                    : attack                    ? "attacked while away"
                                                : "away"));
    }

    // Buys out every job, and answers whether none is left.
    bool ClearJobs() {
        for (const Building* building : Player().Map->Buildings) {
            if (Service::ISupportController->FindBuildingContract(building->Key)) {
                FinishJobAt(building->Key);
            }
            if (Service::ISupportController->HasTroopContractForBuilding(building->Key)) {
                Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(building->Key));
                TakeBackWhatHasNoRoom(building->Key);
            }
        }
        game.SyncWithServer();
        return std::ranges::none_of(Player().Map->Buildings, [](const Building* building) {
            return Service::ISupportController->FindCurrentContract(building->Key) != nullptr;
        });
    }

    // The units that a buyout leaves queued wait for room that only a battle frees, such as starships for a full
    // fleet that no attack has flown; the player takes them back from the training screen's queue, last first.
    void TakeBackWhatHasNoRoom(const std::string& key) {
        std::vector<std::string> queued;
        for (const Contract* unit : Service::ISupportController->FindAllTroopContractsForBuilding(key)) {
            queued.push_back(unit->ProductUid);
        }
        for (const std::string& uid : queued | std::views::reverse) {
            Service::ISupportController->CancelTroopTrainContract(uid, Entity(key));
        }
        if (!queued.empty()) {
            Note(Concat("  to be away: take back ", Text::Join(queued, ", "), " at ", key));
        }
    }

    // The other player searches until he is offered this one's base, and attacks it as his client would report.
    std::optional<Attack> AttackByTheOtherPlayer(
        const Holdings& before, const std::string& me, const std::string& planet, const std::vector<std::string>& keys,
        const std::map<std::string, std::pair<int32_t, uint32_t>>& generators) {
        // He attacks from the player's planet, whose battles the player's log offers to revenge, as the log names
        // the planet that the attacker fought from.
        if (other.LogIn()["map"]["planet"] != planet) {
            other.Do("player.planet.relocate", {{"planet", planet}, {"payWithHardCurrency", true}});
        }
        for (int32_t search = 0; search < 80; ++search) {
            const nlohmann::json target = other.Do("player.pvp.getNextTarget");
            if (target["playerId"] != me) {
                continue;
            }
            Attack attack;
            for (int32_t hit = 1 + Roll(3); hit > 0; --hit) {
                attack.damaged[OneOf(keys)] = 20 + Roll(81);
            }
            attack.offered = target["resources"];
            attack.generators = generators;
            for (const auto& [uid, standing] : before.championsStanding) {
                if (standing > 0 && Roll(2) == 0) {
                    attack.championKilled = uid;
                }
            }
            nlohmann::json killed = nlohmann::json::object();
            if (!attack.championKilled.empty()) {
                killed[attack.championKilled] = 1;
            }
            const int32_t stars = 1 + Roll(3);
            other.Do("player.pvp.battle.start", {{"targetId", me}});
            other.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                                    {"stars", stars},
                                                    {"baseDamagePercent", 30 * stars},
                                                    {"damagedBuildings", attack.damaged},
                                                    {"defendingUnitsKilled", killed},
                                                    {"attackingUnitsKilled", nlohmann::json::object()},
                                                    {"loot", nlohmann::json::object()},
                                                    {"replayData", nlohmann::json::object()}});
            return attack;
        }
        return std::nullopt;
    }

    // Each generator that the other player damaged gives the share of what he was offered of it that the damage
    // took, out of what it had made by the time of his report, which it keeps from then on. Answers what they gave.
    static std::map<std::string, int64_t> TakeFromGenerators(const Attack& attack, uint32_t reportedAt,
                                                             Holdings::Counts& generators) {
        std::map<std::string, int64_t> given;
        for (const auto& [key, percent] : attack.damaged) {
            const Building* building = Player().Map->GetBuildingByKey(key);
            BuildingTypeVO* type = building ? Get<BuildingTypeVO>(building->Uid) : nullptr;
            if (!type || type->Type() != BuildingType::Resource || !attack.generators.contains(key)) {
                continue;
            }
            const std::string currency = Text::ToLower(ToString(type->Currency()));
            const auto& [stored, collected] = attack.generators.at(key);
            const int64_t made =
                reportedAt > collected
                    ? Service::PerkManager->GetAccruedCurrencyIncludingPerkAdjustedRate(type, collected, reportedAt)
                    : 0;
            const int64_t held = std::min<int64_t>(type->Storage(), stored + made);
            const int64_t taken = std::min<int64_t>(
                held, int64_t{percent} * attack.offered.value(key, nlohmann::json::object()).value(currency, 0) / 100);
            generators[key] = held - taken;
            given[currency] += taken;
        }
        return given;
    }

    // What the game should hold after an absence: what the client held, and what others did meanwhile, as the
    // battle log tells it.
    static Holdings Expected(const Holdings& before, const Holdings& after, const std::optional<Attack>& attack,
                             uint32_t lookedAt) {
        Holdings expected = before;
        // Damage is shown again only after an attack that the player has not seen.
        expected.damagedBuildings.clear();
        for (const BattleEntry* entry : Player().BattleHistory->GetBattleHistory()) {
            if (before.battleLog.contains(entry->RecordID) || entry->DefenderID() != Player().PlayerId) {
                continue;
            }
            expected.battleLog[entry->RecordID] = after.battleLog.at(entry->RecordID);
            expected.standing["defence rating"] += entry->Defender->DefenseRatingDelta;
            std::map<std::string, int64_t> fromGenerators;
            if (attack) {
                fromGenerators = TakeFromGenerators(*attack, entry->EndBattleServerTime, expected.generators);
            }
            // What the generators did not give came out of the storages.
            expected.currencies["credits"] -= entry->LootCreditsDeducted - fromGenerators["credits"];
            expected.currencies["materials"] -= entry->LootMaterialsDeducted - fromGenerators["materials"];
            expected.currencies["contraband"] -= entry->LootContrabandDeducted - fromGenerators["contraband"];
            if (entry->DamagePercent > 0 && !attack) {
                // A resident's attack names no building: any damage will do.
                expected.damagedBuildings =
                    after.damagedBuildings.empty()
                        ? Holdings::Texts{{Concat("any building (", entry->DamagePercent, "% of the base destroyed)"),
                                           "damaged"}}
                        : after.damagedBuildings;
            }
        }
        // The log keeps its newest battles: one that came meanwhile lets the oldest go.
        for (const std::string& oldest : before.battleOrder) {
            if (expected.battleLog.size() <= BattleLogRules::LENGTH) {
                break;
            }
            expected.battleLog.erase(oldest);
        }
        if (attack) {
            for (const auto& [key, percent] : attack->damaged) {
                expected.damagedBuildings[key] = "damaged";
            }
            if (!attack->championKilled.empty()) {
                expected.championsStanding[attack->championKilled] = 0;
                expected.championsHome[attack->championKilled] = 0;
            }
        }
        // A conflict that ended meanwhile gives the crate of the player's tier at the next start, when he fought in it.
        const uint32_t now = ServerTime::Time();
        if (std::ranges::any_of(TournamentController::GetTournamentVOs(TournamentFilter::All), [&](TournamentVO* vo) {
                return vo->EndTimestamp() > static_cast<int64_t>(lookedAt) &&
                       vo->EndTimestamp() <= static_cast<int64_t>(now);
            })) {
            for (const auto& [key, crate] : after.crates) {
                if (!before.crates.contains(key) && crate.starts_with("crateConflict")) {
                    expected.crates[key] = crate;
                }
            }
        }
        // A new round of objectives may have begun meanwhile.
        for (Holdings::Texts Holdings::* field : {&Holdings::objectives, &Holdings::objectiveProgress}) {
            for (const auto& [key, state] : after.*field) {
                if (!(before.*field).contains(key)) {
                    (expected.*field)[key] = state;
                }
            }
            std::erase_if(expected.*field, [&](const auto& objective) {
                return !(after.*field).contains(objective.first) &&
                       std::ranges::none_of(after.*field, [&](const auto& now) {
                           return now.first.substr(0, now.first.rfind(' ')) ==
                                  objective.first.substr(0, objective.first.rfind(' '));
                       });
            });
        }
        return expected;
    }

    // Celebrations and rewards that an action brought up, closed as a player closes them.
    void DismissScreens() {
        const auto covered = [] {
            // A crate that a claim won comes down once its models have loaded, a moment after the answer, and the
            // player waits for it.
            if (Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending) {
                return true;
            }
            const std::vector<UXElement*> screens = Service::ScreenController->ScreensFromTop();
            // The squad's screen stays, slid away, once it has been made.
            return std::ranges::any_of(screens, [](const UXElement* screen) {
                return screen->RootName() != "gui_hud" && screen->RootName() != "gui_squad";
            });
        };
        for (int32_t attempt = 0; attempt < 20 && covered(); ++attempt) {
            game.Advance(1s);
            // A screen that was closing has gone meanwhile: the squad's, slid away, may still name a button that
            // cannot be touched.
            if (!covered()) {
                break;
            }
            for (const char* button : {"ButtonPrimaryAction", "BtnPrimary", "BtnClose", "BtnCloseSquad"}) {
                if (game.CanTap(button)) {
                    game.Tap(button);
                    break;
                }
            }
        }
        if (covered()) {
            std::vector<std::string> names;
            for (const UXElement* screen : Service::ScreenController->ScreensFromTop()) {
                names.push_back(screen->RootName());
            }
            throw std::runtime_error(Concat("a screen stays over the base: ", Text::Join(names, ", "),
                                            Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending
                                                ? " (a crate's celebration is on its way)"
                                                : "",
                                            "; touchable: ", Text::Join(game.TappableElements(), ", ")));
        }
        game.WaitForState<HomeState>();
    }

    SmartEntity* Entity(const std::string& key) { return game.Entity(key); }

    std::string KeyOfType(const std::string& uidPart) { return game.KeyOf(uidPart); }

    bool HasFreeWorker() const {
        return ContractUtils::CalculateKobitsInUse(KobitType::Construction) < Player().CurrentKobitsAmount();
    }

    // The actions. Each answers with what it did, or nothing when it found nothing to do.

    std::string Train() {
        // At the level researched, as the barracks trains.
        const std::string group = OneOf<std::string>({"empireRifleman", "empireRaider", "empireHeavy"});
        const std::string uid = Concat(group, Player().UnlockedLevels->Troops->GetLevel(group));
        TroopTypeVO* troop = Get<TroopTypeVO>(uid);
        if (!troop || Service::ISupportController->FindBuildingContract(BARRACKS) ||
            !ContractUtils::HasCapacityForTroop(Entity(BARRACKS), troop->Size()) ||
            troop->Credits() > Player().CurrentCreditsAmount()) {
            return {};
        }
        const int32_t count = 1 + Roll(5);
        int32_t trained = 0;
        for (; trained < count && ContractUtils::HasCapacityForTroop(Entity(BARRACKS), troop->Size()); ++trained) {
            if (!Service::ISupportController->StartTroopTrainContract(troop, Entity(BARRACKS))) {
                break;
            }
        }
        return trained > 0 ? Concat(trained, " ", uid) : std::string();
    }

    std::string TrainStarships() {
        const std::string fleet = KeyOfType(FLEET);
        const std::string group = OneOf<std::string>({"empireStrafer", "empireBomber"});
        const std::string uid = Concat(group, Player().UnlockedLevels->Starships->GetLevel(group));
        SpecialAttackTypeVO* starship = Get<SpecialAttackTypeVO>(uid);
        if (!starship || Service::ISupportController->FindBuildingContract(fleet) ||
            !ContractUtils::HasCapacityForTroop(Entity(fleet), starship->Size()) ||
            starship->Credits() > Player().CurrentCreditsAmount()) {
            return {};
        }
        int32_t trained = 0;
        for (const int32_t count = 1 + Roll(3);
             trained < count && ContractUtils::HasCapacityForTroop(Entity(fleet), starship->Size()); ++trained) {
            if (!Service::ISupportController->StartStarshipMobilization(starship, Entity(fleet))) {
                break;
            }
        }
        return trained > 0 ? Concat(trained, " ", uid) : std::string();
    }

    // A troop of the next level at the lab, one of those that its screen offers: with shards for a unit that takes
    // them, with credits for the others.
    std::string Research() {
        SmartEntity* lab = Entity(KeyOfType(LAB));
        if (Service::ISupportController->FindBuildingContract(KeyOfType(LAB))) {
            return {};
        }
        const LevelMap& levels = *Player().UnlockedLevels->Troops;
        std::vector<TroopTypeVO*> open;
        for (const std::string group : {"empireRifleman", "empireRanger", "empireHeavy"}) {
            const bool queued =
                std::ranges::any_of(Service::ISupportController->FindAllTroopContractsForBuilding(BARRACKS),
                                    [&](const Contract* unit) { return unit->ProductUid.starts_with(group); });
            TroopTypeVO* next = Get<TroopTypeVO>(Concat(group, levels.GetNextLevel(group)));
            // A unit of shards is locked until they unlock it.
            if ((queued && IsLeftOut("research a unit that is queued")) || !next ||
                (!next->UpgradeShardUid().empty() && !levels.Has(group)) ||
                next->UpgradeCredits() > Player().CurrentCreditsAmount() ||
                next->UpgradeMaterials() > Player().CurrentMaterialsAmount() ||
                (!next->UpgradeShardUid().empty() &&
                 Player().GetShards(next->UpgradeShardUid()) < next->UpgradeShardCount())) {
                continue;
            }
            open.push_back(next);
        }
        if (open.empty()) {
            return {};
        }
        TroopTypeVO* next = OneOf(open);
        if (!Service::ISupportController->StartTroopUpgrade(next, lab)) {
            return {};
        }
        return next->UpgradeShardUid().empty() ? next->Uid()
                                               : Concat(next->Uid(), " for ", next->UpgradeShardCount(), " shards");
    }

    std::string UpgradeBuilding() {
        const std::string key = OneOf<std::string>({"bld_3", "bld_4", "bld_7", "bld_8", "bld_9", "bld_10"});
        const BuildingTypeVO& type = game.Building(key);
        BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
        if (!next || !HasFreeWorker() || Service::ISupportController->FindCurrentContract(key) ||
            next->Credits() > Player().CurrentCreditsAmount() ||
            next->Materials() > Player().CurrentMaterialsAmount()) {
            return {};
        }
        if (next->Type() == BuildingType::Resource) {
            Service::ICurrencyController->CollectCurrency(Entity(key));
        }
        Service::ISupportController->StartBuildingUpgrade(next, Entity(key), false);
        return Concat(key, " to ", next->Uid());
    }

    // A building's job, or the units that a building trains, bought out with crystals; with nothing under way, the
    // player first starts something to finish.
    std::string FinishJob() {
        std::vector<std::string> busy;
        std::vector<std::string> training;
        const auto look = [&] {
            busy.clear();
            training.clear();
            for (const Building* building : Player().Map->Buildings) {
                if (const Contract* job = Service::ISupportController->FindBuildingContract(building->Key);
                    job && job->GetRemainingTimeForSim() > 0) {
                    busy.push_back(building->Key);
                } else if (Service::ISupportController->HasTroopContractForBuilding(building->Key) &&
                           !Service::ISupportController->IsBuildingFrozen(building->Key)) {
                    training.push_back(building->Key);
                }
            }
        };
        look();
        if (busy.empty() && training.empty()) {
            const std::string started = OneOf<std::function<std::string()>>(
                {[this] { return UpgradeBuilding(); }, [this] { return Research(); }, [this] { return Train(); }})();
            if (started.empty()) {
                return {};
            }
            Note(Concat("  to finish: ", started));
            look();
        }
        if (busy.empty() && training.empty()) {
            return {};
        }
        const int32_t pick = Roll(CountOf(busy) + CountOf(training));
        if (pick < CountOf(busy)) {
            return FinishJobAt(busy[pick]);
        }
        const std::string& key = training[pick - CountOf(busy)];
        const int32_t crystals = Player().CurrentCrystalsAmount();
        Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(key));
        game.SyncWithServer();
        return Player().CurrentCrystalsAmount() < crystals
                   ? Concat("the units at ", key, " for ", crystals - Player().CurrentCrystalsAmount(), " crystals")
                   : std::string();
    }

    std::string FinishJobAt(const std::string& key) {
        Contract* job = Service::ISupportController->FindBuildingContract(key);
        const int32_t price = ContractUtils::GetCrystalCostToFinishContract(job);
        const std::string product = job->ProductUid;
        if (!GameUtils::SpendCrystals(price)) {
            return {};
        }
        Service::ISupportController->BuyOutCurrentBuildingContract(Entity(key), true);
        return Concat(product, " at ", key, " for ", price, " crystals");
    }

    // A slot of the shard shop, one shard or all that it has.
    std::string BuyShards() {
        ShardShopController& shop = *Service::ShardShopController;
        if (!shop.CurrentShopData) {
            shop.GetOffering({});
            game.SyncWithServer();
        }
        if (!shop.CurrentShopData) {
            return {};
        }
        // A slot that has shards left, as the shop shows them.
        std::vector<int32_t> slots;
        for (int32_t slot = 0;
             slot < std::min<int32_t>(CountOf(shop.CurrentShopData->ShardOffers), ShardShopController::SHARD_SLOT_MAX);
             ++slot) {
            slots.push_back(slot);
        }
        std::ranges::shuffle(slots, random);
        for (const int32_t slot : slots) {
            const Ref<ShardShopViewTO> view = shop.GenerateViewTO(slot, Service::CurrentPlayer, shop.CurrentShopData);
            if (!view || view->RemainingShardsForSale < 1) {
                continue;
            }
            const int32_t quantity = Roll(2) == 0 ? 1 : view->RemainingShardsForSale;
            if (!shop.BuyShards(slot, quantity, {}, {})) {
                continue;
            }
            game.SyncWithServer();
            return Concat(quantity, " of ", view->SupplyVO->RewardUid());
        }
        return {};
    }

    // Reveals every reward of the crate being opened, and closes its collection, as a player taps through it.
    void TapThroughTheOpening() {
        const auto opening = [] {
            return Service::ScreenController->GetHighestLevelScreen<InventoryCrateCollectionScreen>();
        };
        game.WaitUntil([&] { return opening() != nullptr; }, "the crate opening");
        for (int32_t tap = 0; tap < 12 && opening(); ++tap) {
            game.Advance(2s);
            if (game.CanTap("BtnPrimary")) {
                game.Tap("BtnPrimary");
            }
        }
        game.Advance(1s);
        game.SyncWithServer();
    }

    std::string BuyCrate() {
        CrateVO* crate = Get<CrateVO>("crateSupply");
        if (!crate || !GameUtils::BuyCrate(Service::CurrentPlayer, crate)) {
            return {};
        }
        TapThroughTheOpening();
        return crate->Uid();
    }

    std::string OpenPrizeCrate() {
        std::vector<CrateData*> closed;
        for (const auto& [uid, crate] : Player().Prizes->Crates->Available) {
            if (!crate->Claimed && Get<CrateVO>(crate->CrateId)) {
                closed.push_back(crate);
            }
        }
        if (closed.empty()) {
            return {};
        }
        CrateData* crate = OneOf(closed);
        const std::string name = Concat(crate->CrateId, " ", crate->UId);
        GameUtils::OpenCrate(crate);
        TapThroughTheOpening();
        return name;
    }

    std::string TakePrize() {
        const PrizeInventory& prizes = *Player().Prizes;
        std::vector<std::pair<PrizeType, std::string>> waiting;
        for (const auto& [uid, amount] : prizes.Troops) {
            if (amount > 0) {
                waiting.emplace_back(TimedEventPrizeUtils::GetDeployablePrizeType(uid), uid);
            }
        }
        for (const auto& [uid, amount] : prizes.SpecialAttacks) {
            if (amount > 0) {
                waiting.emplace_back(PrizeType::SpecialAttack, uid);
            }
        }
        for (const auto& [uid, amount] : prizes.CurrencyResources) {
            if (amount > 0) {
                waiting.emplace_back(PrizeType::Currency, uid);
            }
        }
        if (waiting.empty()) {
            return {};
        }
        const auto& [type, uid] = OneOf(waiting);
        const int32_t moved = TimedEventPrizeUtils::TransferPrizeFromInventory(type, uid, false, 0);
        game.SyncWithServer();
        return moved > 0 ? Concat(moved, " ", uid) : std::string();
    }

    std::string ClaimObjective() {
        for (const auto& [planet, group] : Player().Objectives) {
            for (ObjectiveProgress* objective : group->ProgressObjects) {
                if (objective->State == ObjectiveState::Complete) {
                    const std::string uid = objective->ObjectiveUid;
                    Service::ObjectiveManager->Claim(objective);
                    game.Advance(2s);
                    game.SyncWithServer();
                    return Concat(uid, " of ", planet);
                }
            }
        }
        return {};
    }

    // The next level of an item that has the shards for it, researched at the lab as its screen researches it.
    std::string UpgradeEquipment() {
        const std::string lab = KeyOfType(LAB);
        std::vector<EquipmentVO*> upgradeable;
        for (const std::string& item : {std::string(KIT), std::string(GUNS)}) {
            EquipmentVO* next = Service::ArmoryController->GetNextEquipmentVOUpgrade(item);
            if (next && Player().UnlockedLevels->Equipment->Has(item) &&
                Service::ArmoryController->IsEquipmentUpgradeable(Get<EquipmentVO>(Concat(item, next->Lvl() - 1)),
                                                                  next)) {
                upgradeable.push_back(next);
            }
        }
        if (upgradeable.empty()) {
            return {};
        }
        // The lab's research under way is bought out first.
        if (Service::ISupportController->FindBuildingContract(lab) && FinishJobAt(lab).empty()) {
            return {};
        }
        EquipmentVO* next = OneOf(upgradeable);
        if (!Service::ISupportController->StartEquipmentUpgrade(next, Entity(lab))) {
            return {};
        }
        return next->Uid();
    }

    // An item of the armory switched on, as its screen switches it; when none more can be, one is switched off, if
    // that may be.
    std::string ActivateEquipment(bool orDeactivate = true) {
        std::vector<std::string> off;
        std::vector<std::string> on;
        for (const std::string& item : {std::string(KIT), std::string(GUNS)}) {
            EquipmentVO* current = ArmoryUtils::GetCurrentEquipmentDataByID(item);
            if (!current || !Player().UnlockedLevels->Equipment->Has(item)) {
                continue;
            }
            if (ArmoryUtils::IsEquipmentActive(Service::CurrentPlayer, current)) {
                on.push_back(item);
            } else if (ArmoryUtils::IsEquipmentOnValidPlanet(Service::CurrentPlayer, current) &&
                       ArmoryUtils::HasEnoughCapacityToActivateEquipment(Player().ActiveArmory, current)) {
                off.push_back(item);
            }
        }
        if (!off.empty()) {
            const std::string& item = OneOf(off);
            Service::ArmoryController->ActivateEquipment(item);
            game.SyncWithServer();
            return Concat("on: ", item);
        }
        if (on.empty() || !orDeactivate) {
            return {};
        }
        const std::string& item = OneOf(on);
        Service::ArmoryController->DeactivateEquipment(item);
        game.SyncWithServer();
        return Concat("off: ", item);
    }

    // Lands a few of the army's troops at the edge of the map, if it has any.
    void DeploySome() {
        std::vector<std::string> units;
        for (const InventoryStorage* storage :
             {Player().Inventory->Troop.Get(), Player().Inventory->SpecialAttack.Get()}) {
            for (const std::string& uid : storage->GetItemKeys()) {
                if (storage->GetItemAmount(uid) > 0) {
                    units.push_back(uid);
                }
            }
        }
        std::ranges::shuffle(units, random);
        for (const std::string& uid : units) {
            const std::string card = Concat("CheckboxTroop (", uid, ")");
            if (!game.CanTap(card)) {
                continue;
            }
            game.Tap(card);
            for (int32_t unit = 0; unit < 1 + Roll(4); ++unit) {
                game.TapCell(static_cast<float>(Roll(8) - 4), -21);
            }
            return;
        }
    }

    void FinishTheBattle() {
        // A crate that the battle won is celebrated over it, and taken as a player takes it.
        const auto celebrated = [] {
            const std::vector<UXElement*> screens = Service::ScreenController->ScreensFromTop();
            return !screens.empty() && screens.front()->RootName() == "gui_supply_crate_celebration";
        };
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction") || celebrated(); }, "the battle's result", 600s);
        for (int32_t tap = 0; tap < 20 && celebrated(); ++tap) {
            game.Advance(2s);
            if (celebrated()) {
                game.Tap(game.CanTap("BtnPrimary") ? "BtnPrimary" : "BtnCloseFullScreen");
            }
            game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction") || celebrated(); }, "the battle's result",
                           600s);
        }
        game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the battle's result", 60s);
        game.Advance(1s);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(90s);
        game.Advance(2s);
        TakeCardsOfTwoLevels();
    }

    // The samples that prizes give come at the level of the building that trains them, which may be above the one
    // researched, and the battle's cards of two levels of one unit stand at one place of the row, in attacks and
    // defences alike.
    void TakeCardsOfTwoLevels() { game.Log().Take("matches order of"); }

    // The chapter's defences, as the planet screen starts them; the champion and the army stand with the base.
    std::string DefendAgainstAMission() {
        std::vector<CampaignMissionVO*> defences;
        for (const std::string& uid : {MissionBattles::Frontier(4), MissionBattles::Frontier(8)}) {
            CampaignMissionVO* mission = Get<CampaignMissionVO>(uid);
            if (mission && !Player().CampaignProgress->IsMissionLocked(mission)) {
                defences.push_back(mission);
            }
        }
        if (defences.empty()) {
            return {};
        }
        CampaignMissionVO* mission = OneOf(defences);
        const DefenceWatch watch;
        Service::CampaignController->StartMission(mission);
        game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the waves", 90s);
        if (Roll(2) == 0) {
            game.Advance(3s);
            DeploySome();
        }
        FinishTheBattle();
        return mission->Uid() + watch.Losses();
    }

    // What a defence took of what stood with the base: the champion, and the squad's troops in the squad building.
    struct DefenceWatch {
        bool championStood = ChampionStands();
        int32_t squadTroops = SquadTroopCount();

        std::string Losses() const {
            const bool fell = championStood && !ChampionStands();
            const int32_t spent = squadTroops - SquadTroopCount();
            return Concat(fell ? ", the champion fell" : "",
                          spent > 0 ? Concat(", ", spent, " squad troops spent") : "");
        }
    };

    // The raid that the scout tower announces, from its briefing; the player waits for the night's raid if it is
    // not yet due.
    std::string DefendAgainstARaid() {
        RaidDefenseController& raids = *Service::RaidDefenseController;
        if (const uint32_t wait = raids.GetSecondsTillNextRaid();
            !raids.IsRaidAvailable() && wait > 0 && Roll(2) == 0) {
            game.Advance(std::chrono::seconds(wait + 5));
            game.SyncWithServer();
            // What came up meanwhile, such as a new tournament's screen, is closed first.
            DismissScreens();
        }
        if (!raids.IsRaidAvailable()) {
            return {};
        }
        const DefenceWatch watch;
        // Selected as a tap selects it, where the camera that the base's editor left may show it under the HUD.
        SelectBuilding(KeyOfType(SCOUT_TOWER));
        game.Tap("ButtonContext (ButtonContextParent_RaidBriefing)");
        game.Tap("ButtonTwoOptionRightNR");
        game.Tap("BtnPrimary_2option");
        game.WaitUntil([] { return Service::GameStateMachine->IsIn<BattlePlayState>(); }, "the raiders", 90s);
        if (Roll(2) == 0) {
            game.Advance(3s);
            DeploySome();
        }
        // The squad's troops go out at the player's word, or when the raiders come near the squad building.
        if (const std::string card = "CheckboxTroop (squadTroops)"; Roll(2) == 0 && game.CanTap(card)) {
            game.Tap(card);
            game.TapCell(static_cast<float>(Roll(8) - 4), -21);
        }
        FinishTheBattle();
        return Player().CurrentRaidId + watch.Losses();
    }

    // The champion of the platform's level.
    static std::string Champion() {
        const Building* platform = *std::ranges::find_if(
            Player().Map->Buildings, [](const Building* building) { return building->Uid.starts_with(PLATFORM); });
        return Concat(CHAMPION, Get<BuildingTypeVO>(platform->Uid)->Lvl());
    }

    static bool ChampionStands() { return Player().Inventory->Champion->GetItemCapacity(Champion()) > 0; }

    std::string RepairTheChampion() {
        const std::string platform = KeyOfType(PLATFORM);
        if (ChampionStands() || Service::ISupportController->FindCurrentContract(platform)) {
            return {};
        }
        const std::string champion = Champion();
        if (!Service::ISupportController->StartChampionRepair(Get<TroopTypeVO>(champion), Entity(platform))) {
            return {};
        }
        return champion;
    }

    void OpenStoreTab(const std::string& tab) {
        game.Tap("ButtonStore");
        game.Tap("Tab" + tab);
        game.Advance(1s);
    }

    void CloseTheStore() {
        for (int32_t step = 0; step < 4 && Service::ScreenController->GetHighestLevelScreen<StoreScreen>(); ++step) {
            game.Tap(game.CanTap("BtnBack") ? "BtnBack" : "BtnClose");
            game.Advance(1s);
        }
    }

    // A pack of credits or materials, for crystals, from the store's treasure.
    std::string BuyFromTheStore() {
        const std::string pack = OneOf<std::string>({"Credits_1", "Materials_1", "Credits_2", "Materials_2"});
        OpenStoreTab("Treasure");
        const std::string card = UXUtils::FormatAppendedName("ButtonItemCard", pack);
        if (!game.CanTap(card)) {
            CloseTheStore();
            return {};
        }
        game.Tap(card);
        game.Advance(1s);
        // A full storage takes no pack: the store says so and asks nothing.
        const bool asked = game.CanTap("BtnPrimary");
        if (asked) {
            game.Tap("BtnPrimary");
            game.Advance(1s);
        }
        CloseTheStore();
        return asked ? pack : std::string();
    }

    // The first navigation center, bought in the store and placed where the game offers, for a planet of its
    // choice; it makes the next move free.
    std::string BuildTheNavigationCenter() {
        const bool built = std::ranges::any_of(Player().Map->Buildings, [](const Building* building) {
            return Text::Contains(building->Uid, "NavigationCenter");
        });
        const BuildingTypeVO* first = Get<BuildingTypeVO>("empireNavigationCenter1");
        if (built || !HasFreeWorker() || first->Credits() > Player().CurrentCreditsAmount()) {
            return {};
        }
        OpenStoreTab("Structures");
        game.Tap(UXUtils::FormatAppendedName("BtnFilter", "tab_2"));
        const std::string card = UXUtils::FormatAppendedName("ButtonItemCard", "empireNavigationCenter1");
        if (!game.CanTap(card)) {
            CloseTheStore();
            return {};
        }
        game.Tap(card);
        game.Advance(1s);
        game.Tap("buttonAccept");
        const std::string planet = OneOf<std::string>({"planet2", "planet3"});
        game.Tap(Format("{0:D8}_{1}", Get<PlanetVO>(planet)->Order(), planet));
        game.Tap("ButtonTutorialConfirm");
        game.Tap("BtnPrimary");
        game.Advance(2s);
        // The store left the base in its editor, where the new building was placed.
        if (game.CanTap("ButtonExitEdit")) {
            game.Tap("ButtonExitEdit");
        }
        game.WaitForState<HomeState>();
        return Concat("for ", planet);
    }

    bool HasTroops() const {
        const InventoryStorage& troops = *Player().Inventory->Troop;
        const std::vector<std::string> uids = troops.GetItemKeys();
        return std::ranges::any_of(uids, [&](const std::string& uid) { return troops.GetItemAmount(uid) > 0; });
    }

    // A player without troops trains some at the barracks and finishes their training with crystals, as its screen
    // offers; answers whether he has troops now.
    bool ArmUp(const std::string& purpose) {
        if (HasTroops()) {
            return true;
        }
        const std::string trained =
            Service::ISupportController->HasTroopContractForBuilding(BARRACKS) ? std::string() : Train();
        if (!Service::ISupportController->HasTroopContractForBuilding(BARRACKS)) {
            return false;
        }
        Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(BARRACKS));
        game.SyncWithServer();
        Note(Concat("  to ", purpose, ": ", trained.empty() ? "" : Concat("train ", trained, ", "),
                    "finish the training"));
        return HasTroops();
    }

    // Lands troops at the edge of the map until some are out, and waits for the end.
    void FightTheBattle() {
        game.WaitForState<BattleStartState>(90s);
        game.Advance(2s);
        for (int32_t attempt = 0; attempt < 3 && Service::GameStateMachine->IsIn<BattleStartState>(); ++attempt) {
            DeploySome();
            game.Advance(1s);
        }
        if (Service::GameStateMachine->IsIn<BattleStartState>()) {
            // Nothing could land: the battle is given up as a player gives it up.
            game.Tap("ButtonHome");
            game.WaitForState<HomeState>(90s);
            TakeCardsOfTwoLevels();
            return;
        }
        FinishTheBattle();
    }

    // A search costs credits; the player pays crystals for what he lacks, as the screen offers.
    void PayForTheSearch() {
        game.Advance(1s);
        if (game.CanTap("BtnPay")) {
            game.Tap("BtnPay");
        }
    }

    static bool IsTheConflictLive() {
        return Service::TournamentController->IsThisTournamentLive(
            Service::TournamentController->CurrentPlanetActiveTournament.Get());
    }

    // A conflict of the planet that went live while the battle ran holds no record of the player, who entered none at
    // the search; the battle's end says so once and goes on.
    void TakeAConflictBegunInTheBattle(bool liveAtTheSearch) {
        if (!liveAtTheSearch && IsTheConflictLive()) {
            game.Log().Take("Conflict is live but we are missing progress for it");
        }
    }

    std::string AttackAnotherPlayer() {
        if (!HasTroops()) {
            return {};
        }
        const bool live = IsTheConflictLive();
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        PayForTheSearch();
        FightTheBattle();
        TakeAConflictBegunInTheBattle(live);
        const std::vector<Ref<BattleEntry>>& log = Player().BattleHistory->GetBattleHistory();
        return log.empty() ? std::string("given up") : Concat("against ", log.back()->DefenderID());
    }

    // From the battle log, against one who attacked the player.
    std::string TakeRevenge() {
        if (!ArmUp("take revenge")) {
            return {};
        }
        // The other player's game is still running a while after his attack, and the server refuses a revenge on
        // him until it has been silent long enough; the player waits as long.
        if (const int64_t wait = otherHeardAt + game.Server().InTheGameSeconds() - game.ServerNow(); wait > 0) {
            game.Advance(std::chrono::seconds(wait));
        }
        game.Tap("ButtonLog");
        game.Tap("TabDefense");
        game.Advance(1s);
        std::vector<std::string> buttons;
        for (const std::string& name : game.TappableElements()) {
            if (name.starts_with("BtnRevenge")) {
                buttons.push_back(name);
            }
        }
        if (buttons.empty()) {
            game.Tap("BtnClose");
            game.Advance(1s);
            return {};
        }
        const std::string button = OneOf(buttons);
        const bool live = IsTheConflictLive();
        game.Tap(button);
        PayForTheSearch();
        FightTheBattle();
        TakeAConflictBegunInTheBattle(live);
        return button;
    }

    static Squad* CurrentSquad() { return Service::SquadController->StateManager->GetCurrentSquad(); }

    std::string JoinTheSquad() {
        if (CurrentSquad()) {
            return {};
        }
        Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
        game.WaitUntil([] { return CurrentSquad() != nullptr; }, "the squad");
        game.Advance(1s);
        return squadId;
    }

    std::string LeaveTheSquad() {
        // The player mostly stays, once he has left at all.
        if (!CurrentSquad() || (tally.contains("leave the squad") && Roll(3) != 0)) {
            return {};
        }
        Service::SquadController->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
        game.WaitUntil([] { return CurrentSquad() == nullptr; }, "leaving the squad");
        game.Advance(1s);
        game.SyncWithServer();
        // The feed's word of the leave makes the client ask for the squad once more, and the feed's poll may have gone
        // out while the leave was on its way; the server refuses both now.
        game.Log().Take("Refused guild.get: the player is in no squad");
        game.Log().Take("Refused guild.notifications.get: the player is in no squad");
        return squadId;
    }

    // Asks the squad for troops, and the squad mate sends some, as his client would.
    static int32_t SquadTroopsFrom(const std::string& senderId) {
        int32_t total = 0;
        for (const SquadDonatedTroop* troop : Service::SquadController->StateManager->Troops) {
            total += GetOr(troop->SenderAmounts, senderId);
        }
        return total;
    }

    static int32_t SquadTroopCount() {
        int32_t total = 0;
        for (const SquadDonatedTroop* troop : Service::SquadController->StateManager->Troops) {
            total += troop->GetTotalAmount();
        }
        return total;
    }

    std::string RequestTroops() {
        // A player who has left the squad joins it again to ask, as he does to give.
        if (const std::string joined = JoinTheSquad(); !joined.empty()) {
            Note(Concat("join the squad to ask for troops: ", joined));
            ++tally["join the squad"];
        }
        // As the squad building's button, which asks only while it has room, for nothing once the last request's
        // wait is over and for crystals within it.
        if (SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() >=
            game.Building(KeyOfType(SQUAD_BUILDING)).Storage()) {
            return {};
        }
        const int32_t crystals = Player().CurrentCrystalsAmount();
        const int32_t given = SquadTroopsFrom(mate.Id());
        // Through the controller that the button calls.
        Service::SquadController->SendTroopRequest("", false);
        game.SyncWithServer();
        const std::string paid = crystals > Player().CurrentCrystalsAmount()
                                     ? Concat(" for ", crystals - Player().CurrentCrystalsAmount(), " crystals")
                                     : std::string();
        const std::string me = Player().PlayerId;
        std::string requestId;
        for (const nlohmann::json& message :
             mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
            if (message.value("type", "") == "troopRequest" && message.value("playerId", "") == me) {
                requestId = message.at("id");
            }
        }
        if (requestId.empty()) {
            return "asked" + paid;
        }
        const int32_t count = 1 + Roll(4);
        const int32_t status = mate.StatusOf(
            ServerAction::GUILD_TROOPS_DONATE,
            {{"recipientId", me}, {"requestId", requestId}, {"troopsDonated", {{"empireRifleman1", count}}}});
        if (status != 0) {
            // He gives only what the squad building has room for.
            game.Log().Take("Refused guild.troops.donate");
            return "asked" + paid;
        }
        // The squad's feed brings the troops to the squad building.
        game.WaitUntil([&] { return SquadTroopsFrom(mate.Id()) >= given + count; }, "the squad mate's troops", 120s);
        game.SyncWithServer();
        return Concat("asked", paid, ", and got ", count, " empireRifleman1");
    }

    // The squad mate asks, and the player gives of his own troops.
    std::string DonateTroops() {
        const InventoryStorage& troops = *Player().Inventory->Troop;
        std::string uid;
        for (const std::string& owned : troops.GetItemKeys()) {
            if (troops.GetItemAmount(owned) > 0) {
                uid = owned;
            }
        }
        if (uid.empty()) {
            return {};
        }
        // A player who has left the squad joins it again to give, as he does to invest.
        if (const std::string joined = JoinTheSquad(); !joined.empty()) {
            Note(Concat("join the squad to give troops: ", joined));
            ++tally["join the squad"];
        }
        // He asks anew, which the server refuses within his last request's wait; that request stays open until it is
        // filled.
        if (mate.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"message", ""}, {"payToSkip", false}}) != 0) {
            game.Log().Take("Refused guild.troops.request");
        }
        game.Advance(5s);
        game.SyncWithServer();
        const std::vector<Ref<SquadMsg>>& messages = Service::SquadController->MsgManager->GetExistingMessages();
        const auto request =
            std::ranges::find_if(messages.rbegin(), messages.rend(), [&](const Ref<SquadMsg>& message) {
                return message->Type == SquadMsgType::TroopRequest && message->OwnerData &&
                       message->OwnerData->PlayerId == mate.Id();
            });
        if (request == messages.rend()) {
            return {};
        }
        const auto donations = [&] {
            return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_TROOPS_DONATE));
        };
        const auto before = donations();
        const bool complete = Service::TroopDonationTrackController->IsTroopDonationProgressComplete();
        Service::SquadController->TakeAction(
            SquadMsgUtils::CreateDonateMessage(mate.Id(), {{uid, 1}}, 1, (*request)->NotifId, nullptr, {}));
        game.Advance(2s);
        game.SyncWithServer();
        // His squad building may be full, or the player may have given all that one request takes.
        if (game.Log().Take("Refused guild.troops.donate") > 0 || donations() == before) {
            return {};
        }
        if (!complete && Service::TroopDonationTrackController->IsTroopDonationProgressComplete()) {
            ++tally["earn the donation track's reward"];
            return Concat("1 ", uid, ", earning the donation track's reward");
        }
        return Concat("1 ", uid);
    }

    std::string InvestInAPerk() {
        const int32_t reputation = Player().CurrentReputationAmount();
        if (reputation < 1) {
            return {};
        }
        // A player who has left the squad joins it again to invest, or a walk that drew this road only while he was
        // out would never take it; that is the road of joining too.
        if (const std::string joined = JoinTheSquad(); !joined.empty()) {
            Note(Concat("join the squad to invest: ", joined));
            ++tally["join the squad"];
        }
        Squad* squad = CurrentSquad();
        const std::string level = GameUtils::GetSquadLevelUIDFromSquad(squad);
        // One of those that the perks' screen lets him put reputation into.
        std::vector<std::string> open;
        for (const char* perk : {"perk_creditGen2", "perk_materialGen2", "perk_troopTime2"}) {
            if (PerkVO* record = Get<PerkVO>(perk);
                record && Service::PerkManager->IsPerkValidForInvestment(record, squad->Perks->Available, level)) {
                open.emplace_back(perk);
            }
        }
        if (open.empty()) {
            return {};
        }
        const std::string perk = OneOf(open);
        const int32_t amount = std::min(reputation, 1 + Roll(10));
        Service::PerkManager->InvestInPerk(amount, perk, squad->Perks->Available, level);
        game.SyncWithServer();
        return Concat(amount, " in ", perk);
    }

    std::string ActivateAPerk() {
        Squad* squad = CurrentSquad();
        if (!squad) {
            return {};
        }
        const std::string level = GameUtils::GetSquadLevelUIDFromSquad(squad);
        const auto& [group, perk] = *std::next(squad->Perks->Available.begin(), Roll(CountOf(squad->Perks->Available)));
        if (!Service::PerkManager->HasEmptyPerkActivationSlot(level) ||
            Service::PerkManager->IsPerkGroupActive(group) || Service::PerkManager->IsPerkGroupInCooldown(group) ||
            !Service::PerkManager->ActivatePlayerPerk(perk, squad->Perks->Available, level)) {
            return {};
        }
        game.SyncWithServer();
        return perk;
    }

    // One of the player's perks: an active one is cancelled, one that cools down has the rest of its wait bought.
    std::string EndAPerk() {
        // With none to end, the player first switches one on, joining the squad again if he has left it, or a walk
        // that drew this road only while no perk ran would never take it.
        if (Service::PerkManager->GetPlayerActivePerkIds().empty() &&
            Service::PerkManager->GetPlayerCooldownPerkIds().empty()) {
            if (const std::string joined = JoinTheSquad(); !joined.empty()) {
                Note(Concat("join the squad to switch a perk on: ", joined));
                ++tally["join the squad"];
            }
            if (const std::string activated = ActivateAPerk(); !activated.empty()) {
                Note(Concat("activate a perk to end it: ", activated));
                ++tally["activate a perk"];
            }
        }
        const std::vector<std::string> active = Service::PerkManager->GetPlayerActivePerkIds();
        const std::vector<std::string> cooling = Service::PerkManager->GetPlayerCooldownPerkIds();
        if (active.empty() && cooling.empty()) {
            return {};
        }
        const int32_t pick = Roll(CountOf(active) + CountOf(cooling));
        if (pick < CountOf(active)) {
            if (!Service::PerkManager->CancelPlayerPerk(active[pick])) {
                return {};
            }
            game.SyncWithServer();
            return "cancel " + active[pick];
        }
        const std::string& perk = cooling[pick - CountOf(active)];
        const int32_t crystals = Player().CurrentCrystalsAmount();
        Service::PerkManager->PurchaseCooldownSkip(perk);
        game.SyncWithServer();
        return Player().CurrentCrystalsAmount() < crystals ? "buy off the cooldown of " + perk : std::string();
    }

    // To another planet that the navigation center has unlocked, as the galaxy's screens take the player there.
    std::string Relocate() {
        std::vector<std::string> planets;
        for (const std::string& planet : Player().UnlockedPlanets) {
            if (!Player().IsCurrentPlanet(planet)) {
                planets.push_back(planet);
            }
        }
        if (planets.empty()) {
            return {};
        }
        // Now and then with an item switched on just before, which the new planet may not take.
        const std::string switched = Roll(2) == 0 ? ActivateEquipment(false) : std::string();
        const std::string planet = OneOf(planets);
        ConfirmRelocateScreen::ShowModal(Get<PlanetVO>(planet), nullptr, nullptr);
        game.Advance(1s);
        // With the stars, or for nothing, the first button moves; without them the second pays crystals.
        const char* button = game.CanTap("BtnPrimary_2option") ? "BtnPrimary_2option" : "BtnSkip";
        if (!game.CanTap(button)) {
            game.Back();
            return {};
        }
        game.Tap(button);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
        game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival",
                       90s);
        game.WaitForState<HomeState>(90s);
        game.Advance(2s);
        return switched.empty() ? planet : Concat(planet, " (", switched, " before)");
    }

    // The next level of a building, from its upgrade screen, with crystals for the currency that the player lacks
    // as the screen offers them; nothing when the storage is lacking, or the worker unless the player takes the
    // screen's offer to finish the job that frees one soonest.
    std::string UpgradeThroughTheScreens(const std::string& key, const std::string& confirm, bool freeAWorker = false) {
        const BuildingTypeVO& type = game.Building(key);
        BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
        const Inventory& inventory = *Player().Inventory;
        if (!next || (!HasFreeWorker() && !freeAWorker) || Service::ISupportController->FindCurrentContract(key) ||
            next->Credits() > inventory.GetItemCapacity(InventoryStorage::KeyOf(CurrencyType::Credits)) ||
            next->Materials() > inventory.GetItemCapacity(InventoryStorage::KeyOf(CurrencyType::Materials))) {
            return {};
        }
        const bool workerFree = HasFreeWorker();
        SelectBuilding(key);
        // A building that waits for its repair offers no upgrade.
        if (!game.CanTap("ButtonContext (ButtonContextParent_Upgrade)")) {
            Service::BuildingController->EnsureDeselectSelectedBuilding();
            return {};
        }
        game.Tap("ButtonContext (ButtonContextParent_Upgrade)");
        game.Advance(1s);
        game.Tap(confirm);
        game.Advance(1s);
        const bool paid = game.CanTap("BtnPay");
        if (paid) {
            game.Tap("BtnPay");
            game.Advance(1s);
        }
        const bool freed = !workerFree && TakeTheOfferToFreeAWorker();
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        if (!Service::ISupportController->FindBuildingContract(key)) {
            return {};
        }
        return Concat(next->Uid(), paid ? " with crystals for the rest" : "",
                      freed ? ", finishing a job for its worker" : "");
    }

    void SelectBuilding(const std::string& key) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        Service::BuildingController->SetSelectedBuilding(Entity(key));
        game.Advance(1s);
    }

    // With every worker busy, the screen offers to finish the job that frees one soonest, or to buy another; the
    // player finishes the job.
    bool TakeTheOfferToFreeAWorker() {
        for (const char* finish : {"BtnOptionPay1", "BtnPay"}) {
            if (game.CanTap(finish)) {
                game.Tap(finish);
                game.Advance(1s);
                return true;
            }
        }
        return false;
    }

    // The headquarters' last level is a prestige level, which brings a Kobit of its own.
    std::string RaiseToPrestige() {
        const BuildingTypeVO& headquarters = game.Building(HEADQUARTERS);
        const BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(headquarters.BuildingID(), headquarters.Lvl() + 1));
        return next && next->Prestige() ? UpgradeThroughTheScreens(HEADQUARTERS, "ButtonPrimary") : std::string();
    }

    // The platform takes the champion out while it rises to the next level; its screen offers the upgrade only while
    // he stands. Until the walk has taken this road, the player clears the way as the platform's buttons let him: he
    // repairs a fallen champion, finishes the repair, and frees a worker as the upgrade screen offers.
    std::string UpgradeThePlatform() {
        const std::string key = KeyOfType(PLATFORM);
        const bool preparing = !tally.contains("upgrade the champion platform");
        if (preparing) {
            if (!ChampionStands() && !Service::ISupportController->FindCurrentContract(key)) {
                SelectBuilding(key);
                if (game.CanTap("ButtonContext (ButtonContextParent_Repair)")) {
                    game.Tap("ButtonContext (ButtonContextParent_Repair)");
                    game.Advance(1s);
                    if (game.CanTap("BtnPay")) {
                        game.Tap("BtnPay");
                        game.Advance(1s);
                    }
                    if (TakeTheOfferToFreeAWorker()) {
                        Note("  to upgrade the platform: a job finished for a worker");
                    }
                    Note(Concat("  to upgrade the platform: repair ", Champion()));
                }
                Service::BuildingController->EnsureDeselectSelectedBuilding();
            }
            if (Service::ISupportController->FindCurrentContract(key)) {
                SelectBuilding(key);
                if (game.CanTap("ButtonContext (ButtonContextParent_Finish_Now)")) {
                    game.Tap("ButtonContext (ButtonContextParent_Finish_Now)");
                    game.Advance(1s);
                    if (game.CanTap("BtnPay")) {
                        game.Tap("BtnPay");
                        game.Advance(1s);
                    }
                    Note(Concat("  to upgrade the platform: finish the repair of ", Champion()));
                }
                Service::BuildingController->EnsureDeselectSelectedBuilding();
                game.SyncWithServer();
            }
        }
        const std::string champion = Champion();
        const std::string upgraded = UpgradeThroughTheScreens(key, "ButtonPrimaryAction", preparing);
        return upgraded.empty() ? upgraded : Concat(upgraded, " with ", champion, " standing");
    }

    std::string Collect() {
        const std::string key = OneOf<std::string>({"bld_3", "bld_4"});
        if (Service::ISupportController->FindBuildingContract(key)) {
            return {};
        }
        Service::ICurrencyController->CollectCurrency(Entity(key));
        return key;
    }

    std::string Wait() {
        const int32_t seconds = Roll(6) == 0 ? 300 + Roll(1200) : 1 + Roll(20);
        game.Advance(std::chrono::seconds(seconds));
        return Concat(seconds, " s");
    }

    GameHarness game;
    ProtocolPlayer other = game.OtherPlayer();
    // When the other player's game last spoke to the server, by its clock.
    int64_t otherHeardAt = 0;
    ProtocolPlayer mate = game.OtherPlayer();
    std::string squadId;
    std::mt19937 random;
    std::deque<std::string> recent;
    std::map<std::string, int32_t> tally;
    int32_t restarts = 0;
};

TEST(Soak, HoldingsAreKeptAcrossRestarts) {
    HoldingsWalk walk;
    walk.Walk(SoakCount(60));
    walk.PrintFigures();
}

}  // namespace
}  // namespace holdings
}  // namespace kelvos
