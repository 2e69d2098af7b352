/*
 * Builds and runs the panel in which troops are picked for one request and sent. ShowView makes
 * cards from the inventory, a click on a card adds to troopsToDonate, and RefreshView works out
 * from that map which cards can take another click and what the two bars show. Picking only
 * counts: inventory amounts are not changed here, and the confirm button hands the picks to
 * SquadController. The elements must be loaded and the request's fields set before ShowView.
 * Closing goes through the host, whose RefreshViews calls HideView, which empties cards and picks.
 */
#include "game/squads/screens/SquadScreenTroopDonationView.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {
namespace {

// What a troop card stands for: the troop and the player's count of it.
class DonationCardTag final : public Object {
public:
    DonationCardTag(std::string uid, std::string itemId, InventoryEntry* entry)
        : Uid(std::move(uid)), ItemId(std::move(itemId)), Entry(entry) {}

    // Keys both troopsToDonate and cards, while ItemId is the same uid with CARD_PREFIX in front
    // and finds the elements inside the cloned card: uid "abc" gives "troop_abc".
    std::string Uid;
    std::string ItemId;
    // The entry is kept rather than a number, so RefreshView and the click handler read the amount
    // as it stands when they run.
    Ref<InventoryEntry> Entry;
};

// A uid with no static data counts as size 0, so the sums and comparisons that use this need no
// check of their own.
int32_t SizeOf(const std::string& uid) {
    const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
    return troop ? troop->Size() : 0;
}

// Both values are cast before the division, because 3 / 4 in integers would give 0 where the bar
// needs 0.75.
float FractionOf(int32_t value, int32_t total) {
    // A request or track of no size would give an undefined fraction.
    return total > 0 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f;
}

}  // namespace

SquadScreenTroopDonationView::SquadScreenTroopDonationView(SquadSlidingScreen* screen)
    : AbstractSquadScreenViewModule(screen) {}

// Looks up the elements once and sets the texts that stay the same for every request. What depends
// on the request, and the handlers of the cancel and confirm buttons, waits for ShowView.
void SquadScreenTroopDonationView::OnScreenLoaded() {
    donateTroopsPanel = screen->GetElement<UXElement>("DonatePanel");
    donateTroopsTitle = screen->GetElement<UXLabel>("LabelDonateTitle");
    troopTemplateItem = screen->GetElement<UXElement>("DonateTroopsCard");
    // The template only serves as the source of the clones that AddTroopCard makes, so it stays
    // hidden itself.
    troopTemplateItem->SetVisible(false);
    troopDonateCloseBtn = screen->GetElement<UXButton>("DonateBtnClose");
    troopDonateCloseBtn->OnClicked = Bind(this, &SquadScreenTroopDonationView::OnCloseClicked);
    troopDonateGrid = screen->GetElement<UXGrid>("DonateTroopsGrid");
    troopDonateGrid->SetTemplateItem("DonateTroopsCard");
    troopDonateGrid->BypassLocalPositionOnAdd = true;
    capacityBar = screen->GetElement<UXSlider>("PbarDonatePopup");
    capacityLabel = screen->GetElement<UXLabel>("LabelPbarDonatePopup");
    hintLabel = screen->GetElement<UXLabel>("LabelDonateHint");
    noTroopsLabel = screen->GetElement<UXLabel>("LabelDonateNoTroops");
    trainTroopsButton = screen->GetElement<UXButton>("BtnTrainTroops");
    buildVehiclesButton = screen->GetElement<UXButton>("BtnBuildVehicles");
    donateTroopsCancel = screen->GetElement<UXButton>("BtnDonateTroopsCancel");
    donateTroopsConfirm = screen->GetElement<UXButton>("BtnDonateTroopsConfirmation");
    // There is nothing to send until a card has been clicked; OnTroopCardClicked enables the
    // button and HideView disables it again.
    donateTroopsConfirm->SetEnabled(false);
    donateTroopsCancelLabel = screen->GetElement<UXLabel>("LabelBtnDonateTroopsCancel");
    donateTroopsCancelLabel->SetText(lang->Get("s_Cancel"));
    donateTroopsConfrimLabel = screen->GetElement<UXLabel>("LabelBtnDonateTroopsConfirmation");
    donateTroopsConfrimLabel->SetText(lang->Get("s_Confirm"));
    earnReputationPanel = screen->GetElement<UXElement>("PanelEarnReputation");
    earnReputationComplete = screen->GetElement<UXElement>("EarnReputationComplete");
    earnReputationProgress = screen->GetElement<UXElement>("EarnReputationProgress");
    earnReputationProgressBar = screen->GetElement<UXSlider>("PBarDonateForReputation");
    earnReputationProgressLabel = screen->GetElement<UXLabel>("LabelEarnReputationProgress");
    earnReputationTimer = screen->GetElement<UXLabel>("LabelEarnReputationTimer");
    screen->GetElement<UXLabel>("LabelEarnReputation")
        ->SetText(lang->Get("PERK_CHAT_DONATE_DESC", GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD,
                            GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD));
    screen->GetElement<UXLabel>("LabelRepAmountChat")
        ->SetText(std::to_string(GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD));
    screen->GetElement<UXLabel>("LabelEarnReputationComplete")->SetText(lang->Get("PERK_CHAT_DONATE_TITLE_COMPLETE"));
}

