/*
 * Offers currency accrual, collection and storage effects to the rest of the game through
 * ICurrencyController, and takes game events through IEventObserver. Several public calls work on
 * one building or its type record, while the private ones cover the collect-all round, the
 * reactions to game events and the interface. The round goes on over timer callbacks, so its timer
 * ids and its tag live in fields, where a later callback can still reach them.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/economy/ICurrencyController.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// Forward declarations are enough because the signatures take these types by pointer; code that
// reads their members needs the full headers.
class Building;
class BuildingTypeVO;
class CurrencyCollectAllTag;
class CurrencyCollectedByKobitTag;
class SmartEntity;

// Computes accrual from the server clock, collects it, and keeps collect buttons and fill effects current.
class CurrencyController final : public Object, public virtual ICurrencyController, public virtual IEventObserver {
public:
    CurrencyController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool TryCollectCurrencyOnSelection(SmartEntity* entity) override;
    int32_t CollectCurrency(SmartEntity* buildingEntity) override;
    void ForceCollectAccruedCurrencyForUpgrade(SmartEntity* buildingEntity) override;
    void HandleUnableToCollect(CurrencyType currencyType) override;

    bool CanStoreCollectionAmountFromGenerator(SmartEntity* buildingEntity) const override;
    bool IsGeneratorCollectable(SmartEntity* buildingEntity) const override;
    bool IsGeneratorThresholdMet(SmartEntity* buildingEntity) const override;

    // Takes the saved building and its record, so a caller needs no board entity.
    int32_t CalculateAccruedCurrency(Building* buildingTO, BuildingTypeVO* type) const override;
    int32_t CalculateTimeUntilAllGeneratorsFull() const override;
    int32_t CalculateGeneratorFillTimeRemaining(SmartEntity* buildingEntity) const override;
    // Fractional because slow generators earn less than one unit a second: 1800 an hour is 0.5 a
    // second, which an integer would cut to 0.
    float CurrencyPerSecond(BuildingTypeVO* type) const override;
    int32_t CurrencyPerHour(BuildingTypeVO* type) const override;

    void UpdateGeneratorAccruedCurrency(SmartEntity* entity) override;
    void UpdateGeneratorAfterFinishedContract(BuildingTypeVO* buildingVO, Building* buildingTO,
                                              uint32_t contractFinishTime, bool isConstructionContract) override;
    void UpdateAllStorageEffects() override;

private:
    static constexpr int32_t MIN_FOR_COLLECTION = 1;
    static constexpr int32_t INITIAL_CONTRABAND_SEED = 1;

    bool BuildingCanBeCollected(SmartEntity* entity) const;
    // sendServerCommand has no default, so each caller must decide whether the server is told.
    int32_t CollectCurrencyFromGenerator(SmartEntity* buildingEntity, bool sendServerCommand);
    void UpdateUI(SmartEntity* buildingEntity, int32_t amountCollected);
    void OnCollectCurrency(SmartEntity* buildingEntity, int32_t amountCollected);

    // A prestige player's tap credits every generator at once; the worker's round only shows it.
    void CollectAllCurrency(SmartEntity* tapped);
    void OnCurrencyCollectedByKobit(CurrencyCollectedByKobitTag* tag);
    void SendCollectAllCurrencyEvent(uint32_t timerId, const Cookie& cookie);
    void AbortCollectAll();
    void KillMultiCollectTimers();
    void ResetMultiCollect();

    void OnWorldLoadComplete();
    void OnGameStateChanged();
    void OnInventoryResourceUpdated(const std::string& itemKey);
    void AddGeneratorSystem();
    void RemoveGeneratorSystem();
    void UpdateStorageEffectsOnBuildingChange(SmartEntity* entity, BuildingTypeVO* buildingVO);
    void UpdateStorageEffectsOnStorages(CurrencyType currencyType);

    // A set holds each id once and can drop it by value.
    std::set<uint32_t> kobitCollectTimerIds;
    Ref<CurrencyCollectAllTag> lastKobitCollectAllTag;
};

}  // namespace kelvos
