/*
 * Supplies what a plain list of arguments cannot express for war requests, and reads the war
 * answers. Attack requests take versions and seeds from the running game while they are
 * serialized, so Service::CombatController has to be set when an attack on a player is written,
 * and Service::CurrentPlayer when a reward is claimed. Answers are spread into time stamps,
 * records and flattened maps. A failed attack start is sorted by status at the end.
 */
#include "game/server/commands/SquadWarCommands.h"

#include "game/battle/BattleController.h"
#include "game/battle/record/BattleRecord.h"
#include "game/core/Service.h"
#include "game/core/math/Rand.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

void WriteWarAttackVersions(Serializer& serializer) {
    serializer.AddString("cmsVersion", GameUtils::GetCurrentCmsVersion());
    serializer.AddString("battleVersion", BattleRecord::BATTLE_VERSION);
}

}  // namespace

void SquadWarAttackBuffBaseRequest::ToJson(Serializer& serializer) const {
    RequestOf::ToJson(serializer);
    WriteWarAttackVersions(serializer);
}

void SquadWarAttackPlayerStartRequest::ToJson(Serializer& serializer) const {
    RequestOf::ToJson(serializer);
    WriteWarAttackVersions(serializer);
    // One copy serves both strings, so the two halves belong to the same seed. The battle's seed
    // has to be settled before this runs.
    const RandSimSeed seed = Service::CombatController->SimSeed;
    serializer.AddString("simSeedA", Concat(seed.SimSeedA)).AddString("simSeedB", Concat(seed.SimSeedB));
}

void SquadWarClaimRewardRequest::ToJson(Serializer& serializer) const {
    RequestOf::ToJson(serializer);
    serializer.AddString(Properties::PLAYER_ID, Service::CurrentPlayer->PlayerId);
}

void GetSquadWarStatusResponse::FromObject(const Json& obj) {
    obj.Read("id", Id);
    Squad1Data = obj["guild"];
    Squad2Data = obj["rival"];
    BuffBaseData = obj["buffBases"];
    obj.Read("prepGraceStartTime", PrepGraceStartTimeStamp);
    obj.Read("prepEndTime", PrepEndTimeStamp);
    obj.Read("actionGraceStartTime", ActionGraceStartTimeStamp);
    obj.Read("actionEndTime", ActionEndTimeStamp);
    obj.Read("cooldownEndTime", CooldownEndTimeStamp);
    // Without a start time of its own, the war starts where preparation ends. That is why
    // prepEndTime is read before this: a prepEndTime of 5000 and no startTime give 5000.
    if (!obj.Read("startTime", StartTimeStamp)) {
        StartTimeStamp = PrepEndTimeStamp;
    }
    obj.Read("rewardsProcessed", RewardsProcessed);
    obj.Read("lastNotificationId", LastNotificationId);
}

void WarBattleEndResponse::FromObject(const Json& obj) {
    if (!obj.IsObject() || !obj["battleId"].IsString()) {
        return;
    }
    BattleEntry = New<kelvos::BattleEntry>();
    BattleEntry->FromObject(obj);
    BattleEntry->SetupExpendedTroops();
}

void SquadMemberWarDataResponse::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    MemberWarData = ReadNew<SquadMemberWarData>(obj);
    // Donations come per troop and, within it, per sender; the counts are summed over the senders.
    // For a troop with 2 from one sender and 3 from another, the map holds 5.
    for (const auto& [troopUid, donations] : obj["donatedTroops"].Members()) {
        for (const auto& [senderId, count] : donations.Members()) {
            DonatedSquadTroops[troopUid] += count.ToInt();
        }
    }
    Champions = obj["champions"].ToIntMap();
    obj["scoutingStatus"].Read("code", ScoutingStatus);
    Equipment = obj["equipment"].ToStrings();
    CreatureTraps = ReadEach<CreatureTrapData>(obj["creatureTraps"]);
}

void SquadWarBuffBaseResponse::FromObject(const Json& obj) {
    if (obj.IsObject()) {
        SquadWarBuffBaseData = ReadNew<kelvos::SquadWarBuffBaseData>(obj);
    }
}

OnCompleteAction SquadWarAttackCommand::OnFailure(uint32_t status, const Json& data) {
    if (SquadUtils::IsNotFatalServerError(status)) {
        return EatFailure(status, data);
    }
    // The desync dialog stays away for a ban, counting on this screen.
    if (status == ServerConstants::DESYNC_BANNED) {
        // The action it returns is dropped: even a ban ends in Desync below.
        HandleFailure(status, data);
    }
    return OnCompleteAction::Desync;
}

}  // namespace kelvos
