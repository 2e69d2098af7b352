/*
 * Ends contracts early by buy-out or cancel, holds back due units that have no room, and works out
 * which contracts the server must already have delivered. SimulateContracts is the centre: it
 * walks currentContracts in order, reserves storage as units finish, and notes blocked buildings
 * in frozenBuildings, which UnfreezeAllBuildings later turns into a shift of the unit queue.
 * Cancelling a unit leans on both, with the simulation first and the unfreezing afterwards.
 * Inventory syncs feed the same simulation through temporaryInventorySizeServerDeltas, so a sync
 * does not by itself change what counts as having room.
 */
#include "game/economy/contracts/SupportController.h"

#include "game/board/EntityFactory.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/ShieldComponents.h"
#include "game/board/components/ShooterComponent.h"
#include "game/combat/damage/ShieldController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/ModelReading.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"

// What keeps a contract from simply running out: buy-outs, cancelling, freezing and pausing; and the estimate
// of what the server has delivered while the client's loop stood still.

namespace kelvos {
namespace {

void SendUnitBuyout(const std::string& buildingKey, const std::string& productUid, int32_t amount) {
    Service::ServerAPI->Enqueue(
        New<DeployableBuyoutContractCommand>(New<DeployableContractRequest>(buildingKey, productUid, amount)));
}

// Counts a unit's room as taken, for those that come after it.
void ReserveRoomFor(Contract* unit, OrderedMap<std::string, int32_t>& offsets) {
    // Both are outputs of the lookup. The storage is dereferenced straight away, so the unit must
    // be one that has an army storage.
    InventoryStorage* storage = nullptr;
    int32_t size = 0;
    ContractUtils::GetArmyContractStorageAndSize(unit, storage, size);
    offsets[storage->Key] += size;
}

// Tests the units as a group, each with the room of those before it already taken. With 5 free and
// two units of size 3, the first passes and reserves 3, then the second fails. An empty span gives
// true.
bool IsThereRoomForAll(std::span<Contract* const> units) {
    OrderedMap<std::string, int32_t> reserved;
    for (Contract* unit : units) {
        if (!ContractUtils::IsArmyContractValid(unit, reserved)) {
            return false;
        }
        ReserveRoomFor(unit, reserved);
    }
    return true;
}

// An empty result means that the type has no refund at all, which differs from a refund of 0
// percent: RefundContractCost logs an error for it and grants nothing.
std::optional<int32_t> RefundPercentageOf(ContractType type) {
    if (ContractUtils::IsTroopType(type)) {
        return GameConstants::CONTRACT_REFUND_PERCENTAGE_TROOPS;
    }
    if (type == ContractType::Upgrade || type == ContractType::UpgradePrestige || type == ContractType::Research ||
        type == ContractType::Clear) {
        return GameConstants::CONTRACT_REFUND_PERCENTAGE_BUILDINGS;
    }
    return std::nullopt;
}

// The pieces of an upgrade of all walls are still open when its request is made, and the server lists them so.
bool IsInstantWallUpgrade(const Contract& contract) {
    // The delivery type is tested first, so the product uid is looked up as a building for
    // upgrades alone.
    return ContractUtils::IsUpgrade(contract.DeliveryType) && contract.TotalTime == 0 &&
           Service::StaticDataController->Get<BuildingTypeVO>(contract.ProductUid)->Type() == BuildingType::Wall;
}

}  // namespace

// Makes the job due now and lets Finish complete it. No crystals are taken here. A contract whose
// time has already run out is left alone, since there is nothing left to buy.
void SupportController::BuyOutCurrentBuildingContract(SmartEntity* entity, bool sendBackendCommand) {
    const std::string key = KeyOf(entity);
    Contract* contract = FindCurrentContract(key);
    if (!contract || contract->GetRemainingTimeForSim() <= 0) {
        return;
    }
    const DeliveryType type = contract->DeliveryType;
    const uint32_t now = ServerTime::Time();
    // The planned end is kept for the queue shift below, while the contract itself becomes due at
    // once.
    const uint32_t plannedEnd = std::exchange(contract->ContractTO->EndTime, now);

    // For a navigation center the contract's tag holds the planet that the job opens, so it is
    // read before the contract is finished.
    const bool opensPlanet = entity->BuildingComp->BuildingType->Type() == BuildingType::NavigationCenter &&
                             (ContractUtils::IsConstruction(type) || ContractUtils::IsUpgrade(type));
    if (opensPlanet) {
        Service::CurrentPlayer->AddUnlockedPlanet(contract->Tag);
    }

    const bool isChampion = type == DeliveryType::Champion;
    // The queue was pushed back by the whole length of the job, so the unspent part is given back:
    // at time 1000 with a planned end of 1600 the shift is -600. A champion is bought like a unit
    // and moves nothing.
    const int32_t queueShift = isChampion ? 0 : GameUtils::GetTimeDifferenceSafe(now, plannedEnd);
    // The command is handed over as a callback, so Finish decides at which point the request, and
    // with it the checksum, is made.
    Finish(entity, false, true, queueShift, [&] {
        if (!sendBackendCommand) {
            return;
        }
        if (isChampion) {
            SendUnitBuyout(key, contract->ProductUid, 1);
        } else {
            Service::ServerAPI->Enqueue(New<BuildingContractBuyoutCommand>(New<BuildingContractRequest>(key, true)));
        }
    });
}

// Cuts the queue into runs of neighbouring equal units, so A A B A makes three runs. The first run
// that cannot be bought ends the loop, and the runs before it stay bought.
void SupportController::BuyoutAllTroopTrainContracts(SmartEntity* entity, bool alreadySpentCrystals) {
    // A list of its own, so the iterators stay valid while Finish takes contracts out of the
    // controller's list.
    const std::vector<Contract*> queue = FindAllTroopContractsForBuilding(KeyOf(entity));
    for (auto runStart = queue.begin(); runStart != queue.end();) {
        const std::string& uid = (*runStart)->ProductUid;
        const auto runEnd =
            std::find_if(runStart, queue.end(), [&](const Contract* unit) { return unit->ProductUid != uid; });
        if (!BuyoutRun(entity, {runStart, runEnd}, runStart == queue.begin(), alreadySpentCrystals)) {
            return;
        }
        runStart = runEnd;
    }
}

// A run of equal units has one price and one command, so it is bought whole or not at all.
bool SupportController::BuyoutRun(SmartEntity* entity, std::span<Contract* const> run, bool beginsQueue,
                                  bool alreadySpentCrystals) {
    const std::string key = KeyOf(entity);
    // Finishing takes the building's current contract, which would be its own job.
    if (FindBuildingContract(key) || !IsThereRoomForAll(run)) {
        return false;
    }
    // Nothing has changed up to here, and the payment below is the last step that can refuse the
    // run.
    Contract* first = run.front();
    // The unit at the head of the queue is already under way, so it counts with what is left of
    // it. With 20 seconds left, a unit time of 60 and a run of three, that is 20 + 60 * 2 = 140; a
    // later run of three would count 180.
    const int32_t seconds =
        (beginsQueue ? first->GetRemainingTimeForSim() : first->TotalTime) + first->TotalTime * (CountOf(run) - 1);
    // With less than a second left the run is finished without a payment and without a buy-out
    // command.
    const bool isDueAnyway = seconds < 1;
    if (!isDueAnyway && !alreadySpentCrystals) {
        if (!GameUtils::SpendCrystals(
                GameUtils::SecondsToCrystals(seconds, ContractUtils::IsContractForPrestigeUnit(first)))) {
            return false;
        }
    }

    for (const Contract* unit : run) {
        // Just the first unit of the whole queue is finished aloud, however many follow it.
        const bool silent = !beginsQueue || unit != first;
        // Finish works on the building's current contract and not on the loop's unit, so it has to
        // be called once per unit, in queue order. The command goes out with the last unit and
        // carries the count of the whole run.
        Finish(entity, silent, true, 0, [&] {
            if (unit == run.back() && !isDueAnyway) {
                SendUnitBuyout(key, first->ProductUid, CountOf(run));
            }
        });
    }
    return true;
}

// The part that all cancels share. Refund, queue shift and server command are left to the callers,
// which need them in different orders.
void SupportController::CancelContract(SmartEntity* entity, Contract* contract) {
    auto* event = New<ContractEventData>(contract, entity, false);
    // The events go out before the removal, so listeners still find the contract in place.
    Service::EventManager->SendEvent(EventId::ContractCanceled, event);
    Service::EventManager->SendEvent(EventId::ContractBacklogUpdated, event);
    RemoveContract(entity, contract, true);
    UpdateTooltips(entity);
}

// Cancels a job that is still running; one that is due can no longer be cancelled. The refund
// comes first, and the command follows once refund, removal and queue shift are done.
void SupportController::CancelCurrentBuildingContract(Contract* contract, SmartEntity* building) {
    if (contract->GetRemainingTimeForSim() <= 0) {
        return;
    }
    RefundContractCost(contract);
    CancelContract(building, contract);

    const uint32_t now = ServerTime::Time();
    // The contract is out of the list by now, but its record is still used: the queue moves
    // forward by the time the job had left.
    const uint32_t plannedEnd = std::exchange(contract->ContractTO->EndTime, now);
    ShiftTroopContractTimes(KeyOf(building), GameUtils::GetTimeDifferenceSafe(now, plannedEnd));
    // The collection time of a resource building starts again at the moment of the cancel.
    if (building->BuildingComp->BuildingType->Type() == BuildingType::Resource) {
        building->BuildingComp->BuildingTO->LastCollectTime = now;
    }

    Service::ServerAPI->Enqueue(
        New<BuildingContractCancelCommand>(New<BuildingContractRequest>(KeyOf(building), true)));
    Service::EventManager->SendEvent(EventId::BuildingCancelled,
                                     New<ContractEventData>(contract, building, false, false));
}

// Takes one unit off the queue, the last of its kind, so that earlier units of that kind keep
// their progress.
void SupportController::CancelTroopTrainContract(const std::string& productUid, SmartEntity* building) {
    const std::string key = KeyOf(building);
    Contract* contract = FindLastContractById(key, productUid);
    if (!contract) {
        Service::Logger->ErrorFormat("No contract for {0} at {1}", productUid, key);
        return;
    }
    // Brings the frozen state up to the present before it is asked for; without this, a unit that
    // has just run out of room would pass for delivered.
    SimulateCheckAllContractsWithCurrentTime();
    const bool isFrozen = IsBuildingFrozen(key);
    const int32_t freedTime = contract->GetRemainingTimeForSim();
    if (!isFrozen && freedTime < 1) {
        // Too late: the server has delivered it, and the loop is about to.
        return;
    }

    CancelContract(building, contract);
    if (!isFrozen) {
        // Units due after the cancelled one move up. If it was to end at 100 with 60 seconds left,
        // a unit due at 200 is now due at 140. A frozen queue has no running time to free and is
        // moved by the unfreezing below.
        ShiftTroopContractTimes(key, -freedTime, contract->ContractTO->EndTime);
    }
    RefundContractCost(contract);
    // The cancelled unit may have been the one without room, so the frozen state is dropped and a
    // later simulation finds out anew what is blocked.
    UnfreezeAllBuildings(ServerTime::Time());
    Service::ServerAPI->Enqueue(
        New<DeployableCancelContractCommand>(New<DeployableContractRequest>(key, contract->ProductUid, 1)));
    Service::EventManager->SendEvent(EventId::TroopCancelled, New<ContractEventData>(contract, building, false, false));
}

// Grants back a share of the cost, which is worked out again from the record and not stored with
// the contract.
void SupportController::RefundContractCost(Contract* contract) {
    const ContractTO& record = *contract->ContractTO;
    const std::optional<int32_t> percentage = RefundPercentageOf(record.ContractType);
    if (!percentage) {
        Service::Logger->Error(Concat("Attempted to refund unsupported contract type: ", record.ContractType));
        return;
    }
    const SmartEntity* building = ContractUtils::FindBuildingEntity(record.BuildingKey);
    BuildingTypeVO* buildingType = building ? building->BuildingComp->BuildingType.Get() : nullptr;

    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    // The perks are those noted in the record when the contract was opened, so perks that have
    // since changed do not alter the refund. The building type is null when the building cannot be
    // found.
    ContractUtils::CalculateContractCost(record.Uid, contract->DeliveryType, buildingType, record.PerkIds, credits,
                                         materials, contraband);
    // The setting is in whole percent: 50 becomes a factor of 0.5.
    GameUtils::MultiplyCurrency(static_cast<float>(*percentage) / 100.0f, credits, materials, contraband);
    GameUtils::GrantSoftCurrencies(credits, materials, contraband);
}

// Strips a building of its weapons and shield while a contract works on it. EnableBuilding puts
// them back from the static data, so nothing is saved here.
void SupportController::DisableBuilding(SmartEntity* building, Contract* contract) {
    if (!ContractUtils::BuildingCanBeDisabled(contract)) {
        return;
    }
    Service::EventManager->SendEvent(EventId::ShowScaffolding, New<ContractEventData>(contract, building, true));
    building->Remove<ShooterComponent>();
    building->Remove<TurretShooterComponent>();
    if (!building->ShieldGeneratorComp) {
        return;
    }
    // The border entity is reached through the shield component, so the component must be removed
    // after the effects, the flag stamps and the border are dealt with.
    Service::ShieldController->StopAllEffects();
    Service::ShieldController->RecalculateFlagStampsForShieldBorder(building, false);
    Service::ShieldController->RemoveShieldEffect(building);
    Service::EntityFactory->DestroyEntity(building->ShieldGeneratorComp->ShieldBorderEntity, true, true);
    building->Remove<ShieldGeneratorComponent>();
    Service::EventManager->SendEvent(EventId::ShieldDisabled);
}

// Counterpart of DisableBuilding. Building types other than turrets and shield generators need
// nothing.
void SupportController::EnableBuilding(SmartEntity* building) {
    BuildingTypeVO* type = building->BuildingComp->BuildingType;
    if (type->Type() == BuildingType::Turret) {
        Service::EntityFactory->AddTurretComponentsToEntity(
            building, Service::StaticDataController->Get<TurretTypeVO>(type->TurretUid()));
    } else if (type->Type() == BuildingType::ShieldGenerator) {
        // Components come first, because the stamps and effects set up next belong to the shield
        // they describe.
        Service::EntityFactory->AddShieldComponentsToEntity(building, type);
        Service::ShieldController->RecalculateFlagStampsForShieldBorder(building, true);
        Service::ShieldController->InitializeEffects(building);
    }
}

// A frozen building has a contract that is due but finds no room, as opposed to a paused one,
// which is kept in a set of its own.
void SupportController::FreezeBuilding(const std::string& buildingKey) {
    frozenBuildings.insert(buildingKey);
}

bool SupportController::IsBuildingFrozen(const std::string& buildingKey) const {
    return frozenBuildings.contains(buildingKey);
}

// Time stood still in a frozen building, so its queue moves back by as long as its first unit has waited.
void SupportController::UnfreezeAllBuildings(uint32_t time) {
    std::map<std::string, uint32_t> jobEndTimes;
    // Walks a copy of the list, since shifting end times is done while the loop runs.
    for (const Contract* contract : ToPointers(currentContracts)) {
        const std::string& key = contract->ContractTO->BuildingKey;
        const uint32_t endTime = contract->ContractTO->EndTime;
        // A flagged contract was found due and with room by a simulation, so it did not wait; the
        // next unit behind it sets the shift.
        if (!IsBuildingFrozen(key) || contract->DoNotShiftTimesForUnfreeze) {
            continue;
        }
        // A job is seen before the units only if it stands earlier in the list, and then its end
        // replaces the given time as the reference.
        if (!contract->IsUnit()) {
            jobEndTimes[key] = endTime;
            continue;
        }
        // Once the key is gone, later units of this building fail the test above, so a queue is
        // shifted once and by its first unit.
        frozenBuildings.erase(key);
        // StartBuildingContract makes a waiting unit due exactly when the job ends; for such a
        // unit the difference is 0 and the queue stays.
        const uint32_t* jobEndTime = Find(jobEndTimes, key);
        const int32_t shift = jobEndTime ? GameUtils::GetTimeDifferenceSafe(endTime, *jobEndTime)
                                         : std::max(GameUtils::GetTimeDifferenceSafe(time, endTime), 0);
        ShiftTroopContractTimes(key, shift);
    }
    // Drops the buildings that had no unit to shift.
    frozenBuildings.clear();
}

void SupportController::ResumeAfterBattle(uint32_t time) {
    handOverFrom = time;
    // A battle that follows from this one's end begins where the player is, away.
    leftHomeAt = 0;
    UnfreezeAllBuildings(time);
}

void SupportController::PauseBuilding(const std::string& buildingKey) {
    pausedBuildings.insert(buildingKey);
}

void SupportController::UnpauseAllBuildings() {
    pausedBuildings.clear();
    SortCurrentContracts();
}

// Units are measured against the army storage including room already promised; other contracts
// have a storage check that ignores those offsets.
bool SupportController::ShouldBeFrozen(Contract* contract, const StorageOffsets& inventorySizeOffsets,
                                       bool isTroopContract) const {
    return isTroopContract ? !ContractUtils::IsArmyContractValid(contract, inventorySizeOffsets)
                           : !IsContractValidForStorage(contract);
}

void SupportController::SimulateCheckAllContractsWithCurrentTime() {
    SimulateContracts(true, true, ServerTime::Time());
}

void SupportController::SimulateCheckAllContractsAt(uint32_t time) {
    SimulateContracts(true, true, time);
}

// Returns what would be finished by the given time, without finishing it. The list order matters,
// because earlier units take the room first. With updateFreezeState off, neither contracts nor
// frozenBuildings are touched.
std::vector<Contract*> SupportController::SimulateContracts(bool updateFreezeState, bool simulateTroopContractUpdate,
                                                            uint32_t now) {
    // A copy, so the reservations made during the walk end with it.
    StorageOffsets offsets = temporaryInventorySizeServerDeltas;
    std::set<std::string> blockedBuildings;
    std::vector<Contract*> finished;

    for (Contract* contract : currentContracts) {
        const std::string& key = contract->ContractTO->BuildingKey;
        const bool isUnit = contract->IsUnit();
        // Units leave a building in order. With room for 4 and a queue of sizes 3, 3 and 1, the
        // first finishes, the second blocks, and the third is held back although it would fit.
        const bool isHeldBack = isUnit && (!simulateTroopContractUpdate || blockedBuildings.contains(key));
        if (isHeldBack || contract->ContractTO->EndTime > now) {
            continue;
        }
        if (ShouldBeFrozen(contract, offsets, isUnit)) {
            blockedBuildings.insert(key);
            continue;
        }
        // Tells UnfreezeAllBuildings that this contract counts as delivered and must not be taken
        // for a waiting one.
        if (updateFreezeState) {
            contract->DoNotShiftTimesForUnfreeze = true;
        }
        if (isUnit) {
            ReserveRoomFor(contract, offsets);
        }
        if (!IsInstantWallUpgrade(*contract)) {
            finished.push_back(contract);
        }
    }

    if (updateFreezeState) {
        // Buildings are added and never taken out here; thawing is left to UnfreezeAllBuildings.
        frozenBuildings.merge(blockedBuildings);
    }
    return finished;
}

// Splits the current contracts in two for the checksum. Those without room count as remaining even
// when their time is up.
void SupportController::GetEstimatedUpdatedContractListsForChecksum(bool simulateTroopContractUpdate,
                                                                    std::vector<Contract*>& remainingContracts,
                                                                    std::vector<Contract*>& finishedContracts) {
    // The freeze state is left alone, so asking for a checksum has no effect on later shifts.
    finishedContracts = SimulateContracts(false, simulateTroopContractUpdate, ServerTime::Time());
    remainingContracts = ToPointers(currentContracts);
    std::erase_if(remainingContracts, [&](const Contract* contract) { return Contains(finishedContracts, contract); });
}

void SupportController::SyncCurrentPlayerInventoryWithServer(const Json& deployables) {
    const Inventory& inventory = *Service::CurrentPlayer->Inventory;
    for (InventoryStorage* storage : {inventory.Troop, inventory.SpecialAttack, inventory.Hero, inventory.Champion}) {
        SyncInventory(storage, deployables);
    }
}

// Replaces the amounts of one storage with the server's. A storage that the answer lacks stays as
// it is.
void SupportController::SyncInventory(InventoryStorage* storage, const Json& deployables) {
    const Json& units = deployables[storage->Key];
    if (!units.IsObject()) {
        return;
    }
    const int32_t spaceBefore = storage->GetTotalStorageAmount();
    // Everything is set to zero first, so items that the server no longer lists end at zero, and
    // adding the server's amount below amounts to setting it.
    for (const std::string& uid : storage->GetItemKeys()) {
        storage->ClearItemAmount(uid);
    }
    for (const auto& [uid, entry] : units.Members()) {
        if (!entry.IsObject()) {
            continue;
        }
        if (storage->HasItem(uid)) {
            storage->ModifyItemAmount(uid, entry["amount"].ToInt());
        } else {
            storage->CreateInventoryItem(uid, ReadNew<InventoryEntry>(entry));
        }
    }
    // The change is kept as an offset so that simulations still reckon with the old filling. If a
    // sync lowers the total from 10 to 7, the delta grows by 3 and those 3 still count as taken.
    temporaryInventorySizeServerDeltas[storage->Key] += spaceBefore - storage->GetTotalStorageAmount();
}

}  // namespace kelvos
