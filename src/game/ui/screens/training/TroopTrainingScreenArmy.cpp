/*
 * Draws the strip of cards for the units the player owns, in three blocks: troops, then starships,
 * then heroes, told apart by ranges of sort orders with spacers between them. The strip is filled
 * once from the inventory totals, and UpdateArmyTable then adjusts one card per inventory event.
 * Cards and spacers share one table and are found by their Tag, a unit uid or a spacer uid. The
 * last changed card is remembered in a field, and a single restartable timer later scrolls to it,
 * so whatever removes a card must also clear that field.
 */
#include "game/ui/screens/training/TroopTrainingScreen.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/armory/EditArmyScreen.h"

namespace kelvos {

namespace {

// Names the card's elements, whereas the item's Tag holds the bare unit uid; searches by Tag must
// not use this prefix.
std::string ArmyCardUid(const std::string& unitUid) {
    return "army_" + unitUid;
}

std::string ArmySpacerUid(int order) {
    return Concat("ArmySpacer", order);
}

}  // namespace

void TroopTrainingScreen::InitArmyTable() {
    // The army is the same in every building, so the strip stays when the player steps to the next.
    if (armyTable) {
        return;
    }
    armyTable = ui.Table("CurrentArmyScrollTable", "CurrentArmyScrollTemplateCard");
    // Orders can repeat. Three troop cards of one unit each have orders 0, 1 and 2; if the middle
    // one goes and another kind arrives, UpdateArmyTable computes 3 - 1 = 2 again.
    armyTable->DupeOrdersAllowed = true;
    ui.Hide("CurrentArmyScrollTemplateSpacer");

    const auto addCards = [this](const std::vector<InventoryItemAmountTO>& counts, bool starships, int order) {
        for (const InventoryItemAmountTO& held : counts) {
            if (held.ItemAmount > 0) {
                CreateArmyCardEntry(ScreenHelpers::FindUnit(held.ItemUId, starships), held.ItemAmount, order++);
            }
        }
    };
    // Each block counts up from its own start, so troops have 0 to 999 before the first spacer's
    // order, 1000.
    addCards(GameUtils::GetAllWorldOwnerTroopCounts(), false, 0);
    addCards(GameUtils::GetAllWorldOwnerSpecialAttackCounts(), true, ARMY_SPECIAL_ATTACK_START_ORDER);
    addCards(GameUtils::GetAllWorldOwnerHeroCounts(), false, ARMY_HERO_START_ORDER);
    UpdateArmySpacers();
    armyTable->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
}

UXElement* TroopTrainingScreen::CreateArmyCardEntry(IDeployableVO* unit, int count, int order) {
    const ElementScope card = ui.Item(ArmyCardUid(unit->Uid()));
    UXElement* item = armyTable->CloneTemplateItem(card.Uid());
    item->Tag = unit->Uid();
    armyTable->AddItem(item, order);
    UXUtils::ResetElementForAnimator(this, item, card.Element("CurrentArmyFlourish"), card.Uid());
    item->InitAnimator();
    SetupArmyCardEntry(card.Uid(), unit, count);
    return item;
}

void TroopTrainingScreen::SetupArmyCardEntry(const std::string& itemUid, IDeployableVO* unit, int count) {
    const ElementScope card = ui.Item(itemUid);
    // The label's Tag keeps the shown count as a number; UpdateArmyTable reads it back to tell a
    // gain from a loss.
    card.SetText("LabelTroopsCurrentArmy", LangUtils::GetMultiplierText(count))->Tag = count;
    card.ShowLevel("LabelTroopLevelCurrentArmy", "SpriteTroopLevelPlateCurrentArmy", LangUtils::GetLevelText(unit));
    ScreenHelpers::SetupSkinnedIcon(unit, card.Sprite("SpriteTroopsImage"));
    card.Show("WidgetTroopsCurrentArmyPrestige", unit->Prestige());
    FactionDecal::UpdateDeployableDecal(itemUid, armyTable, unit);
    UXUtils::SetCardQuality(this, armyTable, itemUid, ScreenHelpers::ArmyCardQuality(unit), "TroopsCurrentArmyBgQ{0}",
                            "TroopsCurrentArmyBgDefault");
}

UXElement* TroopTrainingScreen::GetArmyTableItem(const std::string& tag) const {
    for (UXElement* item : armyTable->GetElementList()) {
        if (item->Tag == Cookie(tag)) {
            return item;
        }
    }
    return nullptr;
}

// A spacer's order is one below the start of the block it precedes, 1000 or 2000. With troops and
// heroes but no starships only the one at 2000 appears; with heroes alone there is none.
void TroopTrainingScreen::UpdateArmySpacers() {
    const bool hasTroops = GameUtils::GetNumberOfWorldOwnerTroops() > 0;
    const bool hasStarships = GameUtils::GetNumberOfWorldOwnerSpecialAttacks() > 0;
    const bool hasHeroes = GameUtils::GetNumberOfWorldOwnerHeroes() > 0;
    SetArmySpacer(ARMY_SPECIAL_ATTACK_START_ORDER - 1, hasStarships && hasTroops);
    SetArmySpacer(ARMY_HERO_START_ORDER - 1, hasHeroes && (hasStarships || hasTroops));
}

// Does nothing if the spacer is already in the wanted state, so it can run after every change of
// the table.
void TroopTrainingScreen::SetArmySpacer(int order, bool wanted) {
    const std::string uid = ArmySpacerUid(order);
    UXElement* spacer = GetArmyTableItem(uid);
    if (wanted && !spacer) {
        spacer = armyTable->CloneItem(uid, ui.Element("CurrentArmyScrollTemplateSpacer"));
        spacer->Tag = uid;
        // The template was hidden in InitArmyTable, so the clone is shown explicitly.
        spacer->SetVisible(true);
        armyTable->AddItem(spacer, order);
    } else if (!wanted && spacer) {
        RemoveArmyCard(spacer);
    }
}

// Forgets the card first if it is the scroll target, since a pending timer would otherwise act on
// a destroyed element.
void TroopTrainingScreen::RemoveArmyCard(UXElement* card) {
    if (card == lastUpdatedArmyTableItem) {
        lastUpdatedArmyTableItem = nullptr;
    }
    armyTable->RemoveItem(card);
    DestroyElement(card);
}

// Events other than the hero and special attack ones are handled as troops. Heroes share the troop
// record type, so only their count and order differ. The inventory must already include the
// change: the first starship gets 1001 - 1 + 1 = 1001.
void TroopTrainingScreen::UpdateArmyTable(const std::string& unitUid, EventId eventId) {
    // A new card goes behind the others of its block.
    IDeployableVO* unit = Service::StaticDataController->GetOptional<TroopTypeVO>(unitUid);
    int count = GameUtils::GetWorldOwnerTroopCount(unitUid);
    int order = GameUtils::GetNumberOfWorldOwnerTroops() - 1;
    if (eventId == EventId::InventoryHeroUpdated) {
        count = GameUtils::GetWorldOwnerHeroCount(unitUid);
        order = ARMY_HERO_START_ORDER - 1 + GameUtils::GetNumberOfWorldOwnerHeroes();
    } else if (eventId == EventId::InventorySpecialAttackUpdated) {
        unit = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(unitUid);
        count = GameUtils::GetWorldOwnerSpecialAttackCount(unitUid);
        order = ARMY_SPECIAL_ATTACK_START_ORDER - 1 + GameUtils::GetNumberOfWorldOwnerSpecialAttacks();
    }
    if (!unit) {
        Service::Logger->Error("UpdateArmyTable Unit Not found for: " + unitUid);
        return;
    }

    UXElement* item = GetArmyTableItem(unitUid);
    if (!item) {
        if (count > 0) {
            lastUpdatedArmyTableItem = CreateArmyCardEntry(unit, count, order);
            UpdateArmySpacers();
            // The scroll waits for the layout, because the new card has no final position before
            // it.
            armyTable->RepositionItemsFrameDelayed(Bind(this, &TroopTrainingScreen::ScrollToLastestItem),
                                                   REPOSITION_FRAMES);
        }
        return;
    }

    // Must be read before SetupArmyCardEntry overwrites the label's Tag with the new count.
    const int shownCount = ui.Item(ArmyCardUid(unitUid)).Label("LabelTroopsCurrentArmy")->Tag.As<int>();
    if (count > 0) {
        lastUpdatedArmyTableItem = item;
        SetupArmyCardEntry(ArmyCardUid(unitUid), unit, count);
    } else {
        RemoveArmyCard(item);
        UpdateArmySpacers();
        armyTable->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
    }
    // Going from 3 to 4, or staying at 3, scrolls to the card. Going from 3 to 2, or to none, may
    // have freed housing, so a finished unit that was waiting for room is checked again.
    if (count >= shownCount) {
        ScrollToLastestItem();
    } else {
        RefreshBlockedContract();
    }
}

void TroopTrainingScreen::ScrollToLastestItem() {
    float delay = GameConstants::TRAINING_SCREEN_ARMY_UPDATE_DELAY;
    // A sample first plays its own feedback.
    if (std::exchange(wasLastItemSample, false)) {
        delay += GameConstants::TRAINING_SCREEN_SAMPLE_FEEDBACK_DELAY;
    }
    ScrollArmyTableToLatestItemDelayed(delay);
}

void TroopTrainingScreen::ScrollArmyTableToLatestItemDelayed(float delay) {
    // A newer update replaces the pending scroll, so several quick changes end in one scroll to
    // the last of them.
    GameUtils::EnsureTimerKilled(armyFlourishTimer);
    armyFlourishTimer = Service::ViewTimerManager->CreateViewTimer(
        std::max(delay, 0.0f), false, Bind(this, &TroopTrainingScreen::ScrollArmyTableToLatestItem));
}

void TroopTrainingScreen::ScrollArmyTableToLatestItem() {
    armyFlourishTimer = 0;
    // RemoveArmyCard may have cleared the target while the timer ran.
    if (!lastUpdatedArmyTableItem) {
        return;
    }
    if (armyTable->CanScroll()) {
        armyTable->ScrollToItem(lastUpdatedArmyTableItem);
    }
    if (!IsASpecialSample(lastUpdatedArmyTableItem->Tag.As<std::string>())) {
        lastUpdatedArmyTableItem->SetTrigger("show");
    }
}

void TroopTrainingScreen::OnAdjustArmyClicked() {
    // Spacers count as items too, but they exist only beside unit cards, so zero items means no
    // units.
    if (armyTable->Count() == 0) {
        ScreenHelpers::ShowError("training_empty_army");
    } else {
        Service::ScreenController->AddScreen(New<EditArmyScreen>());
    }
}

}  // namespace kelvos
