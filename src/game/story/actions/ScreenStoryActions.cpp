/*
 * Carries out the story steps that put a screen in front of the player, wait for it, use it or
 * close it, and reports to the story when a step is done. Prepare checks or reads the arguments,
 * and Execute either finds the screen already open or asks for it. An action that has to wait
 * registers through Await; OnEvent then passes the event to its OnAwaited, which picks out the
 * right screen by the type of the cookie, stops listening and reports complete. The list of
 * awaited ids mirrors the registrations, so Destroy can undo those still open. A few paths report
 * nothing on purpose and hold the story where it is.
 */
#include "game/story/actions/ScreenStoryActions.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/EpisodeController.h"
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/galaxy/CampaignScreenSection.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/NotificationController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/screens/SquadWarInfoScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/battle/CompletionScreens.h"
#include "game/ui/screens/firsttime/ChooseFactionScreen.h"
#include "game/ui/screens/firsttime/RateAppScreen.h"
#include "game/ui/screens/firsttime/SetCallsignScreen.h"
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"
#include "game/ui/screens/firsttime/WhatsNextFUEScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"

namespace kelvos {

namespace {

// Holds RATE_APP_TRUE once the player has agreed to rate. With another key, players who already
// agreed would be asked again.
constexpr const char* RATED_PREF = "ra";
// Number of times the question came up, read as an integer and written back as text.
constexpr const char* RATING_PROMPTS_PREF = "nrap";
constexpr int32_t ENGAGED = 1;

// The result is null when no such screen is open. A screen that is found may still be loading, so
// callers that go on to use it test IsLoaded first.
template <class Screen>
Screen* OpenScreen() {
    return Service::ScreenController->GetHighestLevelScreen<Screen>();
}

// Sends each step of the notification dialogue together with the player's highest HQ level as
// text.
void TrackPushNotification(const std::string& action, int32_t engaged) {
    Service::BILoggingController->TrackGameAction(
        "push_notification", action, Concat(Service::BuildingLookupController->GetHighestLevelHQ()), "", engaged);
}

}  // namespace

// Registers at most once per id. A repeated call changes nothing, so a single StopAwaiting is
// enough to undo it.
void ScreenStoryAction::Await(EventId id) {
    if (std::ranges::find(awaited, id) == awaited.end()) {
        awaited.push_back(id);
        Service::EventManager->RegisterObserver(this, id);
    }
}

void ScreenStoryAction::StopAwaiting(EventId id) {
    if (const auto found = std::ranges::find(awaited, id); found != awaited.end()) {
        awaited.erase(found);
        Service::EventManager->UnregisterObserver(this, id);
    }
}

void ScreenStoryAction::StopAwaitingAll() {
    // The member list is emptied first and the loop walks the old contents, so nothing that
    // touches the list meanwhile can upset the loop. A second call finds an empty list and does
    // nothing, which lets Destroy run after OnAwaited has already stopped listening.
    for (const EventId id : std::exchange(awaited, {})) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

EatResponse ScreenStoryAction::OnEvent(EventId id, const Cookie& cookie) {
    OnAwaited(id, cookie);
    // The event is left to other observers whatever the action made of it.
    return EatResponse::NotEaten;
}

void ScreenStoryAction::Destroy() {
    // An action dropped while it still waits would otherwise stay registered and be called after
    // its end.
    StopAwaitingAll();
    AbstractStoryAction::Destroy();
}

ShowChooseFactionScreenStoryAction::ShowChooseFactionScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void ShowChooseFactionScreenStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ShowChooseFactionScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Registered before the screen is added, so that a load event sent during AddScreen is not
    // missed. The other actions here keep the same order.
    Await(EventId::ScreenLoaded);
    Service::ScreenController->AddScreen(New<ChooseFactionScreen>());
}

void ShowChooseFactionScreenStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    // ScreenLoaded arrives for other screens too; TryAs gives null for those, and the action goes
    // on waiting.
    if (cookie.TryAs<ChooseFactionScreen>()) {
        // Listening ends before the report, so that another screen of this type loading later
        // cannot complete the step twice.
        StopAwaitingAll();
        ReportComplete();
    }
}

