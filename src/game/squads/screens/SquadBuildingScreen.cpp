/*
 * Shows the squad building of the base on view, with sliders for hit points, donated troop room
 * and reputation above a grid of donated troops. OnLoaded sets up the sliders and the grid, and
 * OnScreenLoaded then chooses between the squad's symbol and the offer to join or found one. Later
 * changes come by two routes: SquadTroopsReceived rebuilds the grid and the capacity bar, and
 * clock ticks update the repair and the price of a repeated troop request. requestResendCost ties
 * the request card to the clock, and is null while there is no such card.
 */
#include "game/squads/screens/SquadBuildingScreen.h"

#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Prices.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadCreateScreen.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

namespace {

// After every troop card.
constexpr int32_t TROOP_REQUEST_SORT_ORDER = 99999999;

// Squad of whoever owns the base on view, which on a visit is not the player's own. Null when
// there is no owner or the owner has no squad.
const Squad* WorldOwnerSquad() {
    const GamePlayer* owner = GameUtils::GetWorldOwner();
    return owner ? owner->Squad.Get() : nullptr;
}

}  // namespace

SquadBuildingScreen::SquadBuildingScreen(SmartEntity* squadBuilding)
    : BuildingInfoScreen(squadBuilding), inVisitMode(GameUtils::IsVisitingBase()) {
    useStorageGroup = true;
    infoLabelType = BuildingInfoLabelType::InfoLabelMiddle;
}

void SquadBuildingScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    labelStorage->SetText(lang->Get("SQUAD_DONATED_TROOPS_TITLE"));
    ui.SetText("LabelJoinSquad", lang->Get("JOIN_A_SQUAD"));
    ui.SetText("LabelCreateSquad", lang->Get("CREATE_SQUAD"));
    ui.SetText("LabelSquadIncentive", lang->Get("SQUAD_INCENTIVE"));
}

void SquadBuildingScreen::InitButtons() {
    BuildingInfoScreen::InitButtons();
    ui.OnClick("ButtonCreateSquad", Bind(this, &SquadBuildingScreen::OnCreateSquadClicked));
    ui.OnClick("ButtonJoinSquad", Bind(this, &SquadBuildingScreen::OnJoinSquadClicked));
    buttonInfo = ui.Button("BtnItemInfo");
    buttonInfo->SetVisible(false);
}

// InitControls comes first with the slider count, because the following steps address sliders by
// index. The observer added at the end is removed in OnDestroyElement.
void SquadBuildingScreen::OnLoaded() {
    InitControls(SQUAD_SLIDER_COUNT);
    InitHitpoints(SQUAD_SLIDER_HITPOINTS);
    InitReputation();
    SetStatName(SQUAD_SLIDER_CAPACITY, lang->Get("STARPORT_CAPACITY"));
    SetupTroopGrid();
    UpdateHousingSpace();
    Service::EventManager->RegisterObserver(this, EventId::SquadTroopsReceived);
}

void SquadBuildingScreen::OnScreenLoaded() {
    BuildingInfoScreen::OnScreenLoaded();
    // The base call may have begun to close the screen or left no building selected, and then
    // there is nothing to fill in.
    if (IsClosing() || !selectedBuilding) {
        return;
    }
    if (const Squad* squad = WorldOwnerSquad()) {
        UXSprite* symbol = ui.Sprite("SpriteSquadSymbol");
        symbol->SetVisible(true);
        symbol->SetSpriteName(squad->Symbol);
    } else {
        ui.Show("NoSquad");
        ui.Hide("StorageItemsPanel");
        labelStorage->SetVisible(false);
    }
    // Comes after the squad check, because that branch may just have shown the offer to join or
    // found a squad, which a visitor must not get.
    if (inVisitMode) {
        ui.Hide("NoSquad");
    }
}

// Shows all parts of the bar before filling it, since UpdateReputation hides them again when the
// player holds no reputation item.
void SquadBuildingScreen::InitReputation() {
    SliderControl& bar = *sliders[SQUAD_SLIDER_REPUTATION];
    bar.CurrentLabel->SetVisible(true);
    bar.CurrentSlider->SetVisible(true);
    bar.DescLabel->SetVisible(true);
    bar.Background->SetVisible(true);
    SetStatName(SQUAD_SLIDER_REPUTATION, lang->Get("BUILDING_REPUTATION"));
    UpdateReputation(SQUAD_SLIDER_REPUTATION);
}

