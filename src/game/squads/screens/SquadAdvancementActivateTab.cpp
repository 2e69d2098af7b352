/*
 * Shows a squad's perks as a row of slots for the active ones and a grid of cards for the rest.
 * RefreshPerkStates rebuilds both from the current squad and the perk manager, and perk events,
 * closed popups and expired timers lead back to it. While building, it collects the labels that
 * count down, and a clock observer rewrites them on each tick until one runs out and asks for a
 * new rebuild. The flag openedModalOnTop makes the click handlers do nothing while a popup is
 * open. Events are registered in OnShow and dropped in OnHide, and the clock stops with them.
 */
#include "game/squads/screens/SquadAdvancementActivateTab.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadScreenPerkInfoViews.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

namespace {

constexpr const char* ACT_FILTER_GRID = "GridActFilterPerks";
constexpr const char* ACT_FILTER_TEMPLATE = "TemplateActFilterPerks";
constexpr const char* ACT_FILTER_BUTTON = "BtnActFilterPerks";
constexpr const char* ACT_FILTER_LABEL = "LabelActFilterPerks";
constexpr const char* ACT_GRID_TITLE = "LabelTitleAvailablePerks";

// The parts of a slot card.
constexpr const char* ACT_SLOT_OPEN_GROUP = "AvailableSlotGroupPerks";
constexpr const char* ACT_SLOT_OPEN_LABEL = "LabelAvActSlotPerks";
constexpr const char* ACT_SLOT_FILLED_GROUP = "ActivatedSlotGroupPerks";
constexpr const char* ACT_SLOT_LOCKED_GROUP = "LockedSlotGroupPerks";
constexpr const char* ACT_SLOT_LOCKED_LABEL = "LabelSquadLvlLockedSlotPerks";
constexpr const char* ACT_SLOT_TITLE = "LabelPerkTitleActSlotPerks";
constexpr const char* ACT_SLOT_TIER = "LabelPerkLvlActSlotPerks";
constexpr const char* ACT_SLOT_TIMER_DESC = "LabelPerkMessageTimerActSlotPerks";
constexpr const char* ACT_SLOT_TIMER = "LabelPerkTimerActSlotPerks";
constexpr const char* ACT_SLOT_REMOVE = "BtnRemoveActSlotPerks";
constexpr const char* ACT_SLOT_IMAGE = "TexturePerkArtActSlotPerks";

// The parts of a perk card.
constexpr const char* ACT_CARD_BUTTON = "BtnAvActCardPerks";
constexpr const char* ACT_CARD_IMAGE = "TexturePerkArtAvActCardPerks";
constexpr const char* ACT_CARD_TITLE = "LabelPerkTitleAvActCardPerks";
constexpr const char* ACT_CARD_TIER = "LabelPerkLvlAvActCardPerks";
constexpr const char* ACT_CARD_COST_TOP = "CostAvActPerkTop";
constexpr const char* ACT_CARD_COST_BOTTOM = "CostAvActPerkBot";
constexpr const char* ACT_CARD_LOCKED_GROUP = "LockedGroupAvActCardPerks";
constexpr const char* ACT_CARD_LOCKED_LABEL = "LabelSquadLvlLockedAvActCardPerks";
constexpr const char* ACT_CARD_COOLDOWN_GROUP = "CoolDownGroupAvActCardPerks";
constexpr const char* ACT_CARD_READY_NOW_LABEL = "LabelReadyNowAvActCardPerks";
constexpr const char* ACT_CARD_COOLDOWN_LABEL = "LabelCoolDownAvActCardPerks";
constexpr const char* ACT_CARD_SKIP_COST_LABEL = "CostReadyNowPerksLabel";

constexpr const char* ACT_PERK_ACTIVE_AVAILABLE_TITLE = "PERK_ACTIVE_AVAILABLE_TITLE";
constexpr const char* ACT_PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ = "PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ";
constexpr const char* ACT_PERK_ACTIVE_SLOT_TITLE = "PERK_ACTIVE_SLOT_TITLE";
constexpr const char* ACT_PERK_ACTIVE_SLOT_ACTIVE_TIMER_DESC = "PERK_ACTIVE_SLOT_ACTIVE_TIMER_DESC";
constexpr const char* ACT_PERK_ACTIVE_SLOT_ACTIVE_TIMER = "PERK_ACTIVE_SLOT_ACTIVE_TIMER";
constexpr const char* ACT_PERK_ACTIVATE_POPUP_REP_REQ = "PERK_ACTIVATE_POPUP_REP_REQ";
constexpr const char* ACT_PERK_ACTIVE_CARD_COOLDOWN_CTA = "PERK_ACTIVE_CARD_COOLDOWN_CTA";
constexpr const char* ACT_PERK_ACTIVE_CARD_COOLDOWN_TIMER = "PERK_ACTIVE_CARD_COOLDOWN_TIMER";

// One list serves both RegisterObserver and UnregisterObserver, so an event added here is also
// dropped again when the tab is hidden.
constexpr std::initializer_list<EventId> ACT_TAB_EVENTS = {EventId::SquadLeveledUp, EventId::ActivePerksUpdated,
                                                           EventId::SquadPerkUpdated, EventId::PerkCelebClosed,
                                                           EventId::PerkActivationClosed};

// Fetched anew on each use because the player's squad can change. It can be null, in which case
// both grid builders return without touching their grid.
Squad* ActivateTabSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

// The place of a card: ready, active and cooling groups by sort order, then those nobody has unlocked, then
// those that wait for a squad level, by that level.
std::pair<int32_t, int32_t> AvailableSortKey(UXElement* card, const Squad* squad) {
    PerkVO* perk = card ? card->Tag.TryAs<PerkVO>() : nullptr;
    if (!perk) {
        return {0, 0};
    }
    const PerkManager* perks = Service::PerkManager;
    // Without a squad the perks are judged as for level 1.
    const int32_t level = squad ? squad->Level : 1;
    // Pairs compare by their first number, then their second. A perk that needs squad level 5 gets
    // {2, 5} in a level 3 squad and so stands behind every {1, n} and {0, n}. The level is tested
    // first, so a perk held back by both locks is placed by its level, matching the caption
    // RefreshCardGrid gives it.
    if (perks->IsPerkLevelLocked(perk, level)) {
        return {2, perk->SquadLevelUnlock()};
    }
    if (squad && perks->IsPerkReputationLocked(perk, level, squad->Perks->Available)) {
        return {1, perk->SortOrder()};
    }
    return {0, perk->SortOrder()};
}

}  // namespace

