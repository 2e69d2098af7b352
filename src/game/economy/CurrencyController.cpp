/*
 * Moves what resource generators accrue into the player's inventory and keeps buttons, effects and
 * storage views in step. A tap enters at TryCollectCurrencyOnSelection and empties one generator
 * or, for a prestige player, starts a round over all collectable ones. A round credits everything
 * at the start; the worker's visits then run as an exchange of AllCurrencyCollected, sent here,
 * and CurrencyCollectedByKobit, received here, with the state of the round travelling in the tags.
 * Changes of game state start and stop the generator system, and a battle aborts the round.
 */
#include "game/economy/CurrencyController.h"

#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/SystemPriority.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/systems/HomeViewSystems.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/CurrencyCollectionTag.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkUtils.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/fx/effects/CurrencyEffects.h"
#include "game/views/fx/effects/StorageEffects.h"
#include "game/views/world/life/KobitController.h"

namespace kelvos {
namespace {

// What the player is told when a currency has no room: build a storage, upgrade one, or nothing can be done.
struct StorageAdvice {
    // Text key for when fewer storages stand on the board than the player may have.
    const char* buildMore;
    // Text key for when the number is reached but some storage is below the headquarters' level.
    const char* upgrade;
    // Text key for when neither building nor upgrading a storage is possible.
    const char* full;
};

const StorageAdvice* StorageAdviceFor(CurrencyType currency) {
    // Static because the returned pointer leads into the map. A currency without an entry gives
    // null, which callers must check.
    static const std::map<CurrencyType, StorageAdvice> ADVICE = {
        {CurrencyType::Credits, {"BUILD_MORE_CREDIT_STORAGE", "UPGRADE_CREDIT_STORAGE", "FULL_CREDIT_STORAGE"}},
        {CurrencyType::Materials, {"BUILD_MORE_MATERIAL_STORAGE", "UPGRADE_MATERIAL_STORAGE", "FULL_MATERIAL_STORAGE"}},
        {CurrencyType::Contraband,
         {"BUILD_MORE_CONTRABAND_STORAGE", "UPGRADE_CONTRABAND_STORAGE", "FULL_CONTRABAND_STORAGE"}},
    };
    return Find(ADVICE, currency);
}

int32_t StoragesAllowedFor(CurrencyType currency) {
    for (BuildingTypeVO* type : Service::StaticDataController->GetAll<BuildingTypeVO>()) {
        // The first storage type that fits the currency and the player's faction decides. If none
        // fits, the result is 0, and the advice to build more is never given.
        if (type->Type() == BuildingType::Storage && type->Currency() == currency &&
            type->Faction() == Service::CurrentPlayer->Faction()) {
            return Service::BuildingLookupController->GetBuildingMaxPurchaseQuantity(type, 0);
        }
    }
    return 0;
}

std::vector<SmartEntity*> StoragesOnBoardFor(CurrencyType currency) {
    std::vector<SmartEntity*> storages = EntitiesOf(Service::EntityController->GetNodeList<StorageNode>());
    // Node lists mix storages of all currencies, so the others are taken out of this local vector.
    std::erase_if(storages, [currency](const SmartEntity* storage) {
        return storage->BuildingComp->BuildingType->Currency() != currency;
    });
    return storages;
}

bool IsGeneratorEntity(const SmartEntity* entity) {
    // Both components are needed: the collecting code reads BuildingComp without a check, and the
    // collect-all round keeps its flag in GeneratorComp.
    return entity && entity->GeneratorComp && entity->BuildingComp;
}

CurrencyType CurrencyMadeBy(const SmartEntity* generator) {
    return generator->BuildingComp->BuildingType->Currency();
}

// The HUD names a generator's context button after its currency.
void EnableCollectContextButton(CurrencyType currency, bool enabled) {
    if (InventoryStorage::IsSoftCurrency(currency)) {
        Service::UXController->HUD->ToggleContextButton(ToString(currency), enabled);
    }
}

// What the generator holds now; nothing if its last collection makes no sense against the clock.
std::optional<int32_t> AccrualUpToNow(const Building& generator, BuildingTypeVO* type, bool logErrors) {
    const uint32_t now = ServerTime::Time();
    // Has to come before the subtraction, which is unsigned: a last collection 5 seconds ahead of
    // now would wrap around to 4294967291.
    if (now < generator.LastCollectTime) {
        if (logErrors) {
            Service::Logger->ErrorFormat("Cannot collect from {0}, cur time {1} is less than last collect time {2}",
                                         generator.Key, now, generator.LastCollectTime);
        }
        return std::nullopt;
    }
    if (const uint32_t elapsed = now - generator.LastCollectTime; !std::in_range<int32_t>(elapsed)) {
        if (logErrors) {
            Service::Logger->ErrorFormat("Cannot collect from {0}, delta time {1} is too large", generator.Key,
                                         elapsed);
        }
        return std::nullopt;
    }
    const int64_t yield =
        Service::PerkManager->GetAccruedCurrencyIncludingPerkAdjustedRate(type, generator.LastCollectTime, now);
    // CurrentStorage is what the last collection left behind, and the yield since then is added to
    // it. With 40 left, a yield of 80 and a storage of 100 the result is 100. The sum is made in
    // 64 bits and capped before the cast, so a huge yield cannot overflow.
    return static_cast<int32_t>(std::min<int64_t>(type->Storage(), generator.CurrentStorage + yield));
}

bool* FullStorageWarningOf(CollectAllRound& round, CurrencyType currency) {
    // Returns a pointer into the round so that the caller can clear the flag. Materials use the
    // flag named after alloy; a currency without a flag gives null and never warns.
    switch (currency) {
        case CurrencyType::Credits:
            return &round.WarnOnCreditsFull;
        case CurrencyType::Materials:
            return &round.WarnOnAlloyFull;
        case CurrencyType::Contraband:
            return &round.WarnOnContrabandFull;
        default:
            return nullptr;
    }
}

}  // namespace

CurrencyController::CurrencyController() {
    Service::ICurrencyController = this;
    // This list and the switch in OnEvent belong together: an event missing from either one is not
    // handled.
    Service::EventManager->RegisterObserver(
        this, {EventId::GameStateChanged, EventId::WorldLoadComplete, EventId::BuildingConstructed,
               EventId::InventoryResourceUpdated, EventId::PlanetRelocateStarted, EventId::CurrencyCollectedByKobit});
}

EatResponse CurrencyController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::CurrencyCollectedByKobit:
            OnCurrencyCollectedByKobit(cookie.As<CurrencyCollectedByKobitTag>());
            break;
        case EventId::BuildingConstructed: {
            const ContractEventData* construction = cookie.As<ContractEventData>();
            UpdateStorageEffectsOnBuildingChange(construction->Entity, construction->BuildingVO);
            break;
        }
        case EventId::WorldLoadComplete:
            OnWorldLoadComplete();
            break;
        case EventId::GameStateChanged:
            OnGameStateChanged();
            break;
        case EventId::InventoryResourceUpdated:
            OnInventoryResourceUpdated(cookie.As<std::string>());
            break;
        case EventId::PlanetRelocateStarted:
            RemoveGeneratorSystem();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void CurrencyController::OnWorldLoadComplete() {
    const GameStateMachine* states = Service::GameStateMachine;
    // Effects of the previous world go first, whatever the state. Only home and battle start set
    // up new ones, for collecting and for looting.
    Service::CurrencyEffects->Cleanup();
    if (states->IsIn<ApplicationLoadState>() || states->IsIn<HomeState>()) {
        AddGeneratorSystem();
        Service::CurrencyEffects->InitializeEffects("setupTypeCollection");
    } else if (states->IsIn<BattleStartState>()) {
        Service::CurrencyEffects->InitializeEffects("setupTypeLooting");
    }
}

void CurrencyController::OnGameStateChanged() {
    const GameStateMachine* states = Service::GameStateMachine;
    const bool isHome = states->IsIn<HomeState>();
    // The generator system may go on running in these three states; any other state stops it.
    if (!isHome && !states->IsIn<IntroCameraState>() && !states->IsIn<GalaxyState>()) {
        RemoveGeneratorSystem();
        // Only a battle ends a running collect-all round. In other states, such as base editing,
        // its timers go on.
        if (states->IsIn<BattleStartState>() || states->IsIn<BattlePlaybackState>()) {
            AbortCollectAll();
        }
        return;
    }
    // These ways back need not load a world, which would have started the generators. A saved layout leads home
    // from the layout tool itself.
    const TypeId previous = states->PreviousStateType();
    // Coming from base editing counts in each of the three states let through above, the other
    // origins only when the new state is home.
    if (previous.IsA<EditBaseState>() ||
        (isHome &&
         (previous.IsA<BattleStartState>() || previous.IsA<WarBoardState>() || previous.IsA<BaseLayoutToolState>()))) {
        AddGeneratorSystem();
        Service::CurrencyEffects->PlaceEffects();
    }
}

void CurrencyController::OnInventoryResourceUpdated(const std::string& itemKey) {
    const GameStateMachine* states = Service::GameStateMachine;
    // Elsewhere, as in a battle, a change of resources leaves the storage views alone.
    if (!states->IsIn<HomeState>() && !states->IsIn<EditBaseState>() && !states->IsIn<ApplicationLoadState>()) {
        return;
    }
    for (const CurrencyType currency : {CurrencyType::Credits, CurrencyType::Materials, CurrencyType::Contraband}) {
        if (itemKey == InventoryStorage::KeyOf(currency)) {
            UpdateStorageEffectsOnStorages(currency);
        }
    }
}

void CurrencyController::AddGeneratorSystem() {
    constexpr uint16_t EVERY_FRAME = 0xFFFF;
    // A world load and a change of state can both ask for the system, so a second request must not
    // add another one.
    if (!Service::EntityController->IsViewSystemSet<GeneratorSystem>()) {
        Service::EntityController->AddViewSystem(New<GeneratorSystem>(), SystemPriority::GENERATOR_RENDER, EVERY_FRAME);
    }
}

void CurrencyController::RemoveGeneratorSystem() {
    if (Service::EntityController->IsViewSystemSet<GeneratorSystem>()) {
        Service::EntityController->RemoveViewSystem<GeneratorSystem>();
    }
}

// Returns false if the generator is not ready or its currency has no room at all. True means that
// a collection was tried, even if it brought nothing.
bool CurrencyController::TryCollectCurrencyOnSelection(SmartEntity* entity) {
    if (!BuildingCanBeCollected(entity)) {
        return false;
    }
    const CurrencyType currency = CurrencyMadeBy(entity);
    // Asked before anything is collected, so a full storage gives advice and leaves the generator,
    // its timestamps and the server untouched.
    if (!CanStoreCollectionAmountFromGenerator(entity)) {
        HandleUnableToCollect(currency);
        return false;
    }
    if (Service::CurrentPlayer->IsPrestige()) {
        CollectAllCurrency(entity);
    } else if (CollectCurrency(entity) == 0) {
        // Reached for exactly 0. A result of -1 comes from a clock that makes no sense, where
        // advice about storages would not help.
        HandleUnableToCollect(currency);
    }
    return true;
}

bool CurrencyController::BuildingCanBeCollected(SmartEntity* entity) const {
    // The threshold check comes before the other checks on the entity and makes sure that it has a
    // BuildingComp, on which TryCollectCurrencyOnSelection relies afterwards. The entity itself
    // must not be null.
    return Service::GameStateMachine->IsIn<HomeState>() && IsGeneratorThresholdMet(entity) &&
           !Service::PostBattleRepairController->IsEntityInRepair(entity) &&
           !ContractUtils::IsBuildingConstructing(entity) && !ContractUtils::IsBuildingUpgrading(entity);
}

// Gives the amount credited, or -1 if the entity is no generator or its clock makes no sense.
int32_t CurrencyController::CollectCurrency(SmartEntity* buildingEntity) {
    if (!IsGeneratorEntity(buildingEntity)) {
        return -1;
    }
    const int32_t collected = CollectCurrencyFromGenerator(buildingEntity, true);
    UpdateUI(buildingEntity, collected);
    return collected;
}

// Skips UpdateUI, so the collect buttons are not switched here. Effects and the CurrencyCollected
// event follow only if something was credited.
void CurrencyController::ForceCollectAccruedCurrencyForUpgrade(SmartEntity* buildingEntity) {
    if (!IsGeneratorEntity(buildingEntity)) {
        return;
    }
    // No command: the server collects as part of the upgrade.
    if (const int32_t collected = CollectCurrencyFromGenerator(buildingEntity, false); collected > 0) {
        OnCollectCurrency(buildingEntity, collected);
    }
}

// Credits the accrued amount and leaves in the generator what did not fit. With 500 accrued and
// room for 300, ModifySoftCurrency hands back 200: the generator keeps 200 and the result is 300.
// Callers that pass false for sendServerCommand rely on another command to tell the server.
int32_t CurrencyController::CollectCurrencyFromGenerator(SmartEntity* buildingEntity, bool sendServerCommand) {
    Building& generator = *buildingEntity->BuildingComp->BuildingTO;
    BuildingTypeVO* type = buildingEntity->BuildingComp->BuildingType;

    // With a clock that makes no sense the generator is emptied all the same, as on the server.
    const std::optional<int32_t> accrued = AccrualUpToNow(generator, type, true);
    const int32_t left =
        accrued ? Service::CurrentPlayer->Inventory->ModifySoftCurrency(type->Currency(), *accrued) : 0;
    // Must follow AccrualUpToNow, which reads the old time and storage. Time and storage change
    // together; with only one of them updated, the next accrual would count paid seconds again or
    // lose the remainder.
    generator.LastCollectTime = ServerTime::Time();
    generator.CurrentStorage = left;
    generator.AccruedCurrency = left;

    if (sendServerCommand) {
        Service::ServerAPI->Enqueue(New<BuildingCollectCommand>(New<BuildingCollectRequest>(generator.Key)));
    }
    // Without a valid accrual left is 0, so the result is -1, which differs from a collection that
    // brought 0.
    return accrued.value_or(-1) - left;
}

void CurrencyController::UpdateUI(SmartEntity* buildingEntity, int32_t amountCollected) {
    // During a collect-all round the entity may have been replaced before the worker got there.
    if (!buildingEntity || !buildingEntity->BuildingComp) {
        Service::Logger->ErrorFormat("Failed to run CurrencyController::UpdateUI, {0} is NULL!",
                                     buildingEntity ? "buildingComp" : "buildingEntity");
        return;
    }
    const Building& generator = *buildingEntity->BuildingComp->BuildingTO;
    // After a partial collection enough may remain in the generator, and then the context button
    // stays enabled.
    if (generator.AccruedCurrency < MIN_FOR_COLLECTION) {
        EnableCollectContextButton(CurrencyMadeBy(buildingEntity), false);
    }
    if (amountCollected > 0) {
        OnCollectCurrency(buildingEntity, amountCollected);
    }
    // Hidden only once the generator is completely empty; a remainder leaves the button as it was.
    if (generator.CurrentStorage == 0 && buildingEntity->GeneratorViewComp) {
        buildingEntity->GeneratorViewComp->ShowCollectButton(false);
    }
}

// Callers make sure that the amount is positive and that the entity has a BuildingComp. The event
// goes out last, so its observers find the fill states already updated.
void CurrencyController::OnCollectCurrency(SmartEntity* buildingEntity, int32_t amountCollected) {
    const CurrencyType currency = CurrencyMadeBy(buildingEntity);
    Service::CurrencyEffects->PlayEffect(buildingEntity, currency, amountCollected);
    Service::StorageEffects->UpdateFillState(buildingEntity, buildingEntity->BuildingComp->BuildingType);
    UpdateStorageEffectsOnStorages(currency);
    if (buildingEntity->GeneratorViewComp) {
        buildingEntity->GeneratorViewComp->ShowAmountCollectedText(amountCollected, currency);
    }
    Service::EventManager->SendEvent(EventId::CurrencyCollected,
                                     New<CurrencyCollectionTag>(buildingEntity, currency, amountCollected));
}

// Credits all collectable generators at once; the worker's tour afterwards only presents the
// amounts. If the tapped generator brings 100 and two others 80 and 50, the round starts with 100
// as its current amount, holds 80 and 50 in Buildings, and a single command names all three keys.
void CurrencyController::CollectAllCurrency(SmartEntity* tapped) {
    CollectAllRound round;
    round.CurrentBuilding = tapped;
    // No command per generator here, since BuildingCollectAllCommand below covers them together.
    round.CurrentAmountCollected = CollectCurrencyFromGenerator(tapped, false);
    std::vector<std::string> keys = {tapped->BuildingComp->BuildingTO->Key};

    for (SmartEntity* generator : Service::BuildingLookupController->GetBuildingListByType(BuildingType::Resource)) {
        if (generator != tapped && BuildingCanBeCollected(generator)) {
            // Keeps UpdateGeneratorAccruedCurrency from changing the collect button before the
            // worker has come by.
            generator->GeneratorComp->IsMultiCollectInProgress = true;
            // A generator whose currency has no room is entered as well, with 0, which leads to
            // the storage warning when the worker arrives.
            round.Buildings[generator] = CollectCurrencyFromGenerator(generator, false);
            keys.push_back(generator->BuildingComp->BuildingTO->Key);
        }
    }
    Service::ServerAPI->Enqueue(New<BuildingCollectAllCommand>(New<BuildingCollectAllRequest>(keys)));
    Service::EventManager->SendEvent(EventId::AllCurrencyCollected, New<CurrencyCollectAllTag>(round, true));
}

void CurrencyController::OnCurrencyCollectedByKobit(CurrencyCollectedByKobitTag* tag) {
    SmartEntity* generator = tag->CurrentBuilding;
    if (IsGeneratorEntity(generator)) {
        bool* mayWarn = FullStorageWarningOf(*tag, CurrencyMadeBy(generator));
        // The order of the conditions matters: the flag is used up only by a generator that
        // brought exactly 0. If two credit generators bring 0, the first visit warns and the
        // second stays silent.
        if (tag->CurrentAmountCollected == 0 && mayWarn && std::exchange(*mayWarn, false)) {
            HandleUnableToCollect(CurrencyMadeBy(generator));
        }
        // From now on the regular updates may show or hide this generator's collect button again.
        generator->GeneratorComp->IsMultiCollectInProgress = false;
    }
    // Called even without a valid generator, as UpdateUI logs that case itself and the round must
    // go on to the next building.
    UpdateUI(generator, tag->CurrentAmountCollected);
    if (tag->IsAllCollectionsComplete) {
        // Also clears the flag on generators that the worker did not get to.
        ResetMultiCollect();
        return;
    }

    // Copies the round out of the tag, including a warning flag cleared just above, so the warning
    // is not repeated at later stops. NextBuilding then becomes the current one.
    lastKobitCollectAllTag = New<CurrencyCollectAllTag>(*tag, false);
    lastKobitCollectAllTag->CurrentBuilding = tag->NextBuilding;
    lastKobitCollectAllTag->CurrentAmountCollected = tag->NextAmountCollected;
    const auto onArrival = Bind(this, &CurrencyController::SendCollectAllCurrencyEvent);
    // The event for the next stop goes out only after the travel time. The id is kept so that
    // AbortCollectAll can kill the timer before then.
    kobitCollectTimerIds.insert(Service::ViewTimerManager->CreateViewTimer(tag->NextBuildingTravelTime, false,
                                                                           onArrival, lastKobitCollectAllTag));
}

void CurrencyController::SendCollectAllCurrencyEvent(uint32_t timerId, const Cookie& cookie) {
    // The timer has fired, so its id must not stay in the set of those still to be killed. This is
    // done before the event, whose observers may run code that works on the set.
    kobitCollectTimerIds.erase(timerId);
    Service::EventManager->SendEvent(EventId::AllCurrencyCollected, cookie);
}

// Ends the worker's tour without taking anything back, since all amounts were credited when the
// round began. The tag is dropped last because KobitController still needs it for the reset.
void CurrencyController::AbortCollectAll() {
    if (lastKobitCollectAllTag) {
        Service::KobitController->ResetKobitAfterCollectAll(lastKobitCollectAllTag);
    }
    KillMultiCollectTimers();
    ResetMultiCollect();
    lastKobitCollectAllTag = nullptr;
}

void CurrencyController::KillMultiCollectTimers() {
    // The exchange empties the member first, so the loop walks its own copy of the ids.
    for (const uint32_t timerId : std::exchange(kobitCollectTimerIds, {})) {
        Service::ViewTimerManager->KillViewTimer(timerId);
    }
}

void CurrencyController::ResetMultiCollect() {
    for (const GeneratorNode* node : *Service::EntityController->GetNodeList<GeneratorNode>()) {
        node->Marker->IsMultiCollectInProgress = false;
    }
}

// Picks the advice by what the player can still do. With three storages allowed, two on the board
// lead to "build more"; three at levels 5, 5 and 4 under a headquarters of level 5 lead to
// "upgrade"; three at level 5 lead to "full".
void CurrencyController::HandleUnableToCollect(CurrencyType currencyType) {
    std::string message;
    if (const StorageAdvice* advice = StorageAdviceFor(currencyType)) {
        const std::vector<SmartEntity*> storages = StoragesOnBoardFor(currencyType);
        const int32_t hqLevel = Service::BuildingLookupController->GetHighestLevelHQ();
        const auto isAtHqLevel = [hqLevel](const SmartEntity* storage) {
            return storage->BuildingComp->BuildingType->Lvl() == hqLevel;
        };
        if (CountOf(storages) < StoragesAllowedFor(currencyType)) {
            message = Service::Lang->Get(advice->buildMore);
        } else {
            // all_of is true for an empty list, so a player who has no storage and may build none
            // gets the text for full storage.
            message = Service::Lang->Get(std::ranges::all_of(storages, isAtHqLevel) ? advice->full : advice->upgrade);
        }
    }
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(message);
}

bool CurrencyController::CanStoreCollectionAmountFromGenerator(SmartEntity* buildingEntity) const {
    const CurrencyType currency = CurrencyMadeBy(buildingEntity);
    const Inventory& inventory = *Service::CurrentPlayer->Inventory;
    const std::string key = InventoryStorage::KeyOf(currency);
    // One free unit is enough: an amount of 999 with a capacity of 1000 passes, and the collection
    // then leaves the remainder in the generator. Currencies that are not soft never pass.
    return InventoryStorage::IsSoftCurrency(currency) && inventory.GetItemCapacity(key) > inventory.GetItemAmount(key);
}

// True from the first unit on, which decides the context button of the selected building. The
// collect button on the generator itself waits for IsGeneratorThresholdMet.
bool CurrencyController::IsGeneratorCollectable(SmartEntity* buildingEntity) const {
    const BuildingComponent* building = buildingEntity->BuildingComp;
    return building && building->BuildingType->Type() == BuildingType::Resource &&
           building->BuildingTO->AccruedCurrency > 0;
}

bool CurrencyController::IsGeneratorThresholdMet(SmartEntity* buildingEntity) const {
    const BuildingComponent* building = buildingEntity->BuildingComp;
    // AccruedCurrency is the amount stored by the latest update or collection, not one computed at
    // this moment.
    return building && building->BuildingType->Type() == BuildingType::Resource &&
           building->BuildingTO->AccruedCurrency >= building->BuildingType->CollectNotify();
}

int32_t CurrencyController::CalculateAccruedCurrency(Building* buildingTO, BuildingTypeVO* type) const {
    // Only computes and credits nothing. If the clock makes no sense it keeps the last known
    // amount, without logging.
    return AccrualUpToNow(*buildingTO, type, false).value_or(buildingTO->AccruedCurrency);
}

int32_t CurrencyController::CalculateTimeUntilAllGeneratorsFull() const {
    int32_t longest = 0;
    for (const GeneratorViewNode* node : *Service::EntityController->GetNodeList<GeneratorViewNode>()) {
        // A generator with a running contract is left out, as its accrued amount is not updated
        // during that time.
        if (!Service::ISupportController->FindCurrentContract(node->BuildingComp->BuildingTO->Key)) {
            // All are full once the slowest one is, hence the maximum: 600 and 1800 seconds give
            // 1800. Without any generator the result is 0.
            longest = std::max(longest, CalculateGeneratorFillTimeRemaining(node->Owner()));
        }
    }
    return longest;
}

int32_t CurrencyController::CalculateGeneratorFillTimeRemaining(SmartEntity* buildingEntity) const {
    if (!buildingEntity) {
        return 0;
    }
    BuildingTypeVO* type = buildingEntity->BuildingComp->BuildingType;
    // The room still free, measured from the last stored amount: a storage of 1000 with 400
    // accrued leaves 600.
    const auto room = static_cast<float>(type->Storage() - buildingEntity->BuildingComp->BuildingTO->AccruedCurrency);
    return Service::PerkManager->GetSecondsTillFullIncludingPerkAdjustedRate(type, room, ServerTime::Time());
}

float CurrencyController::CurrencyPerSecond(BuildingTypeVO* type) const {
    return ResourceGenerationPerkUtils::BaseCurrencyRate(type);
}

// In whole numbers: a rate of 500 a minute is 8.333... a second in single precision, which an hour of it would
// bring to 29,999.
int32_t CurrencyController::CurrencyPerHour(BuildingTypeVO* type) const {
    // Guards the division below; a type without a cycle time yields nothing.
    if (type->CycleTime() == 0) {
        return 0;
    }
    // Multiplies before dividing to keep the precision: 500 per 60 seconds is 1,800,000 / 60 =
    // 30,000. The product needs 64 bits, since it leaves the 32-bit range once Produce exceeds
    // 596,523.
    const int64_t perHour = int64_t{type->Produce()} * DateUtils::SECONDS_IN_HOUR / type->CycleTime();
    return static_cast<int32_t>(
        std::clamp<int64_t>(perHour, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void CurrencyController::UpdateGeneratorAccruedCurrency(SmartEntity* entity) {
    Building* generator = entity->BuildingComp->BuildingTO;
    BuildingTypeVO* type = entity->BuildingComp->BuildingType;
    if (!Service::ISupportController->FindCurrentContract(generator->Key)) {
        // The old amount is kept to notice below when the storage becomes full.
        const int32_t before = std::exchange(generator->AccruedCurrency, CalculateAccruedCurrency(generator, type));
        if (entity->GeneratorViewComp && !entity->GeneratorComp->IsMultiCollectInProgress) {
            entity->GeneratorViewComp->ShowCollectButton(IsGeneratorThresholdMet(entity));
        }
        // Holds only for the update that crosses the limit. With a storage of 100, going from 95
        // to 100 sends the event; the next update starts at 100 and does not.
        if (before < type->Storage() && generator->AccruedCurrency >= type->Storage()) {
            Service::EventManager->SendEvent(EventId::GeneratorJustFilled, entity);
        }
    }
    // Runs during a contract too, so the button of a selected building follows the amount that was
    // stored last.
    if (entity == Service::BuildingController->SelectedBuilding()) {
        EnableCollectContextButton(type->Currency(), IsGeneratorCollectable(entity));
    }
}

void CurrencyController::UpdateGeneratorAfterFinishedContract(BuildingTypeVO* buildingVO, Building* buildingTO,
                                                              uint32_t contractFinishTime,
                                                              bool isConstructionContract) {
    if (buildingVO->Type() != BuildingType::Resource) {
        return;
    }
    // Production counts from the end of the contract, not from the moment it is processed here, so
    // time in between is not lost.
    buildingTO->LastCollectTime = contractFinishTime;
    if (isConstructionContract && buildingVO->Currency() == CurrencyType::Contraband) {
        // Only a newly constructed contraband generator gets the seed, not an upgraded one. Both
        // fields are needed: later accrual builds on CurrentStorage, while the buttons read
        // AccruedCurrency.
        buildingTO->CurrentStorage = INITIAL_CONTRABAND_SEED;
        buildingTO->AccruedCurrency = INITIAL_CONTRABAND_SEED;
    }
}

void CurrencyController::UpdateAllStorageEffects() {
    std::vector<SmartEntity*> buildings = EntitiesOf(Service::EntityController->GetNodeList<StorageNode>());
    // Generators show a fill state too, so they are refreshed together with the storages of all
    // currencies.
    Append(buildings, EntitiesOf(Service::EntityController->GetNodeList<GeneratorNode>()));
    for (SmartEntity* building : buildings) {
        Service::StorageEffects->UpdateFillState(building, building->BuildingComp->BuildingType);
    }
}

// A storage refreshes all storages of its currency, a generator only itself. Other building types
// have no fill state to update here.
void CurrencyController::UpdateStorageEffectsOnBuildingChange(SmartEntity* entity, BuildingTypeVO* buildingVO) {
    if (buildingVO->Type() == BuildingType::Storage) {
        UpdateStorageEffectsOnStorages(buildingVO->Currency());
    } else if (buildingVO->Type() == BuildingType::Resource) {
        Service::StorageEffects->UpdateFillState(entity, buildingVO);
    }
}

void CurrencyController::UpdateStorageEffectsOnStorages(CurrencyType currencyType) {
    for (SmartEntity* storage : StoragesOnBoardFor(currencyType)) {
        Service::StorageEffects->UpdateFillState(storage, storage->BuildingComp->BuildingType);
    }
}

}  // namespace kelvos
