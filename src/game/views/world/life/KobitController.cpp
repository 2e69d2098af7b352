/*
 * Turns economy events into workers walking on the board: the start of a job gives a unit a
 * target, and its end or cancellation sends the unit back to the hut. Target is the state the rest
 * hangs on: AssignKobitPath builds a path from it, and UpdateKobitTransform asks for a new one
 * when the old path no longer ends beside it. Collecting all currency borrows a prestige unit for
 * a run from building to building, with the speed in the shared record raised meanwhile. Units can
 * be created only while a hut exists.
 */
#include "game/views/world/life/KobitController.h"

#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/PathingComponent.h"
#include "game/board/components/StateComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardCell.h"
#include "game/board/grid/BoardController.h"
#include "game/board/pathing/Path.h"
#include "game/board/pathing/PathingManager.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/core/math/Rand.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/CivilianRecords.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Zero and negative values count as unset and give the fallback.
float PositiveOr(float value, float fallback) {
    return value > 0 ? value : fallback;
}

// A null type falls back to Construction, so a failed lookup still yields a usable kind.
KobitType KobitKindFor(const BuildingTypeVO* type) {
    return type && type->Prestige() ? KobitType::Prestige : KobitType::Construction;
}

KobitType KobitKindFor(const Contract* contract) {
    return contract ? ContractUtils::ContractTypeConsumesKobit(ContractUtils::GetContractType(contract->DeliveryType))
                    : KobitType::None;
}

// Kinds other than Prestige, None included, share the common record; the faction matters for
// prestige units alone.
CivilianTypeVO* KobitRecordFor(KobitType kind) {
    const char* uid = KobitController::KOBIT_UID;
    if (kind == KobitType::Prestige) {
        const bool rovuz = Service::CurrentPlayer->Faction() == FactionType::Rovuz;
        uid = rovuz ? KobitController::KOBIT_ROVUZ_PRESTIGE_UID : KobitController::KOBIT_EMPIRE_PRESTIGE_UID;
    }
    return Service::StaticDataController->Get<CivilianTypeVO>(uid);
}

// A random cell of the band along the two sides of the footprint that face the camera.
BoardCell* RandomCellBeside(const TransformComponent* target) {
    // The steps run along one side and then turn the corner. For a 3 by 2 footprint at (10, 20),
    // step 0 is the corner cell (9, 19), step 3 is (12, 19), step 4 is (9, 20) and step 5 is (9,
    // 21).
    const int step = Service::Rand->ViewRangeInt(0, target->BoardWidth + target->BoardDepth + 1);
    const bool alongX = step <= target->BoardWidth;
    return Service::BoardController->Board->GetCellAt(target->X - 1 + (alongX ? step : 0),
                                                      target->Z - 1 + (alongX ? 0 : step - target->BoardWidth));
}

}  // namespace

KobitController::KobitController()
    : collectionSpeedMultiplier(PositiveOr(GameConstants::PRESTIGE_KOBIT_RESOURCE_COLLECTION_SPEED_MULTIPLIER, 1.2f)),
      collectionSecondsPerCell(PositiveOr(GameConstants::PRESTIGE_KOBIT_RESOURCE_COLLECTION_BUILDING_DURATION, 0.02f)) {
    Service::KobitController = this;
    // BuildingReplaced is left out on purpose: it is observed only while units are on their way
    // home, see OnKobitReturningHome.
    Service::EventManager->RegisterObserver(
        this, {EventId::WorldLoadComplete, EventId::KobitViewReady, EventId::InventoryResourceUpdated,
               EventId::ClearableStarted, EventId::ClearableCleared, EventId::ChampionRepaired,
               EventId::BuildingPurchaseSuccess, EventId::BuildingConstructed, EventId::BuildingLevelUpgraded,
               EventId::BuildingStartedUpgrading, EventId::BuildingStartedSwapping, EventId::ChampionStartedRepairing,
               EventId::BuildingSwapped, EventId::BuildingCancelled, EventId::TroopCancelled, EventId::BattleLoadStart,
               EventId::AllCurrencyCollected});
}