// Only stores the request. Nothing on screen changes until ShowView runs, which reads the name,
// the sizes and the limit from these fields.
void SquadScreenTroopDonationView::InitView(const std::string& recipient, const std::string& recipientName,
                                            int32_t alreadyDonated, int32_t capacity, int32_t playerDonationCount,
                                            const std::string& request, bool warRequest, int32_t donationLimit,
                                            TroopDonationProgress* progress) {
    recipientId = recipient;
    recipientUserName = recipientName;
    alreadyDonatedSize = alreadyDonated;
    totalCapacity = capacity;
    currentPlayerDonationCount = playerDonationCount;
    requestId = request;
    isWarRequest = warRequest;
    troopDonationLimit = donationLimit;
    donationProgress = progress;
}

// Expects a hidden, emptied view, because it adds cards without clearing old ones; HideView does
// that clearing. It ends in one of three layouts: no troops to give, troops of which at least one
// fits, or troops that are all too big for the room left.
void SquadScreenTroopDonationView::ShowView() {
    // Without the panel OnScreenLoaded has not run, and none of the other elements could be used
    // either.
    if (!donateTroopsPanel) {
        return;
    }
    donateTroopsPanel->SetVisible(true);
    donateTroopsTitle->SetText(lang->Get("SQUAD_DONATE_TO_USER", recipientUserName));
    hasTroops = false;
    hasEligibleTroop = false;

    // With a capacity of 40 and 34 already given the room is 6: a troop of size 6 still fits, one
    // of size 7 does not.
    const int32_t room = totalCapacity - alreadyDonatedSize;
    // The server takes a gift by the same rule.
    const Rules::Holdings holdings = GameRules::Holdings();
    for (const auto& [uid, entry] : Service::CurrentPlayer->Inventory->Troop->GetInternalStorage()) {
        const auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
        const Rules::UnitLevel* level = GameRules::Content().Unit(uid);
        // A card needs static data, a unit level in the rules, at least one troop owned and leave
        // from the rules to give it. Whatever fails one of these gets no card and does not count
        // as a troop the player has.
        if (!troop || !level || entry->Amount < 1 || !Rules::CanGive(holdings, *level)) {
            continue;
        }
        AddTroopCard(uid, entry.Get());
        hasTroops = true;
        // Size alone decides this. A troop that is too big keeps its card, which RefreshView dims,
        // and the limit on the number given is also left to RefreshView.
        if (troop->Size() <= room) {
            hasEligibleTroop = true;
        }
    }

    capacityBar->SetVisible(hasEligibleTroop);
    hintLabel->SetVisible(hasEligibleTroop);
    noTroopsLabel->SetVisible(!hasEligibleTroop);
    trainTroopsButton->SetVisible(!hasEligibleTroop);
    buildVehiclesButton->SetVisible(!hasEligibleTroop);

    // The first and last layouts offer the train and build buttons with a plain close button. The
    // middle one offers cancel and confirm instead, so there the close button is hidden and cancel
    // does its work.
    if (!hasTroops) {
        noTroopsLabel->SetText(lang->Get("SQUAD_DONATE_NO_TROOPS"));
        screen->GetElement<UXElement>("SpriteTroopDonatePanelScrollRight")->SetVisible(false);
        donateTroopsCancel->SetVisible(false);
        donateTroopsConfirm->SetVisible(false);
        SetupTrainButtons();
        troopDonateCloseBtn->SetVisible(true);
    } else if (hasEligibleTroop) {
        troopDonateGrid->RepositionItemsFrameDelayed();
        hintLabel->SetText(lang->Get("SQUAD_DONATE_LIMIT", troopDonationLimit));
        troopDonateCloseBtn->SetVisible(false);
        donateTroopsCancel->OnClicked = Bind(this, &SquadScreenTroopDonationView::OnCloseClicked);
        donateTroopsCancel->SetVisible(true);
        donateTroopsConfirm->OnClicked = Bind(this, &SquadScreenTroopDonationView::OnDonateConfirmClicked);
        donateTroopsConfirm->SetVisible(true);
    } else {
        noTroopsLabel->SetText(lang->Get("SQUAD_DONATE_NO_CAPACITY"));
        troopDonateGrid->RepositionItemsFrameDelayed();
        donateTroopsCancel->SetVisible(false);
        donateTroopsConfirm->SetVisible(false);
        SetupTrainButtons();
        troopDonateCloseBtn->SetVisible(true);
    }

    earnReputationPanel->SetVisible(true);
    // A full track shows a countdown to the next one, which needs the clock; otherwise the
    // progress bar is shown and the clock is let go.
    if (Service::TroopDonationTrackController->IsTroopDonationProgressComplete()) {
        earnReputationProgress->SetVisible(false);
        earnReputationComplete->SetVisible(true);
        // Filled here as well as on the clock, so that the label does not keep an old time until
        // the next call of OnViewClockTime.
        FillTimerLabel();
        ObserveClock(true);
    } else {
        ShowProgressState();
    }
    // Comes last because it walks the cards made above to dim those that cannot be picked, and
    // draws the capacity bar for this request.
    RefreshView();
}

