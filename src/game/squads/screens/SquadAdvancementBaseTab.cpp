/*
 * Runs the filter tabs, perk badges and unlock celebration that a perk tab builds on. A refresh
 * reads the perk on each card of the filtered grid, builds one filter tab for each filter id it
 * finds, and then shows the cards of the chosen filter. That choice outlives a refresh and is
 * dropped when the squad screen closes. Perk events lead to a celebration view, and while it is up
 * a shared modal flag turns away filter and info taps. InitFilterGrid has to come before the first
 * useful refresh, and OnDestroyElement undoes the bindings and the observer set up in the
 * constructor.
 */
#include "game/squads/screens/SquadAdvancementBaseTab.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadAdvancementInfoScreen.h"
#include "game/squads/screens/SquadScreenPerkInfoViews.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

namespace {

// A list names each of its items "00000005_" and the item's own name, by which it lays them out.
constexpr size_t TAB_ORDER_PREFIX_LENGTH = 9;

std::string_view WithoutOrderPrefix(std::string_view name) {
    // The digit test is what tells a prefix from a plain name: "PerkSlot_1" also has '_' at index
    // 8, yet must stay whole, while "00000005_PerkSlot_1" becomes "PerkSlot_1". A name of nothing
    // but a prefix is returned unchanged, so the result is empty only for an empty name.
    if (name.size() > TAB_ORDER_PREFIX_LENGTH && name[TAB_ORDER_PREFIX_LENGTH - 1] == '_' &&
        std::all_of(name.begin(), name.begin() + TAB_ORDER_PREFIX_LENGTH - 1,
                    [](char c) { return c >= '0' && c <= '9'; })) {
        return name.substr(TAB_ORDER_PREFIX_LENGTH);
    }
    return name;
}

// A filter tab pairs its id with its place among the tabs.
struct FilterTab {
    std::string filterId;
    UXElement* tab;
};

}  // namespace

// The label and the info button must exist on the screen, as both are used at once. The
// open-or-closed event is observed from here until OnDestroyElement, apart from the perk events of
// RegisterEvents, so a closing screen is noticed even when those are not registered.
SquadAdvancementBaseTab::SquadAdvancementBaseTab(SquadSlidingScreen* owner, const std::string& baseViewName,
                                                 const std::string& tabLabelName, const std::string& tabLabelText)
    : screen(owner) {
    baseView = owner->GetElement<UXElement>(baseViewName);
    tabLabel = owner->GetElement<UXLabel>(tabLabelName);
    tabLabel->SetText(tabLabelText);
    perkInfoBtn = owner->GetElement<UXButton>(PERK_INFO_BTN);
    perkInfoBtn->OnClicked = Bind(this, &SquadAdvancementBaseTab::OnPerkInfoButtonClicked);
    Service::EventManager->RegisterObserver(this, EventId::SquadScreenOpenedOrClosed);
}

SquadSlidingScreen* SquadAdvancementBaseTab::Screen() const {
    return screen.Get();
}

// Until this has run there is no filter grid and RefreshFilterGrid returns at once. The button and
// label names are kept as stems, to which each tab's item id is appended to find its own elements.
void SquadAdvancementBaseTab::InitFilterGrid(const std::string& filterGridName,
                                             const std::string& filterGridTemplateName, const std::string& buttonName,
                                             const std::string& labelName, UXGrid* grid) {
    gridToFilter = grid;
    filterGridButtonName = buttonName;
    filterGridLabelName = labelName;
    filterGrid = Screen()->GetElement<UXGrid>(filterGridName);
    filterGrid->SetTemplateItem(filterGridTemplateName);
}

bool SquadAdvancementBaseTab::Visible() const {
    return baseView && baseView->Visible();
}

// The view is switched before the hook runs, so an OnShow or OnHide override that asks Visible()
// gets the new state.
void SquadAdvancementBaseTab::SetVisible(bool visible) {
    if (baseView) {
        baseView->SetVisible(visible);
    }
    if (visible) {
        OnShow();
    } else {
        OnHide();
    }
}

bool SquadAdvancementBaseTab::CanShowGridItem(UXElement*) const {
    return true;
}

void SquadAdvancementBaseTab::RefreshPerkStates() {
    RefreshFilterGrid();
}

std::string SquadAdvancementBaseTab::PerkItemId(PerkVO* perk) {
    return Concat(PERK_GRID_ITEM_PREFIX, perk->PerkGroup());
}

UXElement* SquadAdvancementBaseTab::FetchPerkGridItem(UXGrid* grid, const std::string& itemUid) {
    // The whole name must match: "PerkSlot_1" is not the card of "PerkSlot_10".
    for (UXElement* item : grid->GetElementList()) {
        // The second comparison matters only when the requested id itself begins like an order
        // prefix, since the first would strip it from the item's name.
        if (WithoutOrderPrefix(item->RootName()) == itemUid || item->RootName() == itemUid) {
            // A reused card goes back to its bare name, just as a fresh clone is given it, so
            // callers get the same name either way.
            item->SetRootName(itemUid);
            return item;
        }
    }
    return grid->CloneTemplateItem(itemUid);
}

