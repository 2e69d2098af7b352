#include "game/board/ArmoryController.h"
#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/core/entities/Entity.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/UnlockController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/Spending.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/screens/CurrencyShortfall.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"

namespace kelvos::holdings {

std::string HoldingsWalk::Train() {
    // At the level researched, as the barracks trains.
    const std::string group = OneOf<std::string>({"empireRifleman", "empireRaider", "empireHeavy"});
    const std::string uid = Concat(group, Player().UnlockedLevels->Troops->GetLevel(group));
    TroopTypeVO* troop = Get<TroopTypeVO>(uid);
    if (!troop || Service::ISupportController->FindBuildingContract(BARRACKS) ||
        !ContractUtils::HasCapacityForTroop(Entity(BARRACKS), troop->Size()) ||
        troop->Credits() > Player().CurrentCreditsAmount()) {
        return {};
    }
    const int32_t count = 1 + Roll(5);
    int32_t trained = 0;
    // Each order is paid as it is made, as the training screen asks for the price at every tap.
    for (; trained < count && ContractUtils::HasCapacityForTroop(Entity(BARRACKS), troop->Size()) &&
           troop->Credits() <= Player().CurrentCreditsAmount();
         ++trained) {
        if (!Service::ISupportController->StartTroopTrainContract(troop, Entity(BARRACKS))) {
            break;
        }
    }
    return trained > 0 ? Concat(trained, " ", uid) : std::string();
}

std::string HoldingsWalk::TrainStarships(std::string group) {
    const std::string fleet = KeyOfType(FLEET);
    // Drop ships as often as the others together.
    if (group.empty()) {
        group = OneOf<std::string>({"empireStrafer", "empireBomber", "empireDropship", "empireDropship"});
    }
    const std::string uid = Concat(group, Player().UnlockedLevels->Starships->GetLevel(group));
    SpecialAttackTypeVO* starship = Get<SpecialAttackTypeVO>(uid);
    if (!starship || Service::ISupportController->FindBuildingContract(fleet) ||
        !ContractUtils::HasCapacityForTroop(Entity(fleet), starship->Size()) ||
        starship->Credits() > Player().CurrentCreditsAmount()) {
        return {};
    }
    int32_t trained = 0;
    for (const int32_t count = 1 + Roll(3);
         trained < count && ContractUtils::HasCapacityForTroop(Entity(fleet), starship->Size()) &&
         starship->Credits() <= Player().CurrentCreditsAmount();
         ++trained) {
        if (!Service::ISupportController->StartStarshipMobilization(starship, Entity(fleet))) {
            break;
        }
    }
    return trained > 0 ? Concat(trained, " ", uid) : std::string();
}

// Trains and finishes with crystals, as the training screen offers, until the room is full, then queues more and lets
// the first one's training end: they wait for room. Those after the first take a minute or as long as the building's
// queue holds, so that once there is room they run on past a restart.
std::string HoldingsWalk::QueueBehindAFullRoom(bool starships) {
    const std::string key = starships ? KeyOfType(FLEET) : BARRACKS;
    const auto queued = [&] { return Service::ISupportController->FindAllTroopContractsForBuilding(key); };
    const auto train = [&] { return starships ? TrainStarships() : Train(); };
    // A buyout leaves what has no room queued.
    for (int32_t round = 0; round < 20; ++round) {
        if (!queued().empty()) {
            Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(key));
            game.SyncWithServer();
            if (!queued().empty()) {
                break;
            }
        }
        if (train().empty()) {
            return {};
        }
    }
    const auto behindTheFirst = [&] {
        const std::vector<Contract*> units = queued();
        int32_t seconds = 0;
        for (const Contract* unit : units | std::views::drop(1)) {
            seconds += unit->TotalTime;
        }
        return seconds;
    };
    for (int32_t round = 0; round < 10 && behindTheFirst() < 60; ++round) {
        train();
    }
    game.SyncWithServer();
    for (int32_t round = 0; round < 20 && !queued().empty() && !Service::ISupportController->IsBuildingFrozen(key);
         ++round) {
        game.Advance(std::chrono::seconds(std::max(queued().front()->GetRemainingTimeForSim(), 0) + 2));
        game.SyncWithServer();
    }
    if (!Service::ISupportController->IsBuildingFrozen(key) || queued().empty()) {
        return {};
    }
    return queued().front()->ProductUid;
}

