/*
 * Holds the planet view together: it creates the panels, wires the shared buttons, and passes
 * planet, campaign and tournament changes on to the panels. The panels call back into the screen
 * to slide the overview away or to open a side view. Two flags tell which side view is open, and a
 * single timer hides the top of the overview once its slide has ended. Many methods can be called
 * before the layout is loaded, so elementsReady guards the work on elements. Closing shuts most
 * panels at once, while destruction clears the rest and releases them all.
 */
#include "game/galaxy/details/PlanetDetailsScreen.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TournamentController.h"
#include "game/galaxy/GalaxyPlanetController.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/Planet.h"
#include "game/galaxy/details/PlanetDetailsChaptersViewModule.h"
#include "game/galaxy/details/PlanetDetailsFeaturedViewModule.h"
#include "game/galaxy/details/PlanetDetailsLargeObjectivesViewModule.h"
#include "game/galaxy/details/PlanetDetailsMissionViewModule.h"
#include "game/galaxy/details/PlanetDetailsObjectivesViewModule.h"
#include "game/galaxy/details/PlanetDetailsPlanetInfoViewModule.h"
#include "game/galaxy/details/PlanetDetailsPvEViewModule.h"
#include "game/galaxy/details/PlanetDetailsPvPViewModule.h"
#include "game/galaxy/details/PlanetDetailsRelocateViewModule.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

// The box in the layout that the planet is to fill.
constexpr const char* PLANET_FRAME = "PlanetSize";

// The ray's origin is dropped, because the callers compare directions as seen from the camera.
Vec3 ViewDirectionThrough(const Vec3& screenPoint) {
    return Service::CameraManager->MainCamera()->ScreenPointToRay(screenPoint).direction;
}

}  // namespace

PlanetDetailsScreen::PlanetDetailsScreen(Planet* planet, bool automaticallyTransition)
    : ClosableScreen("gui_planet_view"),
      CurrentPlanet(planet),
      viewingPlanetVO(planet->VO),
      autoTransition(automaticallyTransition) {
    // The panels exist from the start, but they touch the layout no earlier than in their
    // OnScreenLoaded calls.
    chaptersView = New<PlanetDetailsChaptersViewModule>(this);
    featuredView = New<PlanetDetailsFeaturedViewModule>(this);
    pveView = New<PlanetDetailsMissionViewModule>(this);
    pveHomeView = New<PlanetDetailsPvEViewModule>(this);
    objectivesView = New<PlanetDetailsObjectivesViewModule>(this);
    largeObjectivesView = New<PlanetDetailsLargeObjectivesViewModule>(this);
    pvpView = New<PlanetDetailsPvPViewModule>(this);
    planetInfoView = New<PlanetDetailsPlanetInfoViewModule>(this);
    relocateView = New<PlanetDetailsRelocateViewModule>(this);
}

// A collection would make the camera's flight stutter.
bool PlanetDetailsScreen::AllowGarbageCollection() const {
    return !autoTransition;
}

void PlanetDetailsScreen::OnScreenLoaded() {
    // The screen can be closed while its layout is still loading. elementsReady then stays false,
    // and the guarded methods leave the elements alone.
    if (IsClosing()) {
        return;
    }
    // Must be set before GoToMainSelectScreen below, which would otherwise return without hiding
    // the campaign panels.
    elementsReady = true;
    InitButtons();
    InitElements();

    // The PvE panel hides the notice that the objectives panel may show, so it must come first.
    pvpView->OnScreenLoaded();
    pveHomeView->OnScreenLoaded();
    objectivesView->OnScreenLoaded();
    largeObjectivesView->OnScreenLoaded();
    pveView->OnScreenLoaded();
    chaptersView->OnScreenLoaded();
    featuredView->OnScreenLoaded();
    planetInfoView->OnScreenLoaded();
    relocateView->OnScreenLoaded();

    GoToMainSelectScreen();
    SetTrigger("Show");
    if (autoTransition) {
        Transition();
    }
    ShowingObjectivesUI = false;
}

