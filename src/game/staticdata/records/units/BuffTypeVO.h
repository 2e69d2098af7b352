#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// A timed change to one quantity of a unit or a building. Times are in simulation milliseconds.
class BuffTypeVO final : public StaticRecord, public virtual IAssetVO {
public:
    using StaticRecord::StaticRecord;

    static constexpr const char* BUFF_DEFLECT_UID = "buffDeflect";
    using TagSet = std::set<std::string>;

    const std::string& BuffID() const { return Uid(); }
    bool IsDeflector() const { return Uid() == BUFF_DEFLECT_UID; }
    KELVOS_COLUMN(int32_t, Lvl, "lvl", 1);
    KELVOS_COLUMN(BuffModify, Modify, "modifier");
    KELVOS_COLUMN(BuffApplyAs, ApplyAs, "applyValueAs");
    KELVOS_VALUE(ArmorTable, Values);
    // The uid of the SummonDetailsVO of a summoning buff.
    KELVOS_COLUMN(std::string, Details, "details");
    // False where the value for that armour type is the neutral one.
    bool WillAffect(ArmorType armorType) const;

    // -1 never runs out, -1 ticks only once, and 0 stacks is no limit.
    KELVOS_VALUE(int32_t, Duration, std::max(ReadColumn<int32_t>("duration", -1), -1));
    KELVOS_COLUMN(int32_t, MillisecondsToFirstProc, "msFirstProc");
    KELVOS_COLUMN(int32_t, MillisecondsPerProc, "msPerProc");
    KELVOS_VALUE(uint32_t, MaxStacks, std::max(ReadColumn<int32_t>("stack"), 0));
    KELVOS_COLUMN(bool, IsRefreshing, "isRefreshing");

    KELVOS_VALUE(bool, ApplyToSelf);
    KELVOS_VALUE(bool, ApplyToAllies);
    KELVOS_VALUE(bool, ApplyToEnemies);
    bool AppliesOnlyToSelf() const { return ApplyToSelf() && !ApplyToAllies() && !ApplyToEnemies(); }
    // Its own labels, those of the buffs that it removes, and those of the buffs that it keeps off.
    KELVOS_VALUE(TagSet, Tags);
    KELVOS_VALUE(TagSet, CancelTags);
    KELVOS_VALUE(TagSet, PreventTags);

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, AssetProfile, "assetProfile");
    KELVOS_COLUMN(std::string, ShaderName, "shaderOverride");
    KELVOS_COLUMN(kelvos::BuffAssetOffset, OffsetType, "assetOffsetType");
    KELVOS_COLUMN(SoundList, AudioAbilityEvent, "audioAbilityEvent");
    KELVOS_COLUMN(std::string, RovuzMuzzleAssetName, "muzzleAssetNameRovuz");
    KELVOS_COLUMN(std::string, RovuzImpactAssetName, "impactAssetNameRovuz");
    KELVOS_COLUMN(std::string, EmpireMuzzleAssetName, "muzzleAssetNameEmpire");
    KELVOS_COLUMN(std::string, EmpireImpactAssetName, "impactAssetNameEmpire");
    KELVOS_COLUMN(std::string, ProjectileAttachmentBundle, "projectileAttachmentBundle");
    std::string GetMuzzleAssetNameBasedOnFaction(FactionType faction) const;
    std::string GetImpactAssetNameBasedOnFaction(FactionType faction) const;

protected:
    void ReadRow(const Row& row) override;
};

// A buff's effect asset for each armour type of target.
class VFXProfileVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    using AssetTable = std::array<std::string, ARMOR_TYPE_COUNT>;

    KELVOS_VALUE(AssetTable, Values);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