EatResponse KobitController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::WorldLoadComplete:
            InitializeKobits();
            break;
        case EventId::BattleLoadStart:
            DestroyAllKobits();
            break;
        case EventId::KobitViewReady:
            PrepareKobit(cookie.As<EntityViewParams>()->Entity);
            break;
        case EventId::BuildingPurchaseSuccess:
        case EventId::ClearableStarted:
            AssignWorkToKobit(cookie.As<SmartEntity>());
            break;
        case EventId::BuildingStartedUpgrading:
        case EventId::BuildingStartedSwapping:
            AssignKobitToBuilding(cookie.As<SmartEntity>(), id == EventId::BuildingStartedSwapping);
            break;
        case EventId::BuildingReplaced:
            OnBuildingReplaced(cookie.As<SmartEntity>());
            break;
        case EventId::AllCurrencyCollected:
            OnAllCurrencyCollected(cookie.As<CurrencyCollectAllTag>());
            break;
        case EventId::InventoryResourceUpdated:
            // A newly bought worker shows itself with a short walk around the hut.
            if (cookie == Cookie("kobits")) {
                // The new unit gets the hut as its target, which FindIdleKobit treats as idle, so
                // the next job can take it over. Without a hut CreateKobit returns null and
                // nothing happens.
                AssignWorkToKobit(GetKobitHut(), true, true, KobitType::Construction);
            }
            break;
        default:
            // The remaining events end or cancel work, or start a champion repair. TryAs gives
            // null for a cookie of another type, which OnContractEvent ignores.
            OnContractEvent(id, cookie.TryAs<ContractEventData>());
            break;
    }
    return EatResponse::NotEaten;
}

void KobitController::OnContractEvent(EventId id, ContractEventData* data) {
    if (!data) {
        return;
    }
    // A cancellation frees the unit if the contract's delivery type uses one at all, while a
    // completion frees it if the contract still has its ContractTO. The completion branch reads
    // Contract without a check, so those events must carry one.
    const bool cancelled = id == EventId::BuildingCancelled || id == EventId::TroopCancelled;
    if (id == EventId::ChampionStartedRepairing) {
        AssignWorkToKobit(data->Entity);
    } else if (cancelled ? KobitKindFor(data->Contract) != KobitType::None : data->Contract->ContractTO != nullptr) {
        RemoveWorkFromKobit(data->Entity);
    }
}

void KobitController::OnBuildingReplaced(SmartEntity* building) {
    // GetKobitHut has to find the new hut by now, otherwise the units walking home keep the old
    // entity as their target.
    if (building != GetKobitHut()) {
        return;
    }
    for (SmartEntity* kobit : kobitsReturningHome) {
        if (kobit->KobitComp) {
            kobit->KobitComp->Target = building;
        }
    }
}

// Returns a copy of the node list, so callers can create or destroy units while they loop over it.
std::vector<KobitNode*> KobitController::AllKobits() {
    std::vector<KobitNode*> nodes;
    for (KobitNode* node : *Service::EntityController->GetNodeList<KobitNode>()) {
        nodes.push_back(node);
    }
    return nodes;
}

SmartEntity* KobitController::GetKobitHut() const {
    const KobitHutNode* hut = Service::EntityController->GetNodeList<KobitHutNode>()->Head();
    return hut ? hut->Owner() : nullptr;
}

SmartEntity* KobitController::CreateKobit(CivilianTypeVO* type, KobitType kind) {
    const SmartEntity* hut = GetKobitHut();
    if (!hut) {
        return nullptr;
    }
    // Units enter the board on the cell diagonally outside the hut's origin: a hut at (10, 20)
    // puts them on (9, 19). The new unit has no target yet; the caller or PrepareKobit sets it.
    const IntPosition corner(hut->TransformComp->X - 1, hut->TransformComp->Z - 1);
    SmartEntity* kobit = Service::EntityFactory->CreateKobitEntity(type, kind, corner);
    Service::BoardController->Board->AddChild(kobit->BoardItemComp->BoardItem, corner.x, corner.z, nullptr, false);
    Service::EntityController->AddEntity(kobit);
    return kobit;
}