void PlanetDetailsScreen::InitButtons() {
    const ElementScope ui(this);
    // Without a navigation center the player can't leave this planet's view for others: the arrows
    // and the way to the galaxy are hidden, and the labels say what to build.
    const bool canTravel = Service::BuildingLookupController->HasNavigationCenter();
    ui.OnClick("BtnBackToGalaxy", Bind(this, &PlanetDetailsScreen::GoToGalaxyFromPlanetScreen))->SetVisible(canTravel);
    ui.Show("SpriteBackToGalaxyIcon", canTravel);
    ui.SetText("LabelBackToGalaxy", lang->Get(canTravel ? "PLANETS_GO_TO_GALAXY" : "PLANETS_PLAY_BUILD_PC"));
    ui.ShowText("LabelGalaxyLocked", lang->Get("PLANETS_GALAXY_LOCKED"), !canTravel);
    ui.OnClick("BtnPlanetPrev", Bind(this, [this] { OnPlanetStepClicked(false); }))->SetVisible(canTravel);
    ui.OnClick("BtnPlanetNext", Bind(this, [this] { OnPlanetStepClicked(true); }))->SetVisible(canTravel);
    ui.OnClick("BtnPlanetAction", Bind(this, &PlanetDetailsScreen::ButtonPlanetActionClicked));

    CloseButton = ui.OnClick("BtnClosePlanetView", Bind(this, &PlanetDetailsScreen::HandleClose));
    CloseButton->SetEnabled(true);
    InitDefaultBackDelegate();
}

void PlanetDetailsScreen::InitElements() {
    const ElementScope ui(this);
    InitAnimator();
    planetDetailsTop = ui.Element("PlanetDetailsTop");
    planetDetailsBottom = ui.Element("PlanetDetailsBottom");
    galaxyJewel = JewelControl::Create(this, JewelControl::JEWEL_ID_GALAXY);
    ui.SetText("LabelBtnPlanetPrev", lang->Get("PLANETS_PLAYSCREEN_PREVIOUS_WORLD"));
    ui.SetText("LabelBtnPlanetNext", lang->Get("PLANETS_PLAYSCREEN_NEXT_WORLD"));
}

// The planet's scene object belongs to the galaxy view and can be gone while the screen still
// exists, so animations that need the planet check both.
bool PlanetDetailsScreen::HasElementsAndPlanet() const {
    return elementsReady && engine::IsAlive(CurrentPlanet->PlanetSceneObject);
}

void PlanetDetailsScreen::GoToMainSelectScreen() {
    // Stands before the guard, so the HUD gets its squad screen back even when the layout isn't
    // loaded.
    Service::UXController->HUD->SetSquadScreenVisibility(true);
    if (!elementsReady) {
        return;
    }
    const ElementScope ui(this);
    planetDetailsTop->SetVisible(true);
    planetDetailsBottom->SetVisible(true);
    ui.HideAll({"PanelCampaignDetails", "PanelCampaignSelect"});
    ui.Button("BtnPlanetAction")->SetEnabled(Service::CurrentPlayer->IsCurrentPlanet(viewingPlanetVO.Get()));
}

void PlanetDetailsScreen::CloseSubScreenAndReturnToMainSelect() {
    // An open campaign section is left through the mission panel; the other sections need no more
    // than the overview's elements.
    if (currentSection == CampaignScreenSection::Campaign && elementsReady) {
        pveView->ReturnToMainSelect();
    } else {
        GoToMainSelectScreen();
    }
}

void PlanetDetailsScreen::UpdateCurrentPlanet(Planet* planet) {
    // Both fields change before the guard, so a planet set during loading is the one that the
    // panels show once they load.
    CurrentPlanet = planet;
    viewingPlanetVO = planet->VO;
    if (!elementsReady || IsClosing()) {
        return;
    }
    ElementScope(this).Show("LockedInfo", !Service::CurrentPlayer->IsPlanetUnlocked(viewingPlanetVO->Uid()));
    largeObjectivesView->RefreshScreenForPlanetChange();
    pvpView->RefreshScreenForPlanetChange();
    // The PvE panel goes before the objectives panel, as at loading, or it would hide the notice
    // for a planet without objectives.
    pveHomeView->RefreshScreenForPlanetChange();
    objectivesView->RefreshScreenForPlanetChange();
    featuredView->RefreshScreenForPlanetChange();
    planetInfoView->RefreshScreenForPlanetChange();
    relocateView->RefreshScreenForPlanetChange();
    // With a side view open the overview must stay away, and GoToMainSelectScreen would make its
    // top visible again. That is why the flags are set before EnterSideView refreshes the panels.
    if (!largeObjectivesShowing && !planetDetailsShowing) {
        GoToMainSelectScreen();
    }
}

void PlanetDetailsScreen::Transition() {
    Service::GalaxyViewController->StartPlanetTransition();
}

void PlanetDetailsScreen::GoToAllCampaigns() {
    chaptersView->InitCampaignGrid();
}

void PlanetDetailsScreen::SelectCampaign(CampaignVO* campaignType) {
    pveView->SelectCampaign(campaignType);
}

void PlanetDetailsScreen::UpdatePvpPanel(bool showTournamentRating, TournamentVO* tournamentVO) {
    pvpView->UpdatePvpPanel(showTournamentRating, tournamentVO);
    if (!tournamentVO) {
        featuredView->ShowNoActiveEventsAvailable();
    } else if (GameUtils::ConflictStartsInBadgePeriod(tournamentVO)) {
        Service::TournamentController->OnTournamentViewed(tournamentVO->Uid());
    }
    // The jewel is null until InitElements has created it.
    if (galaxyJewel) {
        galaxyJewel->SetValue(Service::TournamentController->NumberOfTournamentsNotViewed());
    }
}

