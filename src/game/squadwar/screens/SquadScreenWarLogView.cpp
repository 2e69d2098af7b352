/*
 * Builds one grid row for each entry of the squad's war history and keeps the reward countdowns in
 * those rows current. Showing the page either fills it at once or first waits, behind a spinner,
 * for a squad update whose event then fills it. Each row is named and tagged with its war's id,
 * and that id is how the frame update and the collect click find the row and its reward again.
 * Hiding the page undoes the frame and event registrations, and destruction goes through the same
 * path.
 */
#include "game/squadwar/screens/SquadScreenWarLogView.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

namespace {

SquadWarManager* WarLogWar() {
    return Service::SquadController->WarManager;
}

// Looks the reward up anew at each call, so no pointer is held between frames. Callers must expect
// null, for a war that has no reward to offer.
SquadWarRewardData* WarLogReward(const std::string& warId) {
    return SquadUtils::GetRewardForWar(warId, WarLogWar()->GetCurrentMemberWarData());
}

// Signed: the server clock may be past the expiry.
int64_t SecondsUntilExpiry(const SquadWarRewardData* reward) {
    // Both sides are widened before the subtraction. With an expiry of 100 and a server time of
    // 130 this gives -30, where unsigned 32-bit arithmetic would wrap to 4294967266 and keep the
    // reward alive.
    return int64_t{reward->ExpireDate} - int64_t{Service::ServerAPI->ServerTime()};
}

}  // namespace

SquadScreenWarLogView::SquadScreenWarLogView(SquadSlidingScreen* screen) : AbstractSquadScreenViewModule(screen) {}

void SquadScreenWarLogView::OnScreenLoaded() {
    const ElementScope ui(screen.Get());
    viewContainer = ui.Element("WarlogContainer");
    labelEmptyWarlog = ui.Label("LabelEmptyWarlog");
    tabButton = ui.Checkbox("SocialWarLogBtn");
    tabButton->OnSelected = Bind(this, &SquadScreenWarLogView::OnTabButtonSelected);
    gridWarLog = ui.Grid("GridWarlog", ITEM_TEMPLATE);
    // RefreshBadge may have created the badge already, before the screen's elements were bound;
    // that one is kept.
    if (!warLogBadge) {
        warLogBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_WAR_LOG);
    }
}

bool SquadScreenWarLogView::IsVisible() const {
    return viewContainer && viewContainer->Visible();
}

void SquadScreenWarLogView::ShowView() {
    viewContainer->SetVisible(true);
    Service::EventManager->SendEvent(EventId::SquadSelect);
    Service::EventManager->SendEvent(EventId::UISquadScreenTabShown, std::string("warlog"));
    SquadController* squads = Service::SquadController;
    // A reward for a war that the squad's history does not list yet: the history is behind, so fetch the squad.
    if (SquadUtils::DoesRewardWithoutWarHistoryExist(squads, WarLogWar()->GetCurrentMemberWarData(),
                                                     Service::ServerAPI->ServerTime())) {
        ProcessingScreen::Show();
        // The flag keeps a repeated show from registering twice. Registration comes before the
        // request, so that a completion sent straight away is not missed.
        if (!waitingForSquad) {
            Service::EventManager->RegisterObserver(this, EventId::SquadUpdateCompleted);
            waitingForSquad = true;
        }
        squads->UpdateCurrentSquad();
    } else {
        RefreshView();
    }
    tabButton->SetSelected(true);
    if (!observingFrames) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
        observingFrames = true;
    }
}

// Ends the wait at most once: the flag is the guard, so this can be called at any time, and a
// spinner that this page did not raise is left alone.
void SquadScreenWarLogView::StopWaitingForSquad() {
    if (!waitingForSquad) {
        return;
    }
    waitingForSquad = false;
    if (Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, EventId::SquadUpdateCompleted);
    }
    ProcessingScreen::Hide();
}

EatResponse SquadScreenWarLogView::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::SquadUpdateCompleted && waitingForSquad) {
        // The wait ends first, so a later squad update no longer refills the page through this
        // observer.
        StopWaitingForSquad();
        RefreshView();
    }
    return EatResponse::NotEaten;
}

