#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/store/crates/TimedEventPrizeUtils.h"

namespace kelvos {

class BuildingTypeVO;
class Contract;
class GeometryProjector;
class IDeployableVO;
class InAppPurchaseProductInfo;
class InAppPurchaseTypeVO;
class UXButton;
class UXElement;
class UXLabel;
class UXSprite;

// The cookie of a PayMeScreen for one currency.
class CurrencyTag final : public Object {
public:
    CurrencyTag(CurrencyType currency, int amount, int crystals, std::string purchaseContext,
                const kelvos::Cookie& cookie);

    CurrencyType Currency;
    // How much is missing, and its price.
    int Amount;
    int Crystals;
    std::string PurchaseContext;
    // The caller's own.
    kelvos::Cookie Cookie;
};

// The cookie of a MultiResourcePayMeScreen: the missing amounts and their
// price.
class MultiCurrencyTag final : public Object {
public:
    MultiCurrencyTag(int credits, int materials, int contraband, int crystals, std::string purchaseContext,
                     const kelvos::Cookie& cookie);

    int Credits;
    int Materials;
    int Contraband;
    int Crystals;
    std::string PurchaseContext;
    // The caller's own.
    kelvos::Cookie Cookie;
};

// The cookie of EventId::VisitPlayer.
class PlayerVisitTag final : public Object {
public:
    PlayerVisitTag(bool isSquadMate, bool isFriend, std::string tabName, std::string playerId);

    bool IsSquadMate;
    bool IsFriend;
    // The list from which the visit started.
    std::string TabName;
    std::string PlayerId;
};

// The tag of a tile of the prize inventory.
class PrizeInventoryItemTag final : public Object {
public:
    std::string PrizeID;
    kelvos::PrizeType PrizeType{};
    Ref<UXElement> TileElement;
    Ref<UXElement> MainElement;
    Ref<UXLabel> InfoLabel;
    Ref<UXLabel> CountLabel;
    std::string IconAssetName;
};

// The tag of one entry of a training queue: one kind of unit, with its
// contracts in queue order.
class QueuedUnitTrainingTag final : public Object {
public:
    // The first contract's seconds left, which it also stores in TimeLeftFloat.
    int TimeLeft();
    int TimeTotal() const;

    std::vector<Ref<Contract>> Contracts;
    Ref<IDeployableVO> UnitVO;
    // Counted down smoothly by the screen.
    float TimeLeftFloat = 0.0f;
};

// The tag of a unit's card, and what the unit info screen pages through.
class TroopUpgradeTag : public Object {
public:
    TroopUpgradeTag(IDeployableVO* troop, bool reqMet);

    Ref<IDeployableVO> Troop;
    bool IsMaxLevel = false;
    bool ReqMet;
    std::string RequirementText;
    std::string ShortRequirementText;
};

// The tag of a card of the training screen.
class TroopTrainingTag final : public TroopUpgradeTag {
public:
    using TroopUpgradeTag::TroopUpgradeTag;

    // The card is held down and keeps training.
    bool AutoQueuing = false;
    Ref<UXLabel> QueueCountLabel;
    Ref<UXButton> TroopButton;
    Ref<UXButton> QueueButton;
    Ref<UXLabel> CostLabel;
    Ref<UXSprite> Dimmer;
    Ref<GeometryProjector> Projector;
    // Samples are units won as prizes rather than trained for currency.
    bool IsSampleUnit = false;
    bool IsSpecialSampleUnit = false;
    bool IsInSubmenu = false;
    bool IsHero = false;
    int SampleCountRemaining = 0;
};

// The tag of a card of the store or of the turret swap list.
class StoreItemTag final : public Object {
public:
    Ref<BuildingTypeVO> BuildingInfo;
    Ref<UXElement> MainElement;
    Ref<UXButton> MainButton;
    Ref<UXLabel> InfoLabel;
    Ref<UXButton> InfoGroup;
    int CurQuantity = 0;
    int MaxQuantity = 0;
    bool CanPurchase = false;
    // The building that must be built first.
    Ref<BuildingTypeVO> ReqBuilding;
    bool ReqMet = false;
    int Amount = 0;
    int Price = 0;
    CurrencyType Currency{};
    std::string IconName;
    std::string Uid;
    Ref<InAppPurchaseTypeVO> IAPType;
    Ref<InAppPurchaseProductInfo> IAPProduct;
};

}  // namespace kelvos