SquadAdvancementActivateTab::SquadAdvancementActivateTab(SquadSlidingScreen* screen, const std::string& tabLabelName,
                                                         const std::string& tabLabelText)
    : SquadAdvancementBaseTab(screen, PERK_ACTIVATE_GROUP, tabLabelName, tabLabelText) {
    // The grid has to be fetched before InitFilterGrid, which is handed it as the grid to be
    // filtered.
    perksGrid = screen->GetElement<UXGrid>(CARD_GRID);
    perksGrid->SetTemplateItem(CARD_TEMPLATE);
    InitFilterGrid(ACT_FILTER_GRID, ACT_FILTER_TEMPLATE, ACT_FILTER_BUTTON, ACT_FILTER_LABEL, perksGrid);
    screen->GetElement<UXLabel>(ACT_GRID_TITLE)->SetText(Service::Lang->Get(ACT_PERK_ACTIVE_AVAILABLE_TITLE));
}

void SquadAdvancementActivateTab::OnCreated() {
    SquadAdvancementBaseTab::OnCreated();
    RefreshPerkStates();
}

// A card that carries no perk in its tag is always shown.
bool SquadAdvancementActivateTab::CanShowGridItem(UXElement* card) const {
    PerkVO* perk = card ? card->Tag.TryAs<PerkVO>() : nullptr;
    // Active perks sit in the slots, not among the cards.
    return !perk || !Service::PerkManager->IsPerkGroupActive(perk->PerkGroup());
}