// Also runs from OnDestroyElement, possibly before the elements were bound or after the services
// have gone, hence the null checks. Calling it twice does no harm, as both registrations are
// guarded by their flags.
void SquadScreenWarLogView::HideView() {
    if (viewContainer) {
        viewContainer->SetVisible(false);
    }
    if (tabButton) {
        tabButton->SetSelected(false);
    }
    if (observingFrames && Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
    observingFrames = false;
    if (gridWarLog) {
        gridWarLog->Clear();
    }
    // The page may go while the squad is still being fetched; the spinner must not stay behind it.
    StopWaitingForSquad();
}

void SquadScreenWarLogView::OnDestroyElement() {
    HideView();
    if (tabButton) {
        // The callback is bound to this object, so it is dropped before the object can go.
        tabButton->OnSelected = nullptr;
    }
    if (warLogBadge) {
        warLogBadge->Cleanup();
    }
}

void SquadScreenWarLogView::RefreshView() {
    if (!gridWarLog) {
        return;
    }
    // Cleared before the squad is checked, so that a player without a squad does not keep the rows
    // of the former one.
    gridWarLog->Clear();
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    const ElementScope ui(screen.Get());
    const uint32_t now = Service::ServerAPI->ServerTime();
    // A copy of the list, whose references keep the entries alive while the rows are filled.
    const std::vector<Ref<SquadWarHistoryEntry>> history = squad->WarHistory;
    int32_t order = 0;
    for (const Ref<SquadWarHistoryEntry>& entry : history) {
        UXElement* item = gridWarLog->CloneTemplateItem(entry->WarId);
        if (!item) {
            continue;
        }
        item->Tag = entry->WarId;
        // The order advances just for rows that were really added, so a failed clone leaves no
        // gap.
        gridWarLog->AddItem(item, order++);
        const ElementScope row = ui.Item(entry->WarId);
        row.SetText("LabelBtnCollectWarReward", lang->Get("SQUAD_WAR_LOG_COLLECT_REWARD"));
        row.SetText("LabelWarlogTimestamp",
                    lang->Get("TIME_AGO", ChatTimeConversionUtils::GetFormattedAge(entry->EndDate, lang)));
        row.SetText("LabelWarlogScore", lang->Get("SQUAD_WAR_LOG_SCORE", entry->Score, entry->OpponentScore));
        row.SetText("LabelWarlogOpponent", entry->OpponentName.empty()
                                               ? std::string()
                                               : lang->Get("SQUAD_WAR_LOG_OPPONENT_VS", entry->OpponentName));

        const SquadWarRewardData* reward = WarLogReward(entry->WarId);
        // The expiry second itself no longer counts. With an ExpireDate of 1000 the reward can be
        // claimed at 999 but not at 1000, which agrees with the secondsLeft > 0 test in
        // OnViewFrameTime.
        const bool claimable = reward && now < reward->ExpireDate;
        row.ShowText(
            "LabelWarlogExpires",
            claimable ? lang->Get("expires_in", LangUtils::FormatTime(SecondsUntilExpiry(reward))) : std::string(),
            claimable);
        UXButton* collect = row.Button("BtnCollectWarReward");
        collect->SetVisible(claimable);
        if (claimable) {
            // OnCollectButtonClicked learns from this tag which war to claim, since all rows share
            // one handler.
            collect->Tag = reward->WarId;
            collect->OnClicked = Bind(this, &SquadScreenWarLogView::OnCollectButtonClicked);
        }

        // All three backgrounds are hidden first, so that exactly one shows whatever state the
        // clone came in. Equal scores keep the draw defaults; 12 against 9 takes the won pair and
        // 9 against 12 the lost one.
        row.HideAll({"SpriteWarlogBgDraw", "SpriteWarlogBgLost", "SpriteWarlogBgWon"});
        const char* background = "SpriteWarlogBgDraw";
        const char* result = "SQUAD_WAR_LOG_DRAW";
        if (entry->Score > entry->OpponentScore) {
            background = "SpriteWarlogBgWon";
            result = "SQUAD_WAR_LOG_WIN";
        } else if (entry->Score < entry->OpponentScore) {
            background = "SpriteWarlogBgLost";
            result = "SQUAD_WAR_LOG_LOSS";
        }
        row.Show(background);
        row.SetText("LabelWarlogResult", lang->Get(result));
    }
    gridWarLog->RepositionItemsFrameDelayed();

    // Judged by the history and not by the rows, so a failed clone does not make the log look
    // empty. The caption depends on whether the squad could enter matchmaking.
    if (history.empty()) {
        const bool ready = SquadUtils::SquadMeetsMatchmakingRequirements(Service::SquadController);
        labelEmptyWarlog->SetText(
            lang->Get(ready ? "SQUAD_WAR_LOG_EMPTY_HAS_REQUIREMENTS" : "SQUAD_WAR_LOG_EMPTY_LACKS_REQUIREMENTS"));
        labelEmptyWarlog->SetVisible(true);
    } else {
        labelEmptyWarlog->SetVisible(false);
    }
    RefreshBadge();
}

int32_t SquadScreenWarLogView::RefreshBadge() {
    const int32_t count = SquadUtils::GetUnclaimedSquadWarRewardsCount(WarLogWar()->GetCurrentMemberWarData(),
                                                                       Service::ServerAPI->ServerTime());
    // The squad screen may want the count before this page has loaded, so the badge is created on
    // demand. The count is returned even when there is no badge to show it.
    if (!warLogBadge && screen) {
        warLogBadge = JewelControl::Create(screen.Get(), JewelControl::JEWEL_ID_SOCIAL_WAR_LOG);
    }
    if (warLogBadge) {
        warLogBadge->SetValue(count);
    }
    return count;
}

// Works from the server time and ignores the frame's length, so the countdown does not drift after
// slow frames.
void SquadScreenWarLogView::OnViewFrameTime(float) {
    if (!gridWarLog) {
        return;
    }
    const ElementScope ui(screen.Get());
    for (UXElement* item : gridWarLog->GetElementList()) {
        const std::optional<std::string> warId = item->Tag.TryAs<std::string>();
        if (!warId) {
            continue;
        }
        const ElementScope row = ui.Item(*warId);
        // A reward that has gone since the row was filled comes back as null and counts as zero
        // seconds, which hides the caption and the button.
        const SquadWarRewardData* reward = WarLogReward(*warId);
        // Over at its expiry, as the row was filled and as the claim is judged: a collect in that second is refused.
        const int64_t secondsLeft = reward ? SecondsUntilExpiry(reward) : 0;
        if (secondsLeft > 0) {
            row.ShowText("LabelWarlogExpires", LangUtils::FormatTime(secondsLeft));
        } else {
            row.HideAll({"LabelWarlogExpires", "BtnCollectWarReward"});
        }
    }
}

void SquadScreenWarLogView::OnCollectButtonClicked(UXButton* button) {
    const std::optional<std::string> tagged = button->Tag.TryAs<std::string>();
    if (!tagged) {
        return;
    }
    const std::string warId = *tagged;
    // Hidden before the claim is sent, so that a second click on this row cannot send it again.
    ElementScope(screen.Get()).Item(warId).HideAll({"LabelWarlogExpires", "BtnCollectWarReward"});
    SquadWarManager* war = WarLogWar();
    const bool heldWarCoolingDown = war->CurrentSquadWar && war->CurrentSquadWar->WarId == warId &&
                                    war->GetCurrentStatus() == SquadWarStatusType::PhaseCooldown;
    // From the galaxy view, or for a war other than the held one, the reward is claimed directly
    // below.
    if (heldWarCoolingDown && !Service::GameStateMachine->IsIn<GalaxyState>()) {
        // The board's war-ended screen offers this reward with its celebration.
        if (SquadSlidingScreen* host = screen.Get()) {
            host->InstantClose(false, {});
        }
        war->EnterWarBoardMode();
        return;
    }
    war->ClaimSquadWarReward(warId);
}

void SquadScreenWarLogView::OnTabButtonSelected(UXCheckbox*, bool selected) {
    // Deselection is ignored, because the tab chosen instead sets the screen state.
    if (!selected) {
        return;
    }
    // Set before the refresh, because other modules, such as the war button, read this state when
    // they are refreshed.
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::WarLog;
    if (SquadSlidingScreen* host = screen.Get()) {
        host->RefreshViews();
    }
}

}  // namespace kelvos
