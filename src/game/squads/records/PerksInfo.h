#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// A perk that the player has switched on. It is active from its start until just before its end.
class ActivatedPerkData final : public Object, public virtual ISerializable {
public:
    std::string PerkId;
    uint32_t StartTime = 0;
    uint32_t EndTime = 0;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// The player's activated perks and the cooldowns of their groups.
class PerksData final : public Object, public virtual ISerializable {
public:
    std::vector<Ref<ActivatedPerkData>> ActivatedPerks;
    OrderedMap<std::string, uint32_t> Cooldowns;  // perk group to the server time at which it ends
    bool HasActivatedFirstPerk = false;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// Holds the perk data, which every answer about perks replaces whole.
class PerksInfo final : public Object, public virtual ISerializable {
public:
    Ref<PerksData> Perks;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    void UpdatePerksData(const Json& obj);
};

// The way towards the reputation that donating troops earns.
class TroopDonationProgress final : public Object, public virtual ISerializable {
public:
    int32_t DonationCount = 0;
    int32_t LastTrackedDonationTime = 0;
    int32_t DonationCooldownEndTime = 0;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// One bonus to a generator's rate over a span of server time.
struct CurrencyPerkEffectDataTO {
    float RateBonus;
    uint32_t StartTime;
    uint32_t EndTime;
    int32_t Duration;

    CurrencyPerkEffectDataTO(float rateBonus, uint32_t start, uint32_t end);

    void AdjustRateBonus(float delta) { RateBonus += delta; }
};

}  // namespace kelvos