SmartEntity* KobitController::FindIdleKobit(CivilianTypeVO* type, KobitType kind) {
    for (KobitNode* node : AllKobits()) {
        // A unit heading for the hut counts as idle, so a new job can turn it round before it gets
        // home. The kind must match, because it decides which record the unit was built from.
        if (node->Kobit->Type == kind && (!node->Kobit->Target || node->Kobit->Target == GetKobitHut())) {
            return node->Owner();
        }
    }
    return CreateKobit(type, kind);
}

void KobitController::InitializeKobits() {
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<SupportViewNode>())) {
        const KobitType kind =
            KobitKindFor(Service::ISupportController->FindCurrentContract(building->BuildingComp->BuildingTO->Key));
        if (kind != KobitType::None) {
            // forceCreate gives each running contract its own unit, and animateTravel is off so
            // that AssignKobitPath starts them at the site instead of walking them over from the
            // hut.
            AssignWorkToKobit(building, true, false, kind);
        }
    }
}

// Runs once the unit's view is ready. A job assigned in the meantime is kept; a unit still without
// a target is given the hut.
void KobitController::PrepareKobit(SmartEntity* kobit) {
    SmartEntity* hut = GetKobitHut();
    if (!hut) {
        Service::EntityFactory->DestroyEntity(kobit, true, false);
    } else if (!kobit->KobitComp->Target) {
        kobit->KobitComp->Target = hut;
    }
}

void KobitController::DestroyKobit(KobitNode* node) {
    SmartEntity* kobit = node->Owner();
    // Read before the entity is destroyed, because the node belongs to that entity.
    const bool prestige = node->Kobit->Type == KobitType::Prestige;
    RemoveKobitFromReturningHomeList(kobit);
    Service::EntityFactory->DestroyEntity(kobit, true, false);
    // The boost lives in the shared record, so it must not outlast the last unit that runs with it.
    const auto isOtherPrestigeKobit = [kobit](KobitNode* other) {
        // Leaves out the unit being destroyed, so the answer is the same whether or not the node
        // list still holds it.
        return other->Owner() != kobit && other->Kobit->Type == KobitType::Prestige;
    };
    if (prestige && std::ranges::none_of(AllKobits(), isOtherPrestigeKobit)) {
        RestorePrestigeKobitSpeed();
    }
}

void KobitController::DestroyAllKobits() {
    const std::vector<KobitNode*> nodes = AllKobits();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // Goes through DestroyKobit and not straight to the factory, so the return list and the
        // shared speed are put right as well.
        DestroyKobit(*node);
    }
}

// A unit may still wait for its model, and one made for a wall has no target.
void KobitController::HideAllNonClearableKobits() {
    for (KobitNode* node : AllKobits()) {
        engine::SceneObject* model = WorldViewUtils::ModelOf(node->Owner());
        SmartEntity* target = node->Kobit->Target;
        // Units that work on a clearable stay visible.
        if (model && target && !WorldViewUtils::IsBuildingOfType(target, BuildingType::Clearable)) {
            model->SetActive(false);
        }
    }
}

void KobitController::ShowAllKobits() {
    for (KobitNode* node : AllKobits()) {
        engine::SceneObject* model = WorldViewUtils::ModelOf(node->Owner());
        if (model && node->Kobit->Target) {
            model->SetActive(true);
            // The path is built anew from the present target, which may have changed while the
            // unit was hidden.
            AssignKobitPath(node);
        }
    }
}

void KobitController::AssignWorkToKobit(SmartEntity* building) {
    // The building's own type picks the kind, an idle unit is preferred to a new one, and the unit
    // walks to the site.
    AssignWorkToKobit(building, false, true, KobitKindFor(WorldViewUtils::BuildingTypeOf(building)));
}