void SquadBuildingScreen::UpdateReputation(int32_t sliderIndex) {
    // Reads the current player's inventory and not the base owner's, so on a visit this bar still
    // shows the player's own reputation.
    const Inventory* inventory = Service::CurrentPlayer->Inventory;
    if (!inventory->HasItem(InventoryStorage::INVENTORY_REPUTATION)) {
        SliderControl& bar = *sliders[sliderIndex];
        bar.CurrentLabel->SetVisible(false);
        bar.CurrentSlider->SetVisible(false);
        bar.DescLabel->SetVisible(false);
        bar.Background->SetVisible(false);
        Service::Logger->Warn("No reputation found in your inventory");
        return;
    }
    ShowFraction(sliderIndex, inventory->GetItemAmount(InventoryStorage::INVENTORY_REPUTATION),
                 inventory->GetItemCapacity(InventoryStorage::INVENTORY_REPUTATION));
    ResetPrestigeBar(sliderIndex, PrestigeSliderControl::STAT_REPUTATION_STORAGE);
}

void SquadBuildingScreen::UpdateHousingSpace() {
    ShowFraction(SQUAD_SLIDER_CAPACITY, SquadUtils::GetDonatedTroopStorageUsedByWorldOwner(), buildingInfo->Storage());
    ResetPrestigeBar(SQUAD_SLIDER_CAPACITY, PrestigeSliderControl::STAT_STORAGE);
}

// Troop is read only when members is given. Take senders A 5, B 3, C 2, D 4 and E 1, where B has
// left the squad: A, C and D are named, and the others add up to 3 + 1 = 4.
std::string SquadBuildingScreen::DonatedTroopTooltip(const std::string& troopName, const SquadDonatedTroop* troop,
                                                     const OrderedMap<std::string, std::string>* members) {
    Lang* lang = Service::Lang;
    std::string text = lang->Get("SQUAD_DONATED_TROOP", troopName);
    if (!members) {
        return text;
    }
    int32_t named = 0;
    int32_t others = 0;
    for (const auto& [senderId, amount] : troop->SenderAmounts) {
        const auto name = members->find(senderId);
        // A sender counts as another either because three names are already listed or because the
        // id is no longer among the members.
        if (named < MAX_DONATORS_DISPLAYED && name != members->end()) {
            text += Concat("\n", lang->Get("SQUAD_DONATED_TROOP_SENDER", name->second, amount));
            ++named;
        } else {
            others += amount;
        }
    }
    // With nobody named, a line about others would have nothing to refer to, so the tooltip stays
    // at the troop name.
    if (others > 0 && named > 0) {
        text += Concat("\n", lang->Get("SQUAD_DONATED_TROOP_SENDER_OTHER", others));
    }
    return text;
}

// Builds the grid anew, at loading and again whenever troops arrive.
void SquadBuildingScreen::SetupTroopGrid() {
    InitGrid();
    // Stays empty without a squad, which becomes the null members argument below and gives
    // tooltips without senders.
    std::optional<OrderedMap<std::string, std::string>> members;
    const Squad* squad = WorldOwnerSquad();
    if (squad) {
        members.emplace();
        for (const Ref<SquadMember>& member : squad->MemberList) {
            (*members)[member->MemberID] = member->MemberName;
        }
    }
    for (const Ref<SquadDonatedTroop>& troop : SquadUtils::GetWorldOwnerSquadBuildingTroops()) {
        const int32_t total = troop->GetTotalAmount();
        if (total <= 0) {
            continue;
        }
        // A troop that this client's data lacks cannot be drawn; the lookup reports it.
        TroopTypeVO* record = Service::StaticDataController->Get<TroopTypeVO>(troop->TroopUid);
        const std::string tooltip =
            DonatedTroopTooltip(LangUtils::GetTroopDisplayName(record), troop, members ? &*members : nullptr);
        AddTroopItem(record, total, tooltip);
    }
    // Dropped before the new request card is decided on, so that UpdateTroopRequestState never
    // works on an element of the previous grid.
    requestResendCost = nullptr;
    // Asking needs the player's own base, a squad to ask and free room: with 20 of 20 places used
    // there is no request card, with 19 of 20 there is.
    if (!inVisitMode && squad && SquadUtils::GetDonatedTroopStorageUsedByWorldOwner() < buildingInfo->Storage()) {
        AddTroopRequestItem();
    }
    RepositionGridItems();
}

