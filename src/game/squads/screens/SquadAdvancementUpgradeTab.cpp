/*
 * Builds and orders the cards for perks that the squad can invest in, must still reach a level for
 * or has finished, and swaps the grid for an investment view when a card is tapped.
 * RefreshPerkStates makes the cards from static data and the current squad, AddCardsInOrder places
 * them, and squad events run the refresh again. The perk kept in a Tag links drawing, sorting and
 * clicks. Observers live from OnShow to OnHide, while confirmInfoView and
 * showPerkUpgradeAfterCelebration carry a tap through a tier celebration to the view that follows
 * it.
 */
#include "game/squads/screens/SquadAdvancementUpgradeTab.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadScreenConfirmPerkUpgradeView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

namespace {

constexpr const char* UP_TAB_TITLE = "LabelTitleUpgradePerks";
constexpr const char* UP_FILTER_GRID = "GridUpFilterPerks";
constexpr const char* UP_FILTER_TEMPLATE = "TemplateUpFilterPerks";
constexpr const char* UP_FILTER_BUTTON = "BtnUpFilterPerks";
constexpr const char* UP_FILTER_LABEL = "LabelUpFilterPerks";

constexpr const char* UP_CARD_BUTTON = "BtnUpCardPerks";
constexpr const char* UP_CARD_IMAGE = "TexturePerkArtUpCardPerks";
constexpr const char* UP_CARD_TITLE = "LabelPerkTitleUpCardPerks";
constexpr const char* UP_CARD_TIER = "LabelPerkLvlUpCardPerks";
constexpr const char* UP_CARD_COST = "LabelCostUpPerk";
constexpr const char* UP_CARD_COST_ICON = "CostUpPerkReputationIcon";
// Spelt so in the layouts.
constexpr const char* UP_CARD_PROGRESS_LABEL = "LabelpBarUpInvestAmtPerks";
constexpr const char* UP_CARD_PROGRESS = "pBarUpInvestAmtPerks";
constexpr const char* UP_CARD_LOCKED_GROUP = "LockedGroupUpCardPerks";
constexpr const char* UP_CARD_LOCKED_LABEL = "LabelSquadLvlLockedUpCardPerks";
constexpr const char* UP_CARD_MAX_GROUP = "MaxLvlGroupUpCardPerks";
constexpr const char* UP_CARD_MAX_LABEL = "LabelMaxLvlUpCardPerks";

constexpr const char* UP_PERK_UPGRADE_TITLE = "PERK_UPGRADE_TITLE";
constexpr const char* UP_PERK_UPGRADE_CARD_UNLOCK_TIER = "PERK_UPGRADE_CARD_UNLOCK_TIER";
constexpr const char* UP_PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ = "PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ";
constexpr const char* UP_PERK_UPGRADE_MAX_TIER = "PERK_UPGRADE_MAX_TIER";

// Registration and removal share this one list, so an event observed here is also dropped again.
constexpr std::initializer_list<EventId> UP_TAB_EVENTS = {EventId::SquadLeveledUp, EventId::PerkInvestment,
                                                          EventId::SquadPerkUpdated, EventId::PerkCelebClosed};

Squad* UpgradeTabSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

// Compares uids and not groups, so owning one tier of a group does not make its other tiers count
// as unlocked. If Available lists only tier 2 of a group, tier 3 returns false.
bool IsUnlocked(PerkVO* perk, const Squad* squad) {
    for (const auto& [group, uid] : squad->Perks->Available) {
        if (uid == perk->Uid()) {
            return true;
        }
    }
    return false;
}

bool IsTopUnlocked(PerkVO* perk, const Squad* squad) {
    return Service::PerkManager->IsPerkMaxTier(perk) && IsUnlocked(perk, squad);
}

// Investable cards first by sort order, then those that wait for a squad level, by it, then finished groups, and
// the cards that the filter hides last.
std::tuple<int32_t, int32_t> UpgradeSortKey(UXElement* card, const Squad* squad) {
    // A card without a perk, or a lookup without a squad, gets the neutral key {0, 0}; with no
    // squad all keys are equal and the stable sort keeps the given order.
    PerkVO* perk = card ? card->Tag.TryAs<PerkVO>() : nullptr;
    if (!perk || !squad) {
        return {0, 0};
    }
    const bool hidden = !card->Visible();
    const bool topUnlocked = IsTopUnlocked(perk, squad);
    const bool levelLocked = Service::PerkManager->IsPerkLevelLocked(perk, squad->Level);
    int32_t rank = topUnlocked ? 2 : (levelLocked ? 1 : 0);
    if (hidden) {
        // Adding 4 lifts a hidden card past the highest visible rank, 2: a hidden investable card
        // gets 4 and a hidden finished one 6.
        rank += 4;
    }
    // Ranks compare first, then this second value. A card that waits for squad level 7 gives {1,
    // 7} and stands before {1, 9}; its own sort order plays no part while it is locked.
    return {rank, levelLocked && !topUnlocked ? perk->SquadLevelUnlock() : perk->SortOrder()};
}

}  // namespace