void PlanetDetailsScreen::AnimateShowUI() {
    if (HasElementsAndPlanet()) {
        // Or the delay of a hiding just before would take the top away again.
        Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);
        Service::GalaxyPlanetController->UpdateEventEffectStatus(CurrentPlanet);
        CurrentPlanet->PlanetSceneObject->SetActive(true);
        planetDetailsTop->SetVisible(true);
        planetDetailsBottom->SetVisible(true);
        SetTrigger("ShowUI");
        featuredView->OnAnimateShowUI();
    }
    // The ticker belongs to the HUD, not to this layout, so it is switched even when the elements
    // or the planet aren't there.
    Service::UXController->MiscElementsManager->ShowEventsTickerView();
}

void PlanetDetailsScreen::AnimateHideUI() {
    if (elementsReady) {
        SlideOverviewAway("HideUI");
    }
    Service::UXController->MiscElementsManager->HideEventsTickerView();
}

// Plays the slide now and hides the top later, when OnAnimDelay runs. Killing the former timer
// keeps at most one pending: after two calls in a row, the delay counts from the second.
void PlanetDetailsScreen::SlideOverviewAway(const std::string& trigger) {
    SetTrigger(trigger);
    Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);
    animDelayTimerId =
        Service::ViewTimerManager->CreateViewTimer(ANIM_DELAY, false, Bind(this, &PlanetDetailsScreen::OnAnimDelay));
}

void PlanetDetailsScreen::OnAnimDelay() {
    // The timer doesn't repeat, so its id is spent; 0 stands for no timer.
    animDelayTimerId = 0;
    if (HasElementsAndPlanet()) {
        planetDetailsTop->SetVisible(false);
        // From here the overview's buttons are out of reach, so the guard against repeated taps
        // can be lifted.
        ShowingObjectivesUI = false;
    }
}

void PlanetDetailsScreen::ShowObjectivesUI() {
    // Set even before the layout is loaded, and ahead of EnterSideView, whose refresh reads it.
    largeObjectivesShowing = true;
    if (!elementsReady) {
        return;
    }
    largeObjectivesView->Show();
    // The back button now belongs to the large view, until HideObjectivesUI restores the default.
    CurrentBackDelegate = Bind(largeObjectivesView, &PlanetDetailsLargeObjectivesViewModule::OnBackButtonClicked);
    EnterSideView();
}

void PlanetDetailsScreen::HideObjectivesUI() {
    largeObjectivesShowing = false;
    if (!HasElementsAndPlanet()) {
        return;
    }
    largeObjectivesView->Hide();
    InitDefaultBackDelegate();
    LeaveSideView();
}

void PlanetDetailsScreen::ShowPlanetInfoUI() {
    planetDetailsShowing = true;
    if (elementsReady) {
        // Both side views take the overview's place, so the objectives go before the loot table's
        // view is entered.
        largeObjectivesView->Hide();
        EnterSideView();
    }
}

void PlanetDetailsScreen::HidePlanetInfoUI() {
    planetDetailsShowing = false;
    if (HasElementsAndPlanet()) {
        LeaveSideView();
    }
}

void PlanetDetailsScreen::EnterSideView() {
    SlideOverviewAway("ShowObjectives");
    // The planet is the same; the call serves to refresh the panels for the new view, and an open
    // loot table gets its planet this way too.
    UpdateCurrentPlanet(CurrentPlanet);
    Service::GalaxyViewController->SwitchToObjectiveDetails(false);
}

void PlanetDetailsScreen::LeaveSideView() {
    // The delay that would have cleared this may not have run.
    Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);
    ShowingObjectivesUI = false;
    Service::GalaxyPlanetController->UpdateEventEffectStatus(CurrentPlanet);
    planetDetailsTop->SetVisible(true);
    SetTrigger("HideObjectives");
    Service::GalaxyViewController->SwitchFromObjectiveDetails();
}

// The contents change later, when the camera has arrived.
void PlanetDetailsScreen::OnPlanetStepClicked(bool next) {
    GalaxyViewController* galaxy = Service::GalaxyViewController;
    const Planet* destination = next ? galaxy->TransitionToNextPlanet() : galaxy->TransitionToPrevPlanet();
    Service::EventManager->SendEvent(next ? EventId::GalaxyTransitionToNextPlanet
                                          : EventId::GalaxyTransitionToPreviousPlanet);
    // Stepping on with the large objectives open means looking at the next planet's objectives, so
    // it is logged like a tap on details. The destination is passed because viewingPlanetVO still
    // names the old planet; a null destination logs nothing.
    if (largeObjectivesShowing && destination) {
        objectivesView->SendObjectiveDetailsClickedBiLog(destination->VO);
    }
}

