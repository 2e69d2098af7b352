#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class Row;

// A box of random rewards. The server decides what comes out of it.
class CrateVO final : public StaticRecord, public virtual IGeometryVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(int32_t, Crystals, "crystals");
    KELVOS_COLUMN(bool, Purchasable, "purchasable");
    KELVOS_COLUMN(StringList, StoreVisibilityConditions, "storeVisibilityConditions");
    KELVOS_COLUMN(StringList, StorePurchasableConditions, "storePurchasableConditions");
    KELVOS_COLUMN(StringList, SupplyPoolUIDs, "supplyPoolUid");
    // The cell is in minutes.
    KELVOS_VALUE(uint32_t, ExpirationTimeSec,
                 static_cast<uint32_t>(std::max(ReadColumn<int32_t>("expirationTime"), 0)) * 60u);

    // The preview of its contents.
    KELVOS_COLUMN(std::string, TitleString, "titleString");
    KELVOS_COLUMN(std::string, DescriptionString, "descString");
    KELVOS_COLUMN(StringList, FlyoutEmpireItems, "flyoutEmpireItems");
    KELVOS_COLUMN(StringList, FlyoutRovuzItems, "flyoutRovuzItems");
    KELVOS_COLUMN(StringList, FeaturedEmpireSupplies, "featuredEmpireSupplies");
    KELVOS_COLUMN(StringList, FeaturedRovuzSupplies, "featuredRovuzSupplies");
    KELVOS_COLUMN(std::string, EmpireLEIUid, "empireLEIUid");
    KELVOS_COLUMN(std::string, RovuzLEIUid, "rovuzLEIUid");

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_COLUMN(std::string, VfxAssetName, "vfxAssetName");
    KELVOS_COLUMN(std::string, RewardAnimationAssetName, "rewardAnimAssetName");
    KELVOS_COLUMN(float, CrateRewardAnimLandTime, "crateLandTime");
    KELVOS_ICON_COLUMNS;
    KELVOS_VALUE(float, IconRotationSpeed);

    // The daily-crate panel of the news feed.
    KELVOS_COLUMN(Vec3, TelvaneIconCameraPostion, "holoCameraPosition");
    KELVOS_COLUMN(Vec3, TelvaneIconLookAtPostion, "holoLookatPosition");
    KELVOS_COLUMN(std::string, HoloParticleEffectId, "holoParticleEffect");
    KELVOS_COLUMN(std::string, HoloCrateShadowTextureName, "holoCrateShadow");
    KELVOS_VALUE(std::string, UIColor, HexColumn("uiColor"));
};

// An older kind of crate, with supply tables for headquarters levels 4 to 10.
class CrateTierVO final : public StaticRecord, public virtual IGeometryVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, AssetName, "assetName");
    KELVOS_COLUMN(std::string, BundleName, "bundleName");
    KELVOS_ICON_COLUMNS;
    KELVOS_VALUE(float, IconRotationSpeed);
    KELVOS_COLUMN(bool, Purchasable, "purchasable");
    KELVOS_COLUMN(int32_t, Crystals, "crystals");
    KELVOS_COLUMN(std::string, AdditionalCrateTier, "additionalCrateTier");
    KELVOS_COLUMN(std::string, AdditionalCrateCondition, "additionalCrateCondition");
    KELVOS_COLUMN(StringList, StoreVisibilityConditions, "storeVisibilityConditions");
    KELVOS_COLUMN(StringList, StorePurchasableConditions, "storePurchasableConditions");

    // Items count from 1. Empty when there is no such table.
    std::string SupplyTableId(int32_t hq, FactionType faction, int32_t itemNumber) const;

protected:
    void ReadRow(const Row& row) override;

private:
    static constexpr int32_t FIRST_HQ = 4;
    static constexpr int32_t LAST_HQ = 10;

    // For each level, pairs of the Rovuz table and everybody else's.
    std::vector<StringList> supplyTables;
};

// One line of a crate's preview. No planets, and a headquarters bound of 0, mean no limit.
class CrateFlyoutItemVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StringList, PlanetIds, "planet");
    KELVOS_COLUMN(int32_t, MinHQ, "minHQ");
    KELVOS_COLUMN(int32_t, MaxHQ, "maxHQ");
    KELVOS_COLUMN(bool, ReqArmory, "reqArmory");
    KELVOS_COLUMN(std::string, CrateSupplyUid, "crateSupplyUid");
    KELVOS_COLUMN(std::string, ListChanceString, "listChanceString");
    KELVOS_COLUMN(std::string, ListDescString, "listDescString");
    KELVOS_COLUMN(StringList, ListIcons, "listIcons");
    KELVOS_COLUMN(std::string, QuantityString, "quantityString");
    KELVOS_COLUMN(std::string, DetailChanceString, "detailChanceString");
    KELVOS_COLUMN(std::string, DetailDescString, "detailDescString");
    KELVOS_COLUMN(std::string, DetailTypeStringId, "detailTypeString");
    KELVOS_COLUMN(bool, TournamentTierDisplay3D, "tournamentTierDisplay3D");
    // Where the line is shown; everywhere when empty.
    KELVOS_COLUMN(StringList, ShowParametersList, "showParametersList");
    KELVOS_VALUE(std::vector<CrateFlyoutDisplayType>, ShowParams);

protected:
    void ReadRow(const Row& row) override;
};

}  // namespace kelvos