// The one place where the tab is rebuilt. The clock is stopped and the label lists emptied first,
// because the two grid builders collect the labels again and the old entries would be counted down
// twice.
void SquadAdvancementActivateTab::RefreshPerkStates() {
    StopClock();
    ClearLabelLists();
    // Cleared before the grids are built, not after. Building writes each countdown once, and a
    // time that is already over sets the flag again for the next tick.
    needsPerkStatesRefresh = false;
    RefreshSlotGrid();
    RefreshCardGrid();
    // The clock is observed when there is something to count down, so a tab with no active and no
    // cooling perk costs nothing on each tick.
    if (!activePerkTimerLabels.empty() || !cooldownTimerLabels.empty() || !cooldownCostLabels.empty()) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, TICK_SECONDS);
        observingClock = true;
    }
    if (perksGrid) {
        // Puts the player back where they were before opening a popup, as ShowActivationView and
        // OnCooldownButtonClicked store the position. OnHide sets it to 0, so a tab that is shown
        // again starts at the beginning.
        perksGrid->Scroll(lastGridPosition);
    }
    RefreshFilterGrid();
}

void SquadAdvancementActivateTab::RefreshSlotGrid() {
    Squad* squad = ActivateTabSquad();
    if (!squad) {
        return;
    }
    SquadSlidingScreen* screen = Screen();
    // The slot grid is fetched on the first refresh that finds a squad and kept until
    // OnDestroyElement.
    if (!activePerksGrid) {
        activePerksGrid = screen->GetElement<UXGrid>(SLOT_GRID);
        activePerksGrid->SetTemplateItem(SLOT_TEMPLATE);
    }
    PerkManager* perks = Service::PerkManager;
    const std::vector<ActivatedPerkData*> active = perks->GetPlayerActivePerks();
    const int32_t squadSlots = perks->GetAvailableSlotsCount(GameUtils::GetSquadLevelUIDFromSquad(squad));

    std::vector<UXElement*> cards;
    size_t placed = 0;
    // Levels that give the same number of slots share one card. If levels 1 to 4 give 1, 1, 2 and
    // 2 slots, there are two cards, made at levels 1 and 3. A squad with one slot then sees the
    // second card locked with level 3 on it, the first level that opens it.
    std::optional<int32_t> previousSlots;
    for (int32_t level = 1; level <= perks->SquadLevelMax; ++level) {
        const SquadLevelVO* record =
            Service::StaticDataController->GetOptional<SquadLevelVO>(GameUtils::GetSquadLevelUIDFromLevel(level));
        if (!record) {
            continue;
        }
        const int32_t slots = record->Slots();
        if (previousSlots && *previousSlots == slots) {
            continue;
        }
        previousSlots = slots;
        const std::string itemId = Concat(PERK_SLOT_PREFIX, slots);
        UXElement* card = FetchPerkGridItem(activePerksGrid, itemId);
        // Unlocked slots take the active perks in list order and the remaining ones stay open.
        // With three slots and one active perk the result is filled, open, open.
        if (squadSlots < slots) {
            SetupLockedSlot(card, itemId, record->Level());
        } else if (placed >= active.size()) {
            SetupOpenSlot(card, itemId);
        } else {
            SetupFilledSlot(card, itemId, active[placed++]);
        }
        cards.push_back(card);
    }
    // The cards collected above are put back into the grid, so it must let go of its items without
    // destroying them.
    activePerksGrid->ClearWithoutDestroy();
    for (size_t i = 0; i < cards.size(); ++i) {
        activePerksGrid->AddItem(cards[i], static_cast<int>(i));
    }
    activePerksGrid->RepositionItems(false);
}

void SquadAdvancementActivateTab::SetupLockedSlot(UXElement* card, const std::string& itemId, int32_t level) {
    const ElementScope slot = ElementScope(Screen()).Item(itemId);
    card->SetEnabled(false);
    // Cards are reused between refreshes, so one that held a perk before still carries it in its
    // tag. The empty tag makes OnPerkSlotButtonClicked return early. SetupOpenSlot does the same.
    card->Tag = Cookie();
    slot.Show(ACT_SLOT_LOCKED_GROUP);
    slot.HideAll({ACT_SLOT_OPEN_GROUP, ACT_SLOT_FILLED_GROUP, ACT_SLOT_REMOVE});
    slot.SetText(ACT_SLOT_LOCKED_LABEL, Service::Lang->Get(ACT_PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ, level));
}

void SquadAdvancementActivateTab::SetupOpenSlot(UXElement* card, const std::string& itemId) {
    const ElementScope slot = ElementScope(Screen()).Item(itemId);
    card->SetEnabled(false);
    card->Tag = Cookie();
    slot.Show(ACT_SLOT_OPEN_GROUP);
    slot.HideAll({ACT_SLOT_LOCKED_GROUP, ACT_SLOT_FILLED_GROUP, ACT_SLOT_REMOVE});
    slot.SetText(ACT_SLOT_OPEN_LABEL, Service::Lang->Get(ACT_PERK_ACTIVE_SLOT_TITLE));
}

