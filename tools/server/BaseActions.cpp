#include "server/BaseActions.h"
#include "server/BattleActions.h"
#include "server/PerkActions.h"

#include "game/economy/shared/ArmoryRules.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/server/ServerActions.h"
#include "server/SharedRules.h"

namespace kelvos::server::base_actions {

namespace {

constexpr int64_t MOST_UNITS_AT_ONCE = 1000;

int64_t UnitCountIn(const Document& object, const std::string& name) {
    const int64_t count = std::abs(NumberIn(object, name));
    if (count > MOST_UNITS_AT_ONCE) {
        throw Refusal("too many units");
    }
    return count;
}

// The key of a building that does a kind of job, as the client places the job: its research at the research lab,
// a unit at the building that trains its kind. A job anywhere else would be one that no start of the game can place.
std::string KeyOfBuildingFor(ActionCall& call, const std::string& argument, BuildingType buildingType,
                             const std::string& job) {
    const Document& building = call.base.BuildingAt(TextIn(call.args, argument));
    if (const BuildingRule& rule = call.base.RuleOf(building); rule.type != buildingType) {
        throw Refusal(fmt::format("{} cannot {}: it is a {}, not a {}", rule.uid, job, ToString(rule.type),
                                  ToString(buildingType)));
    }
    return building.at("key");
}

// One of the buildings that rewards granted and no construction has placed yet.
void TakeRewardedBuilding(ActionCall& call, const std::string& uid) {
    Document& noted = call.player[SERVER_NOTES][server_notes::REWARDED_BUILDINGS];
    const auto found = noted.is_array() ? std::ranges::find(noted, Document(uid)) : noted.end();
    if (!noted.is_array() || found == noted.end()) {
        throw Refusal("no reward granted " + uid);
    }
    noted.erase(found);
}

std::string KeyOfLabFor(ActionCall& call, const std::string& uid) {
    return KeyOfBuildingFor(call, "buildingId", BuildingType::TroopResearch, "research " + uid);
}

// The kind of building that trains a unit; Invalid for a unit that none trains.
BuildingType TrainerOf(const UnitRule& unit) {
    static const std::map<TroopType, BuildingType> TRAINERS = {
        {TroopType::Infantry, BuildingType::Barracks},         {TroopType::Vehicle, BuildingType::Factory},
        {TroopType::Mercenary, BuildingType::Cantina},         {TroopType::Hero, BuildingType::HeroMobilizer},
        {TroopType::Champion, BuildingType::ChampionPlatform},
    };
    if (std::string_view(unit.housing.storage) == STARSHIP_HOUSING.storage) {
        return BuildingType::FleetCommand;
    }
    return GetOr(TRAINERS, unit.type, BuildingType::Invalid);
}

const Rules::BuildingLevel& SharedLevelOf(ActionCall& call, const BuildingRule& rule) {
    return *call.rules.content.Building(rule.uid);
}

// A timed job of a building takes a worker, as the game's builders take one: the game starts it only with one free,
// of the prestige workers for a prestige level (`Rules::HasFreeWorker`).
void RequireFreeWorker(ActionCall& call, bool prestige) {
    Require(Rules::HasFreeWorker(HoldingsOf(call), prestige), "a job that takes a worker");
}

// Where the server notes the end of each unit's last research, and how long after it the game may still show the level
// before: it looks at its contracts once a second.
constexpr const char* ENDED_RESEARCH = "endedResearch";
constexpr int64_t GAME_CONTRACT_LOOK_SECONDS = 1;

void QueueOrdered(ActionCall& call, const std::string& key, const UnitRule& unit) {
    const std::vector<std::string> perkIds = perk_actions::ActivePerkIds(call);
    for (int64_t left = UnitCountIn(call.args, "quantity"); left > 0; --left) {
        call.schedule.QueueUnit(key, unit, perkIds);
    }
}

// As the training screen's cards offer a unit (`Rules::CanTrain`); a champion is the one of his platform, whose repair
// takes a worker.
void RequireOfferedForTraining(ActionCall& call, const UnitRule& unit, const BuildingRule& trainer) {
    Require(Rules::CanTrain(call.rules.content, HoldingsOf(call), *call.rules.content.Unit(unit.uid),
                            SharedLevelOf(call, trainer)),
            fmt::format("training {} at {}", unit.uid, trainer.uid));
    // The champion of the platform, with a builder free, as the game's champion controller asks.
    if (unit.type == TroopType::Champion) {
        Require(Rules::CanRepairChampion(HoldingsOf(call), *call.rules.content.Unit(unit.uid),
                                         SharedLevelOf(call, trainer)),
                fmt::format("repairing {} at {}", unit.uid, trainer.uid));
    }
}

void StartUpgrade(ActionCall& call, const std::string& key, bool isInstant) {
    Document& building = call.base.BuildingAt(key);
    const BuildingRule& rule = call.base.RuleOf(building);
    Require(Rules::CanUpgrade(call.rules.content, HoldingsOf(call), key), "upgrading " + key);
    const BuildingRule& next = call.rules.buildings.AtLevel(rule.group, rule.level + 1);
    if (rule.type == BuildingType::NavigationCenter) {
        Require(Rules::CanChoosePlanet(call.rules.content, NameIn(call.args, "tag")), "the planet");
    }
    // Asking for the prestige headquarters gives the player his one prestige Kobit, as the client does; it stays
    // when the upgrade is cancelled.
    if (rule.type == BuildingType::HQ && next.isPrestige) {
        call.base.model["inventory"]["storage"]["kobits_prestige"] = {{"amount", 1}, {"capacity", 1}};
    }
    if (!isInstant) {
        RequireFreeWorker(call, next.isPrestige);
    }
    const char* type = next.isPrestige ? "UpgradePrestige" : "Upgrade";
    call.schedule.StartJob(key, type, next.uid, isInstant ? 0 : next.seconds, NameIn(call.args, "tag"));
    if (rule.type == BuildingType::Resource) {
        call.base.Collect(building, call.time);
    } else if (rule.type == BuildingType::ChampionPlatform) {
        call.base.SendChampionAway(rule.champion);
    }
}

void PlaceAt(Document& building, const Document& position) {
    building["x"] = NumberIn(position, "x");
    building["z"] = NumberIn(position, "z");
}

void ForEachOrderedUnit(ActionCall& call, void (WorkSchedule::*step)(const std::string&, const UnitRule&)) {
    const UnitRule& unit = call.rules.units.Get(TextIn(call.args, "unitTypeId"));
    const std::string key = KeyOfBuildingFor(call, "constructor", TrainerOf(unit), "train " + unit.uid);
    for (int64_t left = UnitCountIn(call.args, "quantity"); left > 0; --left) {
        (call.schedule.*step)(key, unit);
    }
}

// As the game sells a pack: one of the content's packs, and not while its cooldown runs by the buyer's time.
void BuyProtection(ActionCall& call, int64_t pack) {
    constexpr int64_t SECONDS_IN_A_MINUTE = 60;
    // A pack cannot be bought again for this many times its own length.
    constexpr int64_t COOLDOWN_FACTOR = 6;

    const CellReaders::Packs packs = CellReaders::ReadPacks(call.rules.ConstantText("protection_duration"),
                                                            call.rules.ConstantText("protection_crystal_costs"));
    if (pack < 1 || pack > std::ssize(packs.prices)) {
        throw Refusal(fmt::format("there is no protection pack {}", pack));
    }
    Document& model = call.base.model;
    const std::string cooldown = fmt::format("protection{}", pack);
    if (const Document& until = MemberOf(MemberOf(model, "protectionCooldownUntil"), cooldown);
        until.is_number() && until.get<int64_t>() > call.time) {
        throw Refusal(fmt::format("protection pack {} is cooling down", pack));
    }
    const int64_t seconds = int64_t{packs.sizes[static_cast<size_t>(pack - 1)]} * SECONDS_IN_A_MINUTE;
    // Others, residents among them, see the shield by the server's clock, so it runs from there: a game whose clock
    // is behind shows it ending no later than they see it end.
    model["protectedUntil"] = std::max(model.value("protectedUntil", int64_t{0}), call.serverTime) + seconds;
    model["protectionCooldownUntil"][cooldown] = call.time + seconds * COOLDOWN_FACTOR;
}

// As the game sells workers: while the huts have room for one more, one at a time.
void BuyWorkers(ActionCall& call, int64_t count) {
    Require(Rules::CanBuyWorkers(HoldingsOf(call), count), fmt::format("{} more workers", count));
    call.base.AddAmount("kobits", count);
}

// As the client does when a creature trap is begun: the faction's first creature is unlocked, and the first such
// trap holds it.
void HoldFirstCreature(ActionCall& call, const BuildingRule& trap, const std::string& key) {
    const std::string faction = TextIn(call.base.model, "faction");
    const UnitRule* creature = call.rules.units.TryGet(call.rules.ConstantText(
        faction == "rovuz" ? "initial_rovuz_trap_creature_to_unlock" : "initial_empire_trap_creature_to_unlock"));
    if (!creature) {
        return;
    }
    Document& levels = call.base.model["upgrades"][creature->housing.levels];
    if (!levels.contains(creature->group) || NumberIn(levels, creature->group) < creature->level) {
        levels[creature->group] = creature->level;
    }
    Document& traps = call.base.model["creatureTrapData"];
    if (!traps.is_array() || traps.empty()) {
        traps = Document::array({Document{{"buildingId", key},
                                          {"championUid", creature->uid},
                                          {"specialAttackUid", trap.creatureCarrier},
                                          {"ready", false}}});
    }
}

}  // namespace

void NoteRewardedBuildings(ActionCall& call, const Document& reward) {
    Document& noted = call.player[SERVER_NOTES][server_notes::REWARDED_BUILDINGS];
    for (const std::string& text : ListCell(reward, "buildingInstantRewards")) {
        const std::optional<CellReaders::AmountEntry> entry = CellReaders::ReadRewardAmount(text);
        if (entry && call.rules.buildings.TryGet(entry->name)) {
            for (int64_t placed = 0; placed < entry->amount; ++placed) {
                noted.push_back(entry->name);
            }
        }
    }
}

void Construct(ActionCall& call) {
    const BuildingRule& rule = call.rules.buildings.Get(TextIn(call.args, "buildingUid"));
    const bool isRewarded = OptionalTextIn(call.args, "tag") == ServerAction::REWARDED_BUILDING_TAG;
    if (isRewarded) {
        TakeRewardedBuilding(call, rule.uid);
    } else {
        Require(Rules::CanConstruct(call.rules.content, HoldingsOf(call), SharedLevelOf(call, rule)),
                "building " + rule.uid);
        if (rule.type != BuildingType::KobitHut) {
            RequireFreeWorker(call, rule.isPrestige);
        }
    }
    const Document& position = MemberOf(call.args, "position");
    const Rules::Placement placement = PlacementOf("", position);
    Require(Rules::CanPlace(HoldingsOf(call), SharedLevelOf(call, rule), placement.x, placement.z),
            fmt::format("{} at ({}, {})", rule.uid, placement.x, placement.z));
    if (!isRewarded && rule.type == BuildingType::NavigationCenter && rule.level == 1) {
        Require(Rules::CanChoosePlanet(call.rules.content, OptionalTextIn(call.args, "tag")), "the planet");
    }
    Document& building = call.base.AddBuilding(rule, NumberIn(position, "x"), NumberIn(position, "z"));
    if (rule.type == BuildingType::Resource) {
        building["lastCollectTime"] = call.time;
    }
    const std::string key = TextIn(building, "key");
    const char* contractType = rule.isPrestige ? "BuildPrestige" : "Build";
    if (isRewarded) {
        // It stands finished at once, with what a finished building brings, such as a platform's champion.
        call.schedule.StartJob(key, contractType, rule.uid, 0, "");
        call.schedule.BuyOutJob(key);
        return;
    }
    call.schedule.StartJob(key, contractType, rule.uid, rule.seconds, NameIn(call.args, "tag"));
    if (!rule.creatureCarrier.empty()) {
        HoldFirstCreature(call, rule, TextIn(building, "key"));
    }
    // The client makes the next move free as the first navigation center is placed, and opens the planet picked
    // for it at once, where later levels open theirs as they are finished.
    if (rule.type == BuildingType::NavigationCenter && rule.level == 1) {
        call.base.model["relocationStarCount"] = battle_actions::FREE_RELOCATION;
        call.base.UnlockPlanet(OptionalTextIn(call.args, "tag"));
    }
}

void Upgrade(ActionCall& call) {
    StartUpgrade(call, TextIn(call.args, "instanceId"), false);
}

void UpgradeInstantly(ActionCall& call) {
    StartUpgrade(call, TextIn(call.args, "instanceId"), true);
}

void UpgradeAllWalls(ActionCall& call) {
    const BuildingRule& wall = call.rules.buildings.Get(TextIn(call.args, "buildingUid"));
    for (const Document& building : call.base.Buildings()) {
        const std::string key = TextIn(building, "key");
        if (building.at("uid") == wall.uid && !call.schedule.HasJob(key)) {
            StartUpgrade(call, key, true);
        }
    }
}

// As the game's swap page offers it.
void Swap(ActionCall& call) {
    const BuildingRule& rule = call.rules.buildings.Get(TextIn(call.args, "buildingUid"));
    const std::string key = TextIn(call.args, "buildingId");
    const BuildingRule& turret = call.base.RuleOf(call.base.BuildingAt(key));
    Require(Rules::CanSwap(call.rules.content, HoldingsOf(call), key, SharedLevelOf(call, rule)),
            fmt::format("{} becoming {}", key, rule.uid));
    RequireFreeWorker(call, turret.isPrestige);
    call.schedule.StartJob(key, rule.isPrestige ? "UpgradePrestige" : "Upgrade", rule.uid, rule.swapSeconds);
}

void Clear(ActionCall& call) {
    const std::string key = TextIn(call.args, "instanceId");
    const BuildingRule& rule = call.base.RuleOf(call.base.BuildingAt(key));
    // As the game offers the clearing of the building selected (`Rules::CanClear`).
    Require(Rules::CanClear(HoldingsOf(call), key), "clearing " + key);
    RequireFreeWorker(call, rule.isPrestige);
    call.schedule.StartJob(key, "Clear", rule.uid, rule.seconds);
}

void Capture(ActionCall& call) {
    const std::string key = TextIn(call.args, "instanceId");
    const BuildingRule& trap = call.base.RuleOf(call.base.BuildingAt(key));
    if (trap.creatureCarrier.empty()) {
        throw Refusal(trap.uid + " captures no creature");
    }
    // As the trap's screen lists them (`Rules::CanCapture`).
    const UnitRule& caught = call.rules.units.Get(TextIn(call.args, "creatureTroopUid"));
    Require(Rules::CanCapture(call.rules.content, HoldingsOf(call), *call.rules.content.Unit(caught.uid),
                              SharedLevelOf(call, trap)),
            trap.uid + " capturing " + caught.uid);
    if (call.schedule.HasJob(key)) {
        call.schedule.CancelJob(key);
    }
    call.schedule.StartJob(key, "Creature", trap.uid, trap.rearmSeconds);
    Document& creature = call.base.CreatureIn(key);
    creature["championUid"] = caught.uid;
    creature["specialAttackUid"] = trap.creatureCarrier;
    creature["ready"] = false;
}

void BuyOut(ActionCall& call) {
    call.schedule.BuyOutJob(TextIn(call.args, "instanceId"));
}

void Cancel(ActionCall& call) {
    const std::string key = TextIn(call.args, "instanceId");
    call.schedule.CancelJob(key);
    if (const BuildingRule& rule = call.base.RuleOf(call.base.BuildingAt(key));
        rule.type == BuildingType::ChampionPlatform) {
        call.base.BringChampionBack(rule.champion);
    }
}

// Where the game's board takes a building: no game that visits the base leaves one out then.
void Move(ActionCall& call) {
    const std::string key = TextIn(call.args, "buildingId");
    Document& building = call.base.BuildingAt(key);
    Require(Rules::CanPlaceAll(HoldingsOf(call), {PlacementOf(key, MemberOf(call.args, "position"))}), "the move");
    PlaceAt(building, MemberOf(call.args, "position"));
}

void MoveMany(ActionCall& call) {
    std::vector<Rules::Placement> placements;
    for (const auto& [key, position] : MemberOf(call.args, "positions").items()) {
        call.base.BuildingAt(key);
        placements.push_back(PlacementOf(key, position));
    }
    Require(Rules::CanPlaceAll(HoldingsOf(call), placements), "the moves");
    for (const auto& [key, position] : MemberOf(call.args, "positions").items()) {
        PlaceAt(call.base.BuildingAt(key), position);
    }
}

void Collect(ActionCall& call) {
    call.base.Collect(call.base.BuildingAt(TextIn(call.args, "buildingId")), call.time);
}

void CollectAll(ActionCall& call) {
    for (const Document& key : MemberOf(call.args, "buildingIds")) {
        call.base.Collect(call.base.BuildingAt(key), call.time);
    }
}

// As the game offers to arm its spent traps again (`Rules::CanRearm`), all of them checked before any is armed.
void Rearm(ActionCall& call) {
    const Rules::Holdings holdings = HoldingsOf(call);
    for (const Document& key : MemberOf(call.args, "buildingIds")) {
        Require(Rules::CanRearm(holdings, key.is_string() ? key.get<std::string>() : std::string()),
                "rearming " + key.dump());
    }
    for (const Document& key : MemberOf(call.args, "buildingIds")) {
        call.base.BuildingAt(key)["currentStorage"] = 1;
    }
}

void NoteEndedResearch(ActionCall& call) {
    for (const Document& job : call.schedule.FinishedJobs()) {
        if (OptionalTextIn(job, "contractType") != "Research") {
            continue;
        }
        if (const UnitRule* unit = call.rules.units.TryGet(OptionalTextIn(job, "uid"))) {
            call.player[SERVER_NOTES][ENDED_RESEARCH][unit->group] = {{"level", unit->level},
                                                                      {"endTime", NumberIn(job, "endTime")}};
        }
    }
}

void Train(ActionCall& call) {
    const UnitRule& unit = call.rules.units.Get(TextIn(call.args, "unitTypeId"));
    const std::string key = KeyOfBuildingFor(call, "constructor", TrainerOf(unit), "train " + unit.uid);
    const BuildingRule& trainer = call.base.RuleOf(call.base.BuildingAt(key));
    // The game hands a research over at its look at its contracts, once a second: in the second in which the research
    // of the unit's group ended, and the one before the game's look, its card may still offer the level before.
    const Document& ended = MemberOf(MemberOf(MemberOf(call.player, SERVER_NOTES), ENDED_RESEARCH), unit.group);
    if (unit.type != TroopType::Champion && ended.is_object() && NumberIn(ended, "level") == unit.level + 1 &&
        NumberIn(ended, "endTime") + GAME_CONTRACT_LOOK_SECONDS >= call.time) {
        Rules::Holdings before = HoldingsOf(call);
        (unit.housing.levels == std::string_view("specialAttack") ? before.starshipLevels
                                                                  : before.troopLevels)[unit.group] =
            static_cast<int32_t>(unit.level);
        if (Rules::CanTrain(call.rules.content, before, *call.rules.content.Unit(unit.uid),
                            SharedLevelOf(call, trainer))) {
            QueueOrdered(call, key, unit);
            return;
        }
    }
    RequireOfferedForTraining(call, unit, trainer);
    QueueOrdered(call, key, unit);
}

void BuyOutUnits(ActionCall& call) {
    ForEachOrderedUnit(call, &WorkSchedule::BuyOutUnit);
}

void CancelUnits(ActionCall& call) {
    ForEachOrderedUnit(call, &WorkSchedule::CancelUnit);
}

void RemoveUnits(ActionCall& call) {
    const Document& units = MemberOf(call.args, "deployablesToRemove");
    for (const auto& [uid, count] : units.items()) {
        for (int64_t left = UnitCountIn(units, uid); left > 0; --left) {
            call.schedule.SpendUnit(call.rules.units.Get(uid));
        }
    }
    // The room made lets a queue that waited for it go on, as the game lets it.
    if (!units.empty()) {
        call.schedule.UnfreezeQueues();
    }
}

// As the research screen offers it (`Rules::CanResearchUnit`); the level's shards are spent as it begins, as the
// client spends them.
void ResearchUnit(ActionCall& call) {
    const UnitRule& unit = call.rules.units.Get(TextIn(call.args, "troopUid"));
    Require(Rules::CanResearchUnit(call.rules.content, HoldingsOf(call), *call.rules.content.Unit(unit.uid)),
            "research of " + unit.uid);
    call.schedule.StartJob(KeyOfLabFor(call, unit.uid), "Research", unit.uid, unit.researchSeconds);
    if (!unit.shardUid.empty() && MemberOf(call.base.model, "shards").contains(unit.shardUid)) {
        Document& shards = call.base.model["shards"];
        shards[unit.shardUid] = NumberIn(shards, unit.shardUid) - unit.shards;
    }
}

// As the research screen offers it (`Rules::CanResearchEquipment`); the level's shards are spent as it begins, as the
// client spends them.
void ResearchEquipment(ActionCall& call) {
    const EquipmentRule& equipment = call.rules.equipment.Get(TextIn(call.args, "equipmentUid"));
    Require(
        Rules::CanResearchEquipment(call.rules.content, HoldingsOf(call), *call.rules.content.Equipment(equipment.uid)),
        "research of " + equipment.uid);
    call.schedule.StartJob(KeyOfLabFor(call, equipment.uid), "Research", equipment.uid, equipment.researchSeconds);
    Document& shards = call.base.model["shards"];
    shards[equipment.group] = NumberIn(shards, equipment.group) - equipment.shards;
}

// As the armory lets it be switched on (`Rules::CanActivateEquipment`). One that is active already, at its level or
// at one before the research that the game has delivered, keeps its place.
void ActivateEquipment(ActionCall& call) {
    const std::string group = TextIn(call.args, "equipmentId");
    Require(Rules::CanActivateEquipment(call.rules.content, HoldingsOf(call), group), "switching on " + group);
    const std::string uid = Rules::HeldEquipment(call.rules.content, HoldingsOf(call), group)->uid;
    Document& active = call.base.model["activeArmory"]["equipment"];
    for (Document& each : active) {
        if (call.rules.equipment.Get(each).group == group) {
            each = uid;
            return;
        }
    }
    active.push_back(uid);
}

void DeactivateEquipment(ActionCall& call) {
    const std::string group = TextIn(call.args, "equipmentId");
    EraseItems(call.base.model["activeArmory"]["equipment"],
               [&](const Document& uid) { return call.rules.equipment.Get(uid).group == group; });
}

// A currency that was bought is among the amounts that the client reports.
void Buy(ActionCall& call) {
    const std::string item = TextIn(call.args, "uid");
    if (item == "kobits") {
        BuyWorkers(call, NumberIn(call.args, "count"));
    } else if (item == "protection") {
        BuyProtection(call, NumberIn(call.args, "count"));
    } else if (!Contains(LOOT_CURRENCIES, item)) {
        throw Refusal(item + " is not for sale");
    }
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        {ServerAction::PLAYER_BUILDING_CONSTRUCT, Construct},
        {ServerAction::PLAYER_BUILDING_UPGRADE, Upgrade},
        {ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, UpgradeInstantly},
        {ServerAction::PLAYER_BUILDING_UPGRADE_ALL, UpgradeAllWalls},
        {ServerAction::PLAYER_BUILDING_SWAP, Swap},
        {ServerAction::PLAYER_BUILDING_CLEAR, Clear},
        {ServerAction::PLAYER_BUILDING_CAPTURE, Capture},
        {ServerAction::PLAYER_BUILDING_BUYOUT, BuyOut},
        {ServerAction::PLAYER_BUILDING_CANCEL, Cancel},
        {ServerAction::PLAYER_BUILDING_MOVE, Move},
        {ServerAction::PLAYER_BUILDING_MULTIMOVE, MoveMany},
        {ServerAction::PLAYER_BUILDING_COLLECT, Collect},
        {ServerAction::PLAYER_BUILDING_COLLECT_ALL, CollectAll},
        {ServerAction::PLAYER_BUILDING_REARM, Rearm},
        {ServerAction::PLAYER_DEPLOYABLE_TRAIN, Train},
        {ServerAction::PLAYER_DEPLOYABLE_BUYOUT, BuyOutUnits},
        {ServerAction::PLAYER_DEPLOYABLE_CANCEL, CancelUnits},
        {ServerAction::PLAYER_DEPLOYABLE_REMOVE, RemoveUnits},
        {ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, ResearchUnit},
        {ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, ResearchEquipment},
        {ServerAction::PLAYER_EQUIPMENT_ACTIVATE, ActivateEquipment},
        {ServerAction::PLAYER_EQUIPMENT_DEACTIVATE, DeactivateEquipment},
        {ServerAction::PLAYER_STORE_BUY, Buy},
    };
    return ROWS;
}

}  // namespace kelvos::server::base_actions