ShowSetCallSignScreenStoryAction::ShowSetCallSignScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent,
                                                                   bool doBackendAuth)
    : ScreenStoryAction(vo, parent), doBackendAuth(doBackendAuth) {}

void ShowSetCallSignScreenStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ShowSetCallSignScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // A callsign screen that is already open completes the step at once, loaded or not, and
    // doBackendAuth then has no effect.
    if (OpenScreen<SetCallsignScreen>()) {
        ReportComplete();
        return;
    }
    Await(EventId::ScreenLoaded);
    Service::ScreenController->AddScreen(New<SetCallsignScreen>(doBackendAuth));
}

void ShowSetCallSignScreenStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    if (cookie.TryAs<SetCallsignScreen>()) {
        StopAwaitingAll();
        ReportComplete();
    }
}

ShowWhatsNextScreenStoryAction::ShowWhatsNextScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void ShowWhatsNextScreenStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void ShowWhatsNextScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // One is enough; the story stays here while it shows.
    if (OpenScreen<WhatsNextFUEScreen>()) {
        return;
    }
    Await(EventId::ScreenLoaded);
    Service::ScreenController->AddScreen(New<WhatsNextFUEScreen>());
}

void ShowWhatsNextScreenStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    if (cookie.TryAs<WhatsNextFUEScreen>()) {
        StopAwaitingAll();
        ReportComplete();
    }
}

ShowRateAppScreenStoryAction::ShowRateAppScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void ShowRateAppScreenStoryAction::Prepare() {
    ReportPrepared();
}

// Asks only when the feature is on, no planet details screen is open or opening, the profile is
// not restricted and no earlier yes is stored. If one of these fails, Execute completes the step
// without a question and without raising the count.
bool ShowRateAppScreenStoryAction::ShouldAsk() const {
    if (!GameConstants::RATE_MY_APP_ENABLED) {
        return false;
    }
    if (Service::GalaxyViewController && Service::GalaxyViewController->IsPlanetDetailsScreenOpeningOrOpen()) {
        return false;
    }
    if (Service::EnvironmentController->IsRestrictedProfile()) {
        return false;
    }
    return Service::SharedPlayerPrefs->GetPref<std::string>(RATED_PREF) != RATE_APP_TRUE;
}

void ShowRateAppScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    if (!ShouldAsk()) {
        ReportComplete();
        return;
    }
    // After a mission's reward, the question waits until that screen has shown.
    if (OpenScreen<MissionCompleteScreen>()) {
        Await(EventId::MissionCompleteScreenDisplayed);
    } else {
        ShowRatingScreen();
    }
    // Counted before the answer, so that a question never answered still counts.
    SharedPlayerPrefs* prefs = Service::SharedPlayerPrefs;
    // With 2 stored, this is prompt 3: "3" is written back, and the same number goes out with the
    // tracked answer.
    numTimesViewed = prefs->GetPref<int32_t>(RATING_PROMPTS_PREF) + 1;
    prefs->SetPref(RATING_PROMPTS_PREF, Concat(numTimesViewed));
}

// Reached straight from Execute, or from OnAwaited after the mission screen has shown. It waits
// for the closing and not the loading, because the answer is known only then, and keeps the screen
// so that the answer can be read from it.
void ShowRateAppScreenStoryAction::ShowRatingScreen() {
    Await(EventId::ScreenClosing);
    screen = New<RateAppScreen>();
    Service::ScreenController->AddScreen(screen);
}