// The grid is looked up before InitFilterGrid because it is passed on to it, and the card template
// is set here so that RefreshPerkStates can fetch cards later.
SquadAdvancementUpgradeTab::SquadAdvancementUpgradeTab(SquadSlidingScreen* screen, const std::string& tabLabelName,
                                                       const std::string& tabLabelText)
    : SquadAdvancementBaseTab(screen, PERK_UPGRADE_GROUP, tabLabelName, tabLabelText) {
    tabTitle = screen->GetElement<UXLabel>(UP_TAB_TITLE);
    perkGrid = screen->GetElement<UXGrid>(CARD_GRID);
    InitFilterGrid(UP_FILTER_GRID, UP_FILTER_TEMPLATE, UP_FILTER_BUTTON, UP_FILTER_LABEL, perkGrid);
    tabTitle->SetText(Service::Lang->Get(UP_PERK_UPGRADE_TITLE));
    perkGrid->SetTemplateItem(CARD_TEMPLATE);
}

// Rebuilds the whole card list from the squad's present state, so it can run after any change. It
// returns early without a squad, or once OnDestroyElement has cleared perkGrid.
void SquadAdvancementUpgradeTab::RefreshPerkStates() {
    Squad* squad = UpgradeTabSquad();
    if (!squad || !perkGrid) {
        return;
    }
    perkBadgeMap.clear();
    const ElementScope ui(Screen());
    PerkManager* perks = Service::PerkManager;
    const PerkViewController* perkViews = Service::PerkViewController;
    Lang* lang = Service::Lang;
    const PerkManager::AvailablePerks& available = squad->Perks->Available;

    std::vector<UXElement*> cards;
    for (PerkVO* perk : Service::StaticDataController->GetAll<PerkVO>()) {
        const bool topUnlocked = IsTopUnlocked(perk, squad);
        const bool levelLocked = perks->IsPerkLevelLocked(perk, squad->Level);
        // Finished perks stay. Of the others, a perk already unlocked has nothing left to invest
        // in and one without its prerequisites cannot be started, so both are skipped. With tier 1
        // available, tier 1 drops out and tier 2 can take its place.
        if (!topUnlocked && (IsUnlocked(perk, squad) || !perks->HasPrerequistesUnlocked(perk, available))) {
            continue;
        }
        const std::string itemId = PerkItemId(perk);
        const ElementScope item = ui.Item(itemId);
        UXElement* card = FetchPerkGridItem(perkGrid, itemId);
        // The perk is attached twice: UpgradeSortKey and AddCardsInOrder read the card's Tag,
        // while OnPerkClicked reads the Tag of the button.
        card->Tag = perk;
        item.OnClick(UP_CARD_BUTTON, Bind(this, &SquadAdvancementUpgradeTab::OnPerkClicked), perk);

        const int32_t cost = perk->ReputationCost();
        const int32_t invested = perks->GetPerkInvestedProgress(perk, squad->Perks->InProgress);
        item.SetText(UP_CARD_TITLE, perkViews->GetPerkNameForGroup(perk->PerkGroup()));
        item.SetText(UP_CARD_COST, std::to_string(cost));
        item.SetText(UP_CARD_PROGRESS_LABEL, Concat(invested, "/", cost));
        // Dividing as floats keeps the fraction: 30 of 120 gives 0.25, where whole numbers would
        // give 0. A cost of zero shows an empty bar instead of dividing by zero.
        item.Slider(UP_CARD_PROGRESS)
            ->SetValue(cost > 0 ? static_cast<float>(invested) / static_cast<float>(cost) : 0.0f);
        // The numeral is one less than the tier on offer: tier 3 reads II, while tier 1 has no
        // numeral and shows the unlock text.
        item.SetText(UP_CARD_TIER, perk->PerkTier() > 1 ? StringUtils::GetRomanNumeral(perk->PerkTier() - 1)
                                                        : lang->Get(UP_PERK_UPGRADE_CARD_UNLOCK_TIER));
        perkViews->SetPerkImage(item.Texture(UP_CARD_IMAGE), perk);

        // Price, tier and progress belong to a perk that takes reputation now; otherwise the
        // locked or the finished group stands in for them. Each part is set to shown or hidden
        // outright, so the result does not depend on how the card looked before.
        const bool investable = !topUnlocked && !levelLocked;
        for (const char* part :
             {UP_CARD_PROGRESS, UP_CARD_PROGRESS_LABEL, UP_CARD_COST, UP_CARD_COST_ICON, UP_CARD_TIER}) {
            item.Show(part, investable);
        }
        item.Show(UP_CARD_MAX_GROUP, topUnlocked);
        item.Show(UP_CARD_LOCKED_GROUP, levelLocked && !topUnlocked);
        if (levelLocked) {
            item.SetText(UP_CARD_LOCKED_LABEL,
                         lang->Get(UP_PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ, perk->SquadLevelUnlock()));
        } else if (topUnlocked) {
            item.SetText(UP_CARD_MAX_LABEL, lang->Get(UP_PERK_UPGRADE_MAX_TIER));
        }
        SetupPerkBadge(perk, itemId, JewelControl::JEWEL_ID_UP_PERK);
        cards.push_back(card);
    }
    AddCardsInOrder(cards);
    RefreshFilterGrid();
}

