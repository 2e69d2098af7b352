/*
 * Drives the screen over the war board through the phases of a squad war. OnScreenLoaded looks up
 * the layout's elements, draws the current phase and then registers for events and a one-second
 * clock; OnDestroyElement undoes this. A phase change reaches OnEvent and goes on to
 * ShowCurrentPhase, whose handlers set the visible groups and start a countdown that
 * OnViewClockTime lowers. The phases share phaseTimeRemaining and the element references, so the
 * Init methods must run before a phase is drawn. Leaving goes through CloseSquadWarScreen, which
 * also ends the war board mode, or through GoHomeOnceTheWorldStands when there is no war to show.
 */
#include "game/squadwar/screens/SquadWarScreen.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/TimerAlertScreen.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {
namespace {

// Names of elements in the layout. They are looked up by string, so a change here has to go with
// the same change in the layout.
constexpr const char* SQUAD_WAR_CLOSE_BUTTON = "BtnCloseSquadWar";
constexpr const char* BUTTON_INFO = "BtnInfo";
constexpr const char* GROUP_PREP_PHASE = "PrepPhase";
// The constant is named for its use here, while the layout calls the same elements Battle and
// Store; search the layout for the string, not for the constant.
constexpr const char* BUTTON_EDIT_WAR_BASE = "ButtonBattle";
constexpr const char* LABEL_EDIT_WAR_BASE = "LabelBattle";
constexpr const char* BUTTON_REQUEST_TROOPS = "ButtonStore";
constexpr const char* LABEL_REQUEST_TROOPS = "LabelStore";
constexpr const char* GROUP_MESSAGE_COUNT_BATTLE = "ContainerJewelBattle";
constexpr const char* LABEL_MESSAGE_COUNT_BATTLE = "LabelMessageCountBattle";
constexpr const char* LABEL_PREP_TIMER = "LabelPrepTimer";
constexpr const char* GROUP_WAR_TIMER = "WarTimer";
constexpr const char* LABEL_ACTION_AND_COOLDOWN_TIMER = "LabelActionTimer";
constexpr const char* GROUP_FILTER = "GroupFilter";
constexpr const char* LABEL_OWN_ATTACKS_REMAINING = "LabelOwnAttacksRemaining";
constexpr const char* SPRITE_ATTACKS_REMAINING_BG = "SpriteAttacksRemainingBg";
constexpr const char* BTN_START_NEW_WAR = "BtnStartNewWar";
constexpr const char* LABEL_BTN_START_NEW_WAR = "LabelBtnStartNewWar";
constexpr const char* DROPDOWN_PLAYER_GROUP = "DropdownPlayerGroup";
constexpr const char* DROPDOWN_OPPONENT_GROUP = "DropdownOpponentGroup";

// Keys for lang->Get, not texts to show.
constexpr const char* EDIT_WAR_BASE = "WAR_BOARD_EDIT_BASE";
constexpr const char* REQUEST_TROOPS = "WAR_BOARD_REQUEST_TROOPS";
constexpr const char* WAR_BOARD_REQUEST_TROOPS_MAX_CAPACITY = "WAR_BOARD_REQUEST_TROOPS_MAX_CAPACITY";
// The countdown keys, this one and the grace keys among them, are filled with a formatted time by
// SetTimeRemaining. The two grace keys serve a second time as titles of the grace alert.
constexpr const char* PREP_PHASE_TIME_FORMAT = "WAR_BOARD_PREP_PHASE_TIME_REMAINING";
constexpr const char* WAR_BOARD_PREP_GRACE_PHASE = "WAR_BOARD_PREP_GRACE_PHASE";
constexpr const char* ACTION_PHASE_TIME_FORMAT = "WAR_BOARD_ACTION_PHASE_TIME_REMAINING";
constexpr const char* WAR_BOARD_ACTION_GRACE_PHASE = "WAR_BOARD_ACTION_GRACE_PHASE";
constexpr const char* COOLDOWN_PHASE_TIME_FORMAT = "WAR_BOARD_COOLDOWN_PHASE_TIME_REMAINING";
constexpr const char* WAR_BOARD_PREP_GRACE_PHASE_DESC = "WAR_BOARD_PREP_GRACE_PHASE_DESC";
constexpr const char* WAR_BOARD_ACTION_GRACE_PHASE_DESC = "WAR_BOARD_ACTION_GRACE_PHASE_DESC";
constexpr const char* GRACE_POPUP_OKAY_BUTTON_LABEL = "WAR_OK";
constexpr const char* LANG_TURNS_LEFT = "WAR_PLAYER_DETAILS_TURNS_LEFT";
constexpr const char* WAR_BOARD_START_NEW_WAR = "WAR_BOARD_START_NEW_WAR";

// One list serves both registering and unregistering, so an event added here is also released in
// OnDestroyElement. It needs its own case in OnEvent, or it falls through to the base class.
constexpr EventId OBSERVED_EVENTS[] = {
    EventId::SquadScreenOpenedOrClosed, EventId::WarPhaseChanged,
    EventId::WarBuffBaseCaptured,       EventId::CurrentPlayerMemberDataUpdated,
    EventId::WarBoardFlyoutHidden,      EventId::WarBoardParticipantBuildingSelected,
    EventId::WarVictoryPointsUpdated,   EventId::SquadWarTroopsRequestStartedByCurrentPlayer};

SquadWarManager* ScreenWarManager() {
    return Service::SquadController->WarManager;
}

}  // namespace

