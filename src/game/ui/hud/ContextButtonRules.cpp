/*
 * Works out which buttons a selected building offers, with their prices, sprites, badges and
 * timers, and leaves the drawing to others. ButtonsFor makes a ContextRow, whose stages append to
 * one shared list, so the order of the calls is the order of the row. AddHandling and
 * AddRunningWork also return a bool that decides whether later stages run. The plans are a
 * snapshot of the services' state at the time of the call, apart from the raid countdown, which is
 * read whenever its function is called.
 */
#include "game/ui/hud/ContextButtonRules.h"

#include "game/battle/defense/RaidDefenseController.h"
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/ChampionController.h"
#include "game/board/PostBattleRepairController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/core/Service.h"
#include "game/economy/ICurrencyController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/rules/TrapUtils.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"

namespace kelvos {
namespace {

// Gathers the buttons of one selected building, in row order.
class ContextRow {
public:
    // The building must have a BuildingComp with its type and BuildingTO set, as they are read
    // here unchecked. The key is what later finds its contracts and captured creature.
    ContextRow(SmartEntity* building, const ContextMode& mode)
        : building(building),
          type(building->BuildingComp->BuildingType),
          key(building->BuildingComp->BuildingTO->Key),
          mode(mode) {}

    std::vector<ContextButtonPlan> Build() {
        // A clearable skips the handling stage as well, so it gets neither Info nor Move.
        if (type->Type() == BuildingType::Clearable) {
            AddClearing();
        } else if (AddHandling()) {
            AddActions();
        }
        // Moves the list out, so a row is good for one Build only.
        return std::move(buttons);
    }

private:
    void Add(ContextButtonPlan plan) { buttons.push_back(std::move(plan)); }
    void Add(const char* id) { Add({.id = id}); }
    bool Is(BuildingType kind) const { return type->Type() == kind; }

    void AddClearing() {
        if (mode.visiting) {
            return;
        }
        // The price belongs to starting the work; once clearing runs, only Cancel is offered.
        if (ContractUtils::IsBuildingClearing(building)) {
            Add("Cancel");
        } else {
            Add({.id = "Clear",
                 .credits = type->Credits(),
                 .materials = type->Materials(),
                 .contraband = type->Contraband()});
        }
    }

    // Looking at and moving the selection. Answers whether it can be acted on as well.
    bool AddHandling() {
        // An empty selection counts as single too.
        const bool single = Service::BuildingController->NumSelectedBuildings() <= 1;
        if (single && !mode.lifted && !mode.layoutTool) {
            Add("Info");
        }
        if (single && !mode.lifted && mode.home) {
            Add("Move");
        }
        // Comes after Info and Move, which a building under repair keeps, and before everything it
        // loses.
        if (Service::PostBattleRepairController->IsEntityInRepair(building)) {
            return false;
        }
        if (mode.layoutTool && !mode.lifted) {
            Add("Stash");
        }
        // Does not ask whether the walls are lifted, so a group can be turned while it is being
        // moved.
        if (!single && Is(BuildingType::Wall)) {
            Add("RotateWall");
        }
        // Actions need one building at rest on a base that is not being visited. Three selected
        // walls outside the layout tool therefore end up with RotateWall alone.
        return single && !mode.lifted && !mode.visiting;
    }

    void AddActions() {
        if (Is(BuildingType::Squad) && !mode.layoutTool) {
            AddSquadButtons();
        }
        if (Is(BuildingType::Wall) && !mode.home) {
            Add("SelectRow");
        }
        // Ends the row here, so the hut gets no upgrade or running-work buttons. In the war base
        // editor it goes through the general rules below instead.
        if (Is(BuildingType::KobitHut) && !Service::GameStateMachine->IsIn<WarBaseEditorState>()) {
            AddKobitHutButtons();
            return;
        }
        if (!mode.layoutTool) {
            // Work in progress ends the row before the home buttons, so AddRunningWork itself adds
            // the few that should remain.
            if (AddRunningWork()) {
                return;
            }
            AddUpgrade();
            if (Is(BuildingType::Trap)) {
                AddTrapButtons();
            }
        }
        if (mode.home) {
            AddHomeButtons();
        }
    }

    void AddSquadButtons() {
        const SquadStateManager* squadState = Service::SquadController->StateManager;
        if (!squadState->GetCurrentSquad()) {
            if (mode.home) {
                Add({.id = "Join", .spriteName = "context_Squad"});
            }
            return;
        }
        // Nothing can be asked for once donated troops fill the building: with a storage of 20, 19
        // used still gives a button and 20 gives none.
        if (SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() >= type->Storage()) {
            return;
        }
        // Read once, so that the test for a free request and the price of a paid one go by the
        // same moment.
        const uint32_t now = Service::ServerAPI->ServerTime();
        if (SquadUtils::CanSendFreeTroopRequest(now, squadState->TroopRequestDate)) {
            Add("RequestTroops");
        } else {
            Add({.id = "RequestTroopsPaid",
                 .crystals = SquadUtils::GetTroopRequestCrystalCost(now, squadState->TroopRequestDate),
                 .spriteName = "context_Finish_Now"});
        }
    }

