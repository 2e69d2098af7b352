/*
 * Runs the overview page of the squad screen and the buttons that lead away from it. Loading looks
 * up the elements and binds the handlers, so it has to come before showing or refreshing, which
 * use most of the elements without a null test. While the page is shown it listens for two squad
 * events and redraws itself on them. Leaving the squad is a chain of steps: close the screen, go
 * home first if the player is in the galaxy, check that leaving is allowed, ask for confirmation,
 * then send the message. The slide button is hidden at the start of that chain and comes back on a
 * refusal, a cancel or the completion callback.
 */
#include "game/squads/screens/SquadScreenOverviewView.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadCreateScreen.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/SquadMemberElements.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/framework/screens/YesNoScreen.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

namespace {

// The result can be null, so RefreshView tests it before reading any field.
const Squad* OverviewSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

HUD* OverviewHud() {
    return Service::UXController->HUD;
}

bool InGalaxy() {
    return Service::GameStateMachine->IsIn<GalaxyState>();
}

bool OnWarBoard() {
    return Service::GameStateMachine->IsIn<WarBoardState>();
}

// A squad left is a war left: the screen leaves the board with it.
void CloseTopSquadWarScreen() {
    // With no war screen open there is nothing to close and the call has no effect.
    if (auto* warScreen = Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>()) {
        warScreen->CloseSquadWarScreen({});
    }
}

}  // namespace

SquadScreenOverviewView::SquadScreenOverviewView(SquadSlidingScreen* screen) : AbstractSquadScreenViewModule(screen) {}

void SquadScreenOverviewView::OnScreenLoaded() {
    const ElementScope ui(screen.Get());
    overviewContainer = ui.Element("OverviewContainer");
    tabButton = ui.Checkbox("SocialOverviewBtn");
    tabButton->OnSelected = Bind(this, &SquadScreenOverviewView::OnTabButtonSelected);

    statsScoreTitle = ui.SetText("LabelScoreTitle", lang->Get("SQUAD_BATTLESCORE"));
    statsMembersTitle = ui.SetText("LabelMembersTitle", lang->Get("SQUAD_MEMBERS"));
    statsActiveMembersTitle = ui.SetText("LabelMembersActiveTitle", lang->Get("SQUAD_ACTIVE_MEMBERS"));
    statsTypeTitle = ui.SetText("LabelTypeTitle", lang->Get("SQUAD_TYPE"));
    statsTrophiesTitle = ui.SetText("LabelTrophiesTitle", lang->Get("SQUAD_REQUIRED_TROPHIES"));
    squadHighestRankTitleLabel = ui.SetText("LabelHighestRankTitle", lang->Get("SQUAD_HIGHEST_RANK"));
    squadRankTitleLabel = ui.SetText("LabelRankTitle", lang->Get("SQUAD_OVERVIEW_RANK"));
    ui.SetText("LabelBtnFeaturedSquads", lang->Get("FEATURED_SQUADS_CTA"));
    statsTrophiesLabel = ui.Label("LabelTrophies");
    statsTypeLabel = ui.Label("LabelType");
    statsActiveMembersLabel = ui.Label("LabelActiveMembers");
    statsMembersLabel = ui.Label("LabelMembers");
    statsScoreLabel = ui.Label("LabelScore");
    squadTitleLabel = ui.Label("LabelSquadName");
    squadRankLabel = ui.Label("LabelSquadRank");
    squadHighestRankLabel = ui.Label("LabelSquadHighestRank");
    squadDescLabel = ui.Label("LabelSquadDescription");
    squadIcon = ui.Sprite("SpriteSquadLogo");
    squadLevelLabel = ui.Label("LabelSquadLvlOverview");

    editButton = ui.OnClick("BtnEdit", Bind(this, &SquadScreenOverviewView::OnEditClicked));
    // Sets the edit button for the rank held at load; RefreshView repeats this, since the rank can
    // change while the screen lives.
    SetupButtonBasedOnRole(editButton);
    leaveButton = ui.OnClick("BtnLeave", Bind(this, &SquadScreenOverviewView::OnLeaveClicked));
    featureSquadButton = ui.OnClick("BtnFeaturedSquads", Bind(this, &SquadScreenOverviewView::OnFeaturedSquadsClicked));
    featureSquadButton->SetEnabled(true);

    factionTexture = ui.Texture("TextureSquadFaction");
    // Any faction other than Rovuz gets the Empire texture.
    factionTexture->LoadTexture(Service::CurrentPlayer->Faction() == FactionType::Rovuz
                                    ? SquadScreenConstants::FACTION_TEXTURE_ROVUZ
                                    : SquadScreenConstants::FACTION_TEXTURE_EMPIRE);
}

