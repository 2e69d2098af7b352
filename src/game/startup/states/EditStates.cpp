/*
 * Runs three editing states: moving buildings at home, rearranging the home base with a stash, and
 * arranging the war base. The first two set themselves up in OnEnter. The third leaves OnEnter
 * empty: it starts a wipe, asks the server for the base, and on success gives the transitioner
 * itself, a map loader and SetupEditingMode. On failure the wipe opens on the war board again. The
 * helpers at the top hold the steps that the states share, and what TurnEditingOn switches on
 * stays on until TurnEditingOff runs.
 */
#include "game/startup/states/EditStates.h"

#include "game/board/BuildingController.h"
#include "game/board/ChampionController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/core/time/TimerManager.h"
#include "game/platform/BILoggingController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/WarBoardControllers.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/flow/EditBaseController.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/states/StateHud.h"
#include "game/startup/world/AbstractTransition.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/lists/AbstractUXList.h"
#include "game/ui/framework/screens/AlertWithCheckBoxScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/HUDBaseLayoutToolView.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/world/PlanetView.h"
#include "game/views/world/editing/BaseLayoutToolController.h"
#include "game/views/world/life/KobitController.h"

namespace kelvos {
namespace {

// Both preferences are written as "1", the one value that IsSharedFlagSet takes as set.
constexpr const char* SKIP_LAYOUT_TOOL_INTRO_PREF = "SkipBLTIntro";
constexpr const char* LAYOUT_TOOL_SEEN_PREF = "BLTSeen";

HUDBaseLayoutToolView* LayoutToolView() {
    return Service::UXController->HUD->BaseLayoutToolView;
}

// Whether the selected building is lifted at once is up to the caller: EditBaseState passes its
// own flag on, while the war base editor passes false.
void TurnEditingOn(bool liftSelectedBuilding) {
    Service::EditBaseController->Enable(true);
    Service::BuildingController->EnterMoveMode(liftSelectedBuilding);
    Service::WorldInitializer->View->SetEditModeVantage(true);
    Service::WorldInitializer->View->DrawWorldGrid();
}

// Undoes TurnEditingOn. It has to run on the way out of editing, except on the step from
// EditBaseState to BaseLayoutToolState, which carries the editing over.
void TurnEditingOff() {
    Service::EditBaseController->Enable(false);
    Service::WorldInitializer->View->SetEditModeVantage(false);
    Service::WorldInitializer->View->DestroyWorldGrid();
    Service::BuildingController->ExitAllModes();
}

void AnnounceEditing() {
    Service::EventManager->SendEvent(EventId::EnterEditMode);
    Service::ChampionController->DestroyAllChampionEntities();
}

void RefreshLayoutToolControls() {
    LayoutToolView()->RefreshStashModeCheckBox();
    LayoutToolView()->RefreshSaveLayoutButtonStatus();
}

// The stash is held in two places, the controller and the tray of the HUD, and both have to be
// cleared together or they would disagree.
void ForgetStash() {
    Service::BaseLayoutToolController->ClearStashedBuildings();
    LayoutToolView()->ClearStashedBuildingTray();
}

// An empty preference, or one with another text such as "0" or "true", counts as not set.
bool IsSharedFlagSet(const std::string& name) {
    return Service::SharedPlayerPrefs->GetPref<std::string>(name) == "1";
}

}  // namespace

void EditBaseState::OnEnter() {
    TurnEditingOn(autoLiftSelectedBuilding);
    std::vector<std::string> elements = {"PlayerInfo",     "Currency",    "Kobits",        "Crystals",
                                         "ButtonExitEdit", "ButtonStore", "BtnToggleWalls"};
    // The stash button needs both conditions: the tool is not disabled by its constant, and no
    // building is pending purchase. With a pending one, the HUD gets just the seven elements
    // listed above.
    if (!GameConstants::DISABLE_BASE_LAYOUT_TOOL && !LayoutToolView()->IsBuildingPendingPurchase) {
        elements.emplace_back("BtnActivateStash");
    }
    ConfigureHud(std::move(elements));
    LayoutToolView()->RefreshNewJewelStatus();
    AnnounceEditing();
}

void EditBaseState::OnExit(IState* nextState) {
    // BaseLayoutToolState does not turn editing on itself, so on the way there the controller, the
    // vantage and the grid are left as they are and only a lifted building is put down. Another
    // next state ends editing here. ExitEditMode is sent in both cases, so it does not tell an
    // observer that editing is off.
    if (Cast<BaseLayoutToolState>(nextState)) {
        Service::BuildingController->EnsureLoweredLiftedBuilding();
    } else {
        TurnEditingOff();
    }
    Service::EventManager->SendEvent(EventId::ExitEditMode);
}

// What is paused and hidden here, the contracts and the kobits, is given back in OnExit. A new
// step of this kind needs its counterpart there.
void BaseLayoutToolState::OnEnter() {
    LayoutToolView()->ConfigureBaseLayoutToolStateHUD();
    BaseLayoutToolController* tool = Service::BaseLayoutToolController;
    tool->EnterBaseLayoutTool();
    tool->PauseContractsOnAllBuildings();
    tool->UpdateLastSavedMap();
    Service::KobitController->HideAllNonClearableKobits();

    if (!IsSharedFlagSet(SKIP_LAYOUT_TOOL_INTRO_PREF)) {
        ShowIntroduction();
    }
    RefreshLayoutToolControls();
    // Written on the first entry; later entries find "1" and skip the write.
    if (!IsSharedFlagSet(LAYOUT_TOOL_SEEN_PREF)) {
        Service::SharedPlayerPrefs->SetPref(LAYOUT_TOOL_SEEN_PREF, "1");
    }
    Service::ChampionController->DestroyAllChampionEntities();
}

void BaseLayoutToolState::ShowIntroduction() {
    const OnCheckBoxScreenModalResult onClosed = [](const Cookie& result, bool skipInFuture) {
        // The wish is kept only if the alert closes with a result and the box is ticked. With a
        // ticked box but no result, the introduction appears again next time.
        if (result && skipInFuture) {
            Service::SharedPlayerPrefs->SetPref(SKIP_LAYOUT_TOOL_INTRO_PREF, "1");
        }
    };
    Service::ScreenController->AddScreen(New<AlertWithCheckBoxScreen>(Service::Lang->Get("blt_popup_title"),
                                                                      Service::Lang->Get("blt_popup_body"),
                                                                      "SKIP_FUTURE_CONFIRMATION", onClosed));
}

void BaseLayoutToolState::OnExit(IState*) {
    BaseLayoutToolController* tool = Service::BaseLayoutToolController;
    // A lifted building is put down before the old layout is restored, and the restoring comes
    // before the stash is cleared and editing is turned off.
    if (tool->ShouldRevertMap) {
        Service::BuildingController->EnsureLoweredLiftedBuilding();
        tool->RevertToPreviousMapLayout();
    }
    ForgetStash();
    tool->ResumeContractsOnAllBuildings();
    Service::KobitController->ShowAllKobits();
    TurnEditingOff();
    tool->ExitBaseLayoutTool();
    Service::EventManager->SendEvent(EventId::ExitBaseLayoutToolMode);
}

// The HUD is emptied as soon as the object is made, before the wipe starts. A failed request
// therefore has to bring the HUD back, which WarBoardState::ShowBoard does.
WarBaseEditorState::WarBaseEditorState() {
    ConfigureHud({});
}

void WarBaseEditorState::GoToWarBaseEditorState() {
    New<WarBaseEditorState>()->StartTransitionToWarBase();
}

// The wipe starts without a state and with a loader that has not been given a map;
// OnWarBaseDataSuccess supplies both through ContinueWipe. Without a current war schedule the
// planet is null.
void WarBaseEditorState::StartTransitionToWarBase() {
    const WarScheduleVO* schedule = Service::SquadController->WarManager->GetCurrentWarScheduleData();
    PlanetVO* planet = schedule ? Service::StaticDataController->Get<PlanetVO>(schedule->WarPlanetUid()) : nullptr;
    Service::WorldTransitioner->StartWipe(
        New<WarboardToWarbaseTransition>(nullptr, New<UserWarBaseMapDataLoader>(), nullptr, false, false), planet);
    QueryBaseData();
}

// The answer decides how the wipe goes on: success continues it with the new world, failure
// finishes it. The request goes out after StartWipe, so either callback finds a wipe to act on.
void WarBaseEditorState::QueryBaseData() {
    auto* command = New<GetSquadMemberSyncedWarDataCommand>(New<PlayerIdChecksumRequest>());
    command->AddSuccessCallback(Bind(this, [this](SquadMemberWarDataResponse* response, const Cookie&) {
        OnWarBaseDataSuccess(response->MemberWarData->BaseMap);
    }));
    command->AddFailureCallback(Bind(this, &WarBaseEditorState::OnWarBaseDataFailure));
    Service::ServerAPI->Sync(command);

    const SquadWarData* war = Service::SquadController->WarManager->CurrentSquadWar;
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    // If there is no war or no squad, an empty id is logged in its place.
    Service::BILoggingController->TrackGameAction(war ? war->WarId : "", "edit_warbase", squad ? squad->SquadID : "");
    Service::UXController->MiscElementsManager->HideEventsTickerView();
}

// The same map goes to the loader, which supplies the world, and into warBaseMap, where it waits
// until SetupEditingMode takes it.
void WarBaseEditorState::OnWarBaseDataSuccess(Map* baseMap) {
    warBaseMap = baseMap;
    auto* loader = New<UserWarBaseMapDataLoader>();
    loader->Initialize(baseMap, Service::CurrentPlayer->PlayerName(), Service::CurrentPlayer->Faction());
    Service::WorldTransitioner->ContinueWipe(this, loader, Bind(this, &WarBaseEditorState::SetupEditingMode));
}

namespace {

// A frame later, once no transition is under way, as no second one may start within it: the board may have set off
// home by itself meanwhile, as it does once the game lets the squad's war go with the squad.
void LeaveTheBoardOnceTheWorldStands() {
    // The timer does not repeat; waiting on means setting a new one. If a transition is still
    // running when the first three timers fire, the fourth closes the board. If the board has been
    // left meanwhile, the first check ends the chain.
    Service::ViewTimerManager->CreateViewTimer(0.0f, false, [] {
        if (!Service::GameStateMachine->IsIn<WarBoardState>()) {
            return;
        }
        if (Service::WorldTransitioner->IsTransitioning()) {
            LeaveTheBoardOnceTheWorldStands();
            return;
        }
        // As the board's close button leaves it.
        if (auto* board = Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>()) {
            board->CloseSquadWarScreen(nullptr);
        } else {
            Service::SquadController->WarManager->ExitWarBoardMode(nullptr);
        }
    });
}

}  // namespace

// The server forgives the refusals that a squad may meet, such as a war that it has ended already or a squad that
// an officer has put the player out of. The state was never entered: the board stands behind the wipe, which opens
// on it again with the screen and the HUD that the way in took away, and the squad and its war are asked for anew.
// A player put out of his squad has no board of his own to stay on: once it is back, he leaves it for home.
void WarBaseEditorState::OnWarBaseDataFailure(uint32_t status, const Cookie&) {
    WorldTransitioner* transitioner = Service::WorldTransitioner;
    if (Service::GameStateMachine->IsIn<WarBoardState>()) {
        // The wipe closes every screen as it opens.
        transitioner->SetTransitionInStartCallback([] { WarBoardState::ShowBoard(); });
        AbstractTransition* wayBack = transitioner->GetCurrentTransition();
        // This callback and the one above are set before FinishWipe, since finishing the wipe is
        // what brings them about. With another status the player stays on the board.
        if (status == ServerConstants::STATUS_CODE_NOT_IN_GUILD && wayBack) {
            wayBack->SetOnTransitionComplete([] { LeaveTheBoardOnceTheWorldStands(); });
        }
    }
    // The way in gives touches back.
    transitioner->FinishWipe();
    Service::SquadController->UpdateCurrentSquad();
    Service::SquadController->UpdateCurrentSquadWar();
}

// Does the work that the other editing states do in OnEnter. No building is selected for lifting
// here, hence the false.
void WarBaseEditorState::SetupEditingMode() {
    TurnEditingOn(false);
    AnnounceEditing();
    LayoutToolView()->ConfigureBaseLayoutToolStateHUD();
    LayoutToolView()->RegisterObservers();
    // The exchange hands the map over and empties the field, so the state does not hold on to it
    // afterwards.
    Service::WarBaseEditController->EnterWarBaseEditing(std::exchange(warBaseMap, nullptr));
    Service::UXController->MiscElementsManager->AddSquadWarTickerStatus();
    Service::BaseLayoutToolController->UpdateLastSavedMap();
    Service::KobitController->HideAllNonClearableKobits();
    RefreshLayoutToolControls();
    Service::ChampionController->DestroyAllChampionEntities();
    Service::WarBaseEditController->CheckForNewBuildings();
}

// The counterpart of SetupEditingMode: the observers registered there are unregistered here, and
// the ticker that got the war's status is hidden.
void WarBaseEditorState::OnExit(IState*) {
    ForgetStash();
    LayoutToolView()->UnregisterObservers();
    Service::WarBaseEditController->ExitWarBaseEditing();
    TurnEditingOff();
    Service::EventManager->SendEvent(EventId::ExitEditMode);
    Service::UXController->MiscElementsManager->HideEventsTickerView();
}

}  // namespace kelvos