void PlanetDetailsScreen::ButtonPlanetActionClicked(UXButton* button) {
    // On the player's own planet the button leads home; on another unlocked planet it asks about
    // relocating, and on a locked one it does nothing.
    if (Service::CurrentPlayer->IsCurrentPlanet(viewingPlanetVO.Get())) {
        HandleClose(button);
    } else if (Service::CurrentPlayer->IsPlanetUnlocked(viewingPlanetVO->Uid())) {
        relocateView->OnRelocateButton();
    }
}

void PlanetDetailsScreen::HandleClose(UXButton*) {
    if (!AllowClose()) {
        return;
    }
    if (elementsReady) {
        SetTrigger("OffObjectives");
    }
    CloseNoTransition(nullptr);
    Service::GalaxyViewController->GoToHome();
}

void PlanetDetailsScreen::GoToGalaxyFromPlanetScreen() {
    // Calls the base version on purpose: this class's own HandleClose would send the camera home
    // instead of out to the galaxy.
    ClosableScreen::HandleClose(nullptr);
    Service::TournamentController->OnGalaxyViewed();
    Service::GalaxyViewController->TranstionPlanetToGalaxy();
    Service::EventManager->SendEvent(EventId::GalaxyOpenByPlayScreen);
}

void PlanetDetailsScreen::Close(const Cookie& modalResult) {
    // Guards against a repeated close, so the panels are shut and the event is sent once.
    if (IsClosing()) {
        return;
    }
    ClosableScreen::Close(modalResult);
    ClosePanels();
    Service::EventManager->SendEvent(EventId::PlanetDetailsScreenClosed);
}

void PlanetDetailsScreen::ClosePanels() {
    if (!elementsReady) {
        return;
    }
    pveHomeView->OnClose();
    pvpView->OnClose();
    objectivesView->OnClose();
    largeObjectivesView->OnClose();
    planetInfoView->OnClose();
    // Not left until the destruction: its timers would open screens meanwhile.
    featuredView->Destroy();
}

void PlanetDetailsScreen::OnDestroyElement() {
    // A screen can be destroyed without having been closed; its panels then still have to give up
    // their observers and dialogs here.
    if (!IsClosing()) {
        ClosePanels();
    }
    currentSection = CampaignScreenSection::Main;
    // Comes before elementsReady is cleared, since this call would otherwise skip the elements.
    GoToMainSelectScreen();
    // The exchange clears the flag and lets the two panels be destroyed only if they were loaded.
    // A second run would find it false.
    if (std::exchange(elementsReady, false)) {
        pveView->Destroy();
        chaptersView->Destroy();
    }
    // The timer's callback is bound to this screen and must not fire after its destruction.
    Service::ViewTimerManager->EnsureTimerKilled(animDelayTimerId);

    // The panels hold the screen.
    chaptersView = nullptr;
    featuredView = nullptr;
    pveView = nullptr;
    pveHomeView = nullptr;
    objectivesView = nullptr;
    largeObjectivesView = nullptr;
    pvpView = nullptr;
    planetInfoView = nullptr;
    relocateView = nullptr;
    ClosableScreen::OnDestroyElement();
}

// Gives the camera distance at which an object of this height fills the frame. The rays through
// the frame's lower and upper edges enclose an angle, and the height is divided by its tangent: at
// 45 degrees the distance equals the height, and a smaller frame gives a smaller angle and a
// greater distance. The layout must be loaded, as the frame is read from it.
float PlanetDetailsScreen::GetPlanetFrustumDistance(float height) {
    const UXElement* frame = GetElement<UXElement>(PLANET_FRAME);
    const Vec3 center = frame->UnScaledPosition();
    const Vec3 halfHeight(0, frame->Height() * 0.5f, 0);
    const float degrees = Angle(ViewDirectionThrough(center - halfHeight), ViewDirectionThrough(center + halfHeight));
    return height / std::tan(degrees * DEG_TO_RAD);
}

// To see the planet above the middle the camera must look below it: hence from the frame to the middle.
Quat PlanetDetailsScreen::GetTransitionLookOffset() {
    const Vec3 frame = GetElement<UXElement>(PLANET_FRAME)->UnScaledPosition();
    // If the frame lay exactly in the middle, both directions would agree and the result would be
    // no rotation at all.
    return Quat::FromToRotation(ViewDirectionThrough(frame), ViewDirectionThrough(UnScaledPosition()));
}

}  // namespace kelvos