void SquadAdvancementActivateTab::SetupFilledSlot(UXElement* card, const std::string& itemId,
                                                  ActivatedPerkData* activated) {
    const ElementScope slot = ElementScope(Screen()).Item(itemId);
    Lang* lang = Service::Lang;
    // Each of the three setup methods sets all slot groups, both shown and hidden, because a
    // reused card may come from either of the other states.
    slot.HideAll({ACT_SLOT_OPEN_GROUP, ACT_SLOT_LOCKED_GROUP});
    slot.Show(ACT_SLOT_FILLED_GROUP);
    slot.Show(ACT_SLOT_REMOVE);
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(activated->PerkId);
    if (perk) {
        const PerkViewController* perkViews = Service::PerkViewController;
        slot.SetText(ACT_SLOT_TITLE, perkViews->GetPerkNameForGroup(perk->PerkGroup()));
        slot.SetText(ACT_SLOT_TIER, StringUtils::GetRomanNumeral(perk->PerkTier()));
        perkViews->SetPerkImage(slot.Texture(ACT_SLOT_IMAGE), perk);
    }
    slot.SetText(ACT_SLOT_TIMER_DESC, lang->Get(ACT_PERK_ACTIVE_SLOT_ACTIVE_TIMER_DESC));
    UXLabel* timer = slot.Label(ACT_SLOT_TIMER);
    UpdateLabelTimeRemaining(timer, lang, ACT_PERK_ACTIVE_SLOT_ACTIVE_TIMER, activated->EndTime);
    // The label carries its activation record so that OnViewClockTime can read the end time on
    // each tick without searching for the perk.
    timer->Tag = activated;
    activePerkTimerLabels.emplace_back(timer);

    card->SetEnabled(true);
    // If the perk has no static record the tag is null. The slot then still shows its timer, but a
    // click on the card does nothing.
    card->Tag = perk;
    if (auto* button = dynamic_cast<UXButton*>(card)) {
        button->OnClicked = Bind(this, &SquadAdvancementActivateTab::OnPerkSlotButtonClicked);
    }
    // The remove button carries the perk id as a string, unlike the card, which carries the perk
    // itself. OnRemoveButtonClicked reads it as a string, so the two must be changed together.
    slot.OnClick(ACT_SLOT_REMOVE, Bind(this, &SquadAdvancementActivateTab::OnRemoveButtonClicked), activated->PerkId);
}

