/*
 * Turns a battle record into JSON and back, and judges whether a record can be replayed.
 * FromObject builds the encounter first and then hands most of the work to ReadActions, ReadSetUp
 * and ReadForces, whose parsing helpers either supply a fallback or throw JsonReadError. ToJson
 * writes member by member, and the WriteIfPresent overloads leave out what is absent. The JSON
 * keys are spelled out separately in each direction, so a changed key has to be changed on both
 * sides. IsPlayable is a separate check against the static data, because ReadSetUp takes condition
 * uids without looking them up.
 */
#include "game/battle/record/BattleRecord.h"

#include "game/battle/BattleDeploymentData.h"
#include "game/battle/record/BattleActions.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/player/Building.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/values/CombatEncounter.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {

namespace {

// The fold compares actionId with each type's ACTION_ID in turn and creates an object only on a
// match, so an unmatched id comes back as null. The ids must differ: with two alike, both objects
// would be created and the later one returned.
template <class... Actions>
IBattleAction* NewActionNamed(std::string_view actionId) {
    IBattleAction* action = nullptr;
    ((action = actionId == Actions::ACTION_ID ? New<Actions>() : action), ...);
    return action;
}

// A null pointer leaves the key out, but a map that exists and is empty is still written.
void WriteIfPresent(Serializer& serializer, std::string_view key, const SharedCounts& counts) {
    if (counts) {
        serializer.AddDictionaryOfInts(key, *counts);
    }
}

// Keeps absent and empty apart: std::nullopt writes nothing, an engaged empty list writes an empty
// array. ReadSetUp depends on the difference for the victory conditions.
void WriteIfPresent(Serializer& serializer, std::string_view key, const BattleRecord::Uids& uids) {
    if (uids) {
        serializer.AddArrayOfStrings(key, *uids);
    }
}

void WriteIfPresent(Serializer& serializer, std::string_view key, const BattleRecord::CreatureTraps& traps) {
    if (traps) {
        serializer.AddArrayOfObjects(key, *traps);
    }
}

// For a plain text, empty stands for absent, as the type has no other way to express it.
void WriteIfPresent(Serializer& serializer, std::string_view key, const std::string& text) {
    if (!text.empty()) {
        serializer.AddString(key, text);
    }
}

// The result is non-null even for an absent member, so a record that was read writes these maps
// again even if its source had none.
SharedCounts ReadRecordCounts(const Json& value) {
    return std::make_shared<CountMap>(value.ToIntMap());
}

// Anything but an array gives std::nullopt, so unlike the lists that go through OptionalList, a
// value of the wrong kind does not fail the read here.
BattleRecord::Uids ParseStringList(const Json& value) {
    return value.IsArray() ? BattleRecord::Uids(value.ToStrings()) : std::nullopt;
}

// The member may be absent, but where it is present it must be a list.
const Json::Array& OptionalList(const Json& obj, std::string_view key) {
    return obj.Has(key) ? obj[key].AsArray() : obj[key].Items();
}

// The elements are texts or null; anything else fails the read.
std::vector<std::string> ReadDisabledBuildings(const Json::Array& items) {
    std::vector<std::string> keys;
    for (const Json& item : items) {
        // IsString holds for numbers too, as ReadNumber relies on, so they have to be ruled out by
        // a test of their own.
        if (!item.IsNull() && (!item.IsString() || item.IsNumber())) {
            throw JsonReadError("A disabled building is neither a key nor null");
        }
        // A null adds an entry as well, so three items of which one is null give three keys.
        keys.push_back(item.AsString());
    }
    return keys;
}

// A seed or a time is a number, or a text that holds one. The reader would take null as 0 and true as 1.
template <class T>
void ReadNumber(const Json& obj, std::string_view key, T& target) {
    // An absent member is no error here and is left to Read; only one that is present with the
    // wrong kind throws.
    if (const Json* member = obj.Find(key); member && !member->IsString()) {
        throw JsonReadError(Concat("\"", key, "\" is not a number"));
    }
    obj.Read(key, target);
}

// A battle type is written by its name. A number names none, even that of a member, and reads as the zero member
// as an unknown name does.
kelvos::BattleType ReadBattleType(const Json& value) {
    const std::string& text = value.AsString();
    // The text "2" ends here, while "Pvp" or an empty text goes on to ParseEnum.
    if (!text.empty() && ParseInt(text)) {
        Service::Logger->ErrorFormat("Enum value '{0}' not found in {1}. Original Value: {2}", text,
                                     TypeId::Of<kelvos::BattleType>(), text);
        return kelvos::BattleType::Pvp;
    }
    return StringUtils::ParseEnum<kelvos::BattleType>(text);
}

// Takes each element as AsString gives it, without the check of its kind that
// ReadDisabledBuildings makes.
std::vector<std::string> ReadUids(const Json::Array& items) {
    std::vector<std::string> uids;
    for (const Json& item : items) {
        uids.push_back(item.AsString());
    }
    return uids;
}

// The optional that is returned is always engaged: no items give an empty list, which ToJson then
// writes as an empty array.
BattleRecord::CreatureTraps ReadRecordTraps(const Json::Array& items) {
    std::vector<Ref<CreatureTrapData>> traps;
    for (const Json& item : items) {
        // The trap is held by the list before it is filled, so a throw from FromObject does not
        // leave it without an owner.
        traps.emplace_back(New<CreatureTrapData>())->FromObject(item);
    }
    return traps;
}

// Null is kept as null and not turned into an empty object, so a side without deployment data can
// still be told from one with nothing in it.
BattleDeploymentData* ReadRecordDeployments(const Json& value) {
    if (value.IsNull()) {
        return nullptr;
    }
    BattleDeploymentData* data = BattleDeploymentData::CreateEmpty();
    data->FromObject(value);
    return data;
}

// An unknown uid is an expected answer here, not an error, hence the lookup that may return null.
template <class Record>
bool IsKnown(const std::string& uid) {
    return Service::StaticDataController->GetOptional<Record>(uid) != nullptr;
}

}  // namespace

