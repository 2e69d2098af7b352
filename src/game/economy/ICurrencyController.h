#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Building;
class BuildingTypeVO;
class SmartEntity;

// What generators have produced, and its collection into the inventory.
class ICurrencyController {
public:
    virtual ~ICurrencyController() = default;

    // True when the tap was taken as a collection and is not to select the building.
    virtual bool TryCollectCurrencyOnSelection(SmartEntity* entity) = 0;
    // The amount that went into the inventory, or -1 if nothing could be worked out.
    virtual int32_t CollectCurrency(SmartEntity* buildingEntity) = 0;
    virtual void ForceCollectAccruedCurrencyForUpgrade(SmartEntity* buildingEntity) = 0;
    // Tells the player which storage to build or upgrade.
    virtual void HandleUnableToCollect(CurrencyType currencyType) = 0;

    virtual bool CanStoreCollectionAmountFromGenerator(SmartEntity* buildingEntity) const = 0;
    virtual bool IsGeneratorCollectable(SmartEntity* buildingEntity) const = 0;
    virtual bool IsGeneratorThresholdMet(SmartEntity* buildingEntity) const = 0;

    virtual int32_t CalculateAccruedCurrency(Building* buildingTO, BuildingTypeVO* type) const = 0;
    virtual int32_t CalculateTimeUntilAllGeneratorsFull() const = 0;
    virtual int32_t CalculateGeneratorFillTimeRemaining(SmartEntity* buildingEntity) const = 0;
    virtual float CurrencyPerSecond(BuildingTypeVO* type) const = 0;
    virtual int32_t CurrencyPerHour(BuildingTypeVO* type) const = 0;

    virtual void UpdateGeneratorAccruedCurrency(SmartEntity* entity) = 0;
    virtual void UpdateGeneratorAfterFinishedContract(BuildingTypeVO* buildingVO, Building* buildingTO,
                                                      uint32_t contractFinishTime, bool isConstructionContract) = 0;
    virtual void UpdateAllStorageEffects() = 0;
};

}  // namespace kelvos
