#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// One tier of a bonus that a squad unlocks with reputation and a member activates for a while.
class PerkVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, PerkGroup, "perkGroup");
    KELVOS_COLUMN(int32_t, PerkTier, "perkTier");
    KELVOS_COLUMN(int32_t, SquadLevelUnlock, "squadLevelUnlock");
    KELVOS_COLUMN(int32_t, ReputationCost, "repCost");
    // Entries of a currency name, ":" and the uid of a CrateSupplyScaleVO.
    KELVOS_COLUMN(StringList, ActivationCost, "activationCost");
    KELVOS_COLUMN(StringList, FilterTabs, "sortTabs");
    KELVOS_COLUMN(StringList, PerkEffects, "perkEffects");
    KELVOS_COLUMN(int32_t, ActiveDurationMinutes, "activeDuration");
    KELVOS_COLUMN(int32_t, CooldownDurationMinutes, "cooldownDuration");
    KELVOS_COLUMN(int32_t, SortOrder, "sortOrder");
    KELVOS_COLUMN(std::string, TextureIdRovuz, "textureIdRovuz");
    KELVOS_COLUMN(std::string, TextureIdEmpire, "textureIdEmpire");
};

// One effect of a perk. Its type says which of the numbers counts; rates and discounts are
// fractions.
class PerkEffectVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Type, "type");
    KELVOS_COLUMN(BuildingType, PerkBuilding, "building");
    KELVOS_COLUMN(CurrencyType, Currency, "currency");
    KELVOS_COLUMN(float, GenerationRate, "generationRate");
    KELVOS_COLUMN(float, ContractTimeReduction, "contractTimeReduction");
    KELVOS_COLUMN(float, ContractDiscount, "contractDiscount");
    KELVOS_COLUMN(int32_t, RelocationDiscount, "relocationDiscount");
    KELVOS_COLUMN(int32_t, TroopRequestAmount, "troopRequestAmount");
    KELVOS_COLUMN(int32_t, TroopRequestTimeDiscount, "troopRequestTimeDiscount");
    KELVOS_COLUMN(std::string, StatStringId, "stringId");
    KELVOS_COLUMN(std::string, StatValueFormatStringId, "stringModId");
    KELVOS_COLUMN(std::string, StatUpgradeValueFormatStringId, "stringUpgradeModId");
};

}  // namespace kelvos