// Expects a live perkGrid; both callers check it first.
void SquadAdvancementUpgradeTab::AddCardsInOrder(std::vector<UXElement*>& cards) {
    const Squad* squad = UpgradeTabSquad();
    // Equal keys keep their incoming order, so ties do not reshuffle cards.
    std::stable_sort(cards.begin(), cards.end(), [squad](UXElement* a, UXElement* b) {
        return UpgradeSortKey(a, squad) < UpgradeSortKey(b, squad);
    });
    UXUtils::SortListForTwoRowGrids(cards, perkGrid);
    // The same elements are added back just below, so they must leave the grid without being
    // destroyed.
    perkGrid->ClearWithoutDestroy();
    for (size_t i = 0; i < cards.size(); ++i) {
        PerkVO* perk = cards[i]->Tag.TryAs<PerkVO>();
        if (perk) {
            // Gives the card the same id under which RefreshPerkStates looks up its parts.
            cards[i]->SetRootName(PerkItemId(perk));
        }
        perkGrid->AddItem(cards[i], static_cast<int>(i));
    }
    perkGrid->RepositionItemsFrameDelayed(Bind(this, &SquadAdvancementUpgradeTab::OnRepositionComplete));
}

// Three-way form of the same ordering: {0, 50} against {1, 10} gives -1, since rank decides before
// the second value, and equal keys give 0.
int SquadAdvancementUpgradeTab::SortUpgradeList(UXElement* a, UXElement* b) {
    const Squad* squad = UpgradeTabSquad();
    const auto keyA = UpgradeSortKey(a, squad);
    const auto keyB = UpgradeSortKey(b, squad);
    return keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
}

