/*
 * Opens contracts for building work, research and units, takes their cost and tells the server.
 * Building jobs and research go through StartBuildingContract, which allows one job per building
 * and pushes that building's unit queue back; units go through StartTroopContract, which finds
 * their place in the queue. The starters around these two check the shared rules where they apply,
 * open the contract, charge for it and enqueue the command last. Where a cost is taken here, a
 * refused contract ends the start before it. InstantBuildingConstruct stands apart: it opens no
 * contract and merely announces the finished building.
 */
#include "game/economy/contracts/SupportController.h"

#include "game/board/ArmoryController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/combat/traps/TrapController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/UnitRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/PositionMap.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/shards/DeployableShardUnlockController.h"

// Opening contracts. Each request takes the state checksum when it is made, so it is made after the model
// has changed, and the order of the steps here is part of what the server sees.

namespace kelvos {
namespace {

// Prestige buildings have delivery types of their own, so the kind must be chosen from the type
// being built, not from the one standing there.
DeliveryType ConstructionOf(const BuildingTypeVO* type) {
    return type->Prestige() ? DeliveryType::BuildingPrestige : DeliveryType::Building;
}

DeliveryType UpgradeTo(const BuildingTypeVO* type) {
    return type->Prestige() ? DeliveryType::UpgradeBuildingPrestige : DeliveryType::UpgradeBuilding;
}

// Charges the price of the given type, so an upgrade has to pass the next level and not the
// current one.
void PayForBuilding(const BuildingTypeVO* type, bool playSound) {
    GameUtils::SpendCurrency(type->Credits(), type->Materials(), type->Contraband(), playSound);
}

// The instant flag tells the server that no contract is left running for this building.
void SendBuildingConstruct(const std::string& buildingKey, const BuildingTypeVO* type, Position position, bool instant,
                           const std::string& tag) {
    auto* request =
        New<BuildingConstructRequest>(buildingKey, type->Uid(), position, false, instant, type->Prestige(), tag);
    Service::ServerAPI->Enqueue(New<BuildingConstructCommand>(request));
}

void SendBuildingUpgrade(const std::string& buildingKey, const std::string& tag) {
    Service::ServerAPI->Enqueue(New<BuildingUpgradeCommand>(New<BuildingContractRequest>(buildingKey, false, tag)));
}

// The cookie is the command's Context, which StartEquipmentUpgrade fills with the equipment id. It
// must stay a string, as it is read back as one here.
void OnEquipmentUpgradeFailure(uint32_t, const Cookie& equipmentId) {
    Service::Logger->ErrorFormat("StartEquipmentUpgrade equipmentID '{0}' failed!", equipmentId.As<std::string>());
}

}  // namespace

// Opens a job and makes room for it in time, but takes no cost and sends no command. Returns
// false, with nothing changed, if the building already has a job; callers must check this before
// they charge.
bool SupportController::StartBuildingContract(const std::string& productUid, DeliveryType deliveryType,
                                              int32_t totalTime, SmartEntity* building, bool sendBILog,
                                              const std::string& tag) {
    const std::string& key = KeyOf(building);
    if (FindBuildingContract(key)) {
        return false;
    }
    const uint32_t now = ServerTime::Time();
    // The end time is fixed at the start: at time 1000 a job of 600 seconds ends at 1600.
    Contract* contract =
        Contract::Open(productUid, deliveryType, totalTime, key, GameUtils::GetModifiedTimeSafe(now, totalTime));
    // The tag is set on the contract and on its record alike, so readers of either find it.
    contract->Tag = tag;
    contract->ContractTO->Tag = tag;

    // The queue rests while the job runs. A unit that was already waiting for room is due when the job ends.
    if (const Contract* firstUnit = FindFirstTroopContractForBuilding(key)) {
        // For a frozen queue the wait so far is added. At time 1000, with a first unit due since
        // 950 and a job of 600 seconds, the shift is 600 + 50, which puts the unit at 1600, the
        // end of the job. An unfrozen queue moves by 600 alone.
        const int32_t overdue = GameUtils::GetTimeDifferenceSafe(now, firstUnit->ContractTO->EndTime);
        ShiftTroopContractTimes(key, totalTime + (IsBuildingFrozen(key) ? std::max(overdue, 0) : 0));
    }
    AddContract(contract);

    // Both events share one object, and listeners of the first run before the second is sent.
    auto* event = New<ContractEventData>(contract, building, false, sendBILog);
    Service::EventManager->SendEvent(EventId::ContractAdded, event);
    Service::EventManager->SendEvent(EventId::ContractStarted, event);
    UpdateTooltips(building);
    // Walls stay as they are during the job; for other types DisableBuilding decides by the
    // contract whether anything is switched off.
    if (event->BuildingVO->Type() != BuildingType::Wall) {
        DisableBuilding(building, contract);
    }
    return true;
}

// Starts the timed construction of a building that is already placed on the board. No currency is
// spent in this method.
void SupportController::StartBuildingConstruct(BuildingTypeVO* buildingType, SmartEntity* building, int32_t x,
                                               int32_t z, const std::string& tag) {
    Building* record = building->BuildingComp->BuildingTO;
    if (buildingType->Type() == BuildingType::Resource) {
        // Collection time counts from the start of the construction, not from whatever the record
        // held before.
        record->LastCollectTime = ServerTime::Time();
    } else if (buildingType->Type() == BuildingType::Trap) {
        Service::TrapController->OnTrapConstructionStarted(buildingType, record->Key);
    }
    StartBuildingContract(buildingType->Uid(), ConstructionOf(buildingType), buildingType->Time(), building, true, tag);
    // A type without build time is sent as instant, although it too has been given a contract
    // above, with a total time of 0.
    SendBuildingConstruct(record->Key, buildingType, {x, z}, buildingType->Time() == 0, tag);
}

// Finishes a new building at once, without a contract in the list and without touching the unit
// queue.
void SupportController::InstantBuildingConstruct(BuildingTypeVO* buildingType, SmartEntity* building, int32_t x,
                                                 int32_t z, const std::string& tag) {
    // Here alone the command comes first: its checksum is of the base before the building's effects.
    SendBuildingConstruct(KeyOf(building), buildingType, {x, z}, true, tag);
    if (buildingType->Type() == BuildingType::Trap) {
        Service::TrapController->OnTrapConstructionStarted(buildingType, KeyOf(building));
    }
    // Serves as the event's payload alone: it is not added to the current contracts, and its times
    // are zero.
    auto* contract = New<Contract>(buildingType->Uid(), ConstructionOf(buildingType), 0, 0.0, tag);
    Service::EventManager->SendEvent(EventId::BuildingConstructed, New<ContractEventData>(contract, building, false));
}

// Opens the upgrade first, because a refusal must leave currency and accrued income untouched.
// What the building has accrued is collected before the price is taken, and the command is made
// last.
void SupportController::StartBuildingUpgrade(BuildingTypeVO* nextUpgradeType, SmartEntity* building, bool isInstant,
                                             const std::string& tag) {
    // An instant upgrade still gets a contract, but with no time to run, so the unit queue is not
    // pushed back by the next level's build time.
    const int32_t totalTime = isInstant ? 0 : nextUpgradeType->Time();
    if (!StartBuildingContract(nextUpgradeType->Uid(), UpgradeTo(nextUpgradeType), totalTime, building, true, tag)) {
        return;
    }
    Service::ICurrencyController->ForceCollectAccruedCurrencyForUpgrade(building);
    // The caller of an instant upgrade has taken its crystals and sends a command of its own.
    if (!isInstant) {
        PayForBuilding(nextUpgradeType, true);
    }
    Service::EventManager->SendEvent(EventId::BuildingStartedUpgrading, building);
    if (!isInstant) {
        SendBuildingUpgrade(KeyOf(building), tag);
    }
}

// Opens the upgrade of a single wall piece. Without sendBackendCommand just the contract is
// opened: no payment and no command, so a caller that passes false has to see to both.
void SupportController::StartAllWallPartBuildingUpgrade(BuildingTypeVO* nextUpgradeType, SmartEntity* building,
                                                        bool sendBackendCommand, bool sendBILog) {
    const bool started = StartBuildingContract(nextUpgradeType->Uid(), UpgradeTo(nextUpgradeType),
                                               nextUpgradeType->Time(), building, sendBILog);
    if (started && sendBackendCommand) {
        // The sound is off here, unlike in StartBuildingUpgrade.
        PayForBuilding(nextUpgradeType, false);
        SendBuildingUpgrade(KeyOf(building), "");
    }
}

// The obstacle is its own product: time and price both come from the type that is standing there,
// as there is no next level to look up.
void SupportController::StartClearingBuilding(SmartEntity* building) {
    const BuildingTypeVO* clearable = building->BuildingComp->BuildingType;
    if (!StartBuildingContract(clearable->Uid(), DeliveryType::ClearClearable, clearable->Time(), building)) {
        return;
    }
    PayForBuilding(clearable, true);
    Service::EventManager->SendEvent(EventId::ClearableStarted, building);
    Service::ServerAPI->Enqueue(New<BuildingClearCommand>(New<BuildingClearRequest>(KeyOf(building), false)));
}

// Turns a turret into another type. The contract's product is the new type, and time and price are
// that type's swap values rather than its build values.
void SupportController::StartTurretCrossgrade(BuildingTypeVO* swapBuildingInfo, SmartEntity* turret) {
    const DeliveryType swap =
        swapBuildingInfo->Prestige() ? DeliveryType::SwapBuildingPrestige : DeliveryType::SwapBuilding;
    // A turret with a job of its own is refused here, before the swap is paid for.
    if (!StartBuildingContract(swapBuildingInfo->Uid(), swap, swapBuildingInfo->SwapTime(), turret)) {
        return;
    }
    GameUtils::SpendCurrency(swapBuildingInfo->SwapCredits(), swapBuildingInfo->SwapMaterials(),
                             swapBuildingInfo->SwapContraband(), true);
    Service::ServerAPI->Enqueue(
        New<BuildingSwapCommand>(New<BuildingSwapRequest>(KeyOf(turret), swapBuildingInfo->Uid())));
    Service::EventManager->SendEvent(EventId::BuildingStartedSwapping, turret);
}

// Starts the capture of a creature in a trap. The rules are asked before anything changes, so a
// refusal by them leaves an earlier capture running.
void SupportController::StartCreatureCapture(TroopTypeVO* creature, SmartEntity* building) {
    // The product of a capture is the trap itself.
    const std::string& trapUid = building->BuildingComp->BuildingType->Uid();
    TrapTypeVO* trap = building->TrapComp->Type;
    // The server takes the capture by the same rule.
    const Rules::Content& content = GameRules::Content();
    const Rules::UnitLevel* caught = content.Unit(creature->Uid());
    const Rules::BuildingLevel* trapLevel = content.Building(trapUid);
    // If either the creature or the trap is missing from the content, the refusal is made by hand,
    // and the rule is not called with a null level.
    if (const Rules::Verdict verdict = caught && trapLevel
                                           ? Rules::CanCapture(content, GameRules::Holdings(), *caught, *trapLevel)
                                           : Rules::No(Rules::Why::UnknownContent, creature->Uid());
        !verdict) {
        Service::Logger->Debug("Cannot capture " + creature->Uid() + ": " + verdict.Describe());
        return;
    }
    // Only this trap's own capture gives way: traps of one type share the product uid, and the server
    // cancels nothing but the job of the trap that it is told of.
    if (Contract* earlier = FindLastContractById(KeyOf(building), trapUid)) {
        // The old job has to go first, since StartBuildingContract accepts no second one.
        // CancelContract neither refunds nor sends a command, so the old capture's cost is not
        // returned here.
        CancelContract(building, earlier);
        Service::EventManager->SendEvent(EventId::CreatureCancelled,
                                         New<ContractEventData>(earlier, building, false, false));
    }
    if (!StartBuildingContract(trapUid, DeliveryType::Creature, trap->RearmTime(), building)) {
        Service::Logger->Error("Creature Trap Capture Contract Failed to start");
        return;
    }

    // The player's model learns of the capture before the cost is taken and the request made, so
    // the checksum covers both.
    Service::CurrentPlayer->StartCreatureCapture(creature, KeyOf(building), trap);
    // Rearming costs credits and materials; the contraband share is fixed at 0.
    GameUtils::SpendCurrency(trap->RearmCreditsCost(), trap->RearmMaterialsCost(), 0, false);
    // StartBuildingContract reports just success, so the new contract is looked up for the event.
    if (Contract* capture = FindLastContractById(KeyOf(building), trapUid)) {
        Service::EventManager->SendEvent(EventId::CreatureCapturedStarted,
                                         New<ContractEventData>(capture, building, true));
    }
    auto* request = New<BuildingCreatureCaptureStartRequest>(KeyOf(building), creature->Uid());
    Service::ServerAPI->Enqueue(New<BuildingCreatureCaptureStartCommand>(request));
}

// Adds one unit to the building's queue and returns its contract, or null if a job is running
// there or the unit does not fit. Cost and command are not handled here; see
// StartPaidTroopContract.
Contract* SupportController::StartTroopContract(const std::string& productUid, DeliveryType deliveryType,
                                                int32_t productSize, SmartEntity* building) {
    const std::string& key = KeyOf(building);
    // A running job closes the queue to new units. A size of 0 takes no room, so the capacity
    // check is skipped for it.
    if (FindBuildingContract(key) || (productSize > 0 && !ContractUtils::HasCapacityForTroop(building, productSize))) {
        return nullptr;
    }
    // One reading of the active perks serves both the training time and the record, so a later
    // refund is worked out with the same perks.
    const std::vector<std::string> perkIds = Service::PerkManager->GetPlayerActivePerkIds();
    const int32_t totalTime = ContractUtils::GetTroopContractTotalTime(productUid, deliveryType, perkIds);

    // A unit joins the queue behind the last of its own kind, and pushes the others back.
    const Contract* ahead = FindLastTroopContractForBuilding(key, productUid);
    // With nobody to stand behind, the unit starts now.
    const uint32_t startTime = ahead ? ahead->ContractTO->EndTime : ServerTime::Time();
    // Shifting must come before AddContract, or the new unit would be moved as well. With units of
    // its kind ending at 100 and 200 and another kind at 500, a new unit of 100 seconds starts at
    // 200 and ends at 300, and the other kind moves to 600.
    ShiftTroopContractTimes(key, totalTime, startTime);

    Contract* contract =
        Contract::Open(productUid, deliveryType, totalTime, key, GameUtils::GetModifiedTimeSafe(startTime, totalTime));
    // RefundContractCost reads these perks again when the unit is cancelled.
    contract->ContractTO->PerkIds = perkIds;
    AddContract(contract);

    auto* event = New<ContractEventData>(contract, building, false);
    // The contract is already in the list when listeners hear of it, and they get the three events
    // in this order.
    for (const EventId id : {EventId::ContractAdded, EventId::ContractBacklogUpdated, EventId::ContractStarted}) {
        Service::EventManager->SendEvent(id, event);
    }
    UpdateTooltips(building);
    return contract;
}

// Common path of trained troops, heroes, starships and champions: rule check, contract, payment,
// command. Null means that nothing was charged or sent.
Contract* SupportController::StartPaidTroopContract(IDeployableVO* unit, DeliveryType deliveryType,
                                                    SmartEntity* building) {
    // The server takes the order by the same rule.
    const Rules::Content& content = GameRules::Content();
    const Rules::UnitLevel* level = content.Unit(unit->Uid());
    // A missing building or building component ends up as a missing trainer level, and so as an
    // ordinary refusal.
    const BuildingTypeVO* trainer = building && building->BuildingComp ? building->BuildingComp->BuildingType : nullptr;
    const Rules::BuildingLevel* trainerLevel = trainer ? content.Building(trainer->Uid()) : nullptr;
    if (const Rules::Verdict verdict = level && trainerLevel
                                           ? Rules::CanTrain(content, GameRules::Holdings(), *level, *trainerLevel)
                                           : Rules::No(Rules::Why::UnknownContent, unit->Uid());
        !verdict) {
        Service::Logger->Debug("Cannot train " + unit->Uid() + ": " + verdict.Describe());
        return nullptr;
    }
    // The rules have agreed, but the queue can still refuse because of a running job or lacking
    // room, so the result is checked before payment.
    Contract* contract = StartTroopContract(unit->Uid(), deliveryType, unit->Size(), building);
    if (!contract) {
        return nullptr;
    }
    // Perks can change the price, and the factor depends on the type of the training building.
    const float multiplier = Service::PerkManager->GetContractCostMultiplier(building->BuildingComp->BuildingType);
    GameUtils::SpendCurrencyWithMultiplier(unit->Credits(), unit->Materials(), unit->Contraband(), multiplier, false);
    // The amount is 1 for each call, so a caller that wants several units sends as many commands.
    Service::ServerAPI->Enqueue(
        New<DeployableStartContractCommand>(New<DeployableContractRequest>(KeyOf(building), unit->Uid(), 1)));
    return contract;
}

// Accepts just the troop types that a plain training queue delivers. Other types are turned away
// here; heroes and champions have starters of their own.
Contract* SupportController::StartTroopTrainContract(TroopTypeVO* troop, SmartEntity* building) {
    static const std::map<TroopType, DeliveryType> TRAINABLE = {
        {TroopType::Infantry, DeliveryType::Infantry},
        {TroopType::Vehicle, DeliveryType::Vehicle},
        {TroopType::Mercenary, DeliveryType::Mercenary},
    };
    if (!TRAINABLE.contains(troop->Type())) {
        Service::Logger->ErrorFormat("Error adding bad troop train contract: {0}", troop->Uid());
        return nullptr;
    }
    // The lookup cannot throw, as types without an entry have been turned away above.
    Contract* contract = StartPaidTroopContract(troop, TRAINABLE.at(troop->Type()), building);
    if (!contract) {
        Service::Logger->ErrorFormat("Error Adding contract {0} at {1}", troop->Uid(), KeyOf(building));
    }
    return contract;
}

Contract* SupportController::StartHeroMobilization(TroopTypeVO* hero, SmartEntity* building) {
    return StartPaidTroopContract(hero, DeliveryType::Hero, building);
}

Contract* SupportController::StartStarshipMobilization(SpecialAttackTypeVO* starship, SmartEntity* building) {
    return StartPaidTroopContract(starship, DeliveryType::Starship, building);
}

// A repair is ordered like a newly trained unit, with the same rule check, price and queue.
Contract* SupportController::StartChampionRepair(TroopTypeVO* champion, SmartEntity* building) {
    Contract* contract = StartPaidTroopContract(champion, DeliveryType::Champion, building);
    // The repair event follows the general contract events and comes after the command has been
    // enqueued.
    if (contract) {
        Service::EventManager->SendEvent(EventId::ChampionStartedRepairing,
                                         New<ContractEventData>(contract, building, true));
    }
    return contract;
}

// Shared by troop and starship research, which differ in the delivery type alone. Research is a
// building job, so it needs a building without one and pushes back any units queued there. False
// means that neither currency nor shards were taken.
bool SupportController::StartDeployableUpgrade(IDeployableVO* unit, DeliveryType deliveryType, SmartEntity* building) {
    // The server takes the research by the same rule.
    const Rules::Content& content = GameRules::Content();
    const Rules::UnitLevel* level = content.Unit(unit->Uid());
    if (const Rules::Verdict verdict = level ? Rules::CanResearchUnit(content, GameRules::Holdings(), *level)
                                             : Rules::No(Rules::Why::UnknownContent, unit->Uid());
        !verdict) {
        Service::Logger->Debug("Cannot research " + unit->Uid() + ": " + verdict.Describe());
        return false;
    }
    if (!StartBuildingContract(unit->Uid(), deliveryType, unit->UpgradeTime(), building)) {
        return false;
    }
    GameUtils::SpendCurrency(unit->UpgradeCredits(), unit->UpgradeMaterials(), unit->UpgradeContraband(), true);
    // An empty shard uid marks a unit whose research needs no shards.
    if (!unit->UpgradeShardUid().empty()) {
        Service::DeployableShardUnlockController->SpendDeployableShard(unit->UpgradeShardUid(),
                                                                       unit->UpgradeShardCount());
    }
    // The request is made after currency and shards are gone, so its checksum already reflects
    // both.
    Service::ServerAPI->Enqueue(
        New<DeployableUpgradeStartCommand>(New<DeployableUpgradeStartRequest>(KeyOf(building), unit->Uid())));
    return true;
}

bool SupportController::StartTroopUpgrade(TroopTypeVO* troop, SmartEntity* building) {
    return StartDeployableUpgrade(troop, DeliveryType::UpgradeTroop, building);
}

bool SupportController::StartStarshipUpgrade(SpecialAttackTypeVO* starship, SmartEntity* building) {
    return StartDeployableUpgrade(starship, DeliveryType::UpgradeStarship, building);
}

// Unlike unit research, this asks no shared rule first: the free job slot of the building is the
// one condition tested here.
bool SupportController::StartEquipmentUpgrade(EquipmentVO* equipment, SmartEntity* building) {
    if (!StartBuildingContract(equipment->Uid(), DeliveryType::UpgradeEquipment, equipment->UpgradeTime(), building)) {
        return false;
    }
    // The price is left to the armory controller, which gets the same equipment record that set
    // the job's time.
    Service::ArmoryController->ChargeEquipmentUpgradeCost(equipment);
    auto* command =
        New<EquipmentUpgradeStartCommand>(New<EquipmentUpgradeStartRequest>(KeyOf(building), equipment->Uid()));
    // Context and callback are set before the command is enqueued, so a failure can name the
    // equipment. The callback just logs; it does not undo the contract or the payment.
    command->Context = equipment->EquipmentID();
    command->AddFailureCallback(OnEquipmentUpgradeFailure);
    Service::ServerAPI->Enqueue(command);
    return true;
}

}  // namespace kelvos