void SquadScreenOverviewView::OnTabButtonSelected(UXCheckbox*, bool selected) {
    // The handler also hears when the tab loses its selection. Acting on that would put the state
    // back to Overview just as another tab takes over.
    if (!selected) {
        return;
    }
    // The state is stored before the refresh, so that the host's views already find the new tab.
    Service::SquadController->StateManager->SquadScreenState = SquadScreenState::Overview;
    if (SquadSlidingScreen* host = screen.Get()) {
        host->RefreshViews();
    }
}

void SquadScreenOverviewView::ShowView() {
    overviewContainer->SetVisible(true);
    Service::EventManager->SendEvent(EventId::SquadSelect);
    Service::EventManager->SendEvent(EventId::UISquadScreenTabShown, std::string("overview"));
    // The flag keeps a second ShowView without a HideView between from registering the same
    // observer twice.
    if (!observing) {
        for (const EventId id : OBSERVED_EVENTS) {
            Service::EventManager->RegisterObserver(this, id);
        }
        observing = true;
    }
    // Refreshing after registration brings the page up to date with whatever changed while it was
    // hidden and not listening.
    RefreshView();
    tabButton->SetSelected(true);
}

// Can run before the elements are loaded or when the event manager is already gone, hence the
// tests. Observers are removed only if ShowView added them.
void SquadScreenOverviewView::HideView() {
    if (overviewContainer) {
        overviewContainer->SetVisible(false);
    }
    if (observing && Service::EventManager) {
        for (const EventId id : OBSERVED_EVENTS) {
            Service::EventManager->UnregisterObserver(this, id);
        }
        observing = false;
    }
    if (tabButton) {
        tabButton->SetSelected(false);
    }
}

bool SquadScreenOverviewView::IsVisible() const {
    return overviewContainer && overviewContainer->Visible();
}

// Both events lead to a full redraw. The answer is NotEaten in either case, so this page does not
// claim the event for itself.
EatResponse SquadScreenOverviewView::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::SquadLeveledUp || id == EventId::SquadDetailsUpdated) {
        RefreshView();
    }
    return EatResponse::NotEaten;
}

// Without a squad the labels keep their last text, as the method returns before it touches them.
void SquadScreenOverviewView::RefreshView() {
    const Squad* squad = OverviewSquad();
    if (!squad || !overviewContainer) {
        return;
    }
    // Only the value 1 reads as open to all; 0, 2 or any other value reads as invite only.
    statsTypeLabel->SetText(lang->Get(squad->InviteType == 1 ? "SQUAD_OPEN_TO_ALL" : "SQUAD_INVITE_ONLY"));
    statsTrophiesLabel->SetText(lang->ThousandsSeparated(squad->RequiredTrophies));
    squadTitleLabel->SetText(squad->SquadName);
    squadDescLabel->SetText(squad->Description);
    squadIcon->SetSpriteName(squad->Symbol);
    SetupButtonBasedOnRole(editButton);
    statsScoreLabel->SetText(lang->ThousandsSeparated(squad->BattleScore));
    statsMembersLabel->SetText(lang->Get("FRACTION", squad->MemberCount, squad->MemberMax));
    // Active members are set against the squad's capacity, not against its present members: with
    // 12 active, 20 members and room for 30, this line gets 12 and 30, the one above 20 and 30.
    statsActiveMembersLabel->SetText(lang->Get("FRACTION", squad->ActiveMemberCount, squad->MemberMax));
    squadLevelLabel->SetText(std::to_string(squad->Level));
    squadRankLabel->SetText(lang->ThousandsSeparated(squad->Rank));
    squadHighestRankLabel->SetText(lang->ThousandsSeparated(squad->HighestRank));
    // OnLeaveClicked does not ask this itself. ContinueLeaving tests the same condition again,
    // because it may have changed since the last refresh, and tells the player why leaving is
    // refused.
    if (SquadUtils::CanLeaveSquad()) {
        leaveButton->VisuallyEnableButton();
    } else {
        leaveButton->VisuallyDisableButton();
    }
}

// A player whose rank may not edit the squad does not see the button at all, rather than seeing it
// disabled.
void SquadScreenOverviewView::SetupButtonBasedOnRole(UXElement* button) const {
    button->SetVisible(Rules::MayEditSquad(GameRules::SquadRank()).Ok());
}