void SquadAdvancementUpgradeTab::FilterGridBasedOnId(const std::string& filterId) {
    // The base call comes first because it applies the filter, and AddCardsInOrder then reads each
    // card's visibility for its sort key.
    SquadAdvancementBaseTab::FilterGridBasedOnId(filterId);
    if (!perkGrid) {
        return;
    }
    std::vector<UXElement*> cards = perkGrid->GetElementList();
    // An id that filterMap lacks counts as no cards. The line length below rounds up: five cards
    // give (5 + 1) / 2 = 3 per line, and no cards still give 1.
    const int32_t shown =
        CountOf(Find(filterMap, filterId) ? *Find(filterMap, filterId) : std::vector<Ref<UXElement>>());
    AddCardsInOrder(cards);
    // The cards of this filter fill exactly two rows.
    perkGrid->SetMaxItemsPerLine(std::max(1, (shown + 1) / 2));
}

void SquadAdvancementUpgradeTab::OnPerkClicked(UXButton* button) {
    if (openedModalOnTop) {
        return;
    }
    PerkVO* perk = button->Tag.TryAs<PerkVO>();
    if (!perk) {
        return;
    }
    // Tapping a card counts as having seen its group, so the badge goes before the view opens.
    if (Service::PerkViewController->IsPerkGroupBadged(perk->PerkGroup())) {
        Service::PerkViewController->RemovePerkGroupFromBadgeList(perk->PerkGroup());
        UpdateScreenBadges();
    }
    ShowConfirmUpgradeView(perk);
    Service::EventManager->SendEvent(EventId::PerkSelected);
}

// Opens the investment view in a state picked from the squad's level and perks. baseView stays
// hidden until OnConfirmClosed or the end of a celebration shows it again.
void SquadAdvancementUpgradeTab::ShowConfirmUpgradeView(PerkVO* perk) {
    showPerkUpgradeAfterCelebration = false;
    const Squad* squad = UpgradeTabSquad();
    if (!squad) {
        return;
    }
    PerkUpgradeConfirmState state = PerkUpgradeConfirmState::Unlocked;
    if (Service::PerkManager->IsPerkLevelLocked(perk, squad->Level)) {
        state = PerkUpgradeConfirmState::Locked;
    } else if (IsTopUnlocked(perk, squad)) {
        state = PerkUpgradeConfirmState::MaxTier;
    }
    // Taken before the grid is hidden; OnHide sets it back to the start.
    lastGridPosition = perkGrid->GetCurrentScrollPosition();
    if (baseView) {
        baseView->SetVisible(false);
    }
    confirmInfoView = New<SquadScreenConfirmPerkUpgradeView>(perk, Screen(), state,
                                                             Bind(this, &SquadAdvancementUpgradeTab::OnConfirmClosed));
    confirmInfoView->Show();
}

// Callback of the view's own closing. It brings the grid back and rebuilds it, since investments
// may have come in while it was hidden.
void SquadAdvancementUpgradeTab::OnConfirmClosed() {
    openedModalOnTop = false;
    // The member is emptied before the clean-up, so a nested call finds no view and cannot clean
    // up twice; the local Ref holds the view meanwhile.
    if (Ref<SquadScreenConfirmPerkUpgradeView> view = std::exchange(confirmInfoView, nullptr)) {
        view->HideAndCleanUp();
    }
    if (baseView) {
        baseView->SetVisible(true);
    }
    RefreshPerkStates();
}

// Drops the view without showing baseView or refreshing, unlike OnConfirmClosed. On a perk unlock
// this leaves the grid hidden until PerkCelebClosed.
void SquadAdvancementUpgradeTab::CleanUpConfirmInfoView() {
    openedModalOnTop = false;
    if (Ref<SquadScreenConfirmPerkUpgradeView> view = std::exchange(confirmInfoView, nullptr)) {
        view->HideAndCleanUp();
    }
}