void SquadAdvancementBaseTab::RefreshFilterGrid() {
    if (!filterGrid) {
        return;
    }
    // Filter tabs are rebuilt on each refresh, unlike the cards, and the map goes with them
    // because it must list only cards now in the grid.
    filterGrid->Clear();
    filterMap.clear();

    std::vector<FilterTab> newTabs;
    // Counts cards without a perk too, so one such card keeps a filter from matching the full
    // count below.
    const int32_t cardCount = gridToFilter ? gridToFilter->Count() : 0;
    for (int32_t i = 0; i < cardCount; ++i) {
        UXElement* card = gridToFilter->GetItem(i);
        PerkVO* perk = card->Tag.TryAs<PerkVO>();
        if (!perk) {
            continue;
        }
        for (const std::string& filterId : perk->FilterTabs()) {
            if (!filterMap.contains(filterId)) {
                filterMap[filterId] = {};
                newTabs.push_back({filterId, CreateFilterTab(filterId)});
            }
            filterMap[filterId].emplace_back(card);
        }
    }
    // Descending by id as text, with a strict key so that equal ones keep their order.
    std::stable_sort(newTabs.begin(), newTabs.end(),
                     [](const FilterTab& a, const FilterTab& b) { return a.filterId > b.filterId; });

    std::optional<std::string> allFilter;
    // A filter that holds as many cards as the grid is taken as the one for all cards: with 6
    // cards, a filter listing 6 qualifies and one listing 5 does not. If several qualify, the
    // first in map order wins; if none does, no filter is chosen by default.
    for (const auto& [filterId, cards] : filterMap) {
        if (static_cast<int32_t>(cards.size()) == cardCount) {
            allFilter = filterId;
            break;
        }
    }
    // A remembered filter that the cards no longer carry would hide them all: fall back to the one of all cards.
    if (lastFilterId && !filterMap.contains(*lastFilterId)) {
        lastFilterId.reset();
    }
    if (!lastFilterId) {
        lastFilterId = allFilter;
    }

    // Place 0 is reserved for the filter of all cards and the rest count up from 1. Sorted ids
    // "c", "b", "a" with "b" as that filter get places 1, 0 and 2.
    int place = 1;
    for (const FilterTab& entry : newTabs) {
        filterGrid->AddItem(entry.tab, allFilter && entry.filterId == *allFilter ? 0 : place++);
    }
    if (lastFilterId) {
        // This must be put together exactly as in CreateFilterTab, or the checkbox lookup misses
        // the tab. The base view's name in it keeps equal filter ids of differently named views
        // apart.
        const std::string itemId = Concat(*lastFilterId, baseView->RootName());
        Screen()->GetElement<UXCheckbox>(UXUtils::FormatAppendedName(filterGridButtonName, itemId))->SetSelected(true);
        FilterGridBasedOnId(*lastFilterId);
    }
    filterGrid->RepositionItems();
}

UXElement* SquadAdvancementBaseTab::CreateFilterTab(const std::string& filterId) {
    const std::string itemId = Concat(filterId, baseView->RootName());
    UXElement* tab = filterGrid->CloneTemplateItem(itemId);
    tab->Tag = filterId;
    SquadSlidingScreen* owner = Screen();
    auto* checkbox = owner->GetElement<UXCheckbox>(UXUtils::FormatAppendedName(filterGridButtonName, itemId));
    checkbox->OnSelected = Bind(this, &SquadAdvancementBaseTab::OnFilterClicked);
    checkbox->Tag = filterId;
    owner->GetElement<UXLabel>(UXUtils::FormatAppendedName(filterGridLabelName, itemId))
        ->SetText(Service::Lang->Get(Concat(FILTER_STRING_ID_PREFIX, Text::ToUpper(filterId))));
    return tab;
}

void SquadAdvancementBaseTab::OnFilterClicked(UXCheckbox* checkbox, bool selected) {
    // Under a modal view the tap is undone by putting the checkbox back, so the marked tab still
    // agrees with the cards shown.
    if (openedModalOnTop) {
        checkbox->SetSelected(!selected);
        return;
    }
    if (!selected) {
        return;
    }
    // The old scroll position belonged to another set of cards; OnRepositionComplete scrolls to
    // this value, so the new set starts at the top.
    lastGridPosition = 0.0f;
    FilterGridBasedOnId(checkbox->Tag.As<std::string>());
    Service::EventManager->SendEvent(EventId::UIFilterSelected);
}

void SquadAdvancementBaseTab::FilterGridBasedOnId(const std::string& filterId) {
    lastFilterId = filterId;
    if (!gridToFilter) {
        return;
    }
    // An id missing from the map gives null here, which hides every card.
    const std::vector<Ref<UXElement>>* held = Find(filterMap, filterId);
    for (UXElement* card : gridToFilter->GetElementList()) {
        const bool inFilter = held && std::any_of(held->begin(), held->end(),
                                                  [card](const Ref<UXElement>& each) { return each == card; });
        // Being in the filter is not enough: a subclass can still hold a card back through
        // CanShowGridItem. The grid is laid out again afterwards because the set of visible cards
        // has changed.
        card->SetVisible(inFilter && CanShowGridItem(card));
    }
    gridToFilter->RepositionItems();
}

