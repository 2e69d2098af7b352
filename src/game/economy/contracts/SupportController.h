/*
 * Declares the controller that holds the player's contracts from loading to delivery or
 * cancellation. Server records wait in their own lists until a world is loaded, then become the
 * contracts in currentContracts, which the update loop, the lookups and the delivery share.
 * Freezing and pausing are kept beside that list as sets of building keys, so they apply to a
 * building and not to a single contract. Finish is the common path of delivery, and the pass flags
 * keep the list from being reordered while it is walked.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/ContractTO.h"

namespace kelvos {

class Building;
class BuildingTypeVO;
class ContractEventData;
class EquipmentVO;
class IDeployableVO;
class InventoryStorage;
class Json;
class SmartEntity;
class SpecialAttackTypeVO;
class TroopTypeVO;

// Runs the contracts on the view clock. Deliveries raise events whose observers start, finish and cancel
// contracts, so every walk that can call out goes over a copy of the list.
class SupportController final : public Object,
                                public virtual ISupportController,
                                public virtual IEventObserver,
                                public virtual IViewFrameTimeObserver {
public:
    // Puts the object into Service::ISupportController and registers it for its events, so the
    // event manager must exist before it is made.
    SupportController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

    void UpdateCurrentContractsListFromServer(const Json& serverData) override;
    void UpdateFrozenBuildingsListFromServer(const Json& serverData) override;
    // Refers to the member itself, which InitializeContracts empties. A caller that needs the
    // records beyond the world load has to copy them.
    const std::vector<Ref<ContractTO>>& GetUninitializedContractData() const override;
    const std::vector<Ref<ContractTO>>& GetContractEventsThatHappenedOffline() const override;
    // Sends one story event for each stored record and leaves the list empty, so a second call
    // sends nothing until another offline message comes.
    void ReleaseContractEventsThatHappnedOffline() override;

    int32_t SortContractTOByEndTime(ContractTO* a, ContractTO* b) const override;
    int32_t SortByEndTime(Contract* a, Contract* b) const override;

    // Null when the building has neither building work nor units.
    Contract* FindCurrentContract(const std::string& buildingKey) const override;
    Contract* FindBuildingContract(const std::string& buildingKey) const override;
    Contract* FindFirstContractWithProductUid(const std::string& productUid) const override;
    bool HasTroopContractForBuilding(const std::string& buildingKey) const override;
    std::vector<Contract*> FindAllTroopContractsForBuilding(const std::string& buildingKey) const override;
    std::vector<Contract*> FindAllCreatureContractsForBuilding(const std::string& buildingKey) const override;
    std::vector<Contract*> FindAllContractsOfType(ContractType type) const override;
    std::vector<Contract*> FindAllContractsThatConsumeKobits(KobitType kobitType) const override;
    // Also true for the delivery types that have no storage or level check, such as constructions
    // and clearings.
    bool IsContractValidForStorage(Contract* contract) const override;

    void StartBuildingConstruct(BuildingTypeVO* buildingType, SmartEntity* building, int32_t x, int32_t z,
                                const std::string& tag = {}) override;
    void InstantBuildingConstruct(BuildingTypeVO* buildingType, SmartEntity* building, int32_t x, int32_t z,
                                  const std::string& tag = {}) override;
    void StartBuildingUpgrade(BuildingTypeVO* nextUpgradeType, SmartEntity* building, bool isInstant,
                              const std::string& tag = {}) override;
    void StartAllWallPartBuildingUpgrade(BuildingTypeVO* nextUpgradeType, SmartEntity* building,
                                         bool sendBackendCommand, bool sendBILog) override;
    void StartClearingBuilding(SmartEntity* building) override;
    void StartTurretCrossgrade(BuildingTypeVO* swapBuildingInfo, SmartEntity* turret) override;
    void StartCreatureCapture(TroopTypeVO* creature, SmartEntity* building) override;
    Contract* StartTroopTrainContract(TroopTypeVO* troop, SmartEntity* building) override;
    Contract* StartHeroMobilization(TroopTypeVO* hero, SmartEntity* building) override;
    Contract* StartStarshipMobilization(SpecialAttackTypeVO* starship, SmartEntity* building) override;
    Contract* StartChampionRepair(TroopTypeVO* champion, SmartEntity* building) override;
    bool StartTroopUpgrade(TroopTypeVO* troop, SmartEntity* building) override;
    bool StartStarshipUpgrade(SpecialAttackTypeVO* starship, SmartEntity* building) override;
    bool StartEquipmentUpgrade(EquipmentVO* equipment, SmartEntity* building) override;

    // Drops the result of Finish, so a caller does not learn here whether something was delivered
    // or the contract was refused.
    void FinishCurrentContract(SmartEntity* entity, bool silent, bool sendBILog = true) override;
    void BuyOutCurrentBuildingContract(SmartEntity* entity, bool sendBackendCommand) override;
    void BuyoutAllTroopTrainContracts(SmartEntity* entity, bool alreadySpentCrystals = false) override;
    void CancelCurrentBuildingContract(Contract* contract, SmartEntity* building) override;
    void CancelTroopTrainContract(const std::string& productUid, SmartEntity* building) override;

    void DisableBuilding(SmartEntity* building, Contract* contract) override;
    bool IsBuildingFrozen(const std::string& buildingKey) const override;
    void UnfreezeAllBuildings(uint32_t time) override;
    void ResumeAfterBattle(uint32_t time) override;
    void PauseBuilding(const std::string& buildingKey) override;
    void UnpauseAllBuildings() override;

    void SimulateCheckAllContractsWithCurrentTime() override;
    void SimulateCheckAllContractsAt(uint32_t time) override;
    void GetEstimatedUpdatedContractListsForChecksum(bool simulateTroopContractUpdate,
                                                     std::vector<Contract*>& remainingContracts,
                                                     std::vector<Contract*>& finishedContracts) override;
    void SyncCurrentPlayerInventoryWithServer(const Json& deployables) override;
    void CheatForceUpdateAllContracts() override;
    // Tries due contracts at once, without the pacing of the frame passes. Frozen units and paused
    // buildings are still held back.
    void DeliverDueContracts() override;
    void LeaveHome() override;
    // Zero while the passes run. It is set by LeaveHome alone, so it also stays zero when a change
    // of game state stops them.
    uint32_t LeftHomeAt() const override { return leftHomeAt; }
    // Takes back LeaveHome if the current state may update home contracts; contracts that were
    // delivered on leaving stay delivered.
    void StayHome() override;

private:
    // Tells the server of a buy-out. It runs after the delivery, so that its checksum covers that.
    using FinishContractOnServerDelegate = std::function<void()>;
    using StorageOffsets = OrderedMap<std::string, int32_t>;

    // Seconds of frame time between two passes. It must stay well below the one-second step of
    // UpdateContract: a pass makes at most one step, so with slower passes a late countdown would
    // never catch up.
    static constexpr float UPDATE_TIME_THRESHOLD = 0.1f;

    // Loading and the update loop.
    void InitializeContracts();
    // Needs the contracts that InitializeContracts makes, and disables the buildings that have
    // one.
    void SendContractContinuedEvents();
    void UpdateAllContracts(double nowPrecise);
    void UpdateContract(Contract* contract, double nowPrecise);
    void FinishIfDue(Contract* contract);
    // Has to run before a walk that calls FinishIfDue, which finds its entities in this map and
    // logs an error for a key that is not there.
    void UpdateBuildingKeyToEntities();
    // Starts or stops the frame passes; starting also clears the departure time.
    void RunAtHome(bool run);

    // The list.
    static const std::string& KeyOf(const SmartEntity* building);
    // Returns matches in list order, so the front is the earliest to end and the back the latest,
    // unless a sort is pending. The result is a copy and stays valid as a sequence when the list
    // changes.
    template <class Predicate>
    std::vector<Contract*> FindAll(Predicate matches) const;
    Contract* FindLastContractById(const std::string& buildingKey, const std::string& productUid) const;
    Contract* FindLastTroopContractForBuilding(const std::string& buildingKey, const std::string& productUid) const;
    Contract* FindFirstTroopContractForBuilding(const std::string& buildingKey) const;
    void AddContract(Contract* contract);
    // Announces the building's next contract, or that it has stopped. The flag matters for
    // upgrades and swaps: a cancelled one enables the building again, a delivered one does not.
    void RemoveContract(SmartEntity* buildingEntity, Contract* contract, bool isCanceling);
    // While a pass is running this just notes that a sort is due, so code called from a delivery
    // cannot count on the new order yet.
    void SortCurrentContracts();
    // Moves the building's queued units, or only those that end after `after`.
    void ShiftTroopContractTimes(const std::string& buildingKey, int32_t shiftTime, std::optional<uint32_t> after = {});

    // Starting.
    bool StartBuildingContract(const std::string& productUid, DeliveryType deliveryType, int32_t totalTime,
                               SmartEntity* building, bool sendBILog = true, const std::string& tag = {});
    Contract* StartTroopContract(const std::string& productUid, DeliveryType deliveryType, int32_t productSize,
                                 SmartEntity* building);
    Contract* StartPaidTroopContract(IDeployableVO* unit, DeliveryType deliveryType, SmartEntity* building);
    bool StartDeployableUpgrade(IDeployableVO* unit, DeliveryType deliveryType, SmartEntity* building);

    // Delivery.
    bool Finish(SmartEntity* entity, bool silent, bool sendBILog, int32_t troopContractShiftTime = 0,
                const FinishContractOnServerDelegate& tellServer = {});
    // Called when the contract has already left the list, so lookups made from here no longer find
    // it.
    void DeliverProducts(Contract* contract, Building* buildingTO, BuildingTypeVO* buildingVO);
    void DeliverUnit(Contract* contract, BuildingTypeVO* trainer);
    // Comes last in a delivery, as observers may start or cancel contracts in response.
    void RaiseDeliveryEvents(ContractEventData* delivery);
    void OnBuildingContractDelivered(Contract* contract, Building* buildingTO, BuildingTypeVO* buildingVO);

    // Ending early, and holding back.
    bool BuyoutRun(SmartEntity* entity, std::span<Contract* const> run, bool beginsQueue, bool alreadySpentCrystals);
    void CancelContract(SmartEntity* entity, Contract* contract);
    void RefundContractCost(Contract* contract);
    void EnableBuilding(SmartEntity* building);
    void FreezeBuilding(const std::string& buildingKey);
    bool ShouldBeFrozen(Contract* contract, const StorageOffsets& inventorySizeOffsets, bool isTroopContract) const;
    std::vector<Contract*> SimulateContracts(bool updateFreezeState, bool simulateTroopContractUpdate, uint32_t now);
    void SyncInventory(InventoryStorage* storage, const Json& deployables);
    void UpdateTooltips(SmartEntity* building);

    // Replaced by each server update and emptied by InitializeContracts.
    std::vector<Ref<ContractTO>> contractDataFromServer;
    // Keys that wait for the contracts to be made; those without a contract are then dropped.
    std::vector<std::string> frozenBuildingsFromServer;
    // Holds contracts that ended while the player was away until their story events are released.
    std::vector<Ref<ContractTO>> offlineCompletedContracts;

    // Ordered by end time and then by hashes, except that changes made during a pass are sorted in
    // when it ends.
    std::vector<Ref<Contract>> currentContracts;
    std::unordered_map<std::string, Ref<SmartEntity>> buildingKeyToEntities;  // as of the last pass
    std::set<std::string> frozenBuildings;
    // Holds back the deliveries of the update passes for units and building work alike, while
    // countdowns go on. A direct FinishCurrentContract does not look at it.
    std::set<std::string> pausedBuildings;
    // By storage key: the room that the client's units took minus the server's, at the inventory syncs.
    // A negative one stands for units that the server has delivered and the client has yet to.
    StorageOffsets temporaryInventorySizeServerDeltas;
    // No work that came due in a battle is handed over before the battle's end.
    uint32_t handOverFrom = 0;
    // The contracts run on the frame time: at home, until the player leaves it.
    bool runningAtHome = false;
    uint32_t leftHomeAt = 0;
    // Set for the length of a pass. It makes SortCurrentContracts wait, so that the order does not
    // change under the walk.
    bool isIterating = false;
    // Set by a sort that was asked for during a pass and cleared by the sort that follows it.
    bool needSortCurrentContracts = false;
    // Frame seconds since the last pass; the excess over the threshold is dropped.
    float accumulatedUpdateDt = 0;
};

}  // namespace kelvos