// Clones the template under a name built from the uid, fills it and files it both in the grid and
// in cards. The tag carries what the click handler needs, so a single handler serves all the
// cards.
void SquadScreenTroopDonationView::AddTroopCard(const std::string& uid, InventoryEntry* entry) {
    auto* troop = Service::StaticDataController->GetOptional<TroopTypeVO>(uid);
    const std::string itemId = Concat(CARD_PREFIX, uid);
    auto* card = dynamic_cast<UXButton*>(troopDonateGrid->CloneTemplateItem(itemId));
    if (!troop || !card) {
        return;
    }
    card->Tag = New<DonationCardTag>(uid, itemId, entry);
    card->OnClicked = Bind(this, &SquadScreenTroopDonationView::OnTroopCardClicked);
    const ElementScope cardUi(screen.Get(), itemId);
    cardUi.SetText("LabelDonateTroops", Format("x{0}", entry->Amount));
    cardUi.ShowLevel("LabelTroopLevel", "SpriteTroopLevelPlate", LangUtils::GetLevelText(troop));
    cardUi.Show("WidgetDonateTroopsPrestige", troop->Prestige());
    // A troop with an upgrade shard gets the other background. The two Show calls take opposite
    // values, so exactly one background is visible.
    const bool quality = !troop->UpgradeShardUid().empty();
    cardUi.Show("WidgetTroopsCardBgDefault", !quality);
    cardUi.Show("WidgetTroopsCardBgQ10", quality);
    ScreenHelpers::Project(ProjectorUtils::GenerateGeometryConfig(troop, cardUi.Sprite("SpriteDonateTroopsItem")),
                           AnimationPreference::NoAnimation);
    troopDonateGrid->AddItem(card, troop->Order());
    cards[uid] = card;
}

// Each button carries its building in its tag, which lets one handler serve both. With no such
// building the tag is empty and the button is disabled.
void SquadScreenTroopDonationView::SetupTrainButtons() {
    const std::pair<UXButton*, SmartEntity*> buttons[] = {
        {trainTroopsButton.Get(), Service::BuildingLookupController->GetHighestAvailableBarracks()},
        {buildVehiclesButton.Get(), Service::BuildingLookupController->GetHighestAvailableFactory()}};
    for (const auto& [button, building] : buttons) {
        button->Tag = building;
        button->OnClicked = Bind(this, &SquadScreenTroopDonationView::OnTrainButtonClicked);
        button->SetEnabled(building != nullptr);
    }
}

void SquadScreenTroopDonationView::OnTrainButtonClicked(UXButton* button) {
    auto* building = button->Tag.TryAs<SmartEntity>();
    if (!building) {
        return;
    }
    // From the galaxy the training screen can only be added after the trip home, so it is opened
    // in the callback of GoToHome.
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        Service::ScreenController->CloseAll();
        // The callback runs after this method has returned, so it captures a reference of its own
        // and not the bare pointer.
        const Ref<SmartEntity> held = building;
        Service::GalaxyViewController->GoToHome(
            true, Bind(this, [held](const Cookie&) {
                Service::ScreenController->AddScreen(New<TroopTrainingScreen>(held.Get()));
            }));
    } else {
        Service::ScreenController->AddScreen(New<TroopTrainingScreen>(building));
    }
    // With the panel open the toggle closes it, which also hides this view and drops the picks.
    if (SquadSlidingScreen* host = screen.Get()) {
        host->ToggleSquadSlideScren();
    }
}