void KobitController::AssignWorkToKobit(SmartEntity* building, bool forceCreate, bool animateTravel, KobitType kind) {
    CivilianTypeVO* record = KobitRecordFor(kind);
    // The unit is fetched before the building is checked. For a wall it is therefore left without
    // this job, and PrepareKobit later points a new one at the hut.
    SmartEntity* kobit = forceCreate ? CreateKobit(record, kind) : FindIdleKobit(record, kind);
    const BuildingTypeVO* type = WorldViewUtils::BuildingTypeOf(building);
    if (!kobit || !kobit->KobitComp || !type || type->Type() == BuildingType::Wall) {
        return;
    }
    // A reused unit may still be listed as going home. If it stayed there, OnBuildingReplaced
    // would overwrite its new target with the hut.
    RemoveKobitFromReturningHomeList(kobit);
    kobit->KobitComp->AnimateTravel = animateTravel;
    // Only the target is set here; unlike SendTo, this neither changes the state nor starts a
    // path.
    kobit->KobitComp->Target = building;
}

void KobitController::AssignKobitToBuilding(SmartEntity* building, bool isSwap) {
    const Contract* contract =
        Service::ISupportController->FindCurrentContract(building->BuildingComp->BuildingTO->Key);
    // A contract that takes no time has no work to show.
    if (!contract || contract->TotalTime == 0) {
        return;
    }
    BuildingTypeVO* current = building->BuildingComp->BuildingType;
    // An upgrade is judged by the level being built and a swap by the current type. A regular
    // building whose next level is prestige thus gets a prestige unit.
    AssignWorkToKobit(building, false, true,
                      KobitKindFor(isSwap ? current : Service::BuildingUpgradeCatalog->GetNextLevel(current)));
}

// Frees the first unit that targets the building and leaves any others alone. The unit is not
// destroyed here; it walks home and can be reused on the way.
void KobitController::RemoveWorkFromKobit(SmartEntity* building) {
    for (KobitNode* node : AllKobits()) {
        if (node->Kobit->Target == building) {
            OnKobitReturningHome(node);
            SendTo(node, GetKobitHut());
            return;
        }
    }
}

// The unit is found by the building it was last sent to, so currentBuilding must be exactly that
// target or nothing moves.
void KobitController::AssignNewTargetToKobit(SmartEntity* currentBuilding, SmartEntity* nextBuilding, KobitType kind) {
    for (KobitNode* node : AllKobits()) {
        if (node->Kobit->Type == kind && node->Kobit->Target == currentBuilding) {
            SendTo(node, nextBuilding);
            return;
        }
    }
}

void KobitController::SendTo(KobitNode* node, SmartEntity* target) {
    node->Kobit->AnimateTravel = true;
    // The target has to be set before AssignKobitPath, which reads it. AnimateTravel makes the
    // unit walk from the cell it stands on.
    node->Kobit->Target = target;
    node->State->SetCurState(EntityState::Moving);
    AssignKobitPath(node);
}

void KobitController::OnKobitReturningHome(KobitNode* node) {
    // One entry per unit is enough, and needed: RemoveKobitFromReturningHomeList takes out a
    // single entry, so a duplicate would stay behind and keep the observer registered.
    if (!Contains(kobitsReturningHome, node->Owner())) {
        kobitsReturningHome.emplace_back(node->Owner());
    }
    Service::EventManager->RegisterObserver(this, EventId::BuildingReplaced);
}

void KobitController::RemoveKobitFromReturningHomeList(SmartEntity* kobit) {
    // A unit that was not listed changes nothing; the observer is dropped only when this call
    // removed the last entry.
    if (RemoveFirst(kobitsReturningHome, kobit) && kobitsReturningHome.empty()) {
        Service::EventManager->UnregisterObserver(this, EventId::BuildingReplaced);
    }
}