void SquadScreenOverviewView::OnEditClicked(UXButton*) {
    if (InGalaxy()) {
        // No callback is passed, so the steps below run at once instead of waiting for the trip
        // home.
        Service::GalaxyViewController->GoToHome(true);
    }
    OverviewHud()->SlideSquadScreenClosedInstantly();
    Service::EventManager->SendEvent(EventId::SquadEdited);
    Service::ScreenController->AddScreen(New<SquadCreateScreen>(false));
}

void SquadScreenOverviewView::OnFeaturedSquadsClicked(UXButton*) {
    OverviewHud()->SlideSquadScreenClosed();
    // Disabled until ContinueToFeaturedSquads enables it again, so that a second click during the
    // trip home cannot start the flow twice.
    featureSquadButton->SetEnabled(false);
    if (InGalaxy()) {
        Service::ScreenController->CloseAll();
        // The join panel opens only from the callback, once the trip home reports back; the return
        // below keeps it from opening now as well.
        Service::GalaxyViewController->GoToHome(true,
                                                Bind(this, [this](const Cookie&) { ContinueToFeaturedSquads(); }));
        return;
    }
    if (OnWarBoard()) {
        OverviewHud()->SetSquadScreenAlwaysOnTop(false);
    }
    ContinueToFeaturedSquads();
}

// The second half of the click, reached directly or from the galaxy callback. Both ways must pass
// here, or the button would stay disabled.
void SquadScreenOverviewView::ContinueToFeaturedSquads() {
    featureSquadButton->SetEnabled(true);
    OverviewHud()->OpenJoinSquadPanel();
}

// Hides the slide button for the whole leaving flow. Each later step that ends the flow has to
// call ShowSlideButtonAgain, or the player is left without the button.
void SquadScreenOverviewView::OnLeaveClicked(UXButton*) {
    if (SquadSlidingScreen* host = screen.Get()) {
        host->HideSquadSlideButton();
    }
    OverviewHud()->SlideSquadScreenClosed();
    if (InGalaxy()) {
        Service::ScreenController->CloseAll();
        Service::GalaxyViewController->GoToHome(true, Bind(this, [this](const Cookie&) { ContinueLeaving(); }));
        return;
    }
    ContinueLeaving();
}

void SquadScreenOverviewView::ContinueLeaving() {
    Service::EventManager->SendEvent(EventId::SquadEdited);
    // Counted against the server's time, and used below only to word the warning.
    const int32_t unclaimed = SquadUtils::GetUnclaimedSquadWarRewardsCount(
        Service::SquadController->WarManager->GetCurrentMemberWarData(), Service::ServerAPI->ServerTime());
    if (!SquadUtils::CanLeaveSquad()) {
        AlertScreen::ShowModal(false, std::nullopt, lang->Get("IN_WAR_CANT_LEAVE_SQUAD"), {}, {}, true);
        ShowSlideButtonAgain();
        return;
    }
    // With 3 unclaimed rewards the dialog takes the rewards title and a text that receives the 3;
    // with 0 it takes the plain title and a text without a number.
    const bool withRewards = unclaimed > 0;
    YesNoScreen::ShowModal(
        lang->Get(withRewards ? "LEAVING_SQUAD_ALERT_WITH_REWARDS_TITLE" : "LEAVING_SQUAD_ALERT_TITLE"),
        withRewards ? lang->Get("LEAVING_SQUAD_ALERT_WITH_REWARDS", unclaimed) : lang->Get("LEAVING_SQUAD_ALERT"),
        false, lang->Get("LEAVING_SQUAD_CONFIRM"), lang->Get("ACCOUNT_CONFLICT_CONFIRM_CANCEL"),
        Bind(this, &SquadScreenOverviewView::OnLeaveConfirmed), {});
}

void SquadScreenOverviewView::OnLeaveConfirmed(const Cookie& result, const Cookie&) {
    // An empty result means that the player did not confirm, so nothing is sent and only the
    // button is restored.
    if (!result) {
        ShowSlideButtonAgain();
        return;
    }
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateLeaveSquadMessage(Bind(this, &SquadScreenOverviewView::OnLeaveComplete), {}));
    // The war screen closes as soon as the message is handed over, without waiting for
    // OnLeaveComplete.
    if (OnWarBoard()) {
        CloseTopSquadWarScreen();
    }
}

// The success flag is not looked at: the slide button returns whatever the outcome.
void SquadScreenOverviewView::OnLeaveComplete(bool, const Cookie&) {
    ShowSlideButtonAgain();
}

void SquadScreenOverviewView::ShowSlideButtonAgain() {
    // The screen may have gone with the squad.
    if (SquadSlidingScreen* host = screen.Get()) {
        host->ShowSquadSlideButton();
    }
}

}  // namespace kelvos
