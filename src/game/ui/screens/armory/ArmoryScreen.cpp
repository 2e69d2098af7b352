/*
 * Draws two grids of equipment cards, one for the active pieces and one for the inactive pieces on
 * the current tab. Both kinds of card start in CreateCommonEquipmentCard and carry a
 * SortableEquipment tag, which sorting, removal and refreshing read back. A tap to activate or
 * cancel ends in a call to the armory controller, and the cards move only when the matching event
 * reaches OnEquipmentChanged. The grids are coupled: checking an inactive card against the free
 * capacity may put an empty slot card into the active grid, so the active grid has to be set up
 * first.
 */
#include "game/ui/screens/armory/ArmoryScreen.h"

#include "game/board/ArmoryController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/ArmorySortUtils.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/values/SortableEquipment.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/armory/EquipmentInfoScreen.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

namespace {

// Advanced and Elite have colours of their own, and any other quality falls back to the grey-green
// default. The byte values are scaled to the 0 to 1 range, so a red of 54 becomes about 0.21, and
// alpha is 1.
Color EquipmentQualityColor(ShardQuality quality) {
    const auto fromBytes = [](float red, float green, float blue) {
        return Color{red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f};
    };
    switch (quality) {
        case ShardQuality::Advanced:
            return fromBytes(54, 87, 255);
        case ShardQuality::Elite:
            return fromBytes(224, 138, 10);
        default:
            return fromBytes(138, 140, 110);
    }
}

// The outlines are tinted first, at full alpha, because the same colour variable is then made
// translucent for the glow. Setting the alpha earlier would fade the outlines too.
void TintByQuality(const ElementScope& card, EquipmentVO* equipment, const char* glow,
                   std::initializer_list<const char*> outlines) {
    constexpr float GLOW_ALPHA = 0.4f;
    Color color = EquipmentQualityColor(equipment->Quality());
    for (const char* outline : outlines) {
        card.Sprite(outline)->SetColor(color);
    }
    color.a = GLOW_ALPHA;
    card.Sprite(glow)->SetColor(color);
}

ActiveArmory* PlayersArmory() {
    return Service::CurrentPlayer->ActiveArmory;
}

// Resolves the armory's uids into records, in the armory's own order. The vector is built anew on
// each call, so a caller may keep or move it while the armory changes.
std::vector<Ref<EquipmentVO>> ActiveEquipmentRecords() {
    std::vector<Ref<EquipmentVO>> records;
    for (const std::string& uid : PlayersArmory()->Equipment) {
        records.emplace_back(Service::StaticDataController->Get<EquipmentVO>(uid));
    }
    return records;
}

}  // namespace

// The building is optional: without one, buildingInfo stays null and the title is left blank.
// Observing starts here, before the grids exist, which is why OnEvent tests activeGrid.
ArmoryScreen::ArmoryScreen(SmartEntity* armoryBuilding)
    : ClosableScreen("gui_armory"), equipmentTabs(New<EquipmentTabHelper>()) {
    if (armoryBuilding) {
        buildingInfo = armoryBuilding->BuildingComp->BuildingType;
    }
    Service::EventManager->RegisterObserver(this, {EventId::EquipmentActivated, EventId::EquipmentDeactivated});
}

// The order matters. Filling the inactive grid can add a card to the active one, and the tab
// callback rebuilds the inactive grid, so the active grid comes first and the tabs come after
// both.
void ArmoryScreen::OnScreenLoaded() {
    InitLabels();
    InitActiveGrid();
    InitInactiveGrid();
    InitTabs();
    InitButtons();
}

void ArmoryScreen::InitLabels() {
    ui.SetText("LabelTitle", buildingInfo ? LangUtils::GetBuildingInfoString(buildingInfo) : "");
    ui.SetText("LabelEquipment", lang->Get("ARMORY_CTA"));
    UpdateCapacityLabel();
}

