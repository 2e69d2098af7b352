/*
 * Keeps the player's running contracts in one list and finishes each when its time is up. Server
 * data is first held as raw records and turned into contracts once a world has loaded in a state
 * that shows the home buildings. From then on the frame clock drives passes over the list, which
 * refresh the countdowns and hand due work to Finish. The list is ordered by end time, and a sort
 * asked for in the middle of a pass waits for its end. Observers may change the list during a
 * delivery, so a pass checks that a contract is still listed before it touches it.
 */
#include "game/economy/contracts/SupportController.h"

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/StateChecksum.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/Building.h"
#include "game/player/ModelReading.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerMessages.h"
#include "game/server/ServerTime.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/world/editing/BuildingTooltipController.h"

// The list of contracts: loading it, looking into it and running it. Starting, delivering and ending early
// each have a file of their own.

namespace kelvos {

SupportController::SupportController() {
    Service::ISupportController = this;
    // Before everybody who looks at the buildings of a loaded world and asks what they are doing.
    Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete, EventPriority::Notification);
    Service::EventManager->RegisterObserver(this, {EventId::GameStateChanged, EventId::ContractsCompletedWhileOffline});
}

// NotEaten is returned in each case, so the other observers still get the event.
EatResponse SupportController::OnEvent(EventId id, const Cookie& cookie) {
    const GameStateMachine* states = Service::GameStateMachine;
    switch (id) {
        case EventId::WorldLoadComplete:
            if (states->IsIn<ApplicationLoadState>() || states->IsIn<HomeState>() || states->IsIn<WarBoardState>()) {
                // The order matters: contracts must exist before they can be announced, and the
                // frame passes start last, after the buildings have been disabled and reported.
                InitializeContracts();
                SendContractContinuedEvents();
                RunAtHome(true);
            }
            break;
        case EventId::GameStateChanged:
            // While another world is on the board there are no buildings to deliver to.
            if (!states->CurrentStateAs<IGameState>()->CanUpdateHomeContracts()) {
                // No later state change turns the passes on again; that takes the next world load
                // or a call of StayHome.
                RunAtHome(false);
            }
            break;
        case EventId::ContractsCompletedWhileOffline:
            // A new message replaces a list that has not been released yet; it does not add to it.
            offlineCompletedContracts = cookie.As<ContractFinishedMessage>()->FinishedContracts;
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void SupportController::UpdateCurrentContractsListFromServer(const Json& serverData) {
    // Kept as records until InitializeContracts, because the delivery type and total time are
    // worked out from the building on the board.
    contractDataFromServer = ReadEach<ContractTO>(serverData);
}

void SupportController::UpdateFrozenBuildingsListFromServer(const Json& serverData) {
    frozenBuildingsFromServer = serverData.ToStrings();
}

const std::vector<Ref<ContractTO>>& SupportController::GetUninitializedContractData() const {
    return contractDataFromServer;
}

const std::vector<Ref<ContractTO>>& SupportController::GetContractEventsThatHappenedOffline() const {
    return offlineCompletedContracts;
}

void SupportController::ReleaseContractEventsThatHappnedOffline() {
    // The member is emptied before the first event goes out, so an observer that asks for the
    // offline contracts, or releases them again, finds none and no event is sent twice.
    for (ContractTO* completed : std::exchange(offlineCompletedContracts, {})) {
        Service::EventManager->SendEvent(EventId::ContractCompletedForStoryAction, completed);
    }
}

void SupportController::InitializeContracts() {
    // A later world load that finds contracts running leaves them alone. Records that came from
    // the server meanwhile stay pending until a call finds the list empty.
    if (!currentContracts.empty()) {
        return;
    }
    // Taking the records out means that each is tried once: one that is skipped below is not tried
    // again at the next load.
    for (ContractTO* record : std::exchange(contractDataFromServer, {})) {
        const SmartEntity* building = ContractUtils::FindBuildingEntity(record->BuildingKey);
        if (!building) {
            Service::Logger->ErrorFormat("Contract for {0} skipped: building {1} is not on the board", record->Uid,
                                         record->BuildingKey);
            continue;
        }
        BuildingTypeVO* buildingType = building->BuildingComp->BuildingType;
        // The record holds just the broad contract type. The finer delivery type follows from the
        // building for a unit, and from the product and the building for other work.
        const bool isUnit = ContractUtils::IsTroopType(record->ContractType);
        const DeliveryType type =
            isUnit ? ContractUtils::GetDeliveryTypeForTroopContract(buildingType)
                   : ContractUtils::GetDeliveryTypeForBuildingContract(record->Uid, record->ContractType, buildingType);
        // A job that the content or the building cannot hold would stop the start; the base comes up without it.
        if (!ContractUtils::HasProduct(record->Uid, type) ||
            ContractUtils::GetContractType(type) != record->ContractType) {
            Service::Logger->ErrorFormat("Contract for {0} skipped: {1} cannot hold a job of {2} {0}", record->Uid,
                                         buildingType->Uid(), ToString(record->ContractType));
            continue;
        }
        // The perks stored with the record enter the total time of a unit, while building work has
        // no such input.
        const int32_t totalTime = isUnit ? ContractUtils::GetTroopContractTotalTime(record->Uid, type, record->PerkIds)
                                         : ContractUtils::GetBuildingContractTotalTime(record->Uid, type);

        auto* contract = New<Contract>(record->Uid, type, totalTime, 0.0, record->Tag);
        // The record must be attached before the next two calls: AddContract sorts by the end time
        // and keys that it holds.
        contract->ContractTO = record;
        contract->UpdateRemainingTime();
        AddContract(contract);
    }
    // This has to follow the loop above, since a frozen key without a contract in the list is
    // dropped.
    for (const std::string& buildingKey : std::exchange(frozenBuildingsFromServer, {})) {
        if (FindCurrentContract(buildingKey)) {
            FreezeBuilding(buildingKey);
        }
    }
}

void SupportController::SendContractContinuedEvents() {
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<SupportNode>())) {
        // There is one event for a building, however many contracts it has. With an upgrade and
        // units both listed, FindCurrentContract picks the upgrade.
        if (Contract* contract = FindCurrentContract(KeyOf(building))) {
            DisableBuilding(building, contract);
            Service::EventManager->SendEvent(EventId::ContractContinued,
                                             New<ContractEventData>(contract, building, true));
        }
    }
}

