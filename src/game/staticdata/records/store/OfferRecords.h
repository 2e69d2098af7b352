/*
 * Declares what the store can put on offer: platform products, targeted bundles, limited items,
 * stickers and sales. A field made with KELVOS_COLUMN names the sheet column it comes from, while
 * a KELVOS_VALUE field takes a computed start value or is set later through its setter. The four
 * records with a time window do the latter in ReadRow, which turns date cells into times. The
 * records hold data and choose nothing, so picking a faction's variant falls to the caller.
 */
#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

// Row is only passed by reference here, so this forward declaration is enough.
class Row;

// A product that a platform's store sells for real money.
class InAppPurchaseTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    // Type and CurrencyType are plain strings, so comparing them with these constants is
    // case-sensitive.
    static constexpr const char* TYPE_ANDROID = "a";
    static constexpr const char* TYPE_IOS = "i";
    static constexpr const char* CURRENCY_TYPE_HARD = "hard";
    static constexpr const char* CURRENCY_TYPE_PACK = "pack";
    static constexpr const char* CURRENCY_TYPE_UNIT = "unit";

    KELVOS_COLUMN(std::string, ProductId, "productId");
    KELVOS_COLUMN(std::string, Type, "type");
    KELVOS_COLUMN(std::string, CurrencyType, "currencyType");
    // Each faction has its own reward column here and its own redemption text below, and the two
    // must be picked for the same faction.
    KELVOS_COLUMN(std::string, RewardEmpire, "reward_empire");
    KELVOS_COLUMN(std::string, RewardRovuz, "reward_rovuz");
    KELVOS_COLUMN(int32_t, Amount, "amount");
    // A float cannot hold every price exactly: 4.99 becomes about 4.9899998, so do not compare it
    // for equality.
    KELVOS_COLUMN(float, Price, "price");
    KELVOS_COLUMN(int32_t, Order, "order");
    KELVOS_COLUMN(bool, IsPromo, "isPromo");
    KELVOS_COLUMN(bool, HideFromStore, "hideFromStore");
    KELVOS_COLUMN(std::string, CurrencyIconId, "assetName");
    KELVOS_COLUMN(std::string, TopBadgeString, "topBadgeString");
    KELVOS_COLUMN(std::string, BottomBadgeString, "bottomBadgeString");
    KELVOS_COLUMN(std::string, RedemptionStringEmpire, "redemptionString_empire");
    KELVOS_COLUMN(std::string, RedemptionStringRovuz, "redemptionString_rovuz");
};

// A bundle of rewards that the server offers to one player for a while.
class TargetedBundleVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Title, "title");
    KELVOS_COLUMN(std::string, Description, "description");
    KELVOS_COLUMN(std::string, ConfirmationString, "confirmationString");
    KELVOS_COLUMN(int32_t, Discount, "discount");
    KELVOS_COLUMN(StringList, RewardUIDs, "rewards");
    // No column feeds this field and ReadRow leaves it alone, so it keeps its start value until
    // its setter is called.
    KELVOS_VALUE(std::string, Reward);
    // It is paid with the first of these that the platform sells or, when there is none, with Cost.
    KELVOS_COLUMN(StringList, LinkedIAPs, "linkedPack");
    KELVOS_COLUMN(StringList, Cost, "cost");

    // ReadRow sets both. A missing start becomes the earliest DateTime and a missing end the
    // latest, which leaves that side open.
    KELVOS_VALUE(DateTime, StartTime);
    KELVOS_VALUE(DateTime, EndTime);
    KELVOS_COLUMN(int32_t, Duration, "duration");
    // ReadRow parses these into conditions, unlike the string lists that LimitedEditionItemVO and
    // StickerVO keep.
    KELVOS_VALUE(std::vector<AudienceCondition>, AudienceConditions);
    KELVOS_COLUMN(StringList, Groups, "groups");
    KELVOS_COLUMN(bool, IgnoreCooldown, "ignoreCooldown");
    // The server applies these.
    KELVOS_COLUMN(int32_t, ExpirationCooldown, "expirationCooldown");
    KELVOS_COLUMN(int32_t, RepurchaseCooldown, "repurchaseCooldown");
    KELVOS_COLUMN(int32_t, GlobalCooldown, "globalCooldown");
    KELVOS_COLUMN(int32_t, GroupCooldown, "groupCooldown");
    KELVOS_COLUMN(int32_t, MaxPurchases, "maxPurchases");
    KELVOS_COLUMN(int32_t, Priority, "priority");
    KELVOS_COLUMN(bool, AutoPop, "autoPop");

    KELVOS_COLUMN(std::string, Character1Image, "character1Image");
    KELVOS_COLUMN(std::string, Character2Image, "character2Image");
    KELVOS_COLUMN(std::string, IconImage, "iconImage");
    KELVOS_COLUMN(std::string, IconString, "iconString");
    KELVOS_COLUMN(std::string, OfferImage, "offerImage");

    const std::string& ToString() const { return Uid(); }
    // With a malformed date it would run when it was not meant to.
    bool IsUsable() const override { return datesAreValid; }

