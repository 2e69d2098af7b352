#pragma once

#include "game/economy/contracts/Contract.h"
#include "game/player/ContractTO.h"

namespace kelvos {

class BuildingTypeVO;
class EquipmentVO;
class Json;
class SmartEntity;
class SpecialAttackTypeVO;
class TroopTypeVO;

// The contract service: owns every running job of the player's base and delivers it when its time is up.
class ISupportController {
public:
    virtual ~ISupportController() = default;

    // What the server sent. The contracts are built from it when the home base has loaded.
    virtual void UpdateCurrentContractsListFromServer(const Json& serverData) = 0;
    virtual void UpdateFrozenBuildingsListFromServer(const Json& serverData) = 0;
    virtual const std::vector<Ref<ContractTO>>& GetUninitializedContractData() const = 0;
    virtual const std::vector<Ref<ContractTO>>& GetContractEventsThatHappenedOffline() const = 0;
    virtual void ReleaseContractEventsThatHappnedOffline() = 0;

    // The order of the contracts, as negative, zero or positive. Lookups answer in this order.
    virtual int32_t SortContractTOByEndTime(ContractTO* a, ContractTO* b) const = 0;
    virtual int32_t SortByEndTime(Contract* a, Contract* b) const = 0;

    // The building's own job if it has one, else the first unit of its queue.
    virtual Contract* FindCurrentContract(const std::string& buildingKey) const = 0;
    virtual Contract* FindBuildingContract(const std::string& buildingKey) const = 0;
    virtual Contract* FindFirstContractWithProductUid(const std::string& productUid) const = 0;
    virtual bool HasTroopContractForBuilding(const std::string& buildingKey) const = 0;
    virtual std::vector<Contract*> FindAllTroopContractsForBuilding(const std::string& buildingKey) const = 0;
    virtual std::vector<Contract*> FindAllCreatureContractsForBuilding(const std::string& buildingKey) const = 0;
    virtual std::vector<Contract*> FindAllContractsOfType(ContractType type) const = 0;
    virtual std::vector<Contract*> FindAllContractsThatConsumeKobits(KobitType kobitType) const = 0;
    virtual bool IsContractValidForStorage(Contract* contract) const = 0;

    // Starting a job pays for it and tells the server. The caller has checked that the player can afford it;
    // a job that the building refuses changes nothing. Constructions alone are paid by their caller.
    virtual void StartBuildingConstruct(BuildingTypeVO* buildingType, SmartEntity* building, int32_t x, int32_t z,
                                        const std::string& tag = {}) = 0;
    virtual void InstantBuildingConstruct(BuildingTypeVO* buildingType, SmartEntity* building, int32_t x, int32_t z,
                                          const std::string& tag = {}) = 0;
    virtual void StartBuildingUpgrade(BuildingTypeVO* nextUpgradeType, SmartEntity* building, bool isInstant,
                                      const std::string& tag = {}) = 0;
    virtual void StartAllWallPartBuildingUpgrade(BuildingTypeVO* nextUpgradeType, SmartEntity* building,
                                                 bool sendBackendCommand, bool sendBILog) = 0;
    virtual void StartClearingBuilding(SmartEntity* building) = 0;
    virtual void StartTurretCrossgrade(BuildingTypeVO* swapBuildingInfo, SmartEntity* turret) = 0;
    virtual void StartCreatureCapture(TroopTypeVO* creature, SmartEntity* building) = 0;
    virtual Contract* StartTroopTrainContract(TroopTypeVO* troop, SmartEntity* building) = 0;
    virtual Contract* StartHeroMobilization(TroopTypeVO* hero, SmartEntity* building) = 0;
    virtual Contract* StartStarshipMobilization(SpecialAttackTypeVO* starship, SmartEntity* building) = 0;
    virtual Contract* StartChampionRepair(TroopTypeVO* champion, SmartEntity* building) = 0;
    virtual bool StartTroopUpgrade(TroopTypeVO* troop, SmartEntity* building) = 0;
    virtual bool StartStarshipUpgrade(SpecialAttackTypeVO* starship, SmartEntity* building) = 0;
    virtual bool StartEquipmentUpgrade(EquipmentVO* equipment, SmartEntity* building) = 0;

    // Ending a job early.
    virtual void FinishCurrentContract(SmartEntity* entity, bool silent, bool sendBILog = true) = 0;
    // The caller takes the crystals.
    virtual void BuyOutCurrentBuildingContract(SmartEntity* entity, bool sendBackendCommand) = 0;
    virtual void BuyoutAllTroopTrainContracts(SmartEntity* entity, bool alreadySpentCrystals = false) = 0;
    virtual void CancelCurrentBuildingContract(Contract* contract, SmartEntity* building) = 0;
    virtual void CancelTroopTrainContract(const std::string& productUid, SmartEntity* building) = 0;

    // Shows the scaffolding and takes away weapon and shield, if the job is of a kind that does so.
    virtual void DisableBuilding(SmartEntity* building, Contract* contract) = 0;
    // A building is frozen while its finished unit has no room to go to.
    virtual bool IsBuildingFrozen(const std::string& buildingKey) const = 0;
    virtual void UnfreezeAllBuildings(uint32_t time) = 0;
    // A battle has ended, at a server time: the queues that waited for room go on from then, and what came due while
    // the contracts stood still in it is handed over as of then, as the server hands it over at the battle's report.
    virtual void ResumeAfterBattle(uint32_t time) = 0;
    // A paused building's jobs keep counting down but do not finish.
    virtual void PauseBuilding(const std::string& buildingKey) = 0;
    virtual void UnpauseAllBuildings() = 0;

    // Works out what would be delivered now, as the server does, without delivering it.
    virtual void SimulateCheckAllContractsWithCurrentTime() = 0;
    // The same as of an earlier time, the one at which the server looks.
    virtual void SimulateCheckAllContractsAt(uint32_t time) = 0;
    virtual void GetEstimatedUpdatedContractListsForChecksum(bool simulateTroopContractUpdate,
                                                             std::vector<Contract*>& remainingContracts,
                                                             std::vector<Contract*>& finishedContracts) = 0;
    virtual void SyncCurrentPlayerInventoryWithServer(const Json& deployables) = 0;
    virtual void CheatForceUpdateAllContracts() = 0;
    // Hands over at once whatever is due, as the server does before the base moves to another planet. While it moves
    // nothing comes out, as the objectives count nothing then: what came due meanwhile comes out on arrival.
    virtual void DeliverDueContracts() = 0;
    // The player leaves home as his search for an opponent goes out, as he asks for a base to scout for a war's attack,
    // or as a battle is set up: what is due by then is handed over, and nothing more until he is home again, as the
    // server, which has him away from the time of the command that begins the battle, or of the scout's request,
    // hands nothing over until the battle's end. The game waits at home for the search's answer, and tells a
    // mission's start only once its battle is set up: a job that ended in between was handed over at home, where the
    // server handed it over at the battle's end, or the other way round. Nothing is done away from home.
    virtual void LeaveHome() = 0;
    // The server time at which the player left home for the battle ahead; 0 at home, and once a battle has ended.
    virtual uint32_t LeftHomeAt() const = 0;
    // A search that brought no battle: the player is home still, and the contracts run on from where they stood.
    virtual void StayHome() = 0;
};

}  // namespace kelvos