void SquadAdvancementActivateTab::RefreshCardGrid() {
    Squad* squad = ActivateTabSquad();
    if (!squad) {
        return;
    }
    cooldownTimerLabels.clear();
    cooldownCostLabels.clear();
    perkBadgeMap.clear();

    SquadSlidingScreen* screen = Screen();
    const ElementScope ui(screen);
    PerkManager* perks = Service::PerkManager;
    const PerkViewController* perkViews = Service::PerkViewController;
    Lang* lang = Service::Lang;
    const PerkManager::AvailablePerks& available = squad->Perks->Available;

    std::vector<UXElement*> cards;
    for (PerkVO* perk : Service::StaticDataController->GetAll<PerkVO>()) {
        const std::string& group = perk->PerkGroup();
        // A group the squad has unlocked is shown by its unlocked tier alone. If the entry names
        // the uid of tier 2, tiers 1 and 3 of that group are skipped.
        if (const std::string* unlocked = Find(available, group); unlocked && *unlocked != perk->Uid()) {
            continue;
        }
        const bool levelLocked = perks->IsPerkLevelLocked(perk, squad->Level);
        const bool locked = levelLocked || perks->IsPerkReputationLocked(perk, squad->Level, available);
        // A group without an entry lets all its tiers through the test above, so this one keeps a
        // locked group down to a single card for tier 1.
        if (locked && perk->PerkTier() != 1) {
            continue;
        }
        const std::string itemId = PerkItemId(perk);
        const ElementScope item = ui.Item(itemId);
        UXElement* card = FetchPerkGridItem(perksGrid, itemId);
        // The tag does more than serve clicks: AvailableSortKey and CanShowGridItem also read the
        // perk from it.
        card->Tag = perk;
        // Both cost lines are hidden on every card first, as a reused card may show a cost from
        // its last state. Only a card that is ready to activate gets them back.
        item.HideAll({ACT_CARD_COST_TOP, ACT_CARD_COST_BOTTOM});
        item.SetText(ACT_CARD_TITLE, perkViews->GetPerkNameForGroup(group));
        item.ShowText(ACT_CARD_TIER, StringUtils::GetRomanNumeral(perk->PerkTier()), !locked);
        perkViews->SetPerkImage(item.Texture(ACT_CARD_IMAGE), perk);
        UXButton* button =
            item.OnClick(ACT_CARD_BUTTON, Bind(this, &SquadAdvancementActivateTab::OnPerkButtonClicked), perk);
        // Undoes the hiding further down, in case this card's perk was active at the last refresh
        // and is not any more.
        card->SetVisible(true);

        // The cases are tested in this order: locked, active, cooling down, ready. Each branch
        // sets the lock and cooldown groups as it needs them, except for the active one, whose
        // whole card is hidden.
        if (locked) {
            item.Hide(ACT_CARD_COOLDOWN_GROUP);
            item.Show(ACT_CARD_LOCKED_GROUP);
            item.SetText(ACT_CARD_LOCKED_LABEL,
                         levelLocked ? lang->Get(ACT_PERK_ACTIVATE_UPGRADE_CARD_LVL_REQ, perk->SquadLevelUnlock())
                                     : lang->Get(ACT_PERK_ACTIVATE_POPUP_REP_REQ));
        } else if (perks->IsPerkGroupActive(group)) {
            // The card is hidden but still goes into the grid, and CanShowGridItem turns it down
            // as well, so a change of filter does not bring it back.
            card->SetVisible(false);
        } else if (perks->IsPerkGroupInCooldown(group)) {
            item.Show(ACT_CARD_COOLDOWN_GROUP);
            item.Hide(ACT_CARD_LOCKED_GROUP);
            item.SetText(ACT_CARD_READY_NOW_LABEL, lang->Get(ACT_PERK_ACTIVE_CARD_COOLDOWN_CTA));
            const uint32_t cooldownEnd = GetOr(perks->GetPlayerPerkGroupCooldowns(), group);
            UXLabel* timer = item.Label(ACT_CARD_COOLDOWN_LABEL);
            UpdateLabelTimeRemaining(timer, lang, ACT_PERK_ACTIVE_CARD_COOLDOWN_TIMER, cooldownEnd);
            timer->Tag = cooldownEnd;
            cooldownTimerLabels.emplace_back(timer);
            UXLabel* skipCost = item.Label(ACT_CARD_SKIP_COST_LABEL);
            // The label keeps the perk id, not a price, because the price drops as the cooldown
            // runs and OnViewClockTime works it out again on each tick.
            skipCost->Tag = perk->Uid();
            cooldownCostLabels.emplace_back(skipCost);
            UpdateGridItemCooldownSkipCost(skipCost, perk->Uid());
            // Replaces the activation handler set above. The button's tag stays the perk, which is
            // what both handlers expect, so a click on a cooling perk offers to skip the wait
            // instead.
            button->OnClicked = Bind(this, &SquadAdvancementActivateTab::OnCooldownButtonClicked);
        } else {
            item.HideAll({ACT_CARD_COOLDOWN_GROUP, ACT_CARD_LOCKED_GROUP});
            const OrderedMap<std::string, int32_t> cost = GameUtils::GetHQScaledCostForPlayer(perk->ActivationCost());
            // Two kinds of cost fill the top and bottom lines. Any other number uses the bottom
            // line alone.
            const std::vector<std::string> costElements =
                cost.size() == 2 ? std::vector<std::string>{ACT_CARD_COST_TOP, ACT_CARD_COST_BOTTOM}
                                 : std::vector<std::string>{ACT_CARD_COST_BOTTOM};
            UXUtils::SetupMultiCostElements(screen, costElements, itemId, perk->ActivationCost(),
                                            static_cast<int>(cost.size()));
        }
        SetupPerkBadge(perk, itemId, JewelControl::JEWEL_ID_ACT_PERK);
        cards.push_back(card);
    }

    const Squad* current = squad;
    // The sort is stable, so perks with equal keys keep the order of the static data and do not
    // swap places between refreshes. The squad is captured once so that all keys are made from the
    // same level.
    std::stable_sort(cards.begin(), cards.end(), [current](UXElement* a, UXElement* b) {
        return AvailableSortKey(a, current) < AvailableSortKey(b, current);
    });
    perksGrid->ClearWithoutDestroy();
    for (size_t i = 0; i < cards.size(); ++i) {
        perksGrid->AddItem(cards[i], static_cast<int>(i));
    }
    perksGrid->RepositionItemsFrameDelayed(Bind(this, &SquadAdvancementActivateTab::OnRepositionComplete));
}