void SupportController::OnViewFrameTime(float dt) {
    // Frame time during a relocation is not added up, so the wait goes on afterwards from where it
    // stood. A null controller counts as no relocation.
    if (Service::PlanetRelocationController && Service::PlanetRelocationController->IsRelocationInProgress()) {
        return;
    }
    accumulatedUpdateDt += dt;
    // The sum restarts at zero and drops the excess. With frames of 0.033 s, three give 0.099 and
    // nothing happens; the fourth gives 0.132 and runs a pass, and the extra 0.032 is lost. Pacing
    // by server time in UpdateContract keeps this from adding up to an error.
    if (accumulatedUpdateDt >= UPDATE_TIME_THRESHOLD) {
        accumulatedUpdateDt = 0;
        UpdateAllContracts(Service::ServerAPI->ServerTimePrecise());
    }
}

void SupportController::CheatForceUpdateAllContracts() {
    // Skips the wait between passes and the relocation check, but UpdateContract still passes over
    // a contract whose last step is less than a second old.
    UpdateAllContracts(Service::ServerAPI->ServerTimePrecise());
}

void SupportController::DeliverDueContracts() {
    // Finish works on entities, so the map must match the board before the walk begins.
    UpdateBuildingKeyToEntities();
    {
        const ScopedValue iterating(isIterating, true);
        // The walk goes over a copy, as a delivery can add or remove contracts. Unlike
        // UpdateAllContracts it has no one-second test, so whatever is due now is tried at once.
        for (Contract* contract : ToPointers(currentContracts)) {
            if (Contains(currentContracts, contract)) {
                FinishIfDue(contract);
            }
        }
    }
    // Stands outside the block above, because with isIterating set SortCurrentContracts would
    // merely set the flag again.
    if (needSortCurrentContracts) {
        SortCurrentContracts();
    }
}