void ShowRateAppScreenStoryAction::OnAwaited(EventId id, const Cookie& cookie) {
    if (id == EventId::MissionCompleteScreenDisplayed) {
        // Only this id is dropped; ShowRatingScreen registers for the closing event next.
        StopAwaiting(id);
        ShowRatingScreen();
        return;
    }
    // Compares the very screen this action opened, so the closing of another one is ignored. The
    // null test is needed because TryAs gives null for other types, which would equal an unset
    // screen and lead to reading through null below.
    if (!screen || cookie.TryAs<RateAppScreen>() != screen.Get()) {
        return;
    }
    StopAwaitingAll();
    BILoggingController* tracking = Service::BILoggingController;
    if (screen->ClosedWithConfirmation) {
        tracking->TrackGameAction("rateapp", "yes", Concat(numTimesViewed), "", ENGAGED);
        // Only a yes is stored, and that is what ShouldAsk looks for. After a no, the next run of
        // this step may ask again.
        Service::SharedPlayerPrefs->SetPref(RATED_PREF, RATE_APP_TRUE, SharedPrefDispatchTypes::DISPATCH_TYPE_SYNC);
        GameUtils::TryAndOpenAppropriateStorePage();
    } else {
        tracking->TrackGameAction("rateapp", "no", Concat(numTimesViewed), "", ENGAGED);
    }
    screen = nullptr;
    ReportComplete();
}

ShowPushNotificationsSettingsScreenStoryAction::ShowPushNotificationsSettingsScreenStoryAction(StoryActionVO* vo,
                                                                                               IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void ShowPushNotificationsSettingsScreenStoryAction::Prepare() {
    ReportPrepared();
}

void ShowPushNotificationsSettingsScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Steps 01 and 03 are both tracked before the player sees the question; 04 and then 02 follow
    // in OnAnswer.
    TrackPushNotification("01_custom_ask", ENGAGED);
    // The first argument, if there is one, replaces the default text of the question.
    const std::string description = prepareArgs.empty() ? DEFAULT_PUSH_NOTIF_AUTH_MSG : prepareArgs[0];
    TrackPushNotification("03_standard_ask", ENGAGED);
    // The incentive is offered only while it is switched on and the player has not had it yet.
    const bool incentive =
        GameConstants::PUSH_NOTIFICATION_ENABLE_INCENTIVE && !Service::CurrentPlayer->IsPushIncentivized;
    Service::ScreenController->AddScreen(
        New<TwoButtonFueScreen>(false, Bind(this, &ShowPushNotificationsSettingsScreenStoryAction::OnAnswer), Cookie{},
                                description, incentive));
}

void ShowPushNotificationsSettingsScreenStoryAction::OnAnswer(const Cookie& result, const Cookie&) {
    // The answer can come after the story has dropped this action; settings, input and tracking
    // are then left alone.
    if (IsDestroyed()) {
        return;
    }
    const bool allowed = static_cast<bool>(result);
    Service::UserInputInhibitor->AllowAll();
    // A yes sets the level to 100, a no to 0.
    PlayerSettings::SetNotificationsLevel(allowed ? 100 : 0);
    NotificationController* notifications = Service::NotificationController;
    if (allowed) {
        notifications->TryEnableNotifications();
    } else {
        notifications->UnregisterForRemoteNotifications();
    }
    // Follows the device token and not the answer: a yes while the token is still empty is tracked
    // as 04_standard_deny, followed by 02_custom_allow.
    TrackPushNotification(notifications->GetDeviceToken().empty() ? "04_standard_deny" : "04_standard_allow", 0);
    ReportComplete();
    // Reads only the local answer and no member, so it does not matter here what reporting
    // complete did to the action.
    TrackPushNotification(allowed ? "02_custom_allow" : "02_custom_deny", ENGAGED);
}

OpenStoreScreenStoryAction::OpenStoreScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void OpenStoreScreenStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void OpenStoreScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    StoreScreen* store = OpenScreen<StoreScreen>();
    if (store && store->IsLoaded()) {
        ReportComplete();
        return;
    }
    Await(EventId::ScreenLoaded);
    // A store that is open but still loading is not added a second time; its own load event
    // completes the step.
    if (!store) {
        Service::ScreenController->AddScreen(New<StoreScreen>());
    }
}

void OpenStoreScreenStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    if (cookie.TryAs<StoreScreen>()) {
        StopAwaitingAll();
        ReportComplete();
    }
}

StoreLookupStoryAction::StoreLookupStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void StoreLookupStoryAction::Prepare() {
    VerifyArgumentCount(2);
    std::string tabName;
    // Both the tab and the item are required. If one cannot be read the action turns degenerate,
    // and Execute ends before it touches the store.
    if (!ReadText(0, tabName) || !ReadText(1, itemUid)) {
        MakeDegenerate();
        return;
    }
    tab = StringUtils::ParseEnum<StoreTab>(tabName);
    ReportPrepared();
}

void StoreLookupStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    // The store is opened by its own action; this one waits for it.
    StoreScreen* store = OpenScreen<StoreScreen>();
    if (!store || !store->IsLoaded()) {
        Await(EventId::ScreenLoaded);
        return;
    }
    LookUp(store);
}

// Runs from Execute when the store is already loaded, otherwise from OnAwaited once it is. The
// wait for StoreScreenReady starts before the tab opens, so the event cannot slip by.
void StoreLookupStoryAction::LookUp(StoreScreen* store) {
    Await(EventId::StoreScreenReady);
    store->OpenStoreTab(tab);
    store->ScrollToItem(itemUid);
    // Locked last, after the scroll to the item has been asked for. This action does not unlock
    // the list again.
    store->EnableScrollListMovement(false);
}

void StoreLookupStoryAction::OnAwaited(EventId id, const Cookie& cookie) {
    // Two events can arrive here: the load leads to the lookup, and the only other awaited one,
    // StoreScreenReady, completes the step.
    if (id == EventId::ScreenLoaded) {
        if (auto* store = cookie.TryAs<StoreScreen>()) {
            StopAwaiting(id);
            LookUp(store);
        }
        return;
    }
    StopAwaitingAll();
    ReportComplete();
}

OpenEpisodeInfoScreenStoryAction::OpenEpisodeInfoScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void OpenEpisodeInfoScreenStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void OpenEpisodeInfoScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    EpisodeInfoScreen* screen = OpenScreen<EpisodeInfoScreen>();
    if (screen && screen->IsLoaded()) {
        ReportComplete();
        return;
    }
    Await(EventId::ScreenLoaded);
    // The info screen is requested directly only when PlayIntroStoryAction returns false. Either
    // way the step completes once an EpisodeInfoScreen has loaded. If one is already open and
    // loading, neither call is made.
    if (!screen && !Service::EpisodeController->PlayIntroStoryAction()) {
        Service::EpisodeController->AttemptToShowActiveEpisodeInfoScreen();
    }
}

void OpenEpisodeInfoScreenStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    if (cookie.TryAs<EpisodeInfoScreen>()) {
        StopAwaitingAll();
        ReportComplete();
    }
}

OpenWarInfoStoryAction::OpenWarInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void OpenWarInfoStoryAction::Prepare() {
    // The page is optional: without an argument pageIndex keeps its initial value, while an
    // argument that is not a number makes the action degenerate.
    if (!prepareArgs.empty() && !ReadInt(0, pageIndex)) {
        MakeDegenerate();
        return;
    }
    ReportPrepared();
}

void OpenWarInfoStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    SquadWarInfoScreen* screen = OpenScreen<SquadWarInfoScreen>();
    if (!screen) {
        // A new screen opens at the page itself; the story stays here.
        Service::ScreenController->AddScreen(New<SquadWarInfoScreen>(pageIndex));
        return;
    }
    // ShowPage is called only on a loaded screen, so for one still loading the page change is left
    // to OnAwaited.
    if (!screen->IsLoaded()) {
        Await(EventId::ScreenLoaded);
        return;
    }
    screen->ShowPage(pageIndex);
    ReportComplete();
}

void OpenWarInfoStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    if (auto* screen = cookie.TryAs<SquadWarInfoScreen>()) {
        StopAwaitingAll();
        screen->ShowPage(pageIndex);
        ReportComplete();
    }
}

