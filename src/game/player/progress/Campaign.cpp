/*
 * Reads campaign and mission progress from JSON and updates a mission's counters and remaining
 * loot. The mission flags are derived from one status on reading. Loot slots that no value reaches
 * keep the header's negative marker.
 */
#include "game/player/progress/Campaign.h"

#include "game/core/utils/StringUtils.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/CampaignRecords.h"

namespace kelvos {

void Campaign::FromObject(const Json& obj) {
    AbstractTimedEvent::FromObject(obj);
    Completed = obj.At("completed").AsBool();
    TimeZone = obj.At("timeZone").ToFloat();
    Points = obj["points"].ToUInt();
    Purchases = obj["items"].ToIntMap();
}

// Only the two uids are filled in, so the mission starts with the default status, not locked, and
// with its loot unknown.
Mission* Mission::CreateFromCampaignMissionVO(CampaignMissionVO* missionType) {
    auto* mission = New<Mission>();
    mission->Uid = missionType->Uid();
    mission->CampaignUid = missionType->CampaignUid();
    return mission;
}

void Mission::FromObject(const Json& obj) {
    Uid = obj.At("uid").ToText();
    CampaignUid = obj.At("campaignUid").ToText();
    EarnedStars = obj.At("earnedStars").ToInt();
    obj.Read("grindMissionRetries", GrindMissionRetries);
    Counters = obj["counters"].ToIntMap();
    for (const auto& [currency, amount] : obj["lootRemaining"].Members()) {
        const auto type = StringUtils::ParseEnum<CurrencyType>(currency);
        LootRemaining[IsMember(type) ? ToInt(type) : 0] = amount.ToInt();
    }

    // A missing status means locked. Each flag builds on the one before, so the order matters:
    // Claimed sets Collected, Completed and Activated, while Active sets only Activated.
    Locked = !obj.Has("status");
    ReadEnum(obj, "status", Status);
    Collected = Status == MissionStatus::Claimed;
    Completed = Collected || Status == MissionStatus::Completed;
    Activated = Completed || Status == MissionStatus::Active || Status == MissionStatus::Updated;
}

void Mission::AddToCounter(const std::string& key, int32_t delta) {
    Counters[key] += delta;
}

void Mission::SetLootRemaining(int32_t credits, int32_t materials, int32_t contraband) {
    // Clamping keeps an emptied slot apart from the negative marker: -20 is stored as 0, meaning
    // nothing left.
    LootRemaining[ToInt(CurrencyType::Credits)] = std::max(credits, 0);
    LootRemaining[ToInt(CurrencyType::Materials)] = std::max(materials, 0);
    LootRemaining[ToInt(CurrencyType::Contraband)] = std::max(contraband, 0);
}

}  // namespace kelvos