// The attributes exist from the start because FromObject and the recorder call into them without a
// null check. CombatEncounter stays null until it is set, which is why IsPlayable tests it.
BattleRecord::BattleRecord() : BattleAttributes(New<kelvos::BattleAttributes>()) {}

// A new kind of action must be added to this list as well, or ReadActions will pass over its
// entries.
IBattleAction* BattleRecord::CreateBattleAction(std::string_view actionId, const Json& obj) {
    IBattleAction* action =
        NewActionNamed<TroopPlacedAction, SpecialAttackDeployedAction, CreatureDeployedAction, HeroDeployedAction,
                       HeroAbilityAction, ChampionDeployedAction, SquadTroopPlacedAction, BattleCanceledAction>(
            actionId);
    if (action) {
        action->FromObject(obj);
    }
    return action;
}

// Actions keep the order in which they are added; nothing here sorts them by time.
void BattleRecord::Add(IBattleAction* action) {
    BattleActions.emplace_back(action);
}

// One unknown uid is enough to refuse the record. An absent or empty list of victory conditions
// passes, as all_of holds for no elements. BattleVersion and CmsVersion are not compared here.
bool BattleRecord::IsPlayable() const {
    if (!CombatEncounter || !CombatEncounter->map) {
        return false;
    }
    if (victoryConditionsUids && !std::ranges::all_of(*victoryConditionsUids, IsKnown<ConditionVO>)) {
        return false;
    }
    // An empty uid means that there is no failure condition, so it must not be looked up.
    if (failureConditionUid && !failureConditionUid->empty() && !IsKnown<ConditionVO>(*failureConditionUid)) {
        return false;
    }
    return std::ranges::all_of(CombatEncounter->map->Buildings,
                               [](const Building* building) { return IsKnown<BuildingTypeVO>(building->Uid); });
}

