/*
 * Follows the server's raid windows with a one-second view clock and a single moment,
 * nextUpdateTimestamp, and asks for fresh raid data once that moment has passed. The player's
 * choice to defend goes through StartRaid to the mission and its start request, and the battle's
 * result goes through the completion request back to the caller's callback.
 * OnStartRaidDefenseMission stops the clock for the battle, and ResumeWatchingWindows starts it
 * again. Building events drive the hologram on the scout tower, while in a raid the loss of a
 * listed building shuts off the matching deployment.
 */
#include "game/battle/defense/RaidDefenseController.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/DeployerController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/combat/attack/TroopAttackController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/shared/AttackRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/server/commands/RaidCommands.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/RaidRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/CampaignController.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/screens/AlertWithCheckBoxScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/battle/DefenceScreens.h"
#include "game/views/camera/battle/Deployers.h"
#include "game/views/fx/effects/BuildingHoloEffect.h"
#include "game/views/world/EntityViewParams.h"

namespace kelvos {

namespace {

constexpr const char* HOLO_LOCATOR = "locator_fx";
constexpr float RAID_CLOCK_TICK_SECONDS = 1.0f;
constexpr float TRAINER_MESSAGE_SHOW_SECONDS = 4.0f;
constexpr float TRAINER_MESSAGE_FADE_SECONDS = 0.5f;

// Window times are in server time, so they are compared with this and not with the view clock.
uint32_t RaidNow() {
    return Service::ServerAPI->ServerTime();
}

// Both callers test AreRaidsAccessible first and then read the record without a null check, so a
// new caller needs the same test ahead of it.
const RaidVO* CurrentRaidRecord() {
    return Service::StaticDataController->Get<RaidVO>(Service::CurrentPlayer->CurrentRaidId);
}

// Logs the format, with the two uids, when the mission is not the raid that the server expects.
bool CheckIsCurrentRaid(CampaignMissionVO* mission, std::string_view mismatchFormat) {
    CampaignMissionVO* scheduled = Service::CurrentPlayer->CurrentRaid;
    if (GameUtils::SafeVOEqualityValidation(mission, scheduled)) {
        return true;
    }
    // Either mission may be null when they differ, so a null one is logged as NULL instead of
    // being asked for its uid.
    const auto nameOf = [](const CampaignMissionVO* raid) { return raid ? raid->Uid() : std::string("NULL"); };
    Service::Logger->Error(Format(mismatchFormat, nameOf(mission), nameOf(scheduled)));
    return false;
}

// Fits only the contract events, whose cookie holds ContractEventData; BuildingReplaced carries
// the entity itself. An event without a building type counts as not being about the tower.
bool IsAboutScoutTower(const Cookie& contractEvent) {
    const BuildingTypeVO* building = contractEvent.As<ContractEventData>()->BuildingVO;
    return building && building->Type() == BuildingType::ScoutTower;
}

}  // namespace

// The player, the event manager, the view clock and the UX controller must exist by now, since the
// constructor reads the window times and registers with the others.
RaidDefenseController::RaidDefenseController() {
    Service::RaidDefenseController = this;
    // The constant is a comma-separated list of building type names. A type left out of it keeps
    // its deployments when such a building falls.
    for (const std::string& name : Text::Split(GameConstants::RAID_DEFENSE_TRAINER_BINDINGS, ',')) {
        raidDefenseTrainerBindings.push_back(StringUtils::ParseEnum<BuildingType>(name));
    }
    // EntityKilled and HeroDeployed are left out because RegisterBattleObservers adds them for a
    // battle, and WorldLoadComplete because it is observed only while an awarded crate waits to be
    // shown.
    for (const EventId id : {EventId::ContractStarted, EventId::ContractContinued, EventId::BuildingCancelled,
                             EventId::BuildingConstructed, EventId::BuildingReplaced, EventId::BuildingViewReady,
                             EventId::PlanetRelocateStarted}) {
        Service::EventManager->RegisterObserver(this, id);
    }
    ResumeWatchingWindows();
    Service::UXController->MiscElementsManager->AddRaidsTickerStatus(this);
}

// Says whether the player has raids at all, not whether a window is open; callers that need both
// also ask IsRaidAvailable.
bool RaidDefenseController::AreRaidsAccessible() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player->CurrentRaid && Rules::HasRaids(GameRules::Content(), GameRules::Holdings()).Ok();
}

