/*
 * Copies one side's units and converts them to and from JSON. Four kinds of unit have the same
 * shape, a map of counts and a list of records, so one table of member pointers drives copying,
 * writing and reading for them; creatures and squad troops differ and are handled beside the
 * loops. Writing omits absent collections, but reading gives the record lists a value regardless,
 * so an absent list comes back from a round trip as an empty one.
 */
#include "game/battle/BattleDeploymentData.h"

#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

namespace {

// A counted kind of unit, with its keys in the JSON.
struct DeploymentSection {
    const char* countsKey;
    const char* listKey;
    BattleDeploymentData::Counts BattleDeploymentData::* counts;
    BattleDeploymentData::Records BattleDeploymentData::* records;
};

// A further kind with both collections needs just a row here to be copied, written and read.
constexpr DeploymentSection DEPLOYMENT_SECTIONS[] = {
    {"troop", "troopList", &BattleDeploymentData::TroopData, &BattleDeploymentData::TroopDataList},
    {"specialAttack", "specialAttackList", &BattleDeploymentData::SpecialAttackData,
     &BattleDeploymentData::SpecialAttackDataList},
    {"hero", "heroList", &BattleDeploymentData::HeroData, &BattleDeploymentData::HeroDataList},
    {"champion", "championList", &BattleDeploymentData::ChampionData, &BattleDeploymentData::ChampionDataList},
};

// Items that are not objects are dropped: an array of one object and one number gives one record.
std::vector<DeploymentRecord> ReadDeploymentRecords(const Json& list) {
    std::vector<DeploymentRecord> records;
    for (const Json& item : list.Items()) {
        if (item.IsObject()) {
            records.emplace_back().FromObject(item);
        }
    }
    return records;
}

}  // namespace

void DeploymentRecord::ToJson(Serializer& serializer) const {
    serializer.AddStringOrNull("uid", Uid);
    serializer.AddUInt("time", Time);
    serializer.AddInt("x", BoardX);
    serializer.AddInt("z", BoardZ);
    serializer.AddStringOrNull("action", Action);
}

void DeploymentRecord::FromObject(const Json& obj) {
    Uid = obj["uid"].AsString();
    Time = obj["time"].ToUInt();
    BoardX = obj["x"].ToInt();
    BoardZ = obj["z"].ToInt();
}

BattleDeploymentData* BattleDeploymentData::CreateEmpty() {
    return New<BattleDeploymentData>();
}

// Returns a new object even for null, so callers can use the result without a test. Collections
// absent in the source stay absent, and the lists are copied by value, so changing them leaves the
// source alone.
BattleDeploymentData* BattleDeploymentData::Copy(const BattleDeploymentData* source) {
    BattleDeploymentData* copy = CreateEmpty();
    if (!source) {
        return copy;
    }
    for (const DeploymentSection& section : DEPLOYMENT_SECTIONS) {
        copy->*section.counts = source->*section.counts;
        copy->*section.records = source->*section.records;
    }
    copy->CreatureData = source->CreatureData;
    copy->CreatureDataList = source->CreatureDataList;
    copy->SquadData = source->SquadData;
    return copy;
}

void BattleDeploymentData::ToJson(Serializer& serializer) const {
    for (const DeploymentSection& section : DEPLOYMENT_SECTIONS) {
        // Tests whether the map is present, not whether it has entries: an empty map is still
        // written.
        if (const Counts& counts = this->*section.counts) {
            serializer.AddDictionaryOfInts(section.countsKey, *counts);
        }
        if (const Records& records = this->*section.records) {
            serializer.AddArrayOfObjects(section.listKey, *records);
        }
    }
    if (CreatureData) {
        serializer.AddDictionaryOfStrings("creature", *CreatureData);
    }
    if (CreatureDataList) {
        serializer.AddArrayOfObjects("creatureList", *CreatureDataList);
    }
}

void BattleDeploymentData::FromObject(const Json& obj) {
    for (const DeploymentSection& section : DEPLOYMENT_SECTIONS) {
        this->*section.records = ReadDeploymentRecords(obj[section.listKey]);
        this->*section.counts = obj[section.countsKey].ToIntMap();
    }
    CreatureDataList = ReadDeploymentRecords(obj["creatureList"]);
    // Starts from an empty map, so entries from an earlier read do not linger.
    CreatureData.emplace();
    for (const auto& [creatureUid, carrier] : obj["creature"].Members()) {
        (*CreatureData)[creatureUid] = carrier.AsString();
    }
    // With nothing in the JSON to read, squad troops end up present but empty, and earlier ones
    // are cleared.
    SquadData.emplace();
}

}  // namespace kelvos
