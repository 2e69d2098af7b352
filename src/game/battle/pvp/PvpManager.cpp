/*
 * Takes the player from the search for an opponent to the result of the battle. PurchaseNextBattle
 * covers the screen, sends the search and starts a timeout; the answer leads through OnTargetReady
 * to the battle start state and its countdown, or back home. A revenge shares OnTargetReady but
 * runs without a timeout or a search cost. CurrentPvpTarget and avengedOpponentId hold the
 * opponent until the release or the result. A path that ends a search has to undo what the search
 * began: the timer, the denied input, the wipe and the LeaveHome call.
 */
#include "game/battle/pvp/PvpManager.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/BattleCommands.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/battle/record/BattlePlaybackController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/events/TournamentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/server/AbstractRequest.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/commands/WorldCommands.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/cells/CellValues.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/AchievementController.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/battle/PvpCountdownView.h"
#include "game/views/camera/input/UserInputInhibitor.h"

namespace kelvos {

namespace {

constexpr const char* GET_PVP_TARGET_FAILURE = "GET_PVP_TARGET_FAILURE";
constexpr const char* NONE_FOUND = "none_found";

// Several refusals share one text, so the player is not told, for example, whether the opponent
// was banned or not found. A status not listed gets the general failure text.
const char* RevengeRefusalStringId(uint32_t status) {
    switch (status) {
        case ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_PROTECTION:
            return "PVP_TARGET_UNDER_PROTECTION";
        case ServerConstants::STATUS_CODE_PVP_TARGET_IS_UNDER_ATTACK:
            return "PVP_TARGET_UNDER_ATTACK";
        case ServerConstants::STATUS_CODE_PVP_TARGET_IS_ONLINE:
            return "PVP_TARGET_ONLINE";
        case ServerConstants::STATUS_CODE_PVP_TARGET_NOT_FOUND:
        case ServerConstants::STATUS_CODE_PVP_TARGET_BANNED:
        case ServerConstants::STATUS_CODE_PVP_TARGET_IS_INVALID:
        case ServerConstants::STATUS_CODE_PVP_TARGET_PLANET_MISMATCH:
            return "PVP_TARGET_CANNOT_BE_ATTACKED";
        case ServerConstants::STATUS_CODE_PVP_TARGET_HAS_RELOCATED:
            return "PVP_TARGET_HAS_RELOCATED";
        default:
            return GET_PVP_TARGET_FAILURE;
    }
}

void ShowPvpAlert(const std::string& stringId, OnScreenModalResult onClosed = {}) {
    AlertScreen::ShowModal(false, std::nullopt, Service::Lang->Get(stringId), std::move(onClosed));
}

// Offers the totals of the whole history and not one battle's gains, so the latest battle has to
// be added to the history first.
void OfferPvpAchievements(const BattleHistory* history) {
    AchievementController* achievements = Service::AchievementController;
    achievements->TryUnlockAchievementByValue(AchievementType::LootCreditsPvp, history->GetTotalPvpCreditsLooted());
    achievements->TryUnlockAchievementByValue(AchievementType::LootAlloyPvp, history->GetTotalPvpMaterialLooted());
    achievements->TryUnlockAchievementByValue(AchievementType::LootContrabandPvp,
                                              history->GetTotalPvpContrabandLooted());
    achievements->TryUnlockAchievementByValue(AchievementType::PvpWon, history->GetTotalPvpWins());
}

}  // namespace

PvpManager::PvpManager() {
    Service::PvpManager = this;
    for (const std::optional<int32_t> cost :
         CellReaders::ListedNumbers(GameConstants::PVP_SEARCH_COST_BY_HQ_LEVEL, ' ')) {
        // An entry without a number becomes 0 but keeps its place, since the position stands for
        // the level: with 100, nothing and 300, level 3 still costs 300.
        costByHqLevel.push_back(cost.value_or(0));
    }
    Service::EventManager->RegisterObserver(this, EventId::GameStateChanged);
}

// GameStateChanged is the only event registered, so the id is not looked at. A countdown does not
// outlive a change of state and must be created after the change that leads to it.
EatResponse PvpManager::OnEvent(EventId, const Cookie&) {
    KillTimer();
    return EatResponse::NotEaten;
}

int32_t PvpManager::GetPvpMatchCost() const {
    // Must come before the clamp, whose upper bound would otherwise be 0 and lie below its lower
    // bound of 1.
    if (costByHqLevel.empty()) {
        return 0;
    }
    // Levels beyond the list pay its last cost. With three costs, level 5 is clamped to 3 and
    // reads index 2, while level 0 is raised to 1 and reads index 0.
    const int32_t level = std::clamp(Service::CurrentPlayer->Map->FindHighestHqLevel(), 1, CountOf(costByHqLevel));
    return costByHqLevel[static_cast<size_t>(level - 1)];
}

void PvpManager::PurchaseNextBattle() {
    // Asked again before the world has finished changing: the wipe would be refused, and the search would run
    // on with no way to show what it finds.
    if (Service::WorldTransitioner->IsTransitioning()) {
        return;
    }
    // The screen stays covered until the battle start state says where the wipe leads.
    HomeMapDataLoader* home = Service::HomeMapDataLoader;
    Service::WorldTransitioner->StartWipe(New<WorldToWorldTransition>(nullptr, home, nullptr, false, false),
                                          home->GetPlanetData());
    // The countdown for the opponent on the board would otherwise run out during the search and
    // start that battle.
    KillTimer();

    Service::ISupportController->LeaveHome();
    // Kept in a member so that the timeout can abandon this very command.
    nextTargetCommand = New<PvpGetNextTargetCommand>(New<PvpGetNextTargetRequest>());
    nextTargetCommand->AddSuccessCallback(Bind(this, &PvpManager::OnPvpTargetFound));
    nextTargetCommand->AddFailureCallback(Bind(this, &PvpManager::OnPvpError));
    Service::ServerAPI->Sync(nextTargetCommand);

    // A timer left from an earlier search would abandon the new command, as the timeout acts on
    // whichever command the member holds.
    KillSearchTimer();
    const auto timeOut = static_cast<float>(GameConstants::PVP_SEARCH_TIMEOUT_DURATION);
    pvpSearchTimerId =
        Service::ViewTimerManager->CreateViewTimer(timeOut, false, Bind(this, &PvpManager::PVPSearchTimeOut));
    Service::TournamentController->EnterPlanetConflict();
    // OnPvpTargetFound and OnPvpGetNextTargetFailure both lift this again; a new way out of the
    // search must do so too.
    Service::UserInputInhibitor->DenyAll();
}

void PvpManager::KillSearchTimer() {
    Service::ViewTimerManager->EnsureTimerKilled(pvpSearchTimerId);
}

void PvpManager::PVPSearchTimeOut() {
    // The timer has fired and does not repeat. OnAbandonedTargetFound takes 0 to mean that no
    // later search is waiting.
    pvpSearchTimerId = 0;
    // Has to come before the new callback is added, as it removes all those already there.
    nextTargetCommand->Abandon();
    // The server may still answer: what it did then, it did whether or not the game waited.
    nextTargetCommand->AddSuccessCallback(Bind(this, &PvpManager::OnAbandonedTargetFound));
    Service::EventManager->SendEvent(EventId::PvpOpponentNotFound, PVPOpponentNotFoundMessage("time_out"));
    // Called directly, because an abandoned command no longer reports its own failure.
    OnPvpGetNextTargetFailure();
}

// Only stops the timer and reports the event. The way home is left to
// PvpGetNextTargetCommand::OnFailure, which calls OnPvpGetNextTargetFailure.
void PvpManager::OnPvpError() {
    KillSearchTimer();
    Service::EventManager->SendEvent(EventId::PvpOpponentNotFound, PVPOpponentNotFoundMessage(NONE_FOUND));
}

void PvpManager::OnPvpTargetFound(PvpTarget* target, const Cookie&) {
    KillSearchTimer();
    if (!OnTargetReady(target, false)) {
        // OnTargetReady has released the opponent by the time it returns false, so only the screen
        // and the way home are left to settle.
        AbandonFoundTarget();
        return;
    }
    SpendSearchCost(target);
    Service::ISupportController->SimulateCheckAllContractsWithCurrentTime();
    Service::ISupportController->SyncCurrentPlayerInventoryWithServer(target->AttackerDeployableServerData);
    Service::UserInputInhibitor->AllowAll();
}

// A search that the game gave up waiting for, answered all the same: the server charged it, took the player's
// protection off and holds him in a battle against the opponent. The game takes the charge and the protection as
// the server has them, and lets the opponent go, as the player is home by now, unless a later search runs, whose
// answer the server's takes the place of this one.
void PvpManager::OnAbandonedTargetFound(PvpTarget* target, const Cookie&) {
    Service::CurrentPlayer->ProtectedUntil = 0;
    SpendSearchCost(target);
    // The release request names no opponent, so it goes out only when no other is held or being
    // searched for.
    if (!CurrentPvpTarget && pvpSearchTimerId == 0) {
        ReleasePvpTarget();
    }
}

void PvpManager::SpendSearchCost(const PvpTarget* target) const {
    const int32_t cost = GetPvpMatchCost();
    // Spends only when both sides agree. If the client works out 500 and the server charged 700,
    // both are logged and the credits here stay as they are.
    if (cost == target->CreditsCharged) {
        GameUtils::SpendCurrency(cost, 0, 0, false);
    } else {
        Service::Logger->ErrorFormat("Pvp target credit cost mismatch. Client: {0}, Server: {1}", cost,
                                     target->CreditsCharged);
    }
}

bool PvpManager::OnTargetReady(PvpTarget* target, bool isRevenge) {
    CurrentPvpTarget = target;
    // An ordinary search clears the id, so that a later battle against the same player is not
    // taken for the revenge.
    avengedOpponentId = isRevenge ? target->PlayerId : std::string();
    Service::CurrentPlayer->ProtectedUntil = 0;
    BattleInitializationData* data = BattleInitializationData::CreateFromPvpTargetData(target, isRevenge);
    if (!data) {
        ReleasePvpTarget();
        return false;
    }
    // When the search was made from the board of an earlier opponent, that start state is handed
    // on to the new one.
    if (auto* scouting = Cast<BattleStartState>(Service::GameStateMachine->CurrentState())) {
        BattleStartState::GoToBattleStartState(scouting, data, Bind(this, &PvpManager::OnBattleReady));
    } else {
        BattleStartState::GoToBattleStartState(data, Bind(this, &PvpManager::OnBattleReady));
    }
    return true;
}

void PvpManager::OnBattleReady() {
    Service::UXController->HUD->EnableNextBattleButton();
    // Destroys an earlier countdown before its pointer is replaced; left running, it would also
    // switch to the play state when it ended.
    KillTimer();
    countdown = New<PvpCountdownView>([] { Service::GameStateMachine->SetState(New<BattlePlayState>()); });
}

void PvpManager::KillTimer() {
    if (countdown) {
        countdown->Destroy();
        countdown = nullptr;
    }
}

void PvpManager::AbandonFoundTarget() {
    OnPvpGetNextTargetFailure();
    Service::ScreenController->CloseAll();
    Service::UXController->HUD->SetVisible(true);
}

void PvpManager::OnPvpGetNextTargetFailure() {
    Service::WorldTransitioner->SetAlertMessage(Service::Lang->Get(GET_PVP_TARGET_FAILURE));
    // May set the callback that reloads the base, so it has to come before FinishWipe lets the
    // transition go on.
    ReturnHomeBehindWipe();
    // Home already, or from the galaxy, where the base stays on the board; the opponent's board loads the base again.
    Service::ISupportController->StayHome();
    if (Service::WorldTransitioner->IsSoftWiping()) {
        Service::WorldTransitioner->FinishWipe();
    }
    Service::UserInputInhibitor->AllowAll();
}

void PvpManager::ReturnHomeBehindWipe() {
    // From the galaxy the state changes at once without a reload, and at home there is nothing to
    // do. In other states the change waits until the transition in begins, so the board is not
    // swapped in plain view.
    if (Service::GameStateMachine->IsIn<GalaxyState>()) {
        HomeState::GoToHomeState(nullptr, false);
    } else if (!Service::GameStateMachine->IsIn<HomeState>()) {
        // The opponent before this one is still on the board.
        Service::WorldTransitioner->SetTransitionInStartCallback([] { HomeState::GoToHomeStateAndReloadMap(); });
    }
}

// Joins the cause, the scaled XP, the XP, the medals and the planet. With a slope of 0.01, an
// intercept of 1, 50 medals and 200 XP, the factor is 1.5 and the text reads
// "time_out|300|200|50|" followed by the planet.
std::string PvpManager::PVPOpponentNotFoundMessage(const std::string& cause) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const int32_t xp = player->CurrentXPAmount();
    const int32_t medals = player->PlayerMedals();
    const float factor = GameConstants::PVP_MATCH_BONUS_ATTACKER_SLOPE * static_cast<float>(medals) +
                         GameConstants::PVP_MATCH_BONUS_ATTACKER_Y_INTERCEPT;
    return Format("{0}|{1}|{2}|{3}|{4}", cause, RoundToInt(static_cast<float>(xp) * factor), xp, medals,
                  player->PlanetId());
}