// Shows the capacity in use next to the maximum. It has to run again after each change to the
// active set, as OnEquipmentChanged does.
void ArmoryScreen::UpdateCapacityLabel() {
    ui.SetText("LabelEquipmentActive",
               lang->Get("ARMORY_CAPACITY", ArmoryUtils::GetCurrentActiveEquipmentCapacity(PlayersArmory()),
                         PlayersArmory()->MaxCapacity));
}

// Keys each title by the tab's integer value, the same value that IsOnCurrentTab casts back. The
// text id is built from the enumerator's name in upper case, so a new tab also needs a matching
// EQUIPMENT_TAB_ string. Being static, it reads Service::Lang instead of the screen's own lang.
OrderedMap<int, std::string> ArmoryScreen::EquipmentTabTitles() {
    OrderedMap<int, std::string> titles;
    for (const EquipmentTab tab : EnumValues<EquipmentTab>()) {
        titles[ToInt(tab)] = Service::Lang->Get("EQUIPMENT_TAB_" + Text::ToUpper(ToString(tab)));
    }
    return titles;
}

void ArmoryScreen::InitTabs() {
    // Choosing a tab runs RecreateInactiveGrid, which reads the current tab from the helper
    // through IsOnCurrentTab.
    equipmentTabs->CreateTabs(this, Bind(this, &ArmoryScreen::RecreateInactiveGrid), EquipmentTabTitles(),
                              ToInt(EquipmentTab::All));
    equipmentTabs->SetSelectable(true);
}

// Valid for the cards of both grids, including the empty slot, whose tag holds no equipment.
// Buttons are different: their tag is the EquipmentVO itself.
SortableEquipment* ArmoryScreen::TagOf(UXElement* card) {
    return card->Tag.As<SortableEquipment>();
}

// The parts of an active card are named like those of an inactive one, with "Active" after "Equipment".
UXElement* ArmoryScreen::CreateCommonEquipmentCard(UXGrid* grid, EquipmentVO* equipment) {
    // The grid decides the kind of card, and with it the prefix of the part names: the name label
    // is LabelEquipmentActiveName in the active grid and LabelEquipmentName in the other.
    const bool active = grid == activeGrid;
    const std::string kind = active ? "EquipmentActive" : "Equipment";
    // The card is named by the equipment's uid, and later lookups through ui.Item depend on that
    // name. It is not in the grid yet: the caller finishes it and then adds it with the order it
    // wants.
    UXElement* item = grid->CloneTemplateItem(equipment->Uid());
    item->Tag = New<SortableEquipment>(Service::CurrentPlayer, equipment);

    const ElementScope card = ui.Item(equipment->Uid());
    card.SetText(Concat("Label", kind, "Name"), LangUtils::GetEquipmentDisplayName(equipment));
    // The level is shown only for equipment the player owns.
    card.ShowText(Concat("Label", kind, "Level"), LangUtils::GetLevelText(equipment),
                  ArmoryUtils::IsEquipmentOwned(Service::CurrentPlayer, equipment));
    ProjectorConfig* config =
        ProjectorUtils::GenerateEquipmentConfig(equipment, card.Sprite(Concat("Sprite", kind, "ItemImage")), !active);
    ScreenHelpers::Project(config, active ? AnimationPreference::AnimationPreferred : AnimationPreference::NoAnimation);
    // The quality number fills the {0} in the frame's name. There may be no frame to return, hence
    // the test.
    if (UXElement* frame =
            UXUtils::SetCardQuality(this, grid, card.Uid(), ToInt(equipment->Quality()), kind + "ItemCardQ{0}")) {
        frame->SkipBoundsCalculations(true);
    }
    return item;
}

