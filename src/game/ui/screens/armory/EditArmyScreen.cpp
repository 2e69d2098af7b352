/*
 * Lets the player mark units of the army for removal and removes them together on confirming. The
 * screen keeps two maps by unit uid: what the army holds, and the marks, stored as negative
 * amounts. Refresh rebuilds the first from the inventory, cuts the marks down to fit and redraws
 * the cards and labels; it runs on loading, on a reset and on each army event. Pressing a card
 * adds marks one at a time, and nothing leaves the army until OnConfirmEditArmyClicked hands the
 * marks over.
 */
#include "game/ui/screens/armory/EditArmyScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/screens/HoldRepeater.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/views/fx/effects/MobilizationEffectsManager.h"

namespace kelvos {

namespace {

// Shared by registering, unregistering and the test in OnEvent, so the three can't drift apart.
constexpr std::array ARMY_CHANGE_EVENTS = {EventId::InventoryTroopUpdated, EventId::InventoryHeroUpdated,
                                           EventId::InventorySpecialAttackUpdated};

// Cards are created and looked up by this name, so both sides have to go through this function.
std::string EditArmyCardUid(IDeployableVO* unit) {
    return "editArmy_" + unit->Uid();
}

}  // namespace

EditArmyScreen::EditArmyScreen() : ClosableScreen("gui_modal_edit_army"), holdRepeater(New<HoldRepeater>()) {}

// The table must exist before Refresh, which creates the cards in it.
void EditArmyScreen::OnScreenLoaded() {
    for (const EventId id : ARMY_CHANGE_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
    InitButtons();
    InitLabels();
    InitArmyTable();
    Refresh();
}

void EditArmyScreen::InitButtons() {
    ClosableScreen::InitButtons();
    ui.OnClick("BtnResetEditArmy", Bind(this, &EditArmyScreen::OnResetEditArmyClicked));
    ui.OnClick("BtnConfirmEditArmy", Bind(this, &EditArmyScreen::OnConfirmEditArmyClicked));
    ui.SetText("LabelResetEditArmy", lang->Get("edit_army_reset"));
    ui.SetText("LabelConfirmEditArmy", lang->Get("s_Confirm"));
}

void EditArmyScreen::InitLabels() {
    ui.SetText("LabelTitleEditArmy", lang->Get("edit_army_title"));
    ui.SetText("LabelInstructions", lang->Get("edit_army_instructions"));
    ui.SetText("LabelEditArmyDisclaimer", lang->Get("edit_army_disclaimer"));
}

void EditArmyScreen::InitArmyTable() {
    editArmyTable = ui.Table("TableEditArmy", "CardEditArmy");
    // Orders can repeat. If A and B hold orders 0 and 1, A leaves and C joins after B, the next
    // count gives C order 1 while B's card still has it.
    editArmyTable->DupeOrdersAllowed = true;
    // A drag scrolls the table, so it must not go on marking units as a hold would.
    editArmyTable->OnDrag = Bind(this, &EditArmyScreen::StopHolding);
}

void EditArmyScreen::Refresh() {
    UpdateArmyCards();
    UpdateCapacityLabels();
}

// The steps depend on each other: all counts drop to zero, the inventory fills in those still
// held, the marks are clamped to the new counts, and only then are the cards redrawn.
void EditArmyScreen::UpdateArmyCards() {
    // A unit that has left the army keeps its card, at zero.
    for (const std::string& uid : KeysOf(deployableUnitCounts)) {
        deployableUnitCounts[uid].count = 0;
    }
    // Each kind of unit starts from its own order, which keeps troops, starships and heroes
    // grouped in the table.
    TrackUnits(GameUtils::GetAllWorldOwnerTroopCounts(), false, 0);
    TrackUnits(GameUtils::GetAllWorldOwnerSpecialAttackCounts(), true, STARSHIP_START_ORDER);
    TrackUnits(GameUtils::GetAllWorldOwnerHeroCounts(), false, HERO_START_ORDER);
    ClampMarksToInventory();

    for (const auto& [uid, held] : deployableUnitCounts) {
        SetupEditArmyCard(held);
    }
    constexpr int REPOSITION_FRAMES = 2;
    editArmyTable->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
}

void EditArmyScreen::TrackUnits(const std::vector<InventoryItemAmountTO>& counts, bool starships, int order) {
    for (const InventoryItemAmountTO& entry : counts) {
        if (entry.ItemAmount < 1) {
            continue;
        }
        IDeployableVO* unit = ScreenHelpers::FindUnit(entry.ItemUId, starships);
        // Has to be tested before the assignment below, which adds the key. A unit already known
        // keeps its card and its place, and only its count is updated.
        if (!deployableUnitCounts.contains(entry.ItemUId)) {
            CreateEditArmyCard(unit, order);
        }
        deployableUnitCounts[entry.ItemUId] = {unit, entry.ItemAmount};
        ++order;
    }
}

// The army can shrink under the marks, and a finished research replaces a unit's uid altogether.
void EditArmyScreen::ClampMarksToInventory() {
    // With 5 marked and 3 left in the army, the entry goes from -5 to -3. With none left it is
    // erased, so confirming asks for nothing that the army no longer has.
    for (const std::string& uid : KeysOf(deployablesToRemove)) {
        const int marked = std::min(MarkedCount(uid), deployableUnitCounts[uid].count);
        if (marked == 0) {
            deployablesToRemove.erase(uid);
        } else {
            deployablesToRemove[uid] = -marked;
        }
    }
}

// Turns the stored negative amount into a positive count. A unit without an entry has no marks.
int EditArmyScreen::MarkedCount(const std::string& uid) const {
    return -GetOr(deployablesToRemove, uid);
}

void EditArmyScreen::CreateEditArmyCard(IDeployableVO* unit, int order) {
    const ElementScope card = ui.Item(EditArmyCardUid(unit));
    UXElement* item = editArmyTable->CloneTemplateItem(card.Uid());
    item->Tag = unit->Uid();
    editArmyTable->AddItem(item, order);

    card.ShowLevel("LabelTroopLevelEditArmyCard", "SpriteTroopLevelPlateEditArmyCard", LangUtils::GetLevelText(unit));
    ScreenHelpers::SetupSkinnedIcon(unit, card.Sprite("SpriteTroopsImageEditArmyCard"));
    card.Show("WidgetTroopsEditArmyCardPrestige", unit->Prestige());
    FactionDecal::UpdateDeployableDecal(card.Uid(), editArmyTable, unit, "SpriteHeroDecalEditArmyCard");
    UXUtils::SetCardQuality(this, editArmyTable, card.Uid(), ScreenHelpers::ArmyCardQuality(unit),
                            "TroopsEditArmyCardBgQ{0}", "TroopsEditArmyCardBgDefault");

    // No click handler is set here: OnRemoveTroopButtonPressed installs it afresh on each press.
    UXButton* button = card.Button("BtnEditArmyCard");
    button->Tag = unit;
    button->OnPressed = Bind(this, &EditArmyScreen::OnRemoveTroopButtonPressed);
    button->OnReleased = Bind(this, &EditArmyScreen::StopHolding);
}

// The unit must already be in deployableUnitCounts, as at() does not add a missing one.
int EditArmyScreen::UnmarkedCount(IDeployableVO* unit) const {
    return deployableUnitCounts.at(unit->Uid()).count - MarkedCount(unit->Uid());
}

// A card with all its units marked is dimmed but stays in the table, so a reset can bring it back
// to its full count.
void EditArmyScreen::SetupEditArmyCard(const HeldUnit& held) {
    const ElementScope card = ui.Item(EditArmyCardUid(held.unit));
    const int left = UnmarkedCount(held.unit);
    card.Show("SpriteDimEditArmyCard", left == 0);
    card.SetText("LabelTroopsEditArmyCard", LangUtils::GetMultiplierText(left));
}

// The labels show the army as it would be after confirming: the totals come from the inventory,
// and the marked units are then taken off.
void EditArmyScreen::UpdateCapacityLabels() {
    const Inventory& inventory = *Service::CurrentPlayer->Inventory;
    int troops = 0;
    int troopCapacity = 0;
    GameUtils::GetStarportTroopCounts(troops, troopCapacity);
    int starships = inventory.SpecialAttack->GetTotalStorageAmount();
    int heroes = inventory.Hero->GetTotalStorageAmount();

    for (const auto& [uid, held] : deployableUnitCounts) {
        const auto* troop = Cast<TroopTypeVO>(held.unit);
        // Picks the total to lower: anything that isn't a TroopTypeVO counts as a starship, and
        // troops are split into heroes and the rest. Marking 2 units of size 3 lowers the chosen
        // total by 6.
        int& used = !troop ? starships : (troop->Type() == TroopType::Hero ? heroes : troops);
        used -= MarkedCount(uid) * held.unit->Size();
    }
    ui.SetText("LabelEditArmyCapA", lang->Get("edit_army_troop_capacity", troops, troopCapacity));
    ui.SetText("LabelEditArmyCapB", lang->Get("edit_army_startship_capcaity", starships,
                                              inventory.SpecialAttack->GetTotalStorageCapacity()));
    ui.SetText("LabelEditArmyCapC",
               lang->Get("edit_army_hero_capcaity", heroes, inventory.Hero->GetTotalStorageCapacity()));
}

// A press prepares for both outcomes. A quick tap marks one unit through OnClicked, while a hold
// marks them through the repeater, whose first call clears OnClicked. The Ref keeps the button
// alive for as long as the repeater's callback is held.
void EditArmyScreen::OnRemoveTroopButtonPressed(UXButton* button) {
    button->OnClicked = Bind(this, &EditArmyScreen::OnRemoveTroop);
    holdRepeater->Start(Bind(this, [this, held = Ref(button)] { OnRemoveTroop(held); }));
}

void EditArmyScreen::OnRemoveTroop(UXButton* button) {
    // Until the next press, so that letting go after a hold is no tap.
    button->OnClicked = nullptr;
    auto* unit = button->Tag.As<IDeployableVO>();
    // The test keeps marks from exceeding the units held. The first mark creates the entry at 0
    // and lowers it to -1.
    if (UnmarkedCount(unit) > 0) {
        --deployablesToRemove[unit->Uid()];
        SetupEditArmyCard(deployableUnitCounts.at(unit->Uid()));
        UpdateCapacityLabels();
    }
    // Checked again after marking, so a hold ends with the last unit and doesn't keep firing on an
    // empty card.
    if (UnmarkedCount(unit) == 0) {
        StopHolding();
    }
}

void EditArmyScreen::StopHolding() {
    holdRepeater->Stop();
}

// Dropping the marks is enough, since the inventory was never touched; Refresh then restores the
// counts on the cards and labels.
void EditArmyScreen::OnResetEditArmyClicked() {
    deployablesToRemove.clear();
    Refresh();
}

void EditArmyScreen::OnConfirmEditArmyClicked() {
    if (IsClosing()) {
        return;
    }
    // Taken out first: each removal raises an event that would clamp the marks while they are read.
    GameUtils::RemoveDeployables(std::exchange(deployablesToRemove, {}));
    // These updates follow the removal so that they reflect the reduced army.
    Service::MobilizationEffectsManager->UpdateAllEffects();
    StorageSpreadUtils::UpdateAllStarportFullnessMeters();
    Close({});
}

EatResponse EditArmyScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (Contains(ARMY_CHANGE_EVENTS, id)) {
        Refresh();
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void EditArmyScreen::OnDestroyElement() {
    for (const EventId id : ARMY_CHANGE_EVENTS) {
        Service::EventManager->UnregisterObserver(this, id);
    }
    // The repeater is stopped before the table is cleared, since its callback would still work on
    // the cards.
    StopHolding();
    ScreenHelpers::ClearList(editArmyTable);
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