void KobitController::AssignKobitPath(KobitNode* node) {
    SmartEntity* target = node && node->IsValid() ? node->Kobit->Target.Get() : nullptr;
    if (!target || !target->TransformComp) {
        return;
    }
    if (BoardCell* destination = RandomCellBeside(target->TransformComp)) {
        BoardCell* here = Service::BoardController->Board->GetCellAt(node->Transform->X, node->Transform->Z);
        // Without AnimateTravel, or when the unit's own cell cannot be found, start and
        // destination are the same cell and the unit begins at the site.
        BoardCell* start = node->Kobit->AnimateTravel && here ? here : destination;
        Service::PathingManager->StartPathingWorkerOrPatrol(node->Owner(), target, start, destination,
                                                            node->Size->Width, true);
    }
    // Skipping the walk applies to one path only; later trips are walked.
    node->Kobit->AnimateTravel = true;
}

bool KobitController::UpdateKobitTransform(KobitNode* node, float) {
    const PathingComponent* pathing = node->IsValid() ? node->Owner()->PathingComp.Get() : nullptr;
    if (!pathing) {
        return false;
    }
    // Waits until the current segment's time is up, so the unit does not turn off between two
    // cells. std::cmp_greater compares correctly even if one side is signed and the other
    // unsigned.
    if (std::cmp_greater(pathing->TimeOnSegment, pathing->TimeToMove) && ShouldCalculatePath(node)) {
        node->State->SetCurState(EntityState::Moving);
        AssignKobitPath(node);
        return false;
    }
    return !pathing->CurrentPath;
}

// True when the path no longer ends in the ring of cells around the target.
bool KobitController::ShouldCalculatePath(KobitNode* node) const {
    const TransformComponent* target = node->Kobit->Target ? node->Kobit->Target->TransformComp.Get() : nullptr;
    const PathingComponent* pathing = node->Owner()->PathingComp;
    const Path* path = pathing ? pathing->CurrentPath.Get() : nullptr;
    if (!target || !path || path->TurnCount() == 0) {
        return false;
    }
    // The last turn of the path is the cell where it ends.
    const BoardCell* end = path->GetTurn(path->TurnCount() - 1);
    const int dx = end->X - target->X;
    const int dz = end->Z - target->Z;
    // For a 3 by 2 target at (10, 20), ends with x from 9 to 13 and z from 19 to 22 are accepted.
    // This covers the cells RandomCellBeside picks, so a fresh path is not rejected at once.
    return dx < -1 || dz < -1 || dx > target->BoardWidth || dz > target->BoardDepth;
}

// The tag's flag separates the start of a run from its further steps. A second start during a run
// is dropped, while a tag whose flag is already cleared moves on to the next building.
void KobitController::OnAllCurrencyCollected(CurrencyCollectAllTag* tag) {
    if (!tag->IsFirstCollection) {
        CollectAllResources(0, tag);
    } else if (!isCollectAllCurrencyInProgress) {
        StartCollectAllResources(tag);
    }
}

void KobitController::StartCollectAllResources(CurrencyCollectAllTag* tag) {
    isCollectAllCurrencyInProgress = true;
    SmartEntity* hut = GetKobitHut();
    SmartEntity* interrupted = nullptr;
    // Raised before any unit is sent off, so the paths begin with the faster speed already in the
    // record.
    BoostPrestigeKobitSpeed(tag);
    for (KobitNode* node : AllKobits()) {
        SmartEntity* target = node->Kobit->Target;
        // Units bound for the hut are passed over here, since FindIdleKobit can supply them below
        // if no working unit is found.
        if (node->Kobit->Type == KobitType::Prestige && target && target != hut) {
            SendTo(node, tag->CurrentBuilding);
            interrupted = target;
        }
    }
    if (!interrupted) {
        AssignWorkToKobit(tag->CurrentBuilding, false, true, KobitType::Prestige);
    }
    tag->IsFirstCollection = false;
    // Null when no job was interrupted; ResetKobitAfterCollectAll then sends the unit home instead
    // of back to work.
    tag->OriginalTarget = interrupted;
    const float delay = CalculatePrestigeKobitTravelTime(interrupted ? interrupted : hut, tag->CurrentBuilding);
    // The first building is handled after the estimated travel time. The tag rides along as the
    // cookie, so the timer and OnAllCurrencyCollected enter CollectAllResources the same way.
    Service::ViewTimerManager->CreateViewTimer(delay, false, Bind(this, &KobitController::CollectAllResources), tag);
}