    void AddKobitHutButtons() {
        const int owned = Service::CurrentPlayer->CurrentKobitsAmount();
        if (owned < Service::CurrentPlayer->MaxKobitsAmount()) {
            // The price follows from the number already owned: with 3 of 5, it is
            // KobitCrystalCost(3). At the maximum there is no button.
            Add({.id = "Buy_Kobit", .crystals = GameUtils::KobitCrystalCost(owned)});
        }
        if (type->Prestige()) {
            Add("Prestige");
        }
    }

    // A building that Kobits work on offers little else. Answers whether this is one.
    bool AddRunningWork() {
        // A building under construction can be finished early but gets no Cancel.
        if (ContractUtils::IsBuildingConstructing(building)) {
            AddFinish();
            return true;
        }
        const bool upgrading = ContractUtils::IsBuildingUpgrading(building);
        // Troop and equipment research is not tested here, so it does not end the row;
        // AddResearchButtons deals with it.
        if (!upgrading && !ContractUtils::IsBuildingSwapping(building) &&
            !ContractUtils::IsChampionRepairing(building)) {
            return false;
        }
        // There is no way back from the step into prestige.
        const bool enteringPrestige = upgrading && Is(BuildingType::HQ) &&
                                      type->Lvl() == Service::BuildingUpgradeCatalog->GetMaxNonPrestigeLevel(type);
        // If the last level before prestige is 10, an HQ upgrading from 10 gets no Cancel, while
        // one upgrading from 9 does.
        if (!enteringPrestige) {
            Add("Cancel");
        }
        AddFinish();
        if (Is(BuildingType::HQ)) {
            AddInventory();
        } else if (Is(BuildingType::NavigationCenter) && mode.home) {
            AddNavigate();
        }
        return true;
    }

    void AddFinish() {
        Contract* contract = Service::ISupportController->FindCurrentContract(key);
        // Callers need not check for a contract first; without one, no button is added.
        if (!contract) {
            return;
        }
        ContextButtonPlan plan{.id = "Finish_Now", .crystals = ContractUtils::GetCrystalCostToFinishContract(contract)};
        if (ContractUtils::CanBeSpedUpViaSale(contract->DeliveryType) && GameUtils::HasBuildingSpeedUpSale()) {
            // The price to pay is already in crystals. This second one, worked out with the sale
            // left aside, is filled only while a sale applies.
            plan.crystalsBeforeSale = ContractUtils::GetCrystalCostToFinishContract(contract, false);
        }
        Add(std::move(plan));
    }

    void AddInventory() {
        if (!Service::CurrentPlayer->CampaignProgress->FueInProgress) {
            Add({.id = "Inventory", .badgeCount = GameUtils::GetNumInventoryItemsNotViewed()});
        }
    }

    void AddNavigate() { Add({.id = "Navigate", .spriteName = "context_Galaxy"}); }

    bool IsChampionMissing() const {
        return Is(BuildingType::ChampionPlatform) && !Service::ChampionController->IsChampionAvailable(building);
    }

    void AddUpgrade() {
        // A platform without its champion gets Repair from AddHomeButtons instead, and a building
        // with a contract of its own cannot start another.
        if (!GameUtils::IsBuildingUpgradable(type) || IsChampionMissing() ||
            Service::ISupportController->FindBuildingContract(key)) {
            return;
        }
        // Relies on the IsBuildingUpgradable test above for there being a next level. The prices
        // are those of that level, not of the present one.
        const BuildingTypeVO* next = Service::BuildingUpgradeCatalog->GetNextLevel(type);
        Add({.id = next->Prestige() ? "UpgradePrestige" : "Upgrade",
             .credits = next->UpgradeCredits(),
             .materials = next->UpgradeMaterials(),
             .contraband = next->UpgradeContraband()});
    }

    void AddTrapButtons() {
        const auto* trap = Service::StaticDataController->Get<TrapTypeVO>(type->TrapUid());
        // A trap without a TrapComp counts as not spent.
        const bool spent = building->TrapComp && building->TrapComp->CurrentState() == TrapState::Spent;
        if (trap->EventType() == TrapEventType::CreatureSpecialAttack) {
            AddCreatureTrapButtons(trap, spent);
            return;
        }
        if (spent) {
            Add({.id = "Trap_Rearm", .credits = trap->RearmCreditsCost(), .materials = trap->RearmMaterialsCost()});
        }
        // Left out only when this trap is the sole rearmable one, since Trap_Rearm then does the
        // same. An empty list also differs from it, so the button is added, and
        // ShouldDisableContextButton turns it off if the cost comes to nothing.
        if (TrapUtils::GetRearmableTraps() != std::vector{building}) {
            ContextButtonPlan plan{.id = "Trap_RearmAll"};
            TrapUtils::GetRearmAllTrapsCost(plan.credits, plan.materials, plan.contraband);
            Add(std::move(plan));
        }
    }