// Null removes the empty slot card.
void ArmoryScreen::RemoveCard(UXGrid* grid, EquipmentVO* equipment) {
    // Removes at most one card and does nothing if none matches. Returning straight after the
    // removal also means the loop never goes on over a list it has just changed.
    for (UXElement* card : grid->GetElementList()) {
        // By id, because a research may have changed the level since the card was made.
        const EquipmentVO* shown = TagOf(card)->Equipment;
        // The ids are compared only when both sides have equipment. Otherwise at least one is
        // null, and the pointers are equal only if both are, so a null argument matches the empty
        // slot and never a real card.
        if (shown && equipment ? shown->EquipmentID() == equipment->EquipmentID() : shown == equipment) {
            grid->RemoveItem(card);
            DestroyElement(card);
            return;
        }
    }
}

void ArmoryScreen::InitActiveGrid() {
    activeGrid = ui.Grid("GridEquipmentActive", "EquipmentActiveItemTemplate");
    activeGrid->DupeOrdersAllowed = true;
    activeGrid->SetSortModeCustom();
    activeGrid->SetSortComparisonCallback(&ArmoryScreen::SortActiveGrid);
    // Cards are stamped in the armory's order, so the last piece in that list gets the highest
    // index and is shown first.
    for (EquipmentVO* equipment : ActiveEquipmentRecords()) {
        // Records not meant for the player get no card, though the capacity label is worked out
        // from the whole armory.
        if (equipment->PlayerFacing()) {
            AddActiveCard(equipment);
        }
    }
    RewindActiveGrid();
}

int ArmoryScreen::SortActiveGrid(UXElement* a, UXElement* b) {
    using enum EquipmentSortMethod;
    // The empty slot sorts ahead of everything, then the highest index. Cards stamped 1, 2 and 3
    // appear as 3, 2, 1, with the empty slot, if there is one, before the 3. OfferEmptySlotFor
    // relies on that first place.
    return ArmorySortUtils::SortWithList(TagOf(a), TagOf(b),
                                         {EmptyEquipment, DecrementingIndex, IncrementingEmptyIndex});
}

// The scroll waits for the delayed repositioning, so that it acts on the new layout and not on the
// old one.
void ArmoryScreen::RewindActiveGrid() {
    activeGrid->RepositionItemsFrameDelayed([](AbstractUXList* list) { list->Scroll(0.0f); });
}

void ArmoryScreen::AddActiveCard(EquipmentVO* equipment) {
    UXElement* item = CreateCommonEquipmentCard(activeGrid, equipment);
    // Incremented before use, so real cards start at 1 and order 0 is left to the empty slot. The
    // counter never goes down: a piece that is cancelled and activated again gets a new highest
    // number and returns to the front.
    TagOf(item)->IncrementingIndex = ++activeCardID;
    const ElementScope card = ui.Item(equipment->Uid());
    // These two parts of the template belong to the empty slot alone.
    card.HideAll({"LabelEquipmentActiveInstructions", "SpriteEquipmentActiveImageEmptySlot"});
    // Both buttons are tagged with the record, which the handlers read back to learn which piece
    // was meant.
    card.OnClick("BtnEquipmentActiveCancel", Bind(this, &ArmoryScreen::OnCancelButtonClicked), equipment);
    card.OnClick("BtnEquipmentActiveItemCard", Bind(this, &ArmoryScreen::OnActiveCardButtonClicked), equipment);
    TintByQuality(card, equipment, "SpriteEquipmentActiveImageBkgGlow", {"SpriteEquipmentActiveImageBkgStroke"});
    activeGrid->AddItem(item, activeCardID);
}

