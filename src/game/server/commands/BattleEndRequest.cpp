/*
 * Writes the report of a finished battle and reads the battle id from an answer. The request
 * shares the outcome with its caller through a Ref and reads it only in ToJson, so changes made
 * before then still reach the server. The planet alone is fixed in advance, by the constructor.
 */
#include "game/server/commands/BattleEndRequest.h"

#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

// If the player moves to another planet before the batch is written, the report still names the
// one he was on when the request was made. The current player must therefore exist by now.
BattleEndRequest::BattleEndRequest(EndPvEBattleTO* outcome)
    : outcome(outcome), planetId(Service::CurrentPlayer->PlanetId()) {}

void BattleEndRequest::ToJson(Serializer& serializer) const {
    // The outcome needs its Battle and its ReplayData by the time of writing, as both are followed
    // here without a test for null.
    const CurrentBattle& battle = *outcome->Battle;
    GetStartedSerializer(serializer);
    serializer.AddStringOrNull("cmsVersion", outcome->ReplayData->CmsVersion);
    serializer.AddStringOrNull("battleVersion", outcome->ReplayData->BattleVersion);
    serializer.AddStringOrNull("battleId", battle.RecordID);
    serializer.AddStringOrNull("battleUid", battle.BattleUid);
    serializer.AddDictionaryOfInts("seededTroopsDeployed", outcome->SeededTroopsDeployed);
    serializer.AddDictionaryOfInts("defendingUnitsKilled", outcome->DefendingUnitsKilled);
    serializer.AddDictionaryOfInts("attackingUnitsKilled", outcome->AttackingUnitsKilled);
    serializer.AddDictionaryOfInts("defenderGuildTroopsSpent", outcome->DefenderGuildUnitsSpent);
    serializer.AddDictionaryOfInts("attackerGuildTroopsSpent", outcome->AttackerGuildUnitsSpent);
    serializer.AddDictionaryOfInts("loot", outcome->LootEarned);
    serializer.AddDictionaryOfInts("damagedBuildings", outcome->BuildingHealthMap);
    // The other optional maps are handed to the serializer even when absent; this one has its key
    // only when there is a map.
    if (outcome->BuildingUids) {
        serializer.AddDictionaryOfStrings("buildingUids", *outcome->BuildingUids);
    }
    serializer.AddArrayOfStrings("unarmedTraps", outcome->UnarmedTraps);
    serializer.AddObject("replayData", outcome->ReplayData);
    // The damage, the stars and the early end come from the battle itself, not from copies in the
    // outcome.
    serializer.AddInt("baseDamagePercent", battle.DamagePercent);
    serializer.AddDictionaryOfInts("numVisitors", battle.NumVisitors);
    serializer.AddInt("stars", battle.EarnedStars);
    serializer.AddBool("isUserEnded", battle.Canceled);
    serializer.AddString("planetId", planetId);
}

void BattleIdResponse::FromObject(const Json& obj) {
    ReadIfString(obj, "battleId", BattleId);
}

}  // namespace kelvos