void PvpManager::StartRevenge(const std::string& opponentId) {
    Service::ISupportController->LeaveHome();
    auto* command = New<PvpRevengeCommand>(New<PvpRevengeRequest>(opponentId));
    command->AddSuccessCallback(Bind(this, &PvpManager::OnPvpRevengeFound));
    // This callback undoes LeaveHome, while the alert with the reason comes from
    // PvpRevengeCommand::OnFailure through OnPvpRevengeFailure.
    command->AddFailureCallback(Bind(this, &PvpManager::OnPvpRevengeError));
    Service::ServerAPI->Sync(command);
    Service::TournamentController->EnterPlanetConflict();
}

void PvpManager::OnPvpRevengeFound(PvpTarget* target, const Cookie&) {
    if (!OnTargetReady(target, true)) {
        OnPvpRevengeError();
        // The command itself succeeded, so its OnFailure does not run and the alert has to be
        // shown here.
        ShowPvpAlert(GET_PVP_TARGET_FAILURE);
    }
}

void PvpManager::OnPvpRevengeError() {
    KillSearchTimer();
    Service::ISupportController->StayHome();
    Service::EventManager->SendEvent(EventId::PvpRevengeOpponentNotFound, NONE_FOUND);
    Service::UserInputInhibitor->AllowAll();
}