// Works everything out anew from the picks and the request, so it can be called at any time after
// ShowView and gives the same result when nothing has changed.
void SquadScreenTroopDonationView::RefreshView() {
    const int32_t pendingCount = PendingCount();
    const int32_t used = alreadyDonatedSize + PendingSize();
    for (const auto& [uid, card] : cards) {
        const auto* tag = card->Tag.TryAs<DonationCardTag>();
        const int32_t owned = tag && tag->Entry ? tag->Entry->Amount : 0;
        const int32_t picked = GetOr(troopsToDonate, uid);
        // Another click needs a troop left, a place under the limit and enough room. With a limit
        // of 5, 2 given before and 2 picked, 4 < 5 allows one more, and then all cards are dimmed.
        // With a capacity of 30 and 26 used, size 4 still fits and size 5 does not.
        const bool enabled = picked < owned && pendingCount + currentPlayerDonationCount < troopDonationLimit &&
                             totalCapacity - used >= SizeOf(uid);
        if (tag) {
            ElementScope(screen.Get(), tag->ItemId).Show("SpriteDonateTroopsDim", !enabled);
        }
        if (!enabled) {
            // The card is disabled in looks only, so its clicks still reach OnTroopCardClicked,
            // which tells the player why it cannot be picked.
            card->VisuallyDisableButton();
        } else if (card->VisuallyDisabled) {
            card->VisuallyEnableButton();
        }
    }
    capacityLabel->SetText(lang->Get("CAPACITY", used, totalCapacity));
    capacityBar->SetValue(FractionOf(used, totalCapacity));
    RefreshTrack();
}

void SquadScreenTroopDonationView::RefreshTrack() {
    const int32_t pendingCount = PendingCount();
    const int32_t threshold = GameConstants::SQUADPERK_DONATION_REPUTATION_AWARD_THRESHOLD;
    // Picks count ahead of being sent, but never past the threshold: with a threshold of 10, 7
    // counted and 5 picked the label reads "10 / 10" and the bar is full.
    const int32_t track =
        std::min(threshold, Service::TroopDonationTrackController->GetTroopDonationProgressAmount() + pendingCount);
    earnReputationProgressLabel->SetText(Concat(std::to_string(track), " / ", std::to_string(threshold)));
    earnReputationProgressBar->SetValue(FractionOf(track, threshold));
}

// Adds one troop to the picks for each click, or explains a dimmed card. The amount owned stays as
// it is, so the card shows what would be left.
void SquadScreenTroopDonationView::OnTroopCardClicked(UXButton* card) {
    Service::EventManager->SendEvent(EventId::SquadSelect);
    auto* tag = card->Tag.TryAs<DonationCardTag>();
    if (!tag) {
        return;
    }
    const int32_t owned = tag->Entry ? tag->Entry->Amount : 0;
    if (card->VisuallyDisabled) {
        // An empty stock is named first. After that, hasEligibleTroop tells a card that cannot be
        // picked now from a request for which no troop was small enough when the view was shown.
        const char* reason = owned < 1          ? "SQUAD_DONATE_NO_TROOPS"
                             : hasEligibleTroop ? "SQUAD_DONATE_NO_CAPACITY_FOR_UNIT"
                                                : "SQUAD_DONATE_NO_CAPACITY";
        Service::UXController->MiscElementsManager->ShowPlayerInstructionsError(lang->Get(reason));
        return;
    }
    const int32_t size = SizeOf(tag->Uid);
    if (owned > 0 && totalCapacity >= alreadyDonatedSize + PendingSize() + size &&
        PendingCount() + currentPlayerDonationCount < troopDonationLimit) {
        // The first pick of a troop creates its entry at 0 and raises it to 1. With 5 owned, the
        // second pick gives 2 and the label reads "x3".
        const int32_t picked = ++troopsToDonate[tag->Uid];
        ElementScope(screen.Get(), tag->ItemId).SetText("LabelDonateTroops", Format("x{0}", owned - picked));
    }
    donateTroopsConfirm->SetEnabled(true);
    // A pick uses up room and limit for all troops, so every card is judged again and not just the
    // one clicked.
    RefreshView();
}