// The name is a fixed one, so only one such card should exist at a time. OfferEmptySlotFor checks
// for it before calling this.
UXElement* ArmoryScreen::CreateEmptyCard() {
    UXElement* item = activeGrid->CloneTemplateItem(EMPTY_CARD_UID);
    // The null equipment is what marks the card as the empty slot, both for HasEquipment and for
    // RemoveCard with a null argument.
    item->Tag = New<SortableEquipment>(static_cast<EquipmentVO*>(nullptr), 0);
    const ElementScope card = ui.Item(EMPTY_CARD_UID);
    card.Button("BtnEquipmentActiveItemCard")->SetEnabled(false);
    // The clone comes with every part of a normal card, so whatever describes a piece is hidden
    // and only the instruction is left. A new part in the template would have to be hidden here as
    // well.
    card.HideAll({"LabelEquipmentActiveName", "LabelEquipmentActiveLevel", "SpriteEquipmentActiveItemImage",
                  "BtnEquipmentActiveCancel", "SpriteEquipmentActiveImageBkg", "SpriteEquipmentActiveGradientBottom",
                  "SpriteEquipmentActiveImageBkgGlow", "SpriteEquipmentActiveImageBkgStroke"});
    UXUtils::HideGridQualityCards(activeGrid, EMPTY_CARD_UID, "EquipmentActiveItemCardQ{0}");
    card.ShowText("LabelEquipmentActiveInstructions", lang->Get("ACTIVATE_INSTRUCTION"));
    return item;
}

// Called for each piece that could be activated now. The empty slot needs room to spare: an exact fit gets none.
void ArmoryScreen::OfferEmptySlotFor(int size) {
    // Only the first item is looked at, which is enough because the empty slot is added with order
    // 0 and sorted to the front. An empty grid is ruled out before item 0 is read.
    const bool hasEmptySlot = activeGrid->Count() > 0 && !TagOf(activeGrid->GetItem(0))->HasEquipment();
    const int freeCapacity =
        PlayersArmory()->MaxCapacity - ArmoryUtils::GetCurrentActiveEquipmentCapacity(PlayersArmory());
    // With a maximum of 10 and 6 in use, 4 are free: a piece of size 3 brings up the slot, one of
    // size 4 does not.
    if (!hasEmptySlot && freeCapacity > size) {
        activeGrid->AddItem(CreateEmptyCard(), 0);
        RewindActiveGrid();
    }
}

void ArmoryScreen::InitInactiveGrid() {
    inactiveGrid = ui.Grid("EquipmentGrid", "EquipmentItemTemplate");
    inactiveGrid->DupeOrdersAllowed = true;
    inactiveGrid->SetSortModeCustom();
    inactiveGrid->SetSortComparisonCallback(&ArmoryScreen::SortInactiveGrid);
    // Needs activeGrid, since the rebuild first removes the empty slot from it.
    RecreateInactiveGrid();
}

// The drawn order. The list, which the info screen browses, ranks quality above the planet instead.
int ArmoryScreen::SortInactiveGrid(UXElement* a, UXElement* b) {
    using enum EquipmentSortMethod;
    return ArmorySortUtils::SortWithList(
        TagOf(a), TagOf(b), {UnlockedEquipment, RequirementsMet, CurrentPlanet, Quality, CapacitySize, Alphabetical});
}

// The cast is sound because the tabs were created with ToInt of the same enum as their keys.
bool ArmoryScreen::IsOnCurrentTab(EquipmentVO* equipment) const {
    return EquipmentTabHelper::IsEquipmentValidForTab(equipment, static_cast<EquipmentTab>(equipmentTabs->CurrentTab));
}

std::vector<EquipmentVO*> ArmoryScreen::GenerateInactiveEquipmentList() const {
    CurrentPlayer* player = Service::CurrentPlayer;
    std::vector<SortableEquipment*> list;
    // The catalog lists equipment ids, not levels, so each id yields at most one record, the one
    // current for the player. An id without a record is skipped.
    for (const std::string& id : Service::EquipmentUpgradeCatalog->GetIDCollection()) {
        EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(id);
        if (equipment && equipment->Faction() == player->Faction() && equipment->PlayerFacing() &&
            !ArmoryUtils::IsEquipmentActive(player, equipment) && IsOnCurrentTab(equipment)) {
            list.push_back(New<SortableEquipment>(player, equipment));
        }
    }
    using enum EquipmentSortMethod;
    // Earlier criteria outrank later ones, so the name only settles ties between pieces equal in
    // all the rest.
    ArmorySortUtils::SortWithPriorityList(
        list, {UnlockedEquipment, RequirementsMet, Quality, CurrentPlanet, CapacitySize, Alphabetical});
    return ArmorySortUtils::RemoveWrapper(list);
}

