/*
 * Celebrates a squad's new level with one card for each perk slot gained and one for each perk
 * unlocked. OnScreenLoaded fills the labels, has AddSlotCards and then AddPerkCards put their
 * cards into one shared grid, lays the grid out and starts the show animation. The grid clones the
 * template that was set last, so each of the two methods selects its own before cloning.
 */
#include "game/squads/screens/SquadLevelUpCelebrationScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

namespace {

constexpr const char* PERK_CARD_TEMPLATE = "TemplateCard";
constexpr const char* SLOT_CARD_TEMPLATE = "SlotCard";
constexpr const char* PERK_LEVEL_LABEL = "LabelPerkLvlUpCard";
constexpr const char* PERK_TITLE_LABEL = "LabelPerkTitleUpCard";
constexpr const char* PERK_IMAGE = "TexturePerkArtCard";
constexpr const char* SLOT_TITLE_LABEL = "LabelSlotTitleUpCard";

// A level without a record grants no slots.
int32_t SlotsAtLevel(int32_t level) {
    const std::string levelUid = GameUtils::GetSquadLevelUIDFromLevel(level);
    // For a squad that reaches level 1, AddSlotCards also asks about level 0. That counts as 0
    // here, so every slot of level 1 shows as new.
    if (level < 1 || !Service::StaticDataController->GetOptional<SquadLevelVO>(levelUid)) {
        return 0;
    }
    return Service::PerkManager->GetAvailableSlotsCount(levelUid);
}

}  // namespace

SquadLevelUpCelebrationScreen::SquadLevelUpCelebrationScreen(int32_t squadLevel,
                                                             std::vector<PerkVO*> perksUnlockedForInvest)
    : ClosableScreen("gui_celeb_squadlevelup"), squadLevel(squadLevel) {
    IsAlwaysOnTop = true;
    for (PerkVO* perk : perksUnlockedForInvest) {
        unlockedPerks.emplace_back(perk);
    }
}

void SquadLevelUpCelebrationScreen::OnScreenLoaded() {
    const ElementScope ui(this);
    titleLabel = ui.SetText("LabelTitle", lang->Get("SQUAD_LEVEL_UP_CELEBRATION_TITLE"));
    squadLevelLabel = ui.SetText("LabelSquadLevel", std::to_string(squadLevel));
    primaryBtn = ui.OnClick("ButtonPrimaryAction", Bind(this, &SquadLevelUpCelebrationScreen::OnContinueClicked));
    primaryBtnLabel = ui.SetText("LabelPrimaryAction", lang->Get("CONTINUE"));
    unlockedItemsDescLabel = ui.SetText("LabelUnlockItems", lang->Get("SQUAD_LEVEL_UP_CELEBRATION_DESC"));
    unlockedItemsGrid = ui.Grid("GridUnlockItems");
    // Both kinds of card are templates; setting one hides it.
    unlockedItemsGrid->SetTemplateItem(SLOT_CARD_TEMPLATE);
    unlockedItemsGrid->SetTemplateItem(PERK_CARD_TEMPLATE);
    AddSlotCards();
    AddPerkCards();
    // Runs once all cards are in, so that the list is centred or rewound by its final layout.
    unlockedItemsGrid->RepositionItems();
    ScreenHelpers::CenterOrRewind(unlockedItemsGrid);

    InitAnimator();
    SetTrigger(SHOW_ANIM);
    Service::EventManager->SendEvent(EventId::SquadLeveledUpCelebration);
}

void SquadLevelUpCelebrationScreen::AddSlotCards() {
    // The gain over the level below: 3 slots now and 2 before give one card, while an equal or
    // smaller number gives none.
    const int32_t newSlots = SlotsAtLevel(squadLevel) - SlotsAtLevel(squadLevel - 1);
    if (newSlots <= 0) {
        return;
    }
    // Needed again because OnScreenLoaded left the perk card as the current template.
    unlockedItemsGrid->SetTemplateItem(SLOT_CARD_TEMPLATE);
    const ElementScope ui(this);
    for (int32_t i = 0; i < newSlots; ++i) {
        // The index keeps the ids apart: two new slots get the prefix followed by 0 and by 1.
        const std::string itemId = Concat(UNLOCKED_SLOT_ID_PREFIX, i);
        UXElement* card = unlockedItemsGrid->CloneTemplateItem(itemId);
        ui.Item(itemId).SetText(SLOT_TITLE_LABEL, lang->Get("SQUAD_LEVEL_UP_CELEBRATION_SLOT"));
        // The count before adding is the next free place, so cards keep the order in which they
        // are added and perks follow the slots.
        unlockedItemsGrid->AddItem(card, unlockedItemsGrid->Count());
    }
}

void SquadLevelUpCelebrationScreen::AddPerkCards() {
    if (unlockedPerks.empty()) {
        return;
    }
    unlockedItemsGrid->SetTemplateItem(PERK_CARD_TEMPLATE);
    const ElementScope ui(this);
    const PerkViewController* perkViews = Service::PerkViewController;
    for (PerkVO* perk : unlockedPerks) {
        // This scope just names the card, which does not exist until the clone on the next line,
        // so texts and image must be set after that.
        const ElementScope item = ui.Item(perk->Uid());
        UXElement* card = unlockedItemsGrid->CloneTemplateItem(perk->Uid());
        // The tier is shown as a Roman numeral, so tier 4 reads IV.
        item.SetText(PERK_LEVEL_LABEL, StringUtils::GetRomanNumeral(perk->PerkTier()));
        item.SetText(PERK_TITLE_LABEL, perkViews->GetPerkNameForGroup(perk->PerkGroup()));
        perkViews->SetPerkImage(item.Texture(PERK_IMAGE), perk);
        unlockedItemsGrid->AddItem(card, unlockedItemsGrid->Count());
    }
}

void SquadLevelUpCelebrationScreen::OnContinueClicked(UXButton*) {
    Close(Cookie());
}

void SquadLevelUpCelebrationScreen::OnDestroyElement() {
    // The cards are cleared while the grid is still there, before the base class takes the screen
    // down.
    ScreenHelpers::ClearList(unlockedItemsGrid);
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