void PvpManager::OnPvpRevengeFailure(uint32_t status) {
    ShowPvpAlert(RevengeRefusalStringId(status));
}

// Takes the way of an ordinary search, but spends no search cost and does not sync the inventory.
void PvpManager::OnPvpCheatTargetFound(PvpTarget* target, const Cookie&) {
    OnTargetReady(target, false);
    Service::UserInputInhibitor->AllowAll();
}

void PvpManager::ReleasePvpTarget() {
    CurrentPvpTarget = nullptr;
    avengedOpponentId.clear();
    Service::ServerAPI->Enqueue(New<PvpReleaseTargetcommand>(New<PlayerIdChecksumRequest>()));
}

void PvpManager::HandleNotEnoughCreditsForNextBattle() {
    // Paused so that the battle does not start behind the alert.
    if (countdown) {
        countdown->Pause();
    }
    const auto resume = [this] {
        // Asked again when the alert closes, as a change of state may have destroyed the countdown
        // in the meantime.
        if (countdown) {
            countdown->Resume();
        }
    };
    ShowPvpAlert("NOT_ENOUGH_RESOURCES", Bind(this, resume));
}

void PvpManager::OnPvpBattleComplete(PvpBattleEndResponse* endResponse, const Cookie&) {
    CurrentPlayer* player = Service::CurrentPlayer;
    BattleEntry* entry = endResponse->BattleEntry;
    player->BattleHistory->AddBattle(entry);
    CurrentPvpTarget = nullptr;
    // The recorded defender must be the player whom the revenge was aimed at. Winning is not
    // required for the attack to count as avenged.
    if (!avengedOpponentId.empty() && entry->DefenderID() == avengedOpponentId) {
        player->BattleHistory->MarkAvenged(player->PlayerId, avengedOpponentId);
    }
    avengedOpponentId.clear();

    CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // The running battle takes over the server's participants, so whoever reads it afterwards
    // finds the recorded rating changes.
    battle->Attacker = entry->Attacker;
    battle->Defender = entry->Defender;
    // The player was the attacker, so both changes come from that side of the entry. They are
    // added to the present ratings: 1200 with a change of -15 becomes 1185.
    player->SetAttackRating(player->AttackRating() + entry->Attacker->AttackRatingDelta);
    player->SetDefenseRating(player->DefenseRating() + entry->Attacker->DefenseRatingDelta);
    if (entry->Won) {
        ++player->AttacksWon;
    }
    OfferPvpAchievements(player->BattleHistory);
    Service::TournamentController->OnPvpBattleComplete(endResponse->TournamentData,
                                                       entry->Attacker->TournamentRatingDelta);
}