// A troop of the next level at the lab, one of those that its screen offers, or of the group chosen: with shards
// for a unit that takes them, with credits for the others.
std::string HoldingsWalk::Research(const std::string& chosen, bool onItsRoad) {
    SmartEntity* lab = Entity(KeyOfType(LAB));
    if (Service::ISupportController->FindBuildingContract(KeyOfType(LAB))) {
        return {};
    }
    const LevelMap& levels = *Player().UnlockedLevels->Troops;
    std::vector<TroopTypeVO*> open;
    for (const std::string group : {"empireRifleman", "empireRanger", "empireHeavy"}) {
        if (!chosen.empty() && group != chosen) {
            continue;
        }
        const bool queued =
            std::ranges::any_of(Service::ISupportController->FindAllTroopContractsForBuilding(BARRACKS),
                                [&](const Contract* unit) { return unit->ProductUid.starts_with(group); });
        TroopTypeVO* next = Get<TroopTypeVO>(Concat(group, levels.GetNextLevel(group)));
        // The roads that research on their way, to have a job to finish or news of a research to look at, raised every
        // unit to its top in some walks before the research road came up: they leave it the last level of each.
        const bool keptForItsRoad = next && !onItsRoad && walkLength >= EVERY_ROAD_WITHIN &&
                                    !tally.contains(RESEARCH) && !Get<TroopTypeVO>(Concat(group, next->Lvl() + 1));
        // A unit of shards is locked until they unlock it.
        if ((queued && IsLeftOut("research a unit that is queued")) || !next || keptForItsRoad ||
            (!next->UpgradeShardUid().empty() && !levels.Has(group)) ||
            next->UpgradeCredits() > Player().CurrentCreditsAmount() ||
            next->UpgradeMaterials() > Player().CurrentMaterialsAmount() ||
            (!next->UpgradeShardUid().empty() &&
             Player().GetShards(next->UpgradeShardUid()) < next->UpgradeShardCount())) {
            continue;
        }
        open.push_back(next);
    }
    if (open.empty()) {
        return {};
    }
    TroopTypeVO* next = OneOf(open);
    if (!Service::ISupportController->StartTroopUpgrade(next, lab)) {
        return {};
    }
    return next->UpgradeShardUid().empty() ? next->Uid()
                                           : Concat(next->Uid(), " for ", next->UpgradeShardCount(), " shards");
}

// The buildings that the walk raises level by level.
const std::vector<std::string> UPGRADED_BUILDINGS = {"bld_3", "bld_4", "bld_7", "bld_8", "bld_9", "bld_10"};

// Whether the building's info screen starts this upgrade at the tap of its button, as the walk does: the button takes
// taps only once the level's requirement stands, such as the headquarters' level, and the screen first offers to buy
// any currency that is short, contraband too, and a worker where none is free, which the walk does not take up.
bool HoldingsWalk::UpgradeStartsAtOnce(BuildingTypeVO* next) const {
    BuildingTypeVO* requirement = nullptr;
    return next && Service::UnlockController->IsUnlocked(next, UnlockController::UPGRADING, requirement) &&
           CurrencyShortfall::Of(next->UpgradeCredits(), next->UpgradeMaterials(), next->UpgradeContraband())
               .missing.empty() &&
           HasFreeWorker();
}

std::string HoldingsWalk::UpgradeBuilding() {
    return UpgradeBuilding(OneOf(UPGRADED_BUILDINGS), false);
}

