#pragma once

#include "game/player/progress/AbstractTimedEvent.h"
#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class CampaignMissionVO;
class Json;
class Serializer;

// The player's progress in one started campaign.
class Campaign final : public AbstractTimedEvent {
public:
    bool Completed = false;
    float TimeZone = 0;  // hours; fixed when the campaign is started
    uint32_t Points = 0;
    OrderedMap<std::string, int32_t> Purchases;

    void FromObject(const Json& obj) override;
};

KELVOS_ENUM(MissionStatus, Default, Active, Updated, Completed, Claimed);

// The player's progress in one unlocked mission.
class Mission final : public Object, public virtual ISerializable {
public:
    static constexpr int32_t NO_LOOT_VALUE = -1;

    std::string Uid;
    std::string CampaignUid;
    int32_t EarnedStars = 0;
    MissionStatus Status = MissionStatus::Default;
    int32_t GrindMissionRetries = 0;
    OrderedMap<std::string, int32_t> Counters;  // by condition uid
    std::array<int32_t, 6> LootRemaining;       // by CurrencyType
    bool Locked = false;
    bool Activated = false;
    bool Completed = false;
    bool Collected = false;

    Mission() { LootRemaining.fill(NO_LOOT_VALUE); }
    static Mission* CreateFromCampaignMissionVO(CampaignMissionVO* missionType);

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    void AddToCounter(const std::string& key, int32_t delta);
    void SetLootRemaining(int32_t credits, int32_t materials, int32_t contraband);
};

}  // namespace kelvos