// Keys do not always follow the member names: the defender's guild troops go out as donatedTroops,
// and CmsVersion as manifestVersion.
void BattleRecord::ToJson(Serializer& serializer) const {
    serializer.AddObject("combatEncounter", CombatEncounter);
    serializer.AddArrayOfObjects("battleActions", BattleActions);
    serializer.AddObject("attackerDeploymentData", AttackerDeploymentData);
    serializer.AddObject("defenderDeploymentData", DefenderDeploymentData);
    serializer.AddInt("lootCreditsAvailable", LootCreditsAvailable);
    serializer.AddInt("lootMaterialsAvailable", LootMaterialsAvailable);
    serializer.AddInt("lootContrabandAvailable", LootContrabandAvailable);
    WriteIfPresent(serializer, "lootBuildingCreditsMap", BuildingLootCreditsMap);
    WriteIfPresent(serializer, "lootBuildingMaterialsMap", BuildingLootMaterialsMap);
    WriteIfPresent(serializer, "lootBuildingContrabandMap", BuildingLootContrabandMap);
    // This has to be the name, since ReadBattleType turns any number into Pvp.
    serializer.AddString("battleType", Concat(BattleType));
    serializer.AddInt("battleLength", BattleLength);
    // The cast drops the fraction: 23.9 is written as 23 and read back as 23.0.
    serializer.AddInt("lowFPS", static_cast<int32_t>(LowestFPS));
    serializer.AddInt("lowFPSTime", LowestFPSTime);
    serializer.AddStringOrNull("battleVersion", BattleVersion);
    serializer.AddStringOrNull("planetId", PlanetId);
    serializer.AddStringOrNull("manifestVersion", CmsVersion);
    serializer.AddObject("battleAttributes", BattleAttributes);
    WriteIfPresent(serializer, "victoryConditions", victoryConditionsUids);
    serializer.AddOptionalString("failureCondition", failureConditionUid);
    WriteIfPresent(serializer, "donatedTroops", DefenderGuildTroops);
    WriteIfPresent(serializer, "donatedTroopsAttacker", AttackerGuildTroops);
    WriteIfPresent(serializer, "champions", DefenderChampions);
    WriteIfPresent(serializer, "defenseEncounterProfile", DefenseEncounterProfile);
    WriteIfPresent(serializer, "battleScript", BattleScript);
    WriteIfPresent(serializer, "disabledBuildings", DisabledBuildings);
    serializer.AddUInt("simSeedA", SimSeed.SimSeedA);
    serializer.AddUInt("simSeedB", SimSeed.SimSeedB);
    serializer.AddFloat("viewTimePreBattle", ViewTimePassedPreBattle);
    WriteIfPresent(serializer, "attackerWarBuffs", AttackerWarBuffs);
    WriteIfPresent(serializer, "defenderWarBuffs", DefenderWarBuffs);
    WriteIfPresent(serializer, "attackerEquipment", AttackerEquipment);
    WriteIfPresent(serializer, "defenderEquipment", DefenderEquipment);
    WriteIfPresent(serializer, "attackerCreatureTraps", AttackerCreatureTraps);
    WriteIfPresent(serializer, "defenderCreatureTraps", DefenderCreatureTraps);
}

// The encounter has to come first, because ReadSetUp may take the planet from its map. Expects a
// fresh record, as ReadActions appends to the actions already there. A throw part way leaves the
// members read until then in place.
void BattleRecord::FromObject(const Json& obj) {
    CombatEncounter = New<kelvos::CombatEncounter>();
    CombatEncounter->FromObject(obj.At("combatEncounter"));
    ReadActions(obj.At("battleActions"));
    ReadSetUp(obj);
    ReadForces(obj);

    LootCreditsAvailable = obj.At("lootCreditsAvailable").ToInt();
    LootMaterialsAvailable = obj.At("lootMaterialsAvailable").ToInt();
    LootContrabandAvailable = obj["lootContrabandAvailable"].ToInt();
    BuildingLootCreditsMap = ReadRecordCounts(obj["lootBuildingCreditsMap"]);
    BuildingLootMaterialsMap = ReadRecordCounts(obj["lootBuildingMaterialsMap"]);
    BuildingLootContrabandMap = ReadRecordCounts(obj["lootBuildingContrabandMap"]);

    BattleAttributes->FromObject(obj["battleAttributes"]);
    LowestFPS = static_cast<float>(obj["lowFPS"].ToInt());
    LowestFPSTime = obj["lowFPSTime"].ToInt();
}