std::string HoldingsWalk::UpgradeBuilding(const std::string& key, bool toRepairThePrestigeChampion) {
    const BuildingTypeVO& type = game.Building(key);
    BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
    const bool last = next && !Get<BuildingTypeVO>(Concat(type.BuildingID(), next->Lvl() + 1));
    // A walk that is to take every road keeps a level of the barracks for the upgrade that goes in front of a queue
    // into an attack's start, until it has gone there.
    const bool keptForTheQueue = key == BARRACKS && last && walkLength >= EVERY_ROAD_WITHIN &&
                                 !tally.contains(QUEUE_BEHIND_AN_UPGRADE_INTO_A_START);
    // And the last level of each building for the builders that the player sets to work before he repairs the
    // prestige champion, until he has: by then the walk has often raised these buildings to their top, and no
    // builder would be left a job.
    const bool keptForTheRepair = last && !toRepairThePrestigeChampion && PrestigeRepairDue();
    if (!next || keptForTheQueue || keptForTheRepair || Service::ISupportController->FindCurrentContract(key) ||
        !UpgradeStartsAtOnce(next)) {
        return {};
    }
    if (next->Type() == BuildingType::Resource) {
        Service::ICurrencyController->CollectCurrency(Entity(key));
    }
    Service::ISupportController->StartBuildingUpgrade(next, Entity(key), false);
    return Concat(key, " to ", next->Uid());
}

// A building's job, or the units that a building trains, bought out with crystals; with nothing under way, the
// player first starts something to finish.
std::string HoldingsWalk::FinishJob() {
    std::vector<std::string> busy;
    std::vector<std::string> training;
    const auto look = [&] {
        busy.clear();
        training.clear();
        for (const Building* building : Player().Map->Buildings) {
            if (const Contract* job = Service::ISupportController->FindBuildingContract(building->Key);
                job && job->GetRemainingTimeForSim() > 0) {
                busy.push_back(building->Key);
            } else if (Service::ISupportController->HasTroopContractForBuilding(building->Key) &&
                       !Service::ISupportController->IsBuildingFrozen(building->Key)) {
                training.push_back(building->Key);
            }
        }
    };
    look();
    if (busy.empty() && training.empty()) {
        const std::string started = OneOf<std::function<std::string()>>(
            {[this] { return UpgradeBuilding(); }, [this] { return Research(); }, [this] { return Train(); }})();
        if (started.empty()) {
            return {};
        }
        Note(Concat("  to finish: ", started));
        look();
    }
    if (busy.empty() && training.empty()) {
        return {};
    }
    const int32_t pick = Roll(CountOf(busy) + CountOf(training));
    if (pick < CountOf(busy)) {
        return FinishJobAt(busy[pick]);
    }
    const std::string& key = training[pick - CountOf(busy)];
    const int32_t crystals = Player().CurrentCrystalsAmount();
    Service::ISupportController->BuyoutAllTroopTrainContracts(Entity(key));
    game.SyncWithServer();
    return Player().CurrentCrystalsAmount() < crystals
               ? Concat("the units at ", key, " for ", crystals - Player().CurrentCrystalsAmount(), " crystals")
               : std::string();
}

std::string HoldingsWalk::FinishJobAt(const std::string& key) {
    Contract* job = Service::ISupportController->FindBuildingContract(key);
    const int32_t price = ContractUtils::GetCrystalCostToFinishContract(job);
    const std::string product = job->ProductUid;
    if (!GameUtils::SpendCrystals(price)) {
        return {};
    }
    Service::ISupportController->BuyOutCurrentBuildingContract(Entity(key), true);
    return Concat(product, " at ", key, " for ", price, " crystals");
}