// The start belongs to the window and the end does not: with a window from 1000 to 1600, a raid is
// available at 1000 and at 1599 but no longer at 1600.
bool RaidDefenseController::IsRaidAvailable() const {
    return Service::CurrentPlayer->RaidStartTime <= RaidNow() && RaidNow() < Service::CurrentPlayer->RaidEndTime;
}

// The comparisons come before the subtraction because unsigned seconds would wrap round below
// zero. With an end of 1600 it gives 100 at 1500 and 0 from 1600 on. The start is not compared
// with the current time, so before the window opens this also counts the wait for it.
uint32_t RaidDefenseController::GetSecondsLeftBeforeRaidEnds() const {
    const uint32_t end = Service::CurrentPlayer->RaidEndTime;
    return end > Service::CurrentPlayer->RaidStartTime && end > RaidNow() ? end - RaidNow() : 0;
}

// Within a window the count runs to the start of the next one, otherwise to the start of the one
// the player holds. At 900, with a start of 1000 and an end of 0, it gives 100. At 1700, after a
// window from 1000 to 1600, it gives 0 until the server sends a new start.
uint32_t RaidDefenseController::GetSecondsTillNextRaid() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const uint32_t start = IsRaidAvailable() ? player->NextRaidStartTime : player->RaidStartTime;
    // The server gives a window no end time until it opens.
    return start > player->RaidEndTime && start > RaidNow() ? start - RaidNow() : 0;
}

int32_t RaidDefenseController::GetRaidTimeSeconds() const {
    return static_cast<int32_t>(IsRaidAvailable() ? GetSecondsLeftBeforeRaidEnds() : GetSecondsTillNextRaid());
}

bool RaidDefenseController::SquadTroopDeployAllowed() const {
    return AreRaidsAccessible() && IsRaidAvailable() && CurrentRaidRecord()->SquadEnabled();
}

// The moment is worked out again before the clock starts, as the window may have opened or closed
// while nobody was watching.
void RaidDefenseController::ResumeWatchingWindows() {
    SetupRaidUpdateTimer();
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, RAID_CLOCK_TICK_SECONDS);
}

// Within a window the next update is due at its end, otherwise at its start, when the server can
// supply the end. If the window has already closed, its start lies in the past, so the next tick
// asks at once. A start of 0 means that no update is due.
void RaidDefenseController::SetupRaidUpdateTimer() {
    nextUpdateTimestamp =
        IsRaidAvailable() ? Service::CurrentPlayer->RaidEndTime : Service::CurrentPlayer->RaidStartTime;
}

void RaidDefenseController::OnViewClockTime(float) {
    UpdateRaidExpiration();
}

void RaidDefenseController::UpdateRaidExpiration() {
    // Cleared before the request goes out, or each tick would send another while the answer is
    // awaited. Only a successful answer or ResumeWatchingWindows sets it again.
    if (nextUpdateTimestamp != 0 && RaidNow() >= nextUpdateTimestamp) {
        nextUpdateTimestamp = 0;
        SendRaidDefenseUpdate();
    }
}

// Building events and a relocation also come here, without waiting for the timestamp; it stays as
// it is until the answer replaces it.
void RaidDefenseController::SendRaidDefenseUpdate() {
    auto* command = New<RaidUpdateCommand>(New<RaidUpdateRequest>(Service::CurrentPlayer->PlanetId()));
    command->AddSuccessCallback(Bind(this, &RaidDefenseController::OnRaidUpdateSuccess));
    Service::ServerAPI->Sync(command);
}

// The callback gets no data and works from the player's window times. The hologram is redone
// because the update may have opened or closed the window.
void RaidDefenseController::OnRaidUpdateSuccess() {
    SetupRaidUpdateTimer();
    CreateScoutHolo();
}