// The empty slot is dropped first because it was offered on behalf of the cards now being cleared.
// Adding the new cards brings it back if one of them can be activated with room to spare, so a tab
// without such a piece shows no slot.
void ArmoryScreen::RecreateInactiveGrid() {
    RemoveCard(activeGrid, nullptr);
    RewindActiveGrid();
    inactiveGrid->Clear();
    for (EquipmentVO* equipment : GenerateInactiveEquipmentList()) {
        AddInactiveCard(equipment);
    }
    RepositionInactiveGrid(0.0f);
}

// The position is captured by value and applied once the grid has been laid out, which happens
// after this call has returned.
void ArmoryScreen::RepositionInactiveGrid(float scrollPosition) {
    inactiveGrid->RepositionItemsFrameDelayed(
        Bind(this, [scrollPosition](AbstractUXList* list) { list->Scroll(scrollPosition); }));
}

void ArmoryScreen::AddInactiveCard(EquipmentVO* equipment) {
    UXElement* item = CreateCommonEquipmentCard(inactiveGrid, equipment);
    const ElementScope card = ui.Item(equipment->Uid());
    card.OnClick("BtnEquipmentInfo", Bind(this, &ArmoryScreen::OnInfoButtonClicked), equipment);
    card.OnClick("BtnEquipmentItemCard", Bind(this, &ArmoryScreen::OnCardButtonClicked), equipment);
    TintByQuality(card, equipment, "SpriteEquipmentImageBkgGlow",
                  {"SpriteEquipmentImageBkgStroke", "SpriteEquipmentItemBarOutline"});
    SetupShardProgress(card, equipment);
    // Finds the card by its uid, so it has to come after the card's creation. It may also add the
    // empty slot to the active grid.
    SetDimmerBasedOnRequirements(equipment);

    // Behind every card so far, however many have left the grid.
    inactiveGrid->AddItem(item, inactiveCardsMade++);
}

void ArmoryScreen::SetupShardProgress(const ElementScope& card, EquipmentVO* equipment) {
    CurrentPlayer* player = Service::CurrentPlayer;
    EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    // Null at the highest level. The bar is then full, and the tests of next below keep it from
    // being dereferenced.
    EquipmentVO* next = catalog->GetNextLevel(equipment);
    const bool owned = ArmoryUtils::IsEquipmentOwned(player, equipment);
    const int shards = player->GetShards(equipment->EquipmentID());
    const int required = ArmoryUtils::GetShardsRequiredForNextUpgrade(player, catalog, equipment);

    UXSlider* bar = card.Slider("pBarEquipmentItemFrag");
    // An owned piece is measured against its next level, one not yet owned against its own record,
    // whose shards unlock it.
    UXUtils::SetShardProgressBarValue(bar, card.Sprite("SpriteEquipmentItempBarFrag"),
                                      next ? ScreenHelpers::ShardProgress(shards, owned ? next : equipment) : 1.0f);
    UXUtils::SetupFragmentIconSprite(card.Sprite("SpriteIconFragment"), ToInt(equipment->Quality()));

    std::string progress = lang->Get("MAX_LEVEL");
    // With 12 shards of a required 30 the label gives both numbers; from 30 on it says that the
    // upgrade can be made now.
    if (!ArmoryUtils::IsAtMaxLevel(catalog, equipment)) {
        progress =
            shards < required ? lang->Get("OBJECTIVE_PROGRESS", shards, required) : lang->Get("ARMORY_UPGRADE_NOW");
    }
    // A running contract for the next level means the upgrade is under way, so the label, the bar
    // and the upgrade icon are all hidden.
    const bool researching = owned && next && Service::ISupportController->FindFirstContractWithProductUid(next->Uid());
    card.ShowText("LabelFragProgress", progress, !researching);
    bar->SetVisible(!researching);
    card.Show("IconUpgrade", owned && next && !researching && shards >= next->UpgradeShards());
}