// The next level of an item that has the shards for it, researched at the lab as its screen researches it.
std::string HoldingsWalk::UpgradeEquipment() {
    const std::string lab = KeyOfType(LAB);
    const auto upgradeable = [] {
        std::vector<EquipmentVO*> levels;
        for (const std::string& item : {std::string(KIT), std::string(GUNS)}) {
            EquipmentVO* next = Service::ArmoryController->GetNextEquipmentVOUpgrade(item);
            if (next && Player().UnlockedLevels->Equipment->Has(item) &&
                Service::ArmoryController->IsEquipmentUpgradeable(Get<EquipmentVO>(Concat(item, next->Lvl() - 1)),
                                                                  next)) {
                levels.push_back(next);
            }
        }
        return levels;
    };
    if (upgradeable().empty()) {
        return {};
    }
    // The lab's research under way is bought out first; what it finished is no longer to be researched.
    if (Service::ISupportController->FindBuildingContract(lab) && FinishJobAt(lab).empty()) {
        return {};
    }
    const std::vector<EquipmentVO*> levels = upgradeable();
    if (levels.empty()) {
        return {};
    }
    EquipmentVO* next = OneOf(levels);
    if (!Service::ISupportController->StartEquipmentUpgrade(next, Entity(lab))) {
        return {};
    }
    return next->Uid();
}

// An item of the armory switched on, as its screen switches it; when none more can be, one is switched off, if
// that may be.
std::string HoldingsWalk::ActivateEquipment(bool orDeactivate, const std::string& only) {
    std::vector<std::string> off;
    std::vector<std::string> on;
    for (const std::string& item : {std::string(KIT), std::string(GUNS)}) {
        EquipmentVO* current = ArmoryUtils::GetCurrentEquipmentDataByID(item);
        if (!current || !Player().UnlockedLevels->Equipment->Has(item) || (!only.empty() && item != only)) {
            continue;
        }
        if (ArmoryUtils::IsEquipmentActive(Service::CurrentPlayer, current)) {
            on.push_back(item);
        } else if (ArmoryUtils::IsEquipmentOnValidPlanet(Service::CurrentPlayer, current) &&
                   ArmoryUtils::HasEnoughCapacityToActivateEquipment(Player().ActiveArmory, current)) {
            off.push_back(item);
        }
    }
    if (!off.empty()) {
        const std::string& item = OneOf(off);
        Service::ArmoryController->ActivateEquipment(item);
        game.SyncWithServer();
        return Concat("on: ", item);
    }
    if (on.empty() || !orDeactivate) {
        return {};
    }
    const std::string& item = OneOf(on);
    Service::ArmoryController->DeactivateEquipment(item);
    game.SyncWithServer();
    return Concat("off: ", item);
}

std::string HoldingsWalk::Collect() {
    const std::string key = OneOf<std::string>({"bld_3", "bld_4"});
    if (Service::ISupportController->FindBuildingContract(key)) {
        return {};
    }
    Service::ICurrencyController->CollectCurrency(Entity(key));
    return key;
}

std::string HoldingsWalk::Wait() {
    const int32_t seconds = Roll(6) == 0 ? 300 + Roll(1200) : 1 + Roll(20);
    game.Advance(std::chrono::seconds(seconds));
    return Concat(seconds, " s");
}

// The next level of a building, from its upgrade screen, with crystals for the currency that the player lacks
// as the screen offers them; nothing when the storage is lacking, or the worker unless the player takes the
// screen's offer to finish the job that frees one soonest. What the screen asks to be chosen before its confirmation,
// such as a navigation center's planet, `choose` picks.
std::string HoldingsWalk::UpgradeThroughTheScreens(const std::string& key, const std::string& confirm, bool freeAWorker,
                                                   const std::function<void()>& choose) {
    const BuildingTypeVO& type = game.Building(key);
    BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
    const Inventory& inventory = *Player().Inventory;
    if (!next || (!HasFreeWorker() && !freeAWorker) || Service::ISupportController->FindCurrentContract(key) ||
        next->Credits() > inventory.GetItemCapacity(InventoryStorage::KeyOf(CurrencyType::Credits)) ||
        next->Materials() > inventory.GetItemCapacity(InventoryStorage::KeyOf(CurrencyType::Materials))) {
        return {};
    }
    const bool workerFree = HasFreeWorker();
    SelectBuilding(key);
    // A building that waits for its repair offers no upgrade.
    if (!game.CanTap("ButtonContext (ButtonContextParent_Upgrade)")) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        return {};
    }
    game.Tap("ButtonContext (ButtonContextParent_Upgrade)");
    game.Advance(1s);
    if (choose) {
        choose();
    }
    game.Tap(confirm);
    game.Advance(1s);
    const bool paid = game.CanTap("BtnPay");
    if (paid) {
        game.Tap("BtnPay");
        game.Advance(1s);
    }
    const bool freed = !workerFree && TakeTheOfferToFreeAWorker();
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    if (!Service::ISupportController->FindBuildingContract(key)) {
        return {};
    }
    return Concat(next->Uid(), paid ? " with crystals for the rest" : "",
                  freed ? ", finishing a job for its worker" : "");
}