    void AddCreatureTrapButtons(const TrapTypeVO* trap, bool spent) {
        const CreatureTrapData* creature = Service::CurrentPlayer->GetCreatureTrapForBuilding(key);
        const bool capturing = !Service::ISupportController->FindAllCreatureContractsForBuilding(key).empty();
        const bool pastTutorial = Service::SharedPlayerPrefs->GetPref<int32_t>("PresChampionTut") > 1;

        if (mode.home) {
            // One of the two is always offered at home. Champion needs both a creature and a
            // tutorial value above 1; otherwise the button is for capturing.
            Add({.id = pastTutorial && creature ? "Champion" : "Creature_Trap_Capture",
                 .spriteName = "context_Champion"});
        }
        // Cannot appear together with the finish button below, as it requires that no capture is
        // running. It shows a time instead of a price.
        if (creature && !creature->Ready && pastTutorial && !capturing && spent) {
            Add({.id = "Creature_Trap_Recapture",
                 .timeInSeconds = trap->RearmTime(),
                 .spriteName = "context_Trap_Rearm"});
        }
        if (capturing) {
            AddFinish();
        }
    }

    // Adds what is special to the building's kind; kinds not listed leave the row as it is.
    void AddHomeButtons() {
        switch (type->Type()) {
            case BuildingType::HQ:
                return AddInventory();
            case BuildingType::Barracks:
                return Add("Train");
            case BuildingType::Factory:
                return Add("Build");
            case BuildingType::FleetCommand:
                return Add("Commission");
            case BuildingType::HeroMobilizer:
                return Add("Mobilize");
            case BuildingType::Cantina:
                return Add("Hire");
            case BuildingType::Armory:
                return Add("Armory");
            case BuildingType::DefenseResearch:
                return Add("Upgrade_Defense");
            case BuildingType::TroopResearch:
                return AddResearchButtons();
            case BuildingType::Resource:
                return AddCollect();
            case BuildingType::NavigationCenter:
                return AddNavigate();
            case BuildingType::ScoutTower:
                return AddRaidButtons();
            case BuildingType::ChampionPlatform:
                if (IsChampionMissing()) {
                    Add("Repair");
                }
                return;
            case BuildingType::Turret:
                if (Service::BuildingLookupController->IsTurretSwappingUnlocked()) {
                    Add("Swap");
                }
                return;
            default:
                return;
        }
    }

    void AddResearchButtons() {
        if (ContractUtils::IsArmyUpgrading(building)) {
            // Cancel is for army upgrades alone, and only while the contract allows it; an
            // equipment upgrade gets just the finish button.
            if (ContractUtils::CanCancelDeployableContract(building)) {
                Add("Cancel");
            }
            AddFinish();
        } else if (ContractUtils::IsEquipmentUpgrading(building)) {
            AddFinish();
        }
        // Added whether or not research is running, so the way in stays open.
        Add("Upgrade_Troops");
    }

    void AddCollect() {
        const CurrencyType currency = type->Currency();
        if (currency == CurrencyType::Credits || currency == CurrencyType::Materials ||
            currency == CurrencyType::Contraband) {
            // The currency's name serves as the id, and ShouldDisableContextButton recognises
            // collect buttons by these same names.
            Add({.id = ToString(currency)});
        }
    }

    void AddRaidButtons() {
        // Without raids for this base (too low a headquarters, or none planned) the briefing has nothing to
        // show, and a button for it would do nothing.
        if (!Service::RaidDefenseController->AreRaidsAccessible()) {
            return;
        }
        if (Service::RaidDefenseController->IsRaidAvailable()) {
            Add({.id = "RaidBriefing", .spriteName = "context_NightRaid"});
            Add({.id = "RaidDefend", .spriteName = "icoDefend", .backgroundName = "BtnTroopBg_Gold"});
        } else {
            // A function rather than a number, so the countdown stays current after the row is
            // built. It captures nothing and can outlive this object.
            Add({.id = "NextRaid", .spriteName = "context_NightRaid", .timerSeconds = [] {
                     return Service::RaidDefenseController->GetRaidTimeSeconds();
                 }});
        }
    }

    SmartEntity* building;
    BuildingTypeVO* type;
    std::string key;
    ContextMode mode;
    std::vector<ContextButtonPlan> buttons;
};

}  // namespace

std::vector<ContextButtonPlan> ContextButtonRules::ButtonsFor(SmartEntity* building, const ContextMode& mode) {
    return ContextRow(building, mode).Build();
}

// Only collect buttons and Trap_RearmAll can be disabled here; every other id gives false,
// whatever its price.
bool ContextButtonRules::ShouldDisableContextButton(const std::string& contextId, const ContextButtonPlan& plan) {
    if (contextId == "Credits" || contextId == "Materials" || contextId == "Contraband") {
        // The plan does not name its building, so the current selection is asked. It must still be
        // the building the button was made for.
        return !Service::ICurrencyController->IsGeneratorCollectable(Service::BuildingController->SelectedBuilding());
    }
    // No trap is rearmed with contraband alone.
    return contextId == "Trap_RearmAll" && plan.credits == 0 && plan.materials == 0 && plan.crystals == 0;
}

}  // namespace kelvos