// Starts by removing the old effect, so repeated calls leave one hologram at most. With no
// available tower or no open window it leaves none, which is also how the hologram goes away after
// a window ends.
void RaidDefenseController::CreateScoutHolo() {
    DestroyScoutHolo();
    SmartEntity* tower = Service::BuildingLookupController->GetAvailableScoutTower();
    if (tower && AreRaidsAccessible() && IsRaidAvailable()) {
        scoutHolo = New<BuildingHoloEffect>(tower);
        scoutHolo->CreateGenericHolo(CurrentRaidRecord()->BuildingHoloAssetName(), HOLO_LOCATOR);
    }
}

void RaidDefenseController::DestroyScoutHolo() {
    if (scoutHolo) {
        scoutHolo->Cleanup();
        scoutHolo = nullptr;
    }
}

// Builds the alert without showing it: the caller sets the labels and buttons and then adds the
// screen. The remaining seconds are taken at this moment.
AlertWithCheckBoxScreen* RaidDefenseController::CreateConfirmation(const std::string& titleId,
                                                                   const std::string& messageId,
                                                                   Delegate<void(const Cookie&, bool)> onClosed) const {
    return New<AlertWithCheckBoxScreen>(Service::Lang->Get(titleId), Service::Lang->Get(messageId),
                                        "SKIP_FUTURE_CONFIRMATION", "RAID_TIME_REMAINING_ACTIVE", GetRaidTimeSeconds(),
                                        ActiveRaidColor, std::move(onClosed));
}

void RaidDefenseController::StartCurrentRaidDefense() {
    if (PlayerSettings::GetSkipRaidDefendConfirmation()) {
        StartRaid();
        return;
    }
    // Cancelling discards the tick in the box; only a confirmed defence stores it, so a player
    // cannot silence the question by declining.
    const auto onClosed = [this](const Cookie& confirmed, bool skipInFuture) {
        if (confirmed) {
            PlayerSettings::SetSkipRaidDefendConfirmation(skipInFuture);
            StartRaid();
        }
    };
    AlertWithCheckBoxScreen* alert =
        CreateConfirmation("RAID_CONFIRM_TITLE", "RAID_CONFIRM_DESC", Bind(this, onClosed));
    alert->SetPrimaryLabelText(Service::Lang->Get("RAID_START"));
    alert->SetSecondaryLabelText(Service::Lang->Get("s_Cancel"));
    alert->Set2ButtonGroupEnabledState(true);
    Service::ScreenController->AddScreen(alert);
}

void RaidDefenseController::AttemptToShowRaidWaitConfirmation() {
    if (PlayerSettings::GetSkipRaidWaitConfirmation() || !IsRaidAvailable()) {
        return;
    }
    // There is nothing to confirm here, so the cookie is ignored and the box is stored whichever
    // way the alert closes.
    const auto onClosed = [](const Cookie&, bool skipInFuture) {
        PlayerSettings::SetSkipRaidWaitConfirmation(skipInFuture);
    };
    AlertWithCheckBoxScreen* alert = CreateConfirmation("RAID_WAIT_TITLE", "RAID_WAIT_DESC", onClosed);
    alert->SetPrimaryLabelText(Service::Lang->Get("s_Ok"));
    alert->Set2ButtonGroupEnabledState(false);
    Service::ScreenController->AddScreen(alert);
}

// A confirmation answered once the window has closed says so, where it did nothing.
void RaidDefenseController::StartRaid() {
    if (!Service::CurrentPlayer->CurrentRaid) {
        return;
    }
    if (!IsRaidAvailable()) {
        PlayerWindow::TellClosed("RAID_ENDED_BEFORE_DEFENCE");
        return;
    }
    // Taken while the window is known to be open. With an end at 1600, a defence begun at 1595
    // whose battle has loaded by 1604 still reports 1595.
    defenceBegunAt = RaidNow();
    Service::CampaignController->StartMission(Service::CurrentPlayer->CurrentRaid);
}