void HoldingsWalk::SelectBuilding(const std::string& key) {
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    Service::BuildingController->SetSelectedBuilding(Entity(key));
    game.Advance(1s);
}

// With every worker busy, the screen offers to finish the job that frees one soonest, or to buy another; the
// player finishes the job.
bool HoldingsWalk::TakeTheOfferToFreeAWorker() {
    for (const char* finish : {"BtnOptionPay1", "BtnPay"}) {
        if (game.CanTap(finish)) {
            game.Tap(finish);
            game.Advance(1s);
            return true;
        }
    }
    return false;
}

// The headquarters' last level is a prestige level, which brings a Kobit of its own.
std::string HoldingsWalk::RaiseToPrestige() {
    const BuildingTypeVO& headquarters = game.Building(HEADQUARTERS);
    const BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(headquarters.BuildingID(), headquarters.Lvl() + 1));
    return next && next->Prestige() ? UpgradeThroughTheScreens(HEADQUARTERS, "ButtonPrimary") : std::string();
}

// The champion of the platform's level.
std::string HoldingsWalk::Champion() {
    const Building* platform = *std::ranges::find_if(
        Player().Map->Buildings, [](const Building* building) { return building->Uid.starts_with(PLATFORM); });
    return Concat(CHAMPION, Get<BuildingTypeVO>(platform->Uid)->Lvl());
}

bool HoldingsWalk::ChampionStands() {
    return Player().Inventory->Champion->GetItemCapacity(Champion()) > 0;
}

// A champion's repair takes a builder, a prestige champion's too: on the road of repairs, now and then, and in a walk
// that is to take every road until it has, the player first sets every builder to work, and the repair then takes the
// platform's offer to finish the job that frees one soonest.
std::string HoldingsWalk::RepairTheChampion(bool mayBusyTheBuilders) {
    const std::string platform = KeyOfType(PLATFORM);
    if (ChampionStands() || Service::ISupportController->FindCurrentContract(platform)) {
        return {};
    }
    const std::string champion = Champion();
    TroopTypeVO* type = Get<TroopTypeVO>(champion);
    if (mayBusyTheBuilders && type->Prestige() && (Roll(2) == 0 || PrestigeRepairDue())) {
        const size_t first = Roll(static_cast<int32_t>(UPGRADED_BUILDINGS.size()));
        for (size_t at = 0; at < UPGRADED_BUILDINGS.size() && HasFreeWorker(); ++at) {
            const std::string& key = UPGRADED_BUILDINGS[(first + at) % UPGRADED_BUILDINGS.size()];
            if (const std::string upgraded = UpgradeBuilding(key, true); !upgraded.empty()) {
                Note(Concat("  to repair with every builder at work: upgrade ", upgraded));
            }
        }
        game.SyncWithServer();
    }
    const bool everyBuilderWorks = type->Prestige() && !HasFreeWorker();
    const bool freed = RepairByTheButton().value_or(false);
    if (!Service::ISupportController->FindCurrentContract(platform) && !ChampionStands()) {
        return {};
    }
    if (everyBuilderWorks) {
        ++tally[REPAIR_A_PRESTIGE_CHAMPION_WHILE_EVERY_BUILDER_WORKS];
    }
    return Concat(champion, everyBuilderWorks ? ", every builder at work" : "",
                  freed ? ", finishing a job for its worker" : "");
}