void SquadBuildingScreen::AddTroopRequestItem() {
    // The clone must exist under this id before ui.Item can address its parts.
    UXElement* item = storageItemGrid->CloneTemplateItem(ITEM_UID_TROOP_REQUEST);
    const ElementScope card = ui.Item(ITEM_UID_TROOP_REQUEST);
    card.Hide("StorageItemsCardTroop");
    card.Hide("WidgetStorageItemsPrestige");
    card.Hide("BtnRequestTroops");
    card.ShowText("LabelBtnRequestTroops", lang->Get("context_RequestTroops"));
    card.OnClick("StorageItemsCard", Bind(this, &SquadBuildingScreen::OnRequestTroopsClicked));
    // Set before UpdateTroopRequestState, which takes a null here to mean that there is no card.
    requestResendCost = card.Element("CostResendRequest");
    storageItemGrid->AddItem(item, TROOP_REQUEST_SORT_ORDER);
    UpdateTroopRequestState();
}

// While the wait since the last request lasts, a new one costs crystals; the price is worked out
// again on each clock tick. Once less than 1 is left, the cost disappears and the clock is
// released.
void SquadBuildingScreen::UpdateTroopRequestState() {
    if (!requestResendCost) {
        StopObservingClockIfIdle();
        return;
    }
    const uint32_t now = Service::ServerAPI->ServerTime();
    const uint32_t requestDate = Service::SquadController->StateManager->TroopRequestDate;
    if (SquadUtils::GetTroopRequestTimeLeft(now, requestDate) >= 1) {
        const int32_t crystals = SquadUtils::GetTroopRequestCrystalCost(now, requestDate);
        requestResendCost->SetVisible(true);
        UXUtils::SetupCostElements(this, "CostResendRequest", ITEM_UID_TROOP_REQUEST, 0, 0, 0, crystals, false);
        requestResendCost->SetEnabled(GameUtils::CanAffordCrystals(crystals));
        StartObservingClock();
        return;
    }
    requestResendCost->SetVisible(false);
    StopObservingClockIfIdle();
}

void SquadBuildingScreen::StartObservingClock() {
    ObserveClock();
}

// Repairs use the same clock to move the hit points, so it keeps running until they are done too.
void SquadBuildingScreen::StopObservingClockIfIdle() {
    if (!IsInRepair()) {
        StopObservingClock();
    }
}

void SquadBuildingScreen::OnViewClockTime(float) {
    if (IsClosing()) {
        return;
    }
    if (IsInRepair()) {
        UpdateHitpoints();
    }
    // Runs on repair ticks as well, and is what stops the clock once neither a repair nor a wait
    // is left.
    UpdateTroopRequestState();
}

void SquadBuildingScreen::OnCreateSquadClicked(UXButton*) {
    Service::ScreenController->AddScreen(New<SquadCreateScreen>(true));
    Service::EventManager->SendEvent(EventId::SquadEdited);
    Close(nullptr);
}

void SquadBuildingScreen::OnJoinSquadClicked(UXButton*) {
    Service::ScreenController->AddScreen(New<SquadJoinScreen>());
    Service::EventManager->SendEvent(EventId::SquadEdited);
    Close(nullptr);
}

void SquadBuildingScreen::OnRequestTroopsClicked(UXButton*) {
    Service::EventManager->SendEvent(EventId::SquadNext);
    Service::SquadController->ShowTroopRequestScreen({}, false);
}

EatResponse SquadBuildingScreen::OnEvent(EventId id, const Cookie& cookie) {
    // Grid and capacity bar change together, and only while the bars are on show. The base class
    // gets the event in any case.
    if (id == EventId::SquadTroopsReceived && IsShowingBars()) {
        SetupTroopGrid();
        UpdateHousingSpace();
    }
    return BuildingInfoScreen::OnEvent(id, cookie);
}

void SquadBuildingScreen::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, EventId::SquadTroopsReceived);
    BuildingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