void RaidDefenseController::ShowRaidInfo() {
    if (AreRaidsAccessible()) {
        Service::ScreenController->AddScreen(New<RaidInfoScreen>());
    } else {
        Service::Logger->Warn("Tried to Show Raid Briefing While Raids Are Not Accessible");
    }
}

// With the clock stopped, a window that ends during the battle triggers no update from here;
// OnRaidCompleteSuccessWrapper catches up on it once the result is reported.
void RaidDefenseController::OnStartRaidDefenseMission() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    RegisterBattleObservers();
}

void RaidDefenseController::RegisterBattleObservers() {
    Service::EventManager->RegisterObserver(this, EventId::EntityKilled);
    // Runs after the observers of default priority, so they have dealt with the new hero before
    // the attackers look for targets again.
    Service::EventManager->RegisterObserver(this, EventId::HeroDeployed, EventPriority::AfterDefault);
}

void RaidDefenseController::UnregisterBattleObservers() {
    Service::EventManager->UnregisterObserver(this, EventId::EntityKilled);
    Service::EventManager->UnregisterObserver(this, EventId::HeroDeployed);
}

void RaidDefenseController::SendRaidDefenseStart(CampaignMissionVO* raidMission, OnStarted onStarted) {
    if (!CheckIsCurrentRaid(
            raidMission, "Started Raid Defense does not match the next scheduled raid.Started: {0}, Scheduled: {1}")) {
        // Nothing is sent to the server, yet the caller gets an id to go on with.
        // SendRaidDefenseComplete recognises the same id and keeps that battle's end local too.
        onStarted(BattleController::TEST_BATTLE_RECORD_ID);
        return;
    }
    auto* command = New<RaidDefenseStartCommand>(
        New<RaidDefenseStartRequest>(Service::CurrentPlayer->PlanetId(), raidMission->Uid()));
    const auto onAnswer = [onStarted](RaidDefenseStartResponse* response, const Cookie&) {
        onStarted(response->BattleId);
    };
    command->AddSuccessCallback(Bind(this, onAnswer));
    // The time is taken out as it is used, so that a later start cannot inherit it. It is 0 when
    // the mission was not begun through StartRaid, and the command then goes without a time of its
    // own.
    if (const uint32_t begunAt = std::exchange(defenceBegunAt, 0); begunAt != 0) {
        Service::ServerAPI->Sync(command, begunAt);
    } else {
        Service::ServerAPI->Sync(command);
    }
}

void RaidDefenseController::SendRaidDefenseComplete(CampaignMissionVO* raidMission, Delegate<void()> endRaidCallback,
                                                    EndPvEBattleTO* endBattleTO) {
    // Emptied before the early return below, so that a defence that is not reported cannot leave
    // its wave to the next one.
    const std::string finalWaveId = std::exchange(FinalWaveIdOfLastDefense, {});
    const bool isCurrent = CheckIsCurrentRaid(
        raidMission, "Ended Raid Defense does not match the current raid.Ended: {0}, Scheduled: {1}");
    if (!isCurrent || endBattleTO->Battle->RecordID == BattleController::TEST_BATTLE_RECORD_ID) {
        ResumeWatchingWindows();
        endRaidCallback();
        return;
    }
    // The callback and the stars wait in members because the answer comes later and the wrapper
    // receives only the response.
    onRaidEndCallback = std::move(endRaidCallback);
    raidStarsEarned = endBattleTO->Battle->EarnedStars;
    auto* command = New<RaidDefenseCompleteCommand>(New<RaidDefenseCompleteRequest>(endBattleTO, finalWaveId));
    command->AddSuccessCallback(Bind(this, &RaidDefenseController::OnRaidCompleteSuccessWrapper));
    Service::ServerAPI->Sync(command);
}