// Works out whether a piece can be activated and shows the first obstacle, in this order: building
// requirement, ownership, planet, capacity. The lock and planet icons follow the same order, so at
// most one of them shows. The card must already exist, as it is looked up by uid.
void ArmoryScreen::SetDimmerBasedOnRequirements(EquipmentVO* equipment) {
    CurrentPlayer* player = Service::CurrentPlayer;
    const bool owned = ArmoryUtils::IsEquipmentOwned(player, equipment);
    const bool requirementMet = ArmoryUtils::IsBuildingRequirementMet(equipment);
    const bool onPlanet = Contains(equipment->PlanetIDs(), player->PlanetId());
    const bool usable = owned && requirementMet && onPlanet;
    const bool fits = ArmoryUtils::HasEnoughCapacityToActivateEquipment(PlayersArmory(), equipment);

    std::string reason;
    if (!requirementMet) {
        reason = LangUtils::GetBuildingRequirementString(
            Service::StaticDataController->Get<BuildingTypeVO>(equipment->BuildingRequirement()));
    } else if (!owned) {
        // Names the shards still missing: 30 needed and 12 held gives 18.
        reason =
            lang->Get("EQUIPMENT_LOCKED", equipment->UpgradeShards() - player->GetShards(equipment->EquipmentID()));
    } else if (!onPlanet) {
        reason = lang->Get("BASE_ON_INCORRECT_PLANET", LangUtils::GetPlanetDisplayName(player->PlanetId()));
    } else if (!fits) {
        reason = lang->Get("ARMORY_INACTIVE_CAPACITY_REACHED");
    } else {
        // Reached only when nothing stands in the way, so the empty slot is offered for pieces
        // that could really fill it.
        OfferEmptySlotFor(equipment->Size());
    }

    // A card that only lacks room stays tappable, so that the tap can say so.
    const ElementScope card = ui.Item(equipment->Uid());
    card.Button("BtnEquipmentItemCard")->SetEnabled(usable);
    card.SetText("LabelEquipmentRequirement", reason);
    // The light dimmer means usable but too big for the free capacity, the full one means not
    // usable at all, so the two never show together.
    card.Show("SpriteDim", usable && !fits);
    card.Show("SpriteDimFull", !usable);
    card.Show("SpriteLockIcon", requirementMet && !owned);
    card.Show("PlanetLocked", requirementMet && owned && !onPlanet);
}

// All pieces draw on one shared capacity, so a single change can alter the state of any inactive
// card. The loop may add the empty slot, but to the active grid, not to the one it walks through.
void ArmoryScreen::RefreshInactiveCardStatusesBasedOnOverallCapacity() {
    for (UXElement* card : inactiveGrid->GetElementList()) {
        SetDimmerBasedOnRequirements(TagOf(card)->Equipment);
    }
}

// Moves no card itself; that waits for the event. Ownership and the building requirement are not
// tested here, because SetDimmerBasedOnRequirements disables the button of a card that fails them.
void ArmoryScreen::OnCardButtonClicked(UXButton* button) {
    constexpr float SHOW_SECONDS = 4.0f;
    constexpr float FADE_SECONDS = 0.5f;
    auto* equipment = button->Tag.As<EquipmentVO>();
    const auto refuse = [this](const char* id) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(lang->Get(id), SHOW_SECONDS, FADE_SECONDS);
    };
    if (!Contains(equipment->PlanetIDs(), Service::CurrentPlayer->PlanetId())) {
        refuse("BASE_ON_INCORRECT_PLANET");
    } else if (!ArmoryUtils::HasEnoughCapacityToActivateEquipment(PlayersArmory(), equipment)) {
        refuse("ARMORY_FULL");
    } else {
        Service::ArmoryController->ActivateEquipment(equipment->EquipmentID());
    }
}