// Wraps the same key as the sort in RefreshCardGrid into a three-way result. Keys {0, 4} and {1,
// 2} give -1, so the first card goes in front although its second number is larger.
int SquadAdvancementActivateTab::SortAvailableList(UXElement* a, UXElement* b) {
    const Squad* squad = ActivateTabSquad();
    const auto keyA = AvailableSortKey(a, squad);
    const auto keyB = AvailableSortKey(b, squad);
    return keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
}

void SquadAdvancementActivateTab::UpdateLabelTimeRemaining(UXLabel* label, Lang* lang, const std::string& stringId,
                                                           int64_t endTime) {
    // Signed on purpose: the end may already be behind the server clock.
    const int64_t secondsLeft = endTime - int64_t{ServerTime::Time()};
    // The refresh is merely requested here, because callers may be walking the label lists that a
    // refresh empties. With an end time of 1000, a clock at 1000 shows zero seconds left and a
    // clock at 1001 sets the flag.
    if (secondsLeft < 0) {
        needsPerkStatesRefresh = true;
    }
    label->SetText(lang->Get(stringId, LangUtils::FormatTime(secondsLeft)));
}

// Price and colour are worked out together, so the colour also follows when the falling price
// comes within what the player can pay.
void SquadAdvancementActivateTab::UpdateGridItemCooldownSkipCost(UXLabel* label, const std::string& perkId) {
    const int32_t crystals = GameUtils::SecondsToCrystalsForPerk(GetPerkCooldownTimeLeft(perkId));
    label->SetText(std::to_string(crystals));
    label->SetTextColor(UXUtils::GetCostColor(label, GameUtils::CanAffordCrystals(crystals), false));
}

// Returns 0 for an unknown perk, for a group without a cooldown and for one that is already over.
// An end of 1500 gives 300 at time 1200 and 0 at time 1600.
int32_t SquadAdvancementActivateTab::GetPerkCooldownTimeLeft(const std::string& perkId) {
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkId);
    if (!perk) {
        return 0;
    }
    const uint32_t* end = Find(Service::PerkManager->GetPlayerPerkGroupCooldowns(), perk->PerkGroup());
    if (!end) {
        return 0;
    }
    // Both times are widened to signed 64 bits before subtracting, so an end in the past gives a
    // negative number for the clamp to raise to 0, not a huge unsigned one. The upper bound keeps
    // the cast to 32 bits from overflowing.
    const int64_t left = int64_t{*end} - int64_t{ServerTime::Time()};
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

void SquadAdvancementActivateTab::OnViewClockTime(float) {
    Lang* lang = Service::Lang;
    for (UXLabel* label : ToPointers(activePerkTimerLabels)) {
        if (const auto* activated = label->Tag.TryAs<ActivatedPerkData>()) {
            UpdateLabelTimeRemaining(label, lang, ACT_PERK_ACTIVE_SLOT_ACTIVE_TIMER, activated->EndTime);
        }
    }
    for (UXLabel* label : ToPointers(cooldownTimerLabels)) {
        UpdateLabelTimeRemaining(label, lang, ACT_PERK_ACTIVE_CARD_COOLDOWN_TIMER, label->Tag.As<int64_t>());
    }
    for (UXLabel* label : ToPointers(cooldownCostLabels)) {
        UpdateGridItemCooldownSkipCost(label, label->Tag.As<std::string>());
    }
    // Done after the three loops, since RefreshPerkStates empties the lists they walk. Several
    // labels that ran out in the same tick lead to a single rebuild.
    if (needsPerkStatesRefresh) {
        RefreshPerkStates();
    }
}