ShowScreenStoryAction::ShowScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : ScreenStoryAction(vo, parent) {}

void ShowScreenStoryAction::Prepare() {
    if (prepareArgs.empty()) {
        Service::Logger->ErrorFormat("ShowScreenStoryAction: {0} : lacks a prepare string", vo->Uid());
        MakeDegenerate();
        return;
    }
    screenType = prepareArgs[0];
    // The second argument is optional and names a planet; it is read only for the planet details
    // screen.
    param = prepareArgs.size() > 1 ? prepareArgs[1] : "";
    ReportPrepared();
}

void ShowScreenStoryAction::Execute() {
    if (CompleteIfDegenerate()) {
        return;
    }
    AbstractStoryAction::Execute();
    const std::string& planet = Service::CurrentPlayer->PlanetId();
    if (screenType == GALAXY_MAP) {
        // The galaxy map counts as shown as soon as it is asked for; no event is awaited.
        Service::GalaxyViewController->GoToGalaxyView(planet);
        ReportComplete();
        return;
    }
    if (screenType != PLANET_DETAILS_SCREEN) {
        // The story waits here: nothing it could wait for will come.
        Service::Logger->ErrorFormat("ShowScreenStoryAction: {0} : invalid screen type provided: {1}", vo->Uid(),
                                     screenType);
        return;
    }
    // Covers both routes below, since each is expected to end with a PlanetDetailsScreen loading.
    Await(EventId::ScreenLoaded);
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        // An empty param stands for the player's own planet.
        Service::GalaxyViewController->OpenPlanetDetailsForPlanet(param.empty() ? planet : param);
    } else {
        Service::GalaxyViewController->GoToPlanetView(planet, CampaignScreenSection::Main);
    }
}

void ShowScreenStoryAction::OnAwaited(EventId, const Cookie& cookie) {
    if (cookie.TryAs<PlanetDetailsScreen>()) {
        StopAwaitingAll();
        ReportComplete();
    }
}

CloseScreenStoryAction::CloseScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void CloseScreenStoryAction::Prepare() {
    ReportPrepared();
}

// Closes at most one closable screen, the highest, and then deals with the squad panel. It
// completes in the same call, even when nothing was open.
void CloseScreenStoryAction::Execute() {
    AbstractStoryAction::Execute();
    if (auto* screen = OpenScreen<ClosableScreen>()) {
        // Planet details belong to the galaxy view, so the view is sent elsewhere before the
        // screen itself is closed.
        if (Cast<PlanetDetailsScreen>(screen)) {
            // The galaxy is for those who can travel; the others go home.
            if (Service::BuildingLookupController->HasNavigationCenter()) {
                Service::GalaxyViewController->TranstionPlanetToGalaxy();
            } else {
                Service::GalaxyViewController->GoToHome();
            }
        }
        screen->Close({});
    }
    HUD* hud = Service::UXController->HUD;
    if (hud->IsSquadScreenOpenAndCloseable()) {
        auto* squads = OpenScreen<SquadSlidingScreen>();
        // With the donation view open, only that view is closed and the squad screen stays;
        // otherwise the whole panel slides shut.
        if (squads && squads->IsDonationViewOpen()) {
            squads->CloseDonationView();
        } else {
            hud->SlideSquadScreenClosed();
        }
    }
    ReportComplete();
}

PromptPvpStoryAction::PromptPvpStoryAction(StoryActionVO* vo, IStoryReactor* parent)
    : AbstractStoryAction(vo, parent) {}

void PromptPvpStoryAction::Prepare() {
    VerifyArgumentCount(0);
    ReportPrepared();
}

void PromptPvpStoryAction::Execute() {
    AbstractStoryAction::Execute();
    // Only brings the planet screen back to its main selection; the step completes without waiting
    // for the player to choose.
    Service::GalaxyViewController->ReturnPlanetScreenToMainSelect();
    ReportComplete();
}

}  // namespace kelvos
