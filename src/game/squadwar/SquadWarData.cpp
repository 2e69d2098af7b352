/*
 * Turns the server's war answers into the records that the game works with. FromStatusResponse
 * builds a whole war, and its squads, participants and buff bases each read themselves through
 * FromObject. A member's own base, troops and rewards come in separately through
 * SquadMemberWarData, which keeps the rewards sorted so that the first is the one to claim.
 */
#include "game/squadwar/SquadWarData.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/ModelReading.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadUtils.h"
#include "game/staticdata/json/Json.h"
#include "runtime/base/Numbers.h"

namespace kelvos {

void SquadWarParticipantState::FromObject(const Json& obj) {
    obj.Read("name", SquadMemberName);
    obj.Read("id", SquadMemberId);
    obj.Read("turns", TurnsLeft);
    obj.Read("score", Score);
    obj.Read("victoryPoints", VictoryPointsLeft);
    obj.Read("level", HQLevel);
    // Levels start at 1, so a lower one is logged and raised. The id has been read by now, which
    // lets the warning name the participant.
    if (HQLevel < 1) {
        Service::Logger->WarnFormat("War participant has no HQ level: {0}", SquadMemberId);
        HQLevel = 1;
    }
    obj.Read("attacksWon", AttacksWon);
    obj.Read("defensesWon", DefensesWon);
    obj["currentlyDefending"].Read("expiration", DefendingAttackExpirationDate);
}

void SquadWarSquadData::FromObject(const Json& obj) {
    // The reader keeps a number as its text, which is no squad's id.
    if (const Json* id = obj.Find("guildId"); id && !id->IsNumber()) {
        SquadId = id->AsString();
    }
    ReadUrlText(obj, "name", SquadName);
    ReadEnum(obj, "faction", Faction);
    Participants = ReadEach<SquadWarParticipantState>(obj["participants"]);
}

void SquadWarBuffBaseData::FromObject(const Json& obj) {
    obj.Read("buffUid", BuffBaseId);
    obj.Read("ownerId", OwnerId);
    obj.Read("level", BaseLevel);
    obj["currentlyDefending"].Read("expiration", AttackExpirationDate);
}

// BaseLevel is an index into the mapping, clamped to its ends: with 5 entries, level 7 reads entry
// 4 and level -1 reads entry 0. The empty table is tested first, as it has no entry to clamp to.
int32_t SquadWarBuffBaseData::GetDisplayBaseLevel() const {
    const std::vector<int32_t>& levels = GameConstants::WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING;
    return levels.empty() ? 0 : levels[Clamp(BaseLevel, 0, CountOf(levels) - 1)];
}

SquadWarData* SquadWarData::FromStatusResponse(GetSquadWarStatusResponse* response) {
    auto* war = New<SquadWarData>();
    war->WarId = response->Id;
    // The order gives the sides their SquadWarSquadType index: the first squad is the player's,
    // the second the opponent's.
    war->Squads = {ReadNew<SquadWarSquadData>(response->Squad1Data), ReadNew<SquadWarSquadData>(response->Squad2Data)};
    war->BuffBases = ReadEach<SquadWarBuffBaseData>(response->BuffBaseData);
    war->StartTimeStamp = response->StartTimeStamp;
    war->PrepGraceStartTimeStamp = response->PrepGraceStartTimeStamp;
    war->PrepEndTimeStamp = response->PrepEndTimeStamp;
    war->ActionGraceStartTimeStamp = response->ActionGraceStartTimeStamp;
    war->ActionEndTimeStamp = response->ActionEndTimeStamp;
    war->CooldownEndTimeStamp = response->CooldownEndTimeStamp;
    war->RewardsProcessed = response->RewardsProcessed;
    // An id that is not a number becomes 0, and Counts then holds for no message with a positive
    // id.
    war->LastNotificationId = ParseInt64(response->LastNotificationId).value_or(0);
    return war;
}

// The server numbers the feed's messages in the order in which they were posted.
bool SquadWarData::Counts(const std::string& notifId) const {
    // Compared as numbers, because as text "99" would come after "120". With a last id of 120,
    // messages 118 and 120 are counted already and 121 is not; an id that does not parse is never
    // counted.
    const std::optional<int64_t> id = ParseInt64(notifId);
    return id && *id <= LastNotificationId;
}

void SquadWarRewardData::FromObject(const Json& obj) {
    obj.Read("warId", WarId);
    // The crate's tier takes precedence, and the crate's id is read only when no tier was sent.
    obj.Read(obj.Has("crateTier") ? "crateTier" : "crateId", CrateId);
    obj.Read("expiry", ExpireDate);
    obj.Read("hqLevel", RewardHqLevel);
}

// Reading again into the same object replaces the rewards in full, but the base and the troops
// only when the answer carries them.
void SquadMemberWarData::FromObject(const Json& obj) {
    obj.Read("name", SquadMemberName);
    obj.Read("id", SquadMemberId);
    obj.Read("victoryPoints", VictoryPointsLeft);
    if (const Json& warMap = obj["warMap"]; !warMap.IsNull()) {
        BaseMap = ReadNew<Map>(warMap);
        BaseMap->InitializePlanet();
    }
    if (const Json* donated = obj.Find("donatedTroops")) {
        WarTroops = SquadUtils::GetSquadDonatedTroopsFromObject(*donated);
    }

    WarRewards.clear();
    for (const auto& [key, item] : obj["rewards"].Members()) {
        // A reward whose expiry equals the present time is already dropped.
        if (auto* reward = ReadNew<SquadWarRewardData>(item); ServerTime::Time() < reward->ExpireDate) {
            WarRewards.emplace_back(reward);
        }
    }
    // Expiries of 500, 900 and 700 read at time 600 leave 900, then 700. Equal expiries keep the
    // order in which they were read.
    std::ranges::stable_sort(WarRewards, std::greater(), &SquadWarRewardData::ExpireDate);
}

SquadWarRewardData* SquadMemberWarData::WarReward() const {
    return WarRewards.empty() ? nullptr : WarRewards.front().Get();
}

// Removes the reward that WarReward returns, after which the one with the next latest expiry takes
// its place.
bool SquadMemberWarData::RemoveSquadWarReward() {
    return RemoveFirst(WarRewards, WarReward());
}

}  // namespace kelvos