void SquadAdvancementActivateTab::OnPerkSlotButtonClicked(UXButton* button) {
    if (openedModalOnTop) {
        return;
    }
    PerkVO* perk = button->Tag.TryAs<PerkVO>();
    if (!perk) {
        return;
    }
    Service::EventManager->SendEvent(EventId::PerkSelected);
    // False opens the view for a perk that already sits in a slot. OnPerkButtonClicked passes true
    // for a card that could be activated.
    ShowActivationView(perk, false);
}

void SquadAdvancementActivateTab::OnPerkButtonClicked(UXButton* button) {
    if (openedModalOnTop) {
        return;
    }
    PerkVO* perk = button->Tag.TryAs<PerkVO>();
    if (!perk) {
        return;
    }
    // Opening a perk counts as having seen it, so its group loses its badge and the badges on the
    // screen are counted again.
    if (Service::PerkViewController->IsPerkGroupBadged(perk->PerkGroup())) {
        Service::PerkViewController->RemovePerkGroupFromBadgeList(perk->PerkGroup());
        UpdateScreenBadges();
    }
    Service::EventManager->SendEvent(EventId::PerkSelected);
    ShowActivationView(perk, true);
}

void SquadAdvancementActivateTab::OnCooldownButtonClicked(UXButton* button) {
    if (openedModalOnTop) {
        return;
    }
    PerkVO* perk = button->Tag.TryAs<PerkVO>();
    if (!perk) {
        return;
    }
    lastGridPosition = perksGrid->GetCurrentScrollPosition();
    // The time is read once, so the duration and the price in the question to the player belong to
    // the same moment.
    const int32_t seconds = GetPerkCooldownTimeLeft(perk->Uid());
    const int32_t crystals = GameUtils::SecondsToCrystalsForPerk(seconds);
    Service::PerkManager->ConfirmPurchaseCooldownSkip(
        perk->Uid(), Service::PerkViewController->GetPerkNameForGroup(perk->PerkGroup()),
        LangUtils::FormatTime(seconds), std::to_string(crystals));
}

void SquadAdvancementActivateTab::OnRemoveButtonClicked(UXButton* button) {
    if (openedModalOnTop) {
        return;
    }
    const std::string perkId = button->Tag.As<std::string>();
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkId);
    if (!perk) {
        return;
    }
    Service::PerkViewController->ShowCancelPerkAlert(perkId, perk->PerkGroup());
}

void SquadAdvancementActivateTab::ShowActivationView(PerkVO* perk, bool isActivation) {
    // The position is stored before the popup opens, because closing it leads to a refresh that
    // rebuilds the grid and scrolls back to this value.
    lastGridPosition = perksGrid->GetCurrentScrollPosition();
    openedModalOnTop = true;
    activationInfoView = New<SquadScreenActivationInfoView>(Screen(), perk, isActivation);
    activationInfoView->Show();
}

void SquadAdvancementActivateTab::CleanUpActivationInfoView() {
    openedModalOnTop = false;
    // The member is emptied before the view is told to close, so anything that closing sets off
    // finds no view here and cannot close it a second time. The local reference keeps the view
    // alive until it is done.
    if (Ref<SquadScreenActivationInfoView> view = std::exchange(activationInfoView, nullptr)) {
        view->HideAndCleanUp();
    }
}