void SquadAdvancementBaseTab::OnRepositionComplete(AbstractUXList* list) {
    list->Scroll(lastGridPosition);
}

void SquadAdvancementBaseTab::SetupPerkBadge(PerkVO* perk, const std::string& itemId, const std::string& jewelId) {
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    const PerkManager* perks = Service::PerkManager;
    // Without a current squad nothing counts as locked, so the badge then depends on the badge
    // list alone.
    const bool locked = squad && (perks->IsPerkLevelLocked(perk, squad->Level) ||
                                  perks->IsPerkReputationLocked(perk, squad->Level, squad->Perks->Available));
    // Badges are kept per perk group, so a later refresh reuses the control. The reference adds an
    // empty entry for a new group; if creation yields nothing, the entry stays null and the next
    // call tries again.
    Ref<JewelControl>& badge = perkBadgeMap[perk->PerkGroup()];
    if (!badge) {
        badge = JewelControl::Create(Screen(), UXUtils::FormatAppendedName(jewelId, itemId));
    }
    if (!badge) {
        return;
    }
    if (Service::PerkViewController->IsPerkGroupBadged(perk->PerkGroup()) && !locked) {
        badge->SetText("!");
    } else {
        badge->SetValue(0);
    }
}

void SquadAdvancementBaseTab::ShowPerkCelebration(PerkVO* perk) {
    // Before the perk tutorial has been seen no view opens and the modal flag stays as it was,
    // though OnEvent still takes the group off the badge list.
    if (!Service::PerkManager->HasPlayerSeenPerkTutorial()) {
        return;
    }
    openedModalOnTop = true;
    celebPerkInfoView = New<SquadScreenUpgradeCelebPerkInfoView>(Screen(), perk);
    celebPerkInfoView->Show();
}

void SquadAdvancementBaseTab::CleanUpPerkUpgradeCeleb() {
    openedModalOnTop = false;
    // The member is emptied before the view is told to close, so a nested call finds nothing left
    // to close, and calling this with no celebration open only lowers the flag.
    if (Ref<SquadScreenUpgradeCelebPerkInfoView> view = std::exchange(celebPerkInfoView, nullptr)) {
        view->HideAndCleanUp();
    }
}

void SquadAdvancementBaseTab::UpdateScreenBadges() {
    if (SquadSlidingScreen* owner = Screen(); owner) {
        owner->UpdateBadges();
    }
}

void SquadAdvancementBaseTab::RegisterEvents() {
    Service::EventManager->RegisterObserver(this, {EventId::PerkUnlocked, EventId::PerkUpgraded});
}

void SquadAdvancementBaseTab::UnregisterEvents() {
    Service::EventManager->UnregisterObserver(this, {EventId::PerkUnlocked, EventId::PerkUpgraded});
}

EatResponse SquadAdvancementBaseTab::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::PerkUnlocked:
        case EventId::PerkUpgraded: {
            PerkVO* perk = cookie.TryAs<PerkVO>();
            // Only a group still on the badge list is celebrated. Taking it off afterwards means a
            // repeated event shows nothing unless the group is badged again, and the screen's
            // badges are updated last so that they follow the changed list.
            if (perk && Service::PerkViewController->IsPerkGroupBadged(perk->PerkGroup())) {
                ShowPerkCelebration(perk);
                Service::PerkViewController->RemovePerkGroupFromBadgeList(perk->PerkGroup());
                UpdateScreenBadges();
            }
            break;
        }
        case EventId::SquadScreenOpenedOrClosed:
            // A false cookie means the screen closed. Forgetting the filter makes the next refresh
            // fall back to the one of all cards, if there is one.
            if (!cookie.As<bool>()) {
                lastFilterId.reset();
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void SquadAdvancementBaseTab::OnPerkInfoButtonClicked(UXButton*) {
    if (openedModalOnTop) {
        return;
    }
    Service::ScreenController->AddScreen(New<SquadAdvancementInfoScreen>());
}

void SquadAdvancementBaseTab::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, EventId::SquadScreenOpenedOrClosed);
    if (filterGrid) {
        filterGrid->Clear();
    }
    filterGrid = nullptr;
    // Only the reference is let go; unlike the filter grid, the card grid is not cleared here.
    gridToFilter = nullptr;
    filterMap.clear();
    lastFilterId.reset();
    openedModalOnTop = false;
    if (Ref<SquadScreenUpgradeCelebPerkInfoView> view = std::exchange(celebPerkInfoView, nullptr)) {
        view->HideAndCleanUp();
    }
    if (perkInfoBtn) {
        // The handler is bound to this tab, so it is detached to keep a later tap from reaching a
        // destroyed tab.
        perkInfoBtn->OnClicked = nullptr;
    }
    for (const auto& [group, badge] : perkBadgeMap) {
        // An entry can be null when SetupPerkBadge failed to create its control.
        if (badge) {
            badge->Cleanup();
        }
    }
    perkBadgeMap.clear();
}

}  // namespace kelvos