void SquadScreenTroopDonationView::OnDonateConfirmClicked(UXButton*) {
    // The hide that follows the close empties the selection, so the message takes a copy.
    const OrderedMap<std::string, int32_t> donations = troopsToDonate;
    // The processing screen stays up until this callback hides it, and the view stays open beneath
    // it until then.
    const auto callback = Bind(this, &SquadScreenTroopDonationView::OnDonationComplete);
    SquadMsg* message =
        isWarRequest
            ? SquadMsgUtils::CreateWarDonateMessage(recipientId, donations, PendingCount(), requestId, callback, {})
            : SquadMsgUtils::CreateDonateMessage(recipientId, donations, PendingCount(), requestId, callback, {});
    Service::SquadController->TakeAction(message);
    ProcessingScreen::Show();
}

// Takes no account of the result: the processing screen goes and the view closes whether or not
// the donation succeeded.
void SquadScreenTroopDonationView::OnDonationComplete(bool, const Cookie&) {
    ProcessingScreen::Hide();
    CloseView();
}

void SquadScreenTroopDonationView::OnCloseClicked(UXButton*) {
    CloseView();
}

// Does not hide the view itself. With the state set to chat, the host's RefreshViews keeps the
// feed and hides the other visible pages, this one among them, so the state has to change first.
void SquadScreenTroopDonationView::CloseView() {
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Chat;
    if (SquadSlidingScreen* host = screen.Get()) {
        host->RefreshViews();
    }
}

// Undoes ShowView and drops the picks, so the next request starts from nothing. The host also
// calls this on views that are not showing, and the null checks let it run before the elements
// have been found.
void SquadScreenTroopDonationView::HideView() {
    if (donateTroopsPanel) {
        donateTroopsPanel->SetVisible(false);
    }
    if (troopDonateGrid) {
        troopDonateGrid->Clear();
    }
    // Goes together with clearing the grid, since RefreshView would otherwise go on working with
    // cards that the grid has let go.
    cards.clear();
    troopsToDonate.clear();
    if (donateTroopsConfirm) {
        donateTroopsConfirm->SetEnabled(false);
    }
    ObserveClock(false);
}

// Lets go of the grid for good, and of the clock, so that the time engine does not keep calling a
// view whose screen is gone.
void SquadScreenTroopDonationView::OnDestroyElement() {
    if (troopDonateGrid) {
        troopDonateGrid->Clear();
        troopDonateGrid = nullptr;
    }
    cards.clear();
    troopsToDonate.clear();
    ObserveClock(false);
}

bool SquadScreenTroopDonationView::IsVisible() const {
    return donateTroopsPanel && donateTroopsPanel->Visible();
}

// Registers and unregisters in pairs. The flag turns a repeated request into nothing, so callers
// may ask for either state without knowing the present one.
void SquadScreenTroopDonationView::ObserveClock(bool observe) {
    if (observe == observingClock) {
        return;
    }
    observingClock = observe;
    if (observe) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    } else {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
}

void SquadScreenTroopDonationView::ShowProgressState() {
    ObserveClock(false);
    earnReputationComplete->SetVisible(false);
    earnReputationProgress->SetVisible(true);
    // A countdown that has just ended begins a new track: the one drawn before was the full one.
    RefreshTrack();
}

void SquadScreenTroopDonationView::FillTimerLabel() {
    const int32_t remaining = Service::TroopDonationTrackController->GetTimeRemainingUntilNextProgressTrack();
    // The countdown is over, so the panel turns back to the progress bar and stops watching the
    // clock.
    if (remaining < 1) {
        ShowProgressState();
    }
    earnReputationTimer->SetText(lang->Get("PERK_CHAT_DONATE_TIMER", LangUtils::FormatTime(remaining)));
}

// Reads the player's record afresh on each call. A cooldown end of 0 means that no countdown is
// running, and ShowProgressState then ends the watching from within this call.
void SquadScreenTroopDonationView::OnViewClockTime(float) {
    const TroopDonationProgress* progress = Service::CurrentPlayer->TroopDonationProgress.Get();
    if (progress && progress->DonationCooldownEndTime != 0) {
        FillTimerLabel();
    } else {
        ShowProgressState();
    }
}

// Measured against the limit on the number given, while PendingSize is measured against the room:
// 3 troops of size 1 and 2 of size 5 make a count of 5 and a size of 13. Both are 0 when nothing
// is picked.
int32_t SquadScreenTroopDonationView::PendingCount() const {
    int32_t count = 0;
    for (const auto& [uid, picked] : troopsToDonate) {
        count += picked;
    }
    return count;
}

int32_t SquadScreenTroopDonationView::PendingSize() const {
    int32_t size = 0;
    for (const auto& [uid, picked] : troopsToDonate) {
        size += SizeOf(uid) * picked;
    }
    return size;
}

}  // namespace kelvos