void SupportController::LeaveHome() {
    // The time is noted before the deliveries, whose observers can take over control. A second
    // call finds the passes stopped and does nothing, so the first departure time stands.
    if (runningAtHome) {
        leftHomeAt = ServerTime::Time();
        DeliverDueContracts();
        RunAtHome(false);
    }
}

void SupportController::StayHome() {
    const IGameState* state = Service::GameStateMachine->CurrentStateAs<IGameState>();
    // Does nothing without a current state, or in one that may not update home contracts.
    if (!runningAtHome && state && state->CanUpdateHomeContracts()) {
        RunAtHome(true);
    }
}

void SupportController::RunAtHome(bool run) {
    // Keeps registering and unregistering in pairs: asking twice for the same state must not add a
    // second observer.
    if (run == runningAtHome) {
        return;
    }
    runningAtHome = run;
    if (run) {
        leftHomeAt = 0;
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void SupportController::UpdateAllContracts(double nowPrecise) {
    UpdateBuildingKeyToEntities();
    {
        const ScopedValue iterating(isIterating, true);
        for (Contract* contract : ToPointers(currentContracts)) {
            // An earlier delivery in this pass may have removed the contract. The test compares
            // pointers and does not look into the object.
            if (Contains(currentContracts, contract)) {
                UpdateContract(contract, nowPrecise);
            }
        }
    }
    if (needSortCurrentContracts) {
        SortCurrentContracts();
    }
}

void SupportController::UpdateContract(Contract* contract, double nowPrecise) {
    // Whole steps keep a countdown ticking evenly, and let it catch up after a stall.
    constexpr double STEP_SECONDS = 1.0;
    // Takes at most one step a pass. With a last update at 10.0 and the time at 13.2, the next
    // passes move it to 11, 12 and 13, and then it waits until 14. As passes come faster than once
    // a second, a contract that lags behind catches up.
    if (nowPrecise - contract->LastUpdateTime < STEP_SECONDS) {
        return;
    }
    // Adding a step instead of storing the current time keeps the fraction of a second, so the
    // ticks do not drift.
    contract->LastUpdateTime += STEP_SECONDS;
    FinishIfDue(contract);
}

void SupportController::FinishIfDue(Contract* contract) {
    const std::string& buildingKey = contract->ContractTO->BuildingKey;
    // A frozen building holds its units but not its other work. The return comes before the
    // countdown is refreshed, so a held unit's remaining time is left as it was.
    if (contract->IsUnit() && IsBuildingFrozen(buildingKey)) {
        return;
    }
    SmartEntity* building = GetOr(buildingKeyToEntities, buildingKey);
    contract->UpdateRemainingTime();
    if (!building) {
        Service::Logger->Error("UpdateAllContracts: Null entity found.");
        return;
    }
    // Finish gets the building, not this contract, and delivers what FindCurrentContract names:
    // building work first, otherwise the first unit in the list. With units ending at 100 and 120
    // both due, the walk meets them in that order and each is at the front in its turn. A paused
    // building has its countdown refreshed above, but the delivery waits.
    if (contract->IsReadyToBeFinished() && !pausedBuildings.contains(buildingKey) && Finish(building, false, true) &&
        !contract->IsUnit()) {
        // An upgrade puts a new entity in the building's place: the units that came due behind it come there.
        UpdateBuildingKeyToEntities();
    }
}

void SupportController::UpdateBuildingKeyToEntities() {
    buildingKeyToEntities.clear();
    for (const SupportNode* node : *Service::EntityController->GetNodeList<SupportNode>()) {
        // With two entities under one key the first stays in the map and the second is just
        // logged, so deliveries go to the first.
        if (!buildingKeyToEntities.try_emplace(node->BuildingComp->BuildingTO->Key, node->Owner()).second) {
            Service::Logger->Error("UpdatingBuildingKeyToEntity has duplicates");
        }
    }
}

int32_t SupportController::SortContractTOByEndTime(ContractTO* a, ContractTO* b) const {
    // Ties go by hashes, as they do on the server: the checksum lists contracts in this order.
    const auto tieBreakers = [](const ContractTO* contract) {
        // Building work sorts before units of the same building, because false is less than true.
        return std::tuple(GameUtils::StringHash(contract->BuildingKey),
                          ContractUtils::IsTroopType(contract->ContractType), GameUtils::StringHash(contract->Uid));
    };
    const auto order = a->EndTime != b->EndTime ? a->EndTime <=> b->EndTime : tieBreakers(a) <=> tieBreakers(b);
    // Turns the ordering into -1, 0 or 1. End times 100 and 200 give 0 - 1 = -1, so the earlier
    // one comes first.
    return (order > 0) - (order < 0);
}

int32_t SupportController::SortByEndTime(Contract* a, Contract* b) const {
    return SortContractTOByEndTime(a->ContractTO, b->ContractTO);
}

void SupportController::SortCurrentContracts() {
    // During a pass the request is remembered and the order left alone; outside one the flag is
    // cleared because the sort happens now.
    needSortCurrentContracts = isIterating;
    if (!isIterating) {
        // Two equal units of one building with the same end time compare as equal, and a stable
        // sort keeps them in the order in which they were added.
        std::ranges::stable_sort(currentContracts,
                                 [this](Contract* a, Contract* b) { return SortByEndTime(a, b) < 0; });
    }
}

const std::string& SupportController::KeyOf(const SmartEntity* building) {
    return building->BuildingComp->BuildingTO->Key;
}

template <class Predicate>
std::vector<Contract*> SupportController::FindAll(Predicate matches) const {
    std::vector<Contract*> found;
    for (Contract* contract : currentContracts) {
        if (matches(*contract->ContractTO)) {
            found.push_back(contract);
        }
    }
    return found;
}

Contract* SupportController::FindCurrentContract(const std::string& buildingKey) const {
    // Building work hides the units queued behind it: they become current when it has left the
    // list.
    Contract* job = FindBuildingContract(buildingKey);
    return job ? job : FindFirstTroopContractForBuilding(buildingKey);
}

Contract* SupportController::FindBuildingContract(const std::string& buildingKey) const {
    for (Contract* contract : currentContracts) {
        if (contract->ContractTO->BuildingKey == buildingKey && !contract->IsUnit()) {
            return contract;
        }
    }
    return nullptr;
}

Contract* SupportController::FindFirstTroopContractForBuilding(const std::string& buildingKey) const {
    // The list is in order of end time, so the first match is the unit that is due next, unless a
    // sort is still pending.
    for (Contract* contract : currentContracts) {
        if (contract->ContractTO->BuildingKey == buildingKey && contract->IsUnit()) {
            return contract;
        }
    }
    return nullptr;
}

Contract* SupportController::FindFirstContractWithProductUid(const std::string& productUid) const {
    const std::vector<Contract*> found =
        FindAll([&](const ContractTO& contract) { return contract.Uid == productUid; });
    return found.empty() ? nullptr : found.front();
}

Contract* SupportController::FindLastContractById(const std::string& buildingKey, const std::string& productUid) const {
    const std::vector<Contract*> found = FindAll(
        [&](const ContractTO& contract) { return contract.BuildingKey == buildingKey && contract.Uid == productUid; });
    return found.empty() ? nullptr : found.back();
}

Contract* SupportController::FindLastTroopContractForBuilding(const std::string& buildingKey,
                                                              const std::string& productUid) const {
    // Prefers the last unit of the same product and falls back to the end of the whole queue. Null
    // means that the building has no units queued.
    if (Contract* lastOfItsKind = FindLastContractById(buildingKey, productUid)) {
        return lastOfItsKind;
    }
    const std::vector<Contract*> queue = FindAllTroopContractsForBuilding(buildingKey);
    return queue.empty() ? nullptr : queue.back();
}

bool SupportController::HasTroopContractForBuilding(const std::string& buildingKey) const {
    return FindFirstTroopContractForBuilding(buildingKey) != nullptr;
}

std::vector<Contract*> SupportController::FindAllTroopContractsForBuilding(const std::string& buildingKey) const {
    return FindAll([&](const ContractTO& contract) {
        return contract.BuildingKey == buildingKey && ContractUtils::IsTroopType(contract.ContractType);
    });
}

std::vector<Contract*> SupportController::FindAllCreatureContractsForBuilding(const std::string& buildingKey) const {
    return FindAll([&](const ContractTO& contract) {
        return contract.BuildingKey == buildingKey && contract.ContractType == ContractType::Creature;
    });
}

std::vector<Contract*> SupportController::FindAllContractsOfType(ContractType type) const {
    return FindAll([type](const ContractTO& contract) { return contract.ContractType == type; });
}

std::vector<Contract*> SupportController::FindAllContractsThatConsumeKobits(KobitType kobitType) const {
    return FindAll([kobitType](const ContractTO& contract) {
        return ContractUtils::ContractTypeConsumesKobit(contract.ContractType) == kobitType;
    });
}

void SupportController::AddContract(Contract* contract) {
    // A contract added during a pass stays at the end of the list until the pass is over, and that
    // pass does not visit it.
    currentContracts.emplace_back(contract);
    SortCurrentContracts();
}

void SupportController::RemoveContract(SmartEntity* buildingEntity, Contract* contract, bool isCanceling) {
    // Must come before the lookup below, which could otherwise name the contract that is just
    // ending as the next one.
    RemoveFirst(currentContracts, contract);

    if (Contract* next = FindCurrentContract(contract->ContractTO->BuildingKey)) {
        Service::EventManager->SendEvent(EventId::ContractStarted, New<ContractEventData>(next, buildingEntity, false));
    } else {
        if (buildingEntity->SupportViewComp) {
            buildingEntity->SupportViewComp->TeardownElements();
        }
        Service::EventManager->SendEvent(EventId::ContractStopped, buildingEntity);
    }

    // A delivered upgrade or swap needs no enabling: its entity is replaced by one of the new type.
    const DeliveryType type = contract->DeliveryType;
    const bool staysAsItWas = isCanceling && (ContractUtils::IsUpgrade(type) || ContractUtils::IsSwap(type));
    if (ContractUtils::IsConstruction(type) || staysAsItWas) {
        EnableBuilding(buildingEntity);
    }
}

void SupportController::ShiftTroopContractTimes(const std::string& buildingKey, int32_t shiftTime,
                                                std::optional<uint32_t> after) {
    for (const Contract* unit : FindAllTroopContractsForBuilding(buildingKey)) {
        uint32_t& endTime = unit->ContractTO->EndTime;
        // An empty optional is less than any value, so without a limit each unit of the building
        // is moved. With units ending at 100, 200 and 300 and a limit of 200, just the last one
        // moves.
        if (endTime > after) {
            endTime = GameUtils::GetModifiedTimeSafe(endTime, shiftTime);
        }
    }
    SortCurrentContracts();
}

void SupportController::UpdateTooltips(SmartEntity* building) {
    Service::BuildingTooltipController->EnsureBuildingTooltip(building);
    Service::UXController->HUD->UpdateKobitCount();
}

}  // namespace kelvos