void PvpManager::ReplayBattle(const std::string& battleId, BattleParticipant* defender,
                              const std::string& sharerPlayerId) {
    ProcessingScreen::Show();
    // Set up before the request goes out, as both callbacks go to the loader and not to this
    // manager.
    ReplayMapDataLoader* loader = Service::ReplayMapDataLoader->Initialize(defender, sharerPlayerId);
    auto* command = New<GetReplayCommand>(Service::CurrentPlayer->PlayerId, battleId, defender->PlayerId);
    command->AddSuccessCallback(Bind(loader, &ReplayMapDataLoader::OnReplayLoaded));
    command->AddFailureCallback(Bind(loader, &ReplayMapDataLoader::OnReplayLoadFailed));
    Service::ServerAPI->Sync(command);
    // Logged when the replay is asked for, whether or not it then loads.
    Service::BattlePlaybackController->LogReplayViewed(battleId, defender->PlayerId, sharerPlayerId);
}

std::vector<BattleEntry*> PvpManager::GetBattlesThatHappenOffline() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    std::vector<BattleEntry*> defenses;
    for (BattleEntry* entry : player->BattleHistory->GetBattleHistory()) {
        // Keeps only attacks on the player that ended strictly after LastLoginTime: with a login
        // at 5000, a battle that ended at 5000 is left out and one at 5001 is kept. The result
        // points to the history's own entries.
        if (entry->IsPvP() && entry->DefenderID() == player->PlayerId &&
            entry->EndBattleServerTime > player->LastLoginTime) {
            defenses.push_back(entry);
        }
    }
    return defenses;
}

}  // namespace kelvos
