#pragma once

#include "game/battle/CountMap.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class HealthComponent;
class LootComponent;
class SmartEntity;

// Spreads the loot at stake over the defender's buildings, and counts what the attacker has earned.
//
// Each hit earns its share at once; whenever a loot building falls, that running tally is replaced
// by one worked out from the damage of every building.
class LootController final : public Object, public virtual IEventObserver {
public:
    // A map fixes the loot of the buildings that it names; it may be null.
    void Initialize(int32_t totalCredits, int32_t totalMaterials, int32_t totalContraband,
                    const CountMap* buildingCreditsMap, const CountMap* buildingMaterialsMap,
                    const CountMap* buildingContrabandMap);
    void Destroy();

    void UpdateLootOnHealthChange(SmartEntity* entity, HealthComponent* health, int32_t delta);
    void RefreshEarnedLoot();

    int32_t GetLootEarned(CurrencyType currency) const;
    int32_t GetTotalLootAvailable(CurrencyType currency) const;
    float GetRemainingLoot(CurrencyType currency) const;
    // Earned since the last ResetLastLootEarned.
    int32_t GetLootDelta(CurrencyType currency) const;
    void ResetLastLootEarned(CurrencyType currency);

    static int32_t CalculateLootFromDamagePercentage(int32_t damagePercent, int32_t maxLoot);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    using Amounts = std::array<int32_t, CURRENCY_TYPE_COUNT>;

    void DistributLootWithHQWeighted(CurrencyType currency, const CountMap* buildingOverride, int32_t totalAmount,
                                     int32_t hqFixedAmount);
    void SplitLoot(CurrencyType currency, const std::vector<SmartEntity*>& buildings, int32_t totalAmount,
                   int32_t hqFixedAmount);
    void PlaceLoot(SmartEntity* building, CurrencyType currency, int32_t amount);
    void EarnLootFromDamage(SmartEntity* entity, const HealthComponent* health, int32_t healthDelta);
    void EarnCalculatedLoot(const LootComponent* loot, int32_t damagePercent);

    OrderedMap<std::string, Ref<LootComponent>> deadLootedEntities;
    Amounts totalLootAvailable{};
    Amounts lootEarned{};
    Amounts lastLootEarned{};
};

}  // namespace kelvos