// An element that is not an object fails the whole read, but an unknown action id is only passed
// over: of three objects with an unknown id in the middle, two actions are added, in their
// original order.
void BattleRecord::ReadActions(const Json& actions) {
    for (const Json& item : actions.AsArray()) {
        if (!item.IsObject()) {
            throw JsonReadError("A battle action is not an object");
        }
        if (IBattleAction* action = CreateBattleAction(item["actionId"].AsString(), item)) {
            Add(action);
        }
    }
}

void BattleRecord::ReadSetUp(const Json& obj) {
    BattleType = ReadBattleType(obj["battleType"]);
    BattleLength = obj.Has("battleLength") ? obj["battleLength"].ToInt() : GameConstants::DEFAULT_BATTLE_LENGTH;
    MissionId = obj["missionId"].AsString();
    PlanetId = obj["planetId"].AsString();
    // The record's own planet wins. If the map has none either, PlanetId stays empty.
    if (PlanetId.empty() && CombatEncounter->map->Planet) {
        PlanetId = CombatEncounter->map->Planet->Uid();
    }
    BattleVersion = obj["battleVersion"].AsString();
    CmsVersion = obj.At("manifestVersion").AsString();

    // Without the key the default conditions apply; with an empty list the battle has no victory
    // conditions at all.
    if (obj.Has("victoryConditions")) {
        victoryConditionsUids = ReadUids(obj["victoryConditions"].AsArray());
    } else {
        const auto& defaults = VictoryConditionController::DEFAULT_VICTORY_CONDITIONS;
        victoryConditionsUids.emplace(defaults.begin(), defaults.end());
    }
    // A missing key gives an engaged empty text, the form that IsPlayable accepts without a
    // lookup.
    failureConditionUid = obj.Has("failureCondition") ? obj["failureCondition"].AsOptionalString() : std::string();
    DefenseEncounterProfile = obj["defenseEncounterProfile"].AsString();
    BattleScript = obj["battleScript"].AsString();
    DisabledBuildings = ReadDisabledBuildings(OptionalList(obj, "disabledBuildings"));
    ReadNumber(obj, "simSeedA", SimSeed.SimSeedA);
    ReadNumber(obj, "simSeedB", SimSeed.SimSeedB);
    ReadNumber(obj, "viewTimePreBattle", ViewTimePassedPreBattle);
}

void BattleRecord::ReadForces(const Json& obj) {
    AttackerDeploymentData = ReadRecordDeployments(obj["attackerDeploymentData"]);
    AttackerGuildTroops = ReadRecordCounts(obj["donatedTroopsAttacker"]);
    AttackerWarBuffs = ParseStringList(obj["attackerWarBuffs"]);
    AttackerEquipment = ParseStringList(obj["attackerEquipment"]);
    AttackerCreatureTraps = ReadRecordTraps(OptionalList(obj, "attackerCreatureTraps"));

    DefenderDeploymentData = ReadRecordDeployments(obj["defenderDeploymentData"]);
    // The key without a suffix is the defender's; the attacker's troops are under
    // donatedTroopsAttacker.
    DefenderGuildTroops = ReadRecordCounts(obj["donatedTroops"]);
    DefenderChampions = ReadRecordCounts(obj["champions"]);
    DefenderWarBuffs = ParseStringList(obj["defenderWarBuffs"]);
    DefenderEquipment = ParseStringList(obj["defenderEquipment"]);
    DefenderCreatureTraps = ReadRecordTraps(OptionalList(obj, "defenderCreatureTraps"));
}

}  // namespace kelvos