void ArmoryScreen::OnCancelButtonClicked(UXButton* button) {
    Service::ArmoryController->DeactivateEquipment(button->Tag.As<EquipmentVO>()->EquipmentID());
}

// The browse list is taken from the cards in the grid, so it holds only pieces of the current tab.
void ArmoryScreen::OnInfoButtonClicked(UXButton* button) {
    std::vector<Ref<EquipmentVO>> inactive;
    for (UXElement* card : inactiveGrid->GetElementList()) {
        inactive.push_back(TagOf(card)->Equipment);
    }
    ShowInfoScreen(button, std::move(inactive));
}

void ArmoryScreen::OnActiveCardButtonClicked(UXButton* button) {
    ShowInfoScreen(button, ActiveEquipmentRecords());
}

// Opens on the piece in the button's tag. The list is moved into the new screen, so the caller
// must not use it afterwards.
void ArmoryScreen::ShowInfoScreen(UXButton* button, std::vector<Ref<EquipmentVO>> browseList) {
    Service::ScreenController->AddScreen(
        New<EquipmentInfoScreen>(button->Tag.As<EquipmentVO>(), std::move(browseList), nullptr, false, true));
}

EatResponse ArmoryScreen::OnEvent(EventId id, const Cookie& cookie) {
    // The observer is registered in the constructor, so an event can arrive before the grids are
    // made. Once the screen is closing, there is no point in redrawing. The base class gets the
    // event in either case.
    if ((id == EventId::EquipmentActivated || id == EventId::EquipmentDeactivated) && activeGrid && !IsClosing()) {
        OnEquipmentChanged(cookie.As<EquipmentVO>(), id == EventId::EquipmentActivated);
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void ArmoryScreen::OnEquipmentChanged(EquipmentVO* equipment, bool activated) {
    // Both positions are read before any card is added or removed, since either can shift the
    // scrolling.
    const float activePosition = activeGrid->GetCurrentScrollPosition();
    const float inactivePosition = inactiveGrid->GetCurrentScrollPosition();
    if (activated) {
        // The old card leaves its grid before the new one is made, because both are named by uid.
        // The empty slot goes as well, and the refresh at the end offers it again if there is
        // still room.
        RemoveCard(inactiveGrid, equipment);
        RemoveCard(activeGrid, nullptr);
        AddActiveCard(equipment);
    } else {
        RemoveCard(activeGrid, equipment);
        // A piece that the current tab filters out gets no card now; it appears when a tab that
        // includes it is chosen.
        if (IsOnCurrentTab(equipment)) {
            AddInactiveCard(equipment);
        }
    }
    RepositionInactiveGrid(inactivePosition);
    activeGrid->RepositionItems();
    // Five cards or fewer go back to the start, and from six on the old position is restored. If
    // the refresh below adds an empty slot, the active grid is rewound to the start after all.
    activeGrid->Scroll(activeGrid->Count() > ACTIVE_GRID_MAX_CARDS_NO_SCROLL ? activePosition : 0.0f);
    UpdateCapacityLabel();
    // Comes last because it looks at the first card of the active grid to decide on the empty
    // slot.
    RefreshInactiveCardStatusesBasedOnOverallCapacity();
}

void ArmoryScreen::Close(const Cookie& modalResult) {
    // A repeated call while closing does nothing.
    if (IsClosing()) {
        return;
    }
    // The grids are null if the screen closes before it has loaded. Both are set during loading,
    // so one test covers the two.
    if (activeGrid) {
        activeGrid->SetVisible(false);
        inactiveGrid->SetVisible(false);
    }
    ClosableScreen::Close(modalResult);
}

void ArmoryScreen::OnDestroyElement() {
    // Must name the same events as the constructor. The base class is torn down last, after the
    // tabs and both grids.
    Service::EventManager->UnregisterObserver(this, {EventId::EquipmentActivated, EventId::EquipmentDeactivated});
    equipmentTabs->Destroy();
    ScreenHelpers::ClearList(activeGrid);
    ScreenHelpers::ClearList(inactiveGrid);
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