void KobitController::CollectAllResources(uint32_t, const Cookie& cookie) {
    auto* tag = cookie.As<CurrencyCollectAllTag>();
    if (tag->Buildings.empty()) {
        ResetKobitAfterCollectAll(tag);
        return;
    }
    // The entry is copied out, so next and amount stay valid after the erase.
    const auto [next, amount] = tag->Buildings.front();
    tag->Buildings.erase(next);
    // CurrentBuilding is not advanced here. The tag of the following call must name the building
    // the unit was last sent to, or no unit is found.
    AssignNewTargetToKobit(tag->CurrentBuilding, next, KobitType::Prestige);
    auto* step = New<CurrencyCollectedByKobitTag>(*tag, false);
    step->NextBuilding = next;
    step->NextAmountCollected = amount;
    step->NextBuildingTravelTime = CalculatePrestigeKobitTravelTime(tag->CurrentBuilding, next);
    Service::EventManager->SendEvent(EventId::CurrencyCollectedByKobit, step);
}

void KobitController::ResetKobitAfterCollectAll(CurrencyCollectAllTag* tag) {
    if (!tag) {
        return;
    }
    RestorePrestigeKobitSpeed();
    if (tag->OriginalTarget) {
        AssignNewTargetToKobit(tag->CurrentBuilding, tag->OriginalTarget, KobitType::Prestige);
    } else {
        RemoveWorkFromKobit(tag->CurrentBuilding);
    }
    auto* last = New<CurrencyCollectedByKobitTag>(*tag, true);
    last->Buildings.clear();
    Service::EventManager->SendEvent(EventId::CurrencyCollectedByKobit, last);
    // Cleared last, so another first collection is ignored until the closing event has been sent.
    isCollectAllCurrencyInProgress = false;
}

float KobitController::CalculatePrestigeKobitTravelTime(SmartEntity* start, SmartEntity* end) const {
    if (!start || !end || !start->TransformComp || !end->TransformComp) {
        return collectionSecondsPerCell;
    }
    // Counts cells along both axes, not the straight line. Centres at (10, 20) and (14, 17) are 4
    // + 3 = 7 cells apart, which at 0.02 seconds per cell gives 0.14 seconds.
    const int cells = std::abs(start->TransformComp->CenterGridX() - end->TransformComp->CenterGridX()) +
                      std::abs(start->TransformComp->CenterGridZ() - end->TransformComp->CenterGridZ());
    return static_cast<float>(cells) * collectionSecondsPerCell;
}

void KobitController::BoostPrestigeKobitSpeed(CurrencyCollectAllTag* tag) {
    // Undoes an earlier boost first, so boosts never stack. A speed of 10 with a multiplier of 1.2
    // becomes 12; boosting that again would give 14.
    RestorePrestigeKobitSpeed();
    boostedType = KobitRecordFor(KobitType::Prestige);
    unboostedSpeed = boostedType->MaxSpeed();
    tag->KobitSpeedOriginal = unboostedSpeed;
    boostedType->SetMaxSpeed(RoundToInt(static_cast<float>(unboostedSpeed) * collectionSpeedMultiplier));
}

void KobitController::RestorePrestigeKobitSpeed() {
    if (boostedType) {
        // Emptying boostedType makes a repeated call harmless, which matters because the end of a
        // run, a destroyed unit and a new boost all come through here.
        std::exchange(boostedType, nullptr)->SetMaxSpeed(unboostedSpeed);
    }
}

}  // namespace kelvos