void SquadAdvancementActivateTab::StopClock() {
    // Also runs from OnDestroyElement, so the time service is tested for null first. The flag
    // makes repeated calls harmless.
    if (observingClock && Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    observingClock = false;
}

void SquadAdvancementActivateTab::ClearLabelLists() {
    activePerkTimerLabels.clear();
    cooldownTimerLabels.clear();
    cooldownCostLabels.clear();
}

void SquadAdvancementActivateTab::ShowCelebAfterDelay(uint32_t, const Cookie& cookie) {
    celebTimerId = 0;
    if (PerkVO* perk = cookie.TryAs<PerkVO>()) {
        ShowPerkCelebration(perk);
    }
}

void SquadAdvancementActivateTab::RegisterEvents() {
    // The flag is set and tested in one step, so a second OnShow without an OnHide between does
    // not register the observer twice. UnregisterEvents mirrors this and can be called from both
    // OnHide and OnDestroyElement.
    if (std::exchange(eventsRegistered, true)) {
        return;
    }
    SquadAdvancementBaseTab::RegisterEvents();
    Service::EventManager->RegisterObserver(this, ACT_TAB_EVENTS);
}

void SquadAdvancementActivateTab::UnregisterEvents() {
    if (!std::exchange(eventsRegistered, false)) {
        return;
    }
    SquadAdvancementBaseTab::UnregisterEvents();
    Service::EventManager->UnregisterObserver(this, ACT_TAB_EVENTS);
}

EatResponse SquadAdvancementActivateTab::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ActivePerksUpdated:
        case EventId::SquadPerkUpdated:
        case EventId::SquadLeveledUp:
            RefreshPerkStates();
            break;
        case EventId::PerkUnlocked:
        case EventId::PerkUpgraded: {
            PerkVO* perk = cookie.TryAs<PerkVO>();
            // Applies when the activation view is open and the perk's group has a badge. The popup
            // is then exchanged for a celebration, which starts after a delay. In all other cases
            // the event goes on to the base class.
            if (activationInfoView && perk && Service::PerkViewController->IsPerkGroupBadged(perk->PerkGroup())) {
                openedModalOnTop = false;
                if (Ref<SquadScreenActivationInfoView> view = std::exchange(activationInfoView, nullptr)) {
                    view->HideAndCleanUp();
                }
                Service::PerkViewController->RemovePerkGroupFromBadgeList(perk->PerkGroup());
                UpdateScreenBadges();
                // A second unlock within the delay replaces the waiting celebration, so one timer
                // runs at a time and celebTimerId always belongs to the latest.
                if (celebTimerId) {
                    Service::ViewTimerManager->KillViewTimer(celebTimerId);
                }
                celebTimerId = Service::ViewTimerManager->CreateViewTimer(
                    TIME_DELAY_TO_SHOW_CELEB, false, Bind(this, &SquadAdvancementActivateTab::ShowCelebAfterDelay),
                    perk);
                return EatResponse::NotEaten;
            }
            break;
        }
        case EventId::PerkCelebClosed:
            // The base view is made visible again once the popup is gone, and the perk states are
            // refreshed because they may have changed while it was open.
            if (baseView) {
                baseView->SetVisible(true);
            }
            openedModalOnTop = false;
            celebPerkInfoView = nullptr;
            RefreshPerkStates();
            break;
        case EventId::PerkActivationClosed:
            // The view is already closing when this event arrives, so the reference is dropped
            // without calling HideAndCleanUp.
            activationInfoView = nullptr;
            if (baseView) {
                baseView->SetVisible(true);
            }
            openedModalOnTop = false;
            RefreshPerkStates();
            break;
        default:
            break;
    }
    return SquadAdvancementBaseTab::OnEvent(id, cookie);
}

void SquadAdvancementActivateTab::OnShow() {
    // A view left over from an earlier showing is closed before RegisterEvents, and this also
    // clears openedModalOnTop so that the buttons respond.
    CleanUpActivationInfoView();
    RegisterEvents();
    RefreshPerkStates();
}

void SquadAdvancementActivateTab::OnHide() {
    lastGridPosition = 0.0f;
    // Unregistered first: the closing view's announcement must not show this tab again.
    UnregisterEvents();
    CleanUpActivationInfoView();
    StopClock();
    ClearLabelLists();
}

void SquadAdvancementActivateTab::OnDestroyElement() {
    StopClock();
    // The celebration waits on a timer that would otherwise run on a tab that is gone.
    if (celebTimerId && Service::ViewTimerManager) {
        Service::ViewTimerManager->KillViewTimer(std::exchange(celebTimerId, 0));
    }
    // Comes before CleanUpActivationInfoView for the same reason as in OnHide. The label lists are
    // emptied before the grids, since the labels belong to the cards that Clear removes.
    UnregisterEvents();
    ClearLabelLists();
    // The references are set to null after clearing, so a later refresh would test them and not
    // reach a cleared grid.
    for (Ref<UXGrid>* grid : {&activePerksGrid, &perksGrid}) {
        if (*grid) {
            (*grid)->Clear();
        }
        *grid = nullptr;
    }
    CleanUpActivationInfoView();
    SquadAdvancementBaseTab::OnDestroyElement();
}

}  // namespace kelvos