protected:
    void ReadRow(const Row& row) override;

private:
    // Stays true for a record whose ReadRow has not run; after that it holds the result of
    // checking both raw date cells.
    bool datesAreValid = true;
};

// A crate that the store sells for a while to one faction.
class LimitedEditionItemVO final : public StaticRecord,
                                   public virtual ILimitedEditionItemVO,
                                   public virtual IGeometryVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(FactionType, Faction, "faction");
    // Integer timestamps, not DateTime as in TargetedBundleVO, so the two kinds cannot be compared
    // without a conversion.
    KELVOS_VALUE(int32_t, StartTime);
    KELVOS_VALUE(int32_t, EndTime);
    KELVOS_COLUMN(StringList, AudienceConditions, "audienceConditions");
    KELVOS_COLUMN(std::string, CrateId, "crateId");
    KELVOS_COLUMN(int32_t, Credits, "credits");
    KELVOS_COLUMN(int32_t, Materials, "materials");
    KELVOS_COLUMN(int32_t, Contraband, "contraband");
    KELVOS_COLUMN(int32_t, Crystals, "crystals");
    // The type needs its namespace because the accessor StoreTab has the same name and hides it
    // inside the class.
    KELVOS_COLUMN(kelvos::StoreTab, StoreTab, "storeTab");
    KELVOS_COLUMN(std::string, Description, "description");
    KELVOS_COLUMN(std::string, IconAssetName, "iconAssetName");
    KELVOS_COLUMN(std::string, IconBundleName, "iconBundleName");
    KELVOS_COLUMN(Vec3, IconCameraPosition, "iconCameraPosition", Vec3::One());
    KELVOS_COLUMN(Vec3, IconLookatPosition, "iconLookatPosition");
    // Starts from the normal camera position, so keep it declared after IconCameraPosition. When
    // the sheet gives no position, both are Vec3::One().
    KELVOS_VALUE(Vec3, IconCloseupCameraPosition, IconCameraPosition());
    KELVOS_VALUE(Vec3, IconCloseupLookatPosition);
    KELVOS_VALUE(float, IconRotationSpeed);

protected:
    void ReadRow(const Row& row) override;
};

// A sale label on the store's button or on one of its tabs. The smallest priority wins.
class StickerVO final : public StaticRecord, public virtual ILimitedEditionItemVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(StickerType, Type, "type");
    KELVOS_VALUE(int32_t, StartTime);
    KELVOS_VALUE(int32_t, EndTime);
    KELVOS_COLUMN(StringList, AudienceConditions, "audienceConditions");
    KELVOS_COLUMN(int32_t, Priority, "priority");
    KELVOS_COLUMN(std::string, IconAsset, "iconAsset");
    KELVOS_COLUMN(std::string, LabelText, "labelKey");
    KELVOS_VALUE(std::string, LabelColor, HexColumn("labelColor"));
    KELVOS_VALUE(std::string, GradientColor, HexColumn("gradientColor"));
    KELVOS_VALUE(std::string, MainColor, HexColumn("mainColor"));
    // Each override takes two columns, the asset and its bundle, so change them together.
    KELVOS_COLUMN(std::string, TextureOverrideAssetNameRovuz, "textureOverrideRovuz");
    KELVOS_COLUMN(std::string, TextureOverrideAssetBundleRovuz, "textureOverrideRovuzAssetBundle");
    KELVOS_COLUMN(std::string, TextureOverrideAssetNameEmpire, "textureOverrideEmpire");
    KELVOS_COLUMN(std::string, TextureOverrideAssetBundleEmpire, "textureOverrideEmpireAssetBundle");

protected:
    void ReadRow(const Row& row) override;
};

// A timed sale in the store.
class SaleTypeVO final : public StaticRecord, public virtual ITimedEventVO {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Title, "title");
    KELVOS_COLUMN(StringList, SaleItems, "saleItems");
    KELVOS_VALUE(int32_t, StartTimestamp);
    KELVOS_VALUE(int32_t, EndTimestamp);
    KELVOS_VALUE(bool, UseTimeZoneOffset);
    // Both durations are zero, so a sale adds no time before StartTimestamp or after EndTimestamp.
    int32_t GetUpcomingDurationSeconds() const override { return 0; }
    int32_t GetClosingDurationSeconds() const override { return 0; }

protected:
    void ReadRow(const Row& row) override;
};

// One product of a sale, and the factor on its crystals.
class SaleItemTypeVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, Title, "title");
    KELVOS_COLUMN(std::string, ProductId, "productId");
    // The cell is read as a float and then widened, so 1.1 arrives as about 1.10000002. With no
    // value the factor is 1, which changes nothing.
    KELVOS_VALUE(double, BonusMultiplier, ReadColumn<float>("bonusMultiplier", 1.0f));
};

}  // namespace kelvos