SquadWarScreen::SquadWarScreen() : ClosableScreen(ASSET_NAME) {}

// A side other than PLAYER_SQUAD gives the opponent's word.
const char* SquadWarScreen::SideWord(SquadWarSquadType side) {
    return side == SquadWarSquadType::PLAYER_SQUAD ? SQUAD_PLAYER : SQUAD_OPPONENT;
}

// A faction other than Empire gets the "Rov" suffix, so a neutral or unset one would be looked up
// under that name too.
const char* SquadWarScreen::FactionSuffix(FactionType faction) {
    return faction == FactionType::Empire ? FACTION_EMPIRE_SUFFIX : FACTION_ROVUZ_SUFFIX;
}

void SquadWarScreen::OnScreenLoaded() {
    projectors.clear();
    const ElementScope ui(this);
    labelAttacksRemaining = ui.Label(LABEL_OWN_ATTACKS_REMAINING);
    attacksRemainingBg = ui.Element(SPRITE_ATTACKS_REMAINING_BG);
    // The attack count and the new war button start hidden; ShowFighting and ShowCooldownPhase
    // reveal them when their conditions hold.
    labelAttacksRemaining->SetVisible(false);
    attacksRemainingBg->SetVisible(false);
    labelBtnStartNewWar = ui.Label(LABEL_BTN_START_NEW_WAR);
    btnStartNewWar = ui.OnClick(BTN_START_NEW_WAR, Bind(this, &SquadWarScreen::OnStartNewWarClicked));
    btnStartNewWar->SetVisible(false);
    InitButtons();
    InitPrepPhase();
    InitActionAndCooldownPhase();
    InitBuffBaseUI();
    loaded = true;
    UpdateWarElements();
    // Needs the groups and labels that the Init calls above have found, since the phase handlers
    // use them without a null check.
    ShowCurrentPhase(ScreenWarManager()->GetCurrentStatus());
    for (const EventId id : OBSERVED_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    // Has to be true before GoHomeOnceTheWorldStands below may register for one more event,
    // because OnDestroyElement unregisters nothing while this is false.
    observing = true;
    // The way back from the war base editor of a player who has left his squad there brings him to no war.
    if (!ScreenWarManager()->WarExists()) {
        GoHomeOnceTheWorldStands();
    }
}

void SquadWarScreen::InitButtons() {
    const ElementScope ui(this);
    CloseButton = ui.OnClick(SQUAD_WAR_CLOSE_BUTTON, Bind(this, &SquadWarScreen::OnCloseButtonClicked));
    CloseButton->SetEnabled(true);
    // The back action gets the same handler as the close button, so it too is ignored while the
    // world is changing.
    CurrentBackButton = CloseButton;
    CurrentBackDelegate = Bind(this, &SquadWarScreen::OnCloseButtonClicked);
    ui.OnClick(BUTTON_INFO, Bind(this, &SquadWarScreen::OnInfoButtonClicked));
}

void SquadWarScreen::InitPrepPhase() {
    const ElementScope ui(this);
    groupPrepPhase = ui.Element(GROUP_PREP_PHASE);
    groupPrepPhase->SetVisible(false);
    ui.OnClick(BUTTON_EDIT_WAR_BASE, Bind(this, &SquadWarScreen::OnEditWarBaseButtonClicked));
    ui.SetText(LABEL_EDIT_WAR_BASE, lang->Get(EDIT_WAR_BASE));
    ui.OnClick(BUTTON_REQUEST_TROOPS, Bind(this, &SquadWarScreen::OnRequestTroopsButtonClicked));
    ui.SetText(LABEL_REQUEST_TROOPS, lang->Get(REQUEST_TROOPS));
    groupBattleMessageCount = ui.Element(GROUP_MESSAGE_COUNT_BATTLE);
    groupBattleMessageCount->SetVisible(false);
    labelBattleMessageCount = ui.Label(LABEL_MESSAGE_COUNT_BATTLE);
    labelPrepTimer = ui.Label(LABEL_PREP_TIMER);
    // Comes after labelPrepTimer is found; with a null label SetTimeRemaining would write nothing.
    // The zero replaces the layout's own text until a phase starts its countdown.
    SetTimeRemaining(0, SquadWarStatusType::PhasePrep);
}

void SquadWarScreen::InitActionAndCooldownPhase() {
    const ElementScope ui(this);
    groupFilter = ui.Element(GROUP_FILTER);
    groupWarTimer = ui.Element(GROUP_WAR_TIMER);
    groupWarTimer->SetVisible(false);
    InitSquadLists();
    labelActionAndCooldownTimer = ui.Label(LABEL_ACTION_AND_COOLDOWN_TIMER);
    SetTimeRemaining(0, SquadWarStatusType::PhaseAction);
    InitDynamicElements(SquadWarSquadType::PLAYER_SQUAD);
    InitDynamicElements(SquadWarSquadType::OPPONENT_SQUAD);
    // Without a board view controller there is no displayed side to ask for, so the filter starts
    // on the player's own squad.
    RefreshFilterCheckboxForSquad(Service::WarBoardViewController
                                      ? Service::WarBoardViewController->GetCurrentDisplaySquad()
                                      : SquadWarSquadType::PLAYER_SQUAD);
}

void SquadWarScreen::ShowCurrentPhase(SquadWarStatusType phase) {
    switch (phase) {
        case SquadWarStatusType::PhasePrep:
            ShowPrepPhase();
            break;
        case SquadWarStatusType::PhasePrepGrace:
            ShowPrepGracePhase();
            break;
        case SquadWarStatusType::PhaseAction:
            ShowActionPhase();
            break;
        case SquadWarStatusType::PhaseActionGrace:
            ShowActionGracePhase();
            break;
        case SquadWarStatusType::PhaseCooldown:
            ShowCooldownPhase();
            break;
        // A status without a case, such as PhaseOpen, draws nothing; OnEvent sends the player home
        // for that one instead.
        default:
            break;
    }
}

void SquadWarScreen::ShowFiltersAndDropdowns() {
    const ElementScope ui(this);
    groupFilter->SetVisible(true);
    ui.Show(DROPDOWN_PLAYER_GROUP);
    ui.Show(DROPDOWN_OPPONENT_GROUP);
}

// Signed in 64 bits: the server clock may already be past the target.
void SquadWarScreen::StartCountdown(SquadWarStatusType phase, int32_t endTime) {
    const int64_t left = static_cast<int64_t>(endTime) - static_cast<int64_t>(ServerTime::Time());
    // The clamp keeps the narrowing to 32 bits in range. With an end at 1090 and the clock at 1000
    // the result is 90; with the clock at 1120 it is -30, which SetTimeRemaining shows as 0 and
    // the next tick sets to 0.
    phaseTimeRemaining = static_cast<int32_t>(Clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    SetTimeRemaining(phaseTimeRemaining, phase);
}

void SquadWarScreen::ShowPreparation(SquadWarStatusType phase, bool showButtons, int32_t endTime) {
    const ElementScope ui(this);
    groupPrepPhase->SetVisible(true);
    // The buttons' visibility must be set before UpdateRequestTroopsLabel, which returns early if
    // it finds the request button hidden.
    ui.Show(BUTTON_EDIT_WAR_BASE, showButtons);
    ui.Show(BUTTON_REQUEST_TROOPS, showButtons);
    UpdateRequestTroopsLabel();
    ShowFiltersAndDropdowns();
    groupWarTimer->SetVisible(false);
    UpdateWarElements();
    StartCountdown(phase, endTime);
    SetBuffBaseUI(phase);
}

void SquadWarScreen::ShowPrepPhase() {
    SquadWarManager* war = ScreenWarManager();
    if (!war->CurrentSquadWar) {
        return;
    }
    // Only a player with a participant state in this war gets the edit and request buttons. The
    // countdown runs to the start of the grace period, not to the end of the preparation, so it
    // reaches 0 when PhasePrepGrace is due.
    ShowPreparation(SquadWarStatusType::PhasePrep, war->GetCurrentParticipantState() != nullptr,
                    war->CurrentSquadWar->PrepGraceStartTimeStamp);
}

void SquadWarScreen::ShowPrepGracePhase() {
    SquadWarManager* war = ScreenWarManager();
    if (!war->CurrentSquadWar) {
        return;
    }
    const int32_t end = war->CurrentSquadWar->PrepEndTimeStamp;
    // In the grace period the buttons are hidden for participants too, and the countdown takes the
    // real end of the preparation as its target.
    ShowPreparation(SquadWarStatusType::PhasePrepGrace, false, end);
    ShowGracePeriodAlertScreen(SquadWarStatusType::PhasePrepGrace, end);
}

// Common part of the action, action grace and cooldown phases. The callers check CurrentSquadWar
// first, because they read endTime from it.
void SquadWarScreen::ShowFighting(SquadWarStatusType phase, int32_t endTime, const Color& timerColor) {
    SquadWarManager* war = ScreenWarManager();
    groupPrepPhase->SetVisible(false);
    groupFilter->SetVisible(true);
    groupWarTimer->SetVisible(true);
    ShowFiltersAndDropdowns();
    UpdateWarElements();
    if (phase != SquadWarStatusType::PhaseCooldown) {
        // A player who takes no part in the war has no participant state, so for him the attack
        // count is left as it was, hidden since loading.
        if (const SquadWarParticipantState* own = war->GetCurrentParticipantState()) {
            labelAttacksRemaining->SetText(lang->Get(LANG_TURNS_LEFT, own->TurnsLeft));
            labelAttacksRemaining->SetVisible(true);
            attacksRemainingBg->SetVisible(true);
        }
    }
    StartCountdown(phase, endTime);
    // The three phases share this label, so the colour is set each time; otherwise the cooldown
    // would keep the colour of the action phase.
    labelActionAndCooldownTimer->SetTextColor(timerColor);
}

void SquadWarScreen::ShowActionPhase() {
    SquadWarManager* war = ScreenWarManager();
    if (!war->CurrentSquadWar) {
        return;
    }
    ShowFighting(SquadWarStatusType::PhaseAction, war->CurrentSquadWar->ActionGraceStartTimeStamp,
                 TEXT_ACTION_TIMER_COLOR);
    SetBuffBaseUI(SquadWarStatusType::PhaseAction);
    // The alert of the preparation's grace period may still be open when the fighting starts. The
    // status has moved on by then, so closing it does not take this screen along; see
    // OnGracePeriodAlertScreenClosed.
    CloseGracePeriodAlertScreen();
}

void SquadWarScreen::ShowActionGracePhase() {
    SquadWarManager* war = ScreenWarManager();
    if (!war->CurrentSquadWar) {
        return;
    }
    const int32_t end = war->CurrentSquadWar->ActionEndTimeStamp;
    ShowFighting(SquadWarStatusType::PhaseActionGrace, end, TEXT_ACTION_TIMER_COLOR);
    SetBuffBaseUI(SquadWarStatusType::PhaseActionGrace);
    ShowGracePeriodAlertScreen(SquadWarStatusType::PhaseActionGrace, end);
}

void SquadWarScreen::ShowCooldownPhase() {
    SquadWarManager* war = ScreenWarManager();
    if (!war->CurrentSquadWar) {
        return;
    }
    ShowFighting(SquadWarStatusType::PhaseCooldown, war->CurrentSquadWar->CooldownEndTimeStamp,
                 TEXT_COOLDOWN_TIMER_COLOR);
    // The button stays hidden from loading unless a new search may be prepared at this moment. The
    // test is made when the phase is drawn and is not repeated by the clock.
    if (SquadUtils::CanStartMatchmakingPrep(Service::SquadController, Service::BuildingLookupController)) {
        labelBtnStartNewWar->SetText(lang->Get(WAR_BOARD_START_NEW_WAR));
        btnStartNewWar->SetVisible(true);
    }
    SetBuffBaseUI(SquadWarStatusType::PhaseCooldown);
    CloseGracePeriodAlertScreen();
    // Tried again when CurrentPlayerMemberDataUpdated arrives during the cooldown.
    TryShowWarEndedScreen();
}

void SquadWarScreen::UpdateRequestTroopsLabel() {
    UXLabel* label = ElementScope(this).Label(LABEL_REQUEST_TROOPS);
    // The button is hidden for players outside the war and during the grace period; its label
    // needs no text then.
    if (!ElementScope(this).Element(BUTTON_REQUEST_TROOPS)->Visible()) {
        return;
    }
    label->SetText(lang->Get(SquadUtils::IsPlayerSquadWarTroopsAtMaxCapacity() ? WAR_BOARD_REQUEST_TROOPS_MAX_CAPACITY
                                                                               : REQUEST_TROOPS));
}

// Writes the time into the label of the given phase and leaves phaseTimeRemaining alone. The
// preparation phases share one label, the action and cooldown phases the other; just the text key
// differs.
void SquadWarScreen::SetTimeRemaining(int32_t seconds, SquadWarStatusType phase) {
    const char* textId = nullptr;
    UXLabel* label = nullptr;
    switch (phase) {
        case SquadWarStatusType::PhasePrep:
            textId = PREP_PHASE_TIME_FORMAT;
            label = labelPrepTimer;
            break;
        case SquadWarStatusType::PhasePrepGrace:
            textId = WAR_BOARD_PREP_GRACE_PHASE;
            label = labelPrepTimer;
            break;
        case SquadWarStatusType::PhaseAction:
            textId = ACTION_PHASE_TIME_FORMAT;
            label = labelActionAndCooldownTimer;
            break;
        case SquadWarStatusType::PhaseActionGrace:
            textId = WAR_BOARD_ACTION_GRACE_PHASE;
            label = labelActionAndCooldownTimer;
            break;
        case SquadWarStatusType::PhaseCooldown:
            textId = COOLDOWN_PHASE_TIME_FORMAT;
            label = labelActionAndCooldownTimer;
            break;
        // Other statuses have no timer label, so a clock tick during them changes no text.
        default:
            return;
    }
    if (label) {
        label->SetText(lang->Get(textId, GameUtils::GetTimeLabelFromSeconds(std::max(0, seconds))));
    }
}

// Counts calls, not elapsed time: each call takes off one second, which is right only because the
// observer is registered with an interval of 1.0f. StartCountdown sets the value anew from the
// server clock at each phase drawn.
void SquadWarScreen::OnViewClockTime(float) {
    phaseTimeRemaining = std::max(0, phaseTimeRemaining - 1);
    // The phase is asked for on each tick, so the wording follows the manager's status even before
    // the matching event has redrawn the screen.
    SetTimeRemaining(phaseTimeRemaining, ScreenWarManager()->GetCurrentStatus());
}

void SquadWarScreen::SetBattleMessageCount(int32_t count) {
    // At 0 the badge is hidden and its label keeps the old number, which is out of sight until a
    // new count overwrites it.
    groupBattleMessageCount->SetVisible(count != 0);
    if (count != 0) {
        labelBattleMessageCount->SetText(Concat(count));
    }
}

// Opens the alert for a grace phase. The alert receives the end time itself rather than the
// seconds left, so it does not depend on this screen's countdown.
void SquadWarScreen::ShowGracePeriodAlertScreen(SquadWarStatusType phase, int32_t endTimeStamp) {
    const char* title = nullptr;
    const char* timer = nullptr;
    const char* message = nullptr;
    if (phase == SquadWarStatusType::PhasePrepGrace) {
        title = WAR_BOARD_PREP_GRACE_PHASE;
        // The timer line takes the ordinary phase's key, since the grace key is already used as
        // the title.
        timer = PREP_PHASE_TIME_FORMAT;
        message = WAR_BOARD_PREP_GRACE_PHASE_DESC;
    } else if (phase == SquadWarStatusType::PhaseActionGrace) {
        title = WAR_BOARD_ACTION_GRACE_PHASE;
        timer = ACTION_PHASE_TIME_FORMAT;
        message = WAR_BOARD_ACTION_GRACE_PHASE_DESC;
    } else {
        Service::Logger->Warn("Attempting to display Grace Period Alert Screen at inappropriate phase!!!");
        return;
    }
    Service::ScreenController->AddScreen(
        New<TimerAlertScreen>(title, timer, message, GRACE_POPUP_OKAY_BUTTON_LABEL, endTimeStamp,
                              Bind(this, &SquadWarScreen::OnGracePeriodAlertScreenClosed)));
}

void SquadWarScreen::OnGracePeriodAlertScreenClosed(const Cookie&, const Cookie&) {
    // The status is read when the alert closes, not when it was opened. If the grace period still
    // runs, dismissing the alert also leaves the war board; if the phase has moved on, the board
    // stays open and shows the new phase.
    const SquadWarStatusType phase = ScreenWarManager()->GetCurrentStatus();
    if (phase == SquadWarStatusType::PhasePrepGrace || phase == SquadWarStatusType::PhaseActionGrace) {
        CloseSquadWarScreen({});
    }
}

void SquadWarScreen::CloseGracePeriodAlertScreen() {
    // Finds the alert by its type, because no reference to it is kept. When none is open there is
    // nothing to do, which is the usual case for a screen loaded in the middle of a phase.
    if (auto* alert = Service::ScreenController->GetHighestLevelScreen<TimerAlertScreen>()) {
        alert->Close({});
    }
}

void SquadWarScreen::CloseSquadWarScreen(Delegate<void()> onComplete) {
    // On a refusal onComplete is dropped without being called, so a caller cannot count on it.
    if (!AllowClose()) {
        return;
    }
    // Unlike a bare Close, this also takes the player out of the war board mode, and onComplete is
    // handed to that exit rather than to the closing of the screen.
    ScreenWarManager()->ExitWarBoardMode(onComplete);
    Close({});
}

void SquadWarScreen::HandleClose(UXButton*) {
    CloseSquadWarScreen({});
}

void SquadWarScreen::OnCloseButtonClicked(UXButton* button) {
    // A click during a change of world is swallowed, since leaving the board would ask for another
    // change on top of the running one.
    if (Service::WorldTransitioner && Service::WorldTransitioner->IsTransitioning()) {
        return;
    }
    ClosableScreen::OnCloseButtonClicked(button);
}

void SquadWarScreen::TryShowWarEndedScreen() {
    ScreenWarManager()->ShowWarEndedScreen();
}

void SquadWarScreen::OnInfoButtonClicked(UXButton* button) {
    ScreenWarManager()->ShowInfoScreen(button);
}

void SquadWarScreen::OnEditWarBaseButtonClicked(UXButton*) {
    WarBaseEditorState::GoToWarBaseEditorState();
}

void SquadWarScreen::OnRequestTroopsButtonClicked(UXButton*) {
    Service::SquadController->ShowTroopRequestScreen("", true);
}

void SquadWarScreen::OnStartNewWarClicked(UXButton*) {
    ScreenWarManager()->StartMatchMakingPreparation();
}

void SquadWarScreen::OnSquadScreenOpenedOrClosed(bool opened) {
    // Both branches compare with the present visibility, so a repeated event changes nothing: a
    // second "opened" finds the screen hidden and does no work.
    if (opened && Visible()) {
        SetVisible(false);
    } else if (!opened && !Visible()) {
        SetVisible(true);
        // Done after the screen is visible again, and only then.
        RecenterBuffGrids();
    }
}

EatResponse SquadWarScreen::OnEvent(EventId id, const Cookie& cookie) {
    // Before loading ends and after OnDestroyElement the element references may be null, so events
    // then go to the base class alone.
    if (!loaded) {
        return ClosableScreen::OnEvent(id, cookie);
    }
    SquadWarManager* war = ScreenWarManager();
    switch (id) {
        case EventId::WarPhaseChanged: {
            // The new phase is taken from the cookie if it carries one, otherwise from the
            // manager.
            const auto phase =
                cookie.Is<SquadWarStatusType>() ? cookie.As<SquadWarStatusType>() : war->GetCurrentStatus();
            if (phase == SquadWarStatusType::PhaseOpen) {
                // PhaseOpen means there is no war left to show. A change to PhasePrep is passed
                // over on purpose of the condition below: that phase is drawn by OnScreenLoaded.
                GoHomeOnceTheWorldStands();
            } else if (phase != SquadWarStatusType::PhasePrep) {
                ShowCurrentPhase(phase);
            }
            break;
        }
        case EventId::WorldInTransitionComplete:
            // Unregister first: GoHomeOnceTheWorldStands may register for this event again if the
            // world is still busy, and unregistering afterwards would drop that new wait.
            Service::EventManager->UnregisterObserver(this, EventId::WorldInTransitionComplete);
            // The status is checked again, as it may have changed while the world was coming in.
            if (war->GetCurrentStatus() == SquadWarStatusType::PhaseOpen) {
                GoHomeOnceTheWorldStands();
            }
            break;
        case EventId::WarBuffBaseCaptured:
            UpdateBuffOwnership(true);
            break;
        case EventId::WarVictoryPointsUpdated:
            UpdateWarElements();
            break;
        case EventId::WarBoardParticipantBuildingSelected:
        case EventId::WarBoardFlyoutHidden:
            DeselectAllBuffBases();
            break;
        case EventId::SquadScreenOpenedOrClosed:
            // A cookie that is not a bool counts as closed, which brings a hidden screen back.
            OnSquadScreenOpenedOrClosed(cookie.Is<bool>() && cookie.As<bool>());
            break;
        case EventId::CurrentPlayerMemberDataUpdated:
            switch (war->GetCurrentStatus()) {
                case SquadWarStatusType::PhasePrep:
                case SquadWarStatusType::PhasePrepGrace:
                    UpdateRequestTroopsLabel();
                    break;
                case SquadWarStatusType::PhaseCooldown:
                    TryShowWarEndedScreen();
                    break;
                default:
                    break;
            }
            break;
        case EventId::SquadWarTroopsRequestStartedByCurrentPlayer:
            break;
        default:
            return ClosableScreen::OnEvent(id, cookie);
    }
    // Events handled above skip ClosableScreen::OnEvent and are reported as not eaten.
    return EatResponse::NotEaten;
}

// A war that ends takes the player home, but not while the board is still coming in: another change of world
// cannot begin then, so he goes once it has come.
void SquadWarScreen::GoHomeOnceTheWorldStands() {
    // A screen already on its way out has set off the way home itself.
    if (IsClosing()) {
        return;
    }
    // A wipe that waits for the war base, which the server may refuse, stands the world still too.
    const AbstractTransition* change = Service::WorldTransitioner->GetCurrentTransition();
    if ((change && change->IsTransitioning()) || Service::WorldTransitioner->IsSoftWiping()) {
        Service::EventManager->RegisterObserver(this, EventId::WorldInTransitionComplete);
        return;
    }
    // Uses Close and not CloseSquadWarScreen: the change to the home state takes the player off
    // the board, so ExitWarBoardMode is not called here.
    Close({});
    HomeState::GoToHomeState({}, false);
}

void SquadWarScreen::OnDestroyElement() {
    // Nothing of the layout is looked up again on the way out.
    loaded = false;
    // Either grid may be null if the screen is destroyed before it has loaded. The rows are
    // cleared while the references still hold, then the references are let go.
    for (UXGrid* grid : {playerGrid.Get(), opponentGrid.Get()}) {
        if (grid) {
            grid->Scroll(0.0f);
            grid->Clear();
        }
    }
    playerGrid = opponentGrid = nullptr;
    // Called before the buff grid references are set to null below.
    DestroyOldBuffElements();
    gridBuffPlayerPlanets = gridBuffNeutralPlanets = gridBuffOpponentPlanets = nullptr;
    // Reads the flag and resets it in one step, so a second call, or a screen that never finished
    // loading, unregisters nothing.
    if (std::exchange(observing, false)) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        for (const EventId id : OBSERVED_EVENTS) {
            Service::EventManager->UnregisterObserver(this, id);
        }
        // Not part of OBSERVED_EVENTS, as it is registered only while a way home is waiting, so it
        // needs its own line.
        Service::EventManager->UnregisterObserver(this, EventId::WorldInTransitionComplete);
    }
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