// The flag makes repeated calls harmless: a second OnShow does not register twice, and OnHide
// followed by OnDestroyElement unregisters once.
void SquadAdvancementUpgradeTab::RegisterEvents() {
    if (std::exchange(eventsRegistered, true)) {
        return;
    }
    SquadAdvancementBaseTab::RegisterEvents();
    Service::EventManager->RegisterObserver(this, UP_TAB_EVENTS);
}

void SquadAdvancementUpgradeTab::UnregisterEvents() {
    if (!std::exchange(eventsRegistered, false)) {
        return;
    }
    SquadAdvancementBaseTab::UnregisterEvents();
    Service::EventManager->UnregisterObserver(this, UP_TAB_EVENTS);
}

EatResponse SquadAdvancementUpgradeTab::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::SquadPerkUpdated:
        case EventId::SquadLeveledUp:
        case EventId::PerkInvestment:
            RefreshPerkStates();
            // An open view updates its progress in place, so the player is not thrown back to the
            // grid by another member's investment.
            if (confirmInfoView) {
                confirmInfoView->RefreshProgressFromServer();
            }
            break;
        case EventId::PerkUnlocked:
        case EventId::PerkUpgraded: {
            PerkVO* perk = cookie.TryAs<PerkVO>();
            if (confirmInfoView && confirmInfoView->IsVisible() && perk &&
                Service::PerkViewController->IsPerkGroupBadged(perk->PerkGroup())) {
                // Must be read before CleanUpConfirmInfoView empties the pointer. Only a perk of
                // the group on show asks for the view to return after the celebration.
                showPerkUpgradeAfterCelebration = perk->PerkGroup() == confirmInfoView->GetPerkDataShown()->PerkGroup();
                CleanUpConfirmInfoView();
            }
            break;
        }
        case EventId::PerkCelebClosed: {
            openedModalOnTop = false;
            celebPerkInfoView = nullptr;
            if (baseView) {
                baseView->SetVisible(true);
            }
            RefreshPerkStates();
            PerkVO* celebrated = cookie.TryAs<PerkVO>();
            const Squad* squad = UpgradeTabSquad();
            if (celebrated && squad && showPerkUpgradeAfterCelebration) {
                // Moves on to the next tier: after tier 2 this looks for tier 3. If there is none
                // and the group is finished, the celebrated perk itself is shown again.
                PerkVO* next = GameUtils::GetPerkByGroupAndTier(celebrated->PerkGroup(), celebrated->PerkTier() + 1);
                if (!next && IsTopUnlocked(celebrated, squad)) {
                    next = celebrated;
                }
                if (next) {
                    ShowConfirmUpgradeView(next);
                }
            }
            // Cleared whatever happened above, so a later celebration does not reopen a view by
            // itself.
            showPerkUpgradeAfterCelebration = false;
            break;
        }
        default:
            break;
    }
    return SquadAdvancementBaseTab::OnEvent(id, cookie);
}

void SquadAdvancementUpgradeTab::OnShow() {
    showPerkUpgradeAfterCelebration = false;
    CleanUpConfirmInfoView();
    RegisterEvents();
    RefreshPerkStates();
}

void SquadAdvancementUpgradeTab::OnHide() {
    lastGridPosition = 0.0f;
    showPerkUpgradeAfterCelebration = false;
    CleanUpConfirmInfoView();
    UnregisterEvents();
}

void SquadAdvancementUpgradeTab::OnDestroyElement() {
    showPerkUpgradeAfterCelebration = false;
    // The grid is emptied and released before the base clean-up. With perkGrid null, a late
    // refresh or filter call returns at once.
    if (perkGrid) {
        perkGrid->Clear();
    }
    perkGrid = nullptr;
    CleanUpConfirmInfoView();
    UnregisterEvents();
    SquadAdvancementBaseTab::OnDestroyElement();
}

}  // namespace kelvos