// The platform's repair button, the price paid, and a worker freed as the screen offers where none is free; whether
// a job was finished for it, or nothing where the platform offers no repair.
std::optional<bool> HoldingsWalk::RepairByTheButton() {
    SelectBuilding(KeyOfType(PLATFORM));
    std::optional<bool> freed;
    if (game.CanTap("ButtonContext (ButtonContextParent_Repair)")) {
        game.Tap("ButtonContext (ButtonContextParent_Repair)");
        game.Advance(1s);
        if (game.CanTap("BtnPay")) {
            game.Tap("BtnPay");
            game.Advance(1s);
        }
        freed = TakeTheOfferToFreeAWorker();
    }
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    return freed;
}

bool HoldingsWalk::PrestigeRepairDue() const {
    return walkLength >= EVERY_ROAD_WITHIN && !tally.contains(REPAIR_A_PRESTIGE_CHAMPION_WHILE_EVERY_BUILDER_WORKS);
}

// The platform takes the champion out while it rises to the next level; its screen offers the upgrade only while
// he stands. Until the walk has taken this road, the player clears the way as the platform's buttons let him: he
// repairs a fallen champion, finishes the repair, and frees a worker as the upgrade screen offers.
std::string HoldingsWalk::UpgradeThePlatform() {
    const std::string key = KeyOfType(PLATFORM);
    // Its upper level, of the prestige champion, waits for the prestige headquarters, and its screen offers no upgrade
    // until then.
    const BuildingTypeVO& type = game.Building(key);
    BuildingTypeVO* required = nullptr;
    if (BuildingTypeVO* next = Get<BuildingTypeVO>(Concat(type.BuildingID(), type.Lvl() + 1));
        next &&
        !Service::UnlockController->IsBuildingUnlockedByRequirement(next, UnlockController::UPGRADING, required)) {
        return {};
    }
    const bool preparing = !tally.contains("upgrade the champion platform");
    if (preparing) {
        if (!ChampionStands() && !Service::ISupportController->FindCurrentContract(key)) {
            if (const std::optional<bool> freed = RepairByTheButton()) {
                if (*freed) {
                    Note("  to upgrade the platform: a job finished for a worker");
                }
                Note(Concat("  to upgrade the platform: repair ", Champion()));
            }
        }
        if (Service::ISupportController->FindCurrentContract(key)) {
            SelectBuilding(key);
            if (game.CanTap("ButtonContext (ButtonContextParent_Finish_Now)")) {
                game.Tap("ButtonContext (ButtonContextParent_Finish_Now)");
                game.Advance(1s);
                if (game.CanTap("BtnPay")) {
                    game.Tap("BtnPay");
                    game.Advance(1s);
                }
                Note(Concat("  to upgrade the platform: finish the repair of ", Champion()));
            }
            Service::BuildingController->EnsureDeselectSelectedBuilding();
            game.SyncWithServer();
        }
    }
    const std::string champion = Champion();
    const std::string upgraded = UpgradeThroughTheScreens(key, "ButtonPrimaryAction", preparing);
    return upgraded.empty() ? upgraded : Concat(upgraded, " with ", champion, " standing");
}

// The armory raised to its next level through its screens, finished with crystals, and an item switched on at once
// in the room that the new level adds: the game works the room out as the upgrade ends, before a start tells the
// server of it.
std::string HoldingsWalk::UpgradeTheArmory() {
    const std::string key = KeyOfType("empireArmory");
    if (Service::ISupportController->FindCurrentContract(key)) {
        return {};
    }
    const std::string upgraded = UpgradeThroughTheScreens(key, "ButtonPrimary", true);
    if (upgraded.empty()) {
        return {};
    }
    game.SyncWithServer();
    const std::string finished = FinishJobAt(key);
    game.SyncWithServer();
    const std::string switched = ActivateEquipment(false);
    return Concat(upgraded, finished.empty() ? "" : ", finished", switched.empty() ? "" : ", then " + switched);
}

}  // namespace kelvos::holdings