void RaidDefenseController::OnRaidCompleteSuccessWrapper(RaidDefenseCompleteResponse* response, const Cookie&) {
    // Checked at once and not at the first tick. If a window from 1000 to 1600 ran out during the
    // battle and is still the one held at 1650, the timestamp becomes 1000 and an update goes out
    // immediately.
    ResumeWatchingWindows();
    UpdateRaidExpiration();
    lastAwardedCrateUid = response->AwardedCrateUid;
    // The crate is held back until a world has loaded; an empty uid means that none was awarded.
    if (!lastAwardedCrateUid.empty()) {
        Service::EventManager->RegisterObserver(this, EventId::WorldLoadComplete);
    }
    Service::EventManager->SendEvent(EventId::RaidComplete, std::exchange(raidStarsEarned, 0));
    // Taken out of the member before it runs, so that a callback stored during the call is not
    // wiped afterwards.
    std::exchange(onRaidEndCallback, nullptr)();
}

void RaidDefenseController::ShowAwardedCrate() {
    // A world other than home may finish loading first. The uid and the registration are then kept
    // for the next load, and both are dropped only when the crate is shown.
    if (Service::GameStateMachine->IsIn<HomeState>() && !lastAwardedCrateUid.empty()) {
        GameUtils::ShowCrateAwardModal(std::exchange(lastAwardedCrateUid, {}));
        Service::EventManager->UnregisterObserver(this, EventId::WorldLoadComplete);
    }
}

EatResponse RaidDefenseController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BuildingViewReady:
            if (cookie.As<EntityViewParams>()->Entity->ScoutTowerComp) {
                CreateScoutHolo();
            }
            break;
        case EventId::BuildingReplaced:
            if (cookie.As<SmartEntity>()->ScoutTowerComp) {
                CreateScoutHolo();
            }
            break;
        // The hologram is not touched here: the answer to the update redoes it from the new window
        // times.
        case EventId::BuildingCancelled:
        case EventId::BuildingConstructed:
            if (IsAboutScoutTower(cookie)) {
                SendRaidDefenseUpdate();
            }
            break;
        case EventId::ContractStarted:
        case EventId::ContractContinued:
            if (IsAboutScoutTower(cookie)) {
                DestroyScoutHolo();
            }
            break;
        case EventId::PlanetRelocateStarted:
            if (AreRaidsAccessible()) {
                SendRaidDefenseUpdate();
            }
            break;
        case EventId::WorldLoadComplete:
            ShowAwardedCrate();
            break;
        case EventId::EntityKilled:
            OnEntityKilledInRaid(cookie.As<SmartEntity>());
            break;
        case EventId::HeroDeployed:
            // Each attacking troop chooses again, so that the hero who has just landed can be
            // taken into account.
            for (const auto& attacker : EntitiesOf(Service::EntityController->GetNodeList<OffensiveTroopNode>())) {
                Service::TroopAttackController->RefreshTarget(attacker);
            }
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void RaidDefenseController::OnEntityKilledInRaid(SmartEntity* entity) {
    // Troops die under the same event, so the building component is tested before its type is
    // read.
    if (!entity->BuildingComp || !Contains(raidDefenseTrainerBindings, entity->BuildingComp->BuildingType->Type())) {
        return;
    }
    const DeployerController* deployers = Service::DeployerController;
    HUD* hud = Service::UXController->HUD;
    const char* messageId = nullptr;
    // Switching off the buttons alone would leave a placement that is already under way running,
    // so the deployer's mode is ended as well.
    switch (entity->BuildingComp->BuildingType->Type()) {
        case BuildingType::Squad:
            deployers->SquadTroopDeployer->ExitMode();
            hud->DisableSquadDeploy();
            messageId = "SQUAD_CENTER_DESTROYED";
            break;
        case BuildingType::HeroMobilizer:
            deployers->HeroDeployer->ExitMode();
            hud->DisableHeroDeploys();
            messageId = "HERO_TRAINER_DESTROYED";
            break;
        case BuildingType::FleetCommand:
            deployers->SpecialAttackDeployer->ExitMode();
            hud->DisableSpecialAttacks();
            messageId = "STARSHIP_TRAINER_DESTROYED";
            break;
        // A listed type without a deployer here ends quietly, which also ensures that messageId is
        // set below.
        default:
            return;
    }
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(
        Service::Lang->Get(messageId), TRAINER_MESSAGE_SHOW_SECONDS, TRAINER_MESSAGE_FADE_SECONDS);
}

}  // namespace kelvos
