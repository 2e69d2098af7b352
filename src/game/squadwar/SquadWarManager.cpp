/*
 * Holds the squad's one current war and moves the player through it, from the war button to the
 * claimed reward. A fetched war enters through UpdateSquadWar, which merges it into the records
 * already handed out, finds the player's own entry and starts a clock observer. That observer
 * compares the phase with the last one seen and sends WarPhaseChanged, which comes back through
 * OnEvent and lets the war go once the phase is open. The look-ups and scores read the held war
 * and answer null, empty or zero without one. A reward claim goes to the server and returns to a
 * success or failure callback, and closing the celebration afterwards leads to the check that may
 * end the stay on the war board.
 */
#include "game/squadwar/SquadWarManager.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/BuildingLookupController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/BattleEntry.h"
#include "game/player/ContractTO.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/CrateCommands.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/screens/SquadWarEndCelebrationScreen.h"
#include "game/squadwar/screens/SquadWarInfoScreen.h"
#include "game/squadwar/screens/SquadWarMatchMakeScreen.h"
#include "game/squadwar/screens/SquadWarStartScreen.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/ui/framework/PlayerWindow.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/fx/lighting/AbstractLightingEffects.h"
#include "game/views/fx/lighting/LightingEffectsController.h"
#include "game/views/fx/scenes/InventoryCrateAnimation.h"

namespace kelvos {

namespace {

// The interval handed to the view clock. A change of phase is noticed at the next look, so it can
// be told up to about this much late.
constexpr float PHASE_CHECK_SECONDS = 1.0f;

const std::string& CurrentPlayerId() {
    return Service::CurrentPlayer->PlayerId;
}

// Null while there is no UX controller or it holds no HUD, so callers test the result before use.
HUD* TheHud() {
    return Service::UXController ? Service::UXController->HUD.Get() : nullptr;
}

// Copies field by field into the old object instead of replacing it, because others hold that
// object. A field added to the record has to be added here too, or it keeps the value of the
// earlier fetch.
void CopyInto(SquadWarParticipantState& kept, const SquadWarParticipantState& fetched) {
    kept.SquadMemberName = fetched.SquadMemberName;
    kept.SquadMemberId = fetched.SquadMemberId;
    kept.TurnsLeft = fetched.TurnsLeft;
    kept.Score = fetched.Score;
    kept.VictoryPointsLeft = fetched.VictoryPointsLeft;
    kept.HQLevel = fetched.HQLevel;
    kept.AttacksWon = fetched.AttacksWon;
    kept.DefensesWon = fetched.DefensesWon;
    kept.DefendingAttackExpirationDate = fetched.DefendingAttackExpirationDate;
}

// The same in-place copy for a buff base, with the same need to keep the list of fields complete.
void CopyInto(SquadWarBuffBaseData& kept, const SquadWarBuffBaseData& fetched) {
    kept.BuffBaseId = fetched.BuffBaseId;
    kept.OwnerId = fetched.OwnerId;
    kept.BaseLevel = fetched.BaseLevel;
    kept.AttackExpirationDate = fetched.AttackExpirationDate;
}

// Rows, overlays, the flyout and the details screens hold the records of the war that they show. When the same war
// is fetched again its records take the new values in place, so that what they hold stays the war's own.
void ShareRecords(const SquadWarData* held, SquadWarData* fetched) {
    // Nothing is merged for a first war, for the very object already held, or for a war with
    // another id. In those cases the fetched records stand as they came.
    if (!held || held == fetched || held->WarId != fetched->WarId) {
        return;
    }
    for (size_t index = 0; index < fetched->Squads.size(); ++index) {
        // Sides are paired by position and not by squad id, so the held war must have a slot for
        // each slot of the fetched one.
        SquadWarSquadData* kept = held->Squads[index];
        SquadWarSquadData* side = fetched->Squads[index];
        // If either war lacks this side there is nothing to pair, and the fetched slot stays as it
        // is, null included.
        if (!kept || !side) {
            continue;
        }
        // Members are matched by id, since their order may differ between fetches. A match puts
        // the old object, now with new values, into the fetched list. A member who is new keeps
        // the fetched object.
        for (Ref<SquadWarParticipantState>& participant : side->Participants) {
            const auto same = std::ranges::find_if(kept->Participants, [&](const Ref<SquadWarParticipantState>& old) {
                return old->SquadMemberId == participant->SquadMemberId;
            });
            if (same != kept->Participants.end()) {
                CopyInto(**same, *participant);
                participant = *same;
            }
        }
        // The side object survives as well. Its list is replaced only after the loop above has put
        // the old member objects into the fetched one; assigned earlier, there would be no old
        // members left to find. Members missing from the fetch drop out with the old list.
        kept->SquadId = side->SquadId;
        kept->SquadName = side->SquadName;
        kept->Faction = side->Faction;
        kept->Participants = side->Participants;
        fetched->Squads[index] = kept;
    }
    // Buff bases take the same path by id, directly in the fetched list, so its order and length
    // hold.
    for (Ref<SquadWarBuffBaseData>& buffBase : fetched->BuffBases) {
        const auto same = std::ranges::find_if(held->BuffBases, [&](const Ref<SquadWarBuffBaseData>& old) {
            return old->BuffBaseId == buffBase->BuffBaseId;
        });
        if (same != held->BuffBases.end()) {
            CopyInto(**same, *buffBase);
            buffBase = *same;
        }
    }
}

}  // namespace

// WorldInTransitionComplete is not among these: CheckForWarboardForceExit registers for it only
// while it has a transition to wait for.
SquadWarManager::SquadWarManager(SquadController* controller) : controller(controller) {
    for (const EventId id : {EventId::WarLaunchFlow, EventId::ContractCompleted, EventId::WarPhaseChanged}) {
        Service::EventManager->RegisterObserver(this, id);
    }
}

// Undoes the constructor's registrations and the two made later on demand: the clock, guarded by
// its flag, and the transition event, which a postponed board exit may have left registered.
void SquadWarManager::Destroy() {
    if (clockRegistered) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        clockRegistered = false;
    }
    warParty.clear();
    for (const EventId id : {EventId::WarLaunchFlow, EventId::ContractCompleted, EventId::WorldInTransitionComplete,
                             EventId::WarPhaseChanged}) {
        Service::EventManager->UnregisterObserver(this, id);
    }
    waitingForTransition = false;
}

EatResponse SquadWarManager::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::WarLaunchFlow:
            LaunchSquadWarFlow();
            break;
        case EventId::WarPhaseChanged:
            // With a war held, reaching the open phase means that its cooldown has run out, so the
            // war and the squad's id for it are dropped.
            if (cookie.TryAs<SquadWarStatusType>() == SquadWarStatusType::PhaseOpen) {
                ClearSquadWarData();
            }
            break;
        case EventId::ContractCompleted: {
            const auto* data = cookie.TryAs<ContractEventData>();
            // Only a player with an entry in the war goes further. The null checks also cover a
            // cookie of another type and a contract without a building.
            if (!currentParticipantState || !data || !data->Contract || !data->BuildingVO) {
                break;
            }
            const ContractType type = ContractUtils::GetContractType(data->Contract->DeliveryType);
            const bool upgrade = type == ContractType::Upgrade || type == ContractType::UpgradePrestige;
            if (upgrade && data->BuildingVO->Type() == BuildingType::Squad) {
                // The squad is fetched again only when an upgrade, prestige or not, of the squad
                // building completes; other contracts change nothing here.
                controller->UpdateCurrentSquad();
            }
            break;
        }
        case EventId::WorldInTransitionComplete:
            // Works once per wait. Both the registration and the flag are dropped before the check
            // runs, because the check may find another transition under way and has to be able to
            // register again. With the flag still set it would return without waiting for
            // anything.
            Service::EventManager->UnregisterObserver(this, EventId::WorldInTransitionComplete);
            waitingForTransition = false;
            CheckForWarboardForceExit();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void SquadWarManager::OnViewClockTime(float) {
    // The stored phase starts as PhaseOpen, so the first look at a war in any other phase already
    // counts as a change and is sent. The new value is stored before the event goes out, so each
    // change is told once.
    const SquadWarStatusType status = GetCurrentStatus();
    if (status != previousStatus) {
        previousStatus = status;
        Service::EventManager->SendEvent(EventId::WarPhaseChanged, status);
    }
}

// The current war.

void SquadWarManager::UpdateSquadWar(SquadWarData* war) {
    // A later war without the player must not find him with the turns of the one before.
    currentParticipantState = nullptr;
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    // A war that arrives after the squad was left is nobody's.
    if (!war || !squad) {
        // Only the held war goes here. Unlike ClearSquadWarData, this leaves the squad's own war
        // id alone.
        CurrentSquadWar = nullptr;
        return;
    }
    // A war whose cooldown is over by now, asked for in its last seconds and answered after, is let go as at the
    // end itself: the look at the phase each second tells only a change, and one that had told the end already
    // would keep it for good, where the squad named none at the next start.
    if (SquadUtils::GetWarStatus(war, Service::ServerAPI->ServerTime()) == SquadWarStatusType::PhaseOpen) {
        ClearSquadWarData();
        return;
    }
    // Must come before the assignment below, since it needs the old war still held to take its
    // records from.
    ShareRecords(CurrentSquadWar, war);
    CurrentSquadWar = war;
    // The player's side takes its faction from the squad record, whatever the fetched war says. It
    // is set after the merge, which would otherwise overwrite it on the shared side object.
    if (SquadWarSquadData* own = war->Squads[PLAYER_SQUAD]) {
        own->Faction = squad->Faction;
    }
    // Registered with the first accepted war and kept until Destroy, even when the war is cleared.
    // The flag keeps later fetches from registering a second time.
    if (!clockRegistered) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, PHASE_CHECK_SECONDS);
        clockRegistered = true;
    }
    const SquadWarSquadData* own = war->Squads[PLAYER_SQUAD];
    NumParticipants = own ? CountOf(own->Participants) : 0;
    if (!own) {
        return;
    }
    // The entry found is the merged one, the same object that the screens hold. A squad member who
    // does not take part matches nothing, and his state stays null from the reset at the top.
    for (const Ref<SquadWarParticipantState>& participant : own->Participants) {
        if (participant->SquadMemberId == CurrentPlayerId()) {
            currentParticipantState = participant;
            break;
        }
    }
}

// Worked out from the server time at each call and not stored, so two calls close together can
// differ at the edge of a phase.
SquadWarStatusType SquadWarManager::GetCurrentStatus() const {
    return SquadUtils::GetWarStatus(CurrentSquadWar, Service::ServerAPI->ServerTime());
}

bool SquadWarManager::IsTimeWithinCurrentSquadWarPhase(uint32_t serverTime) const {
    return SquadUtils::IsTimeWithinSquadWarPhase(CurrentSquadWar, serverTime);
}

// A held war with an empty id does not count as existing.
bool SquadWarManager::WarExists() const {
    return CurrentSquadWar && !CurrentSquadWar->WarId.empty();
}

// Finds the schedule whose window holds the war's start, both ends included. With windows of 100
// to 200 and 200 to 300, a start of 200 takes whichever is listed first. Without a war, or without
// a fitting window, it logs an error and returns null.
WarScheduleVO* SquadWarManager::GetCurrentWarScheduleData() const {
    if (CurrentSquadWar) {
        const int64_t start = CurrentSquadWar->StartTimeStamp;
        for (WarScheduleVO* schedule : Service::StaticDataController->GetAll<WarScheduleVO>()) {
            if (schedule->StartTime() <= start && start <= schedule->EndTime()) {
                return schedule;
            }
        }
    }
    Service::Logger->Error("Could not find war schedule data for current squad war!");
    return nullptr;
}

// Lets go of the war and, if there still is a squad, of the squad's id for it. The player's
// participant state is not touched; UpdateSquadWar and LeaveSquadWar reset that.
void SquadWarManager::ClearSquadWarData() {
    CurrentSquadWar = nullptr;
    if (Squad* squad = controller->StateManager->GetCurrentSquad()) {
        squad->ClearSquadWarId();
    }
}

void SquadWarManager::EndSquadWar() {
    ClearSquadWarData();
}

// Goes further than EndSquadWar: the choosing of a war party is cancelled too, and the player's
// entry and the participant count are reset. The squad may already be gone, which
// ClearSquadWarData allows for.
void SquadWarManager::LeaveSquadWar() {
    ClearSquadWarData();
    CancelEnteringMatchmaking();
    currentParticipantState = nullptr;
    NumParticipants = 0;
}

// Look-ups.

SquadWarSquadData* SquadWarManager::GetSquadData(SquadWarSquadType side) const {
    if (!CurrentSquadWar) {
        return nullptr;
    }
    // Any value other than PLAYER_SQUAD leads to the opponent's slot. The result can be null
    // during a war too, if that slot is empty.
    return CurrentSquadWar->Squads[side == SquadWarSquadType::PLAYER_SQUAD ? PLAYER_SQUAD : OPPONENT_SQUAD];
}

SquadWarSquadData* SquadWarManager::GetSquadData(const std::string& squadId) const {
    if (!CurrentSquadWar) {
        return nullptr;
    }
    for (const Ref<SquadWarSquadData>& side : CurrentSquadWar->Squads) {
        if (side && side->SquadId == squadId) {
            return side;
        }
    }
    return nullptr;
}

// An index outside the list gives null instead of failing, so callers have to test the result.
SquadWarParticipantState* SquadWarManager::GetParticipantState(int32_t index, SquadWarSquadType side) const {
    const SquadWarSquadData* squad = GetSquadData(side);
    if (!squad || index < 0 || index >= CountOf(squad->Participants)) {
        return nullptr;
    }
    return squad->Participants[static_cast<size_t>(index)];
}

// Only the player's side is searched. An id found on neither side, or asked for without a war,
// also answers OPPONENT_SQUAD, so that answer does not prove that the member takes part.
SquadWarSquadType SquadWarManager::GetParticipantSquad(const std::string& memberId) const {
    if (const SquadWarSquadData* own = GetSquadData(SquadWarSquadType::PLAYER_SQUAD)) {
        for (const Ref<SquadWarParticipantState>& participant : own->Participants) {
            if (participant->SquadMemberId == memberId) {
                return SquadWarSquadType::PLAYER_SQUAD;
            }
        }
    }
    return SquadWarSquadType::OPPONENT_SQUAD;
}

SquadWarParticipantState* SquadWarManager::FindParticipantState(const std::string& playerId) const {
    SquadWarSquadData* side = nullptr;
    return FindParticipantState(playerId, side);
}

SquadWarParticipantState* SquadWarManager::FindParticipantState(const std::string& playerId,
                                                                SquadWarSquadData*& side) const {
    // Cleared first, so that the side is null whenever the returned entry is.
    side = nullptr;
    if (!CurrentSquadWar) {
        return nullptr;
    }
    SquadWarParticipantState* found = nullptr;
    // The opponent's entry wins, should an id be on both sides.
    for (const Ref<SquadWarSquadData>& squad : CurrentSquadWar->Squads) {
        if (!squad) {
            continue;
        }
        for (const Ref<SquadWarParticipantState>& participant : squad->Participants) {
            if (participant->SquadMemberId == playerId) {
                found = participant;
                side = squad;
                // Leaves only this side's list. The outer loop goes on, which is how a hit in slot
                // 1 replaces one in slot 0.
                break;
            }
        }
    }
    return found;
}

SquadWarParticipantState* SquadWarManager::GetCurrentParticipantState() const {
    return currentParticipantState;
}

// The opponent is the defender of the current battle, looked up by player id. Null outside a
// battle, for a defender without an id, and for one who has no entry in the war.
SquadWarParticipantState* SquadWarManager::GetCurrentOpponentState() const {
    const CurrentBattle* battle = Service::CombatController ? Service::CombatController->GetCurrentBattle() : nullptr;
    if (!battle || !battle->Defender || battle->Defender->PlayerId.empty()) {
        return nullptr;
    }
    return FindParticipantState(battle->Defender->PlayerId);
}

SquadWarBuffBaseData* SquadWarManager::GetBuffBaseData(int32_t index) const {
    if (!CurrentSquadWar || index < 0 || index >= CountOf(CurrentSquadWar->BuffBases)) {
        return nullptr;
    }
    return CurrentSquadWar->BuffBases[static_cast<size_t>(index)];
}

SquadWarBuffBaseData* SquadWarManager::FindBuffBaseData(const std::string& buffBaseId) const {
    if (!CurrentSquadWar) {
        return nullptr;
    }
    for (const Ref<SquadWarBuffBaseData>& buffBase : CurrentSquadWar->BuffBases) {
        if (buffBase->BuffBaseId == buffBaseId) {
            return buffBase;
        }
    }
    return nullptr;
}

std::vector<std::string> SquadWarManager::GetBuffBasesOwnedBySquad(const std::string& squadId) const {
    std::vector<std::string> owned;
    // Without the check on the id, an empty one would match bases whose OwnerId is empty as well.
    if (squadId.empty() || !CurrentSquadWar) {
        return owned;
    }
    for (const Ref<SquadWarBuffBaseData>& buffBase : CurrentSquadWar->BuffBases) {
        if (buffBase->OwnerId == squadId) {
            owned.push_back(buffBase->BuffBaseId);
        }
    }
    return owned;
}

// False without a base, a war or a player's side, so false does not mean that the opponent holds
// the base.
bool SquadWarManager::IsAlliedBuffBase(const SquadWarBuffBaseData* buffBase) const {
    const SquadWarSquadData* own = GetSquadData(SquadWarSquadType::PLAYER_SQUAD);
    return buffBase && own && buffBase->OwnerId == own->SquadId;
}

// An unknown buff id gives an empty name, not an error.
std::string SquadWarManager::GetWarBuffDisplayName(const std::string& buffUid) const {
    const WarBuffVO* buff = Service::StaticDataController->GetOptional<WarBuffVO>(buffUid);
    return buff ? Service::Lang->Get(buff->BuffBaseName()) : std::string();
}

// Member data.

void SquadWarManager::UpdateCurrentMemberWarData(SquadMemberWarDataResponse* response) {
    // A missing response clears the stored data without an event; observers are told only when
    // there is data to read.
    currentMemberWarData = response ? response->MemberWarData.Get() : nullptr;
    if (currentMemberWarData) {
        Service::EventManager->SendEvent(EventId::CurrentPlayerMemberDataUpdated);
    }
}

SquadMemberWarData* SquadWarManager::GetCurrentMemberWarData() const {
    return currentMemberWarData;
}

// Score and result.

int32_t SquadWarManager::GetCurrentSquadScore(SquadWarSquadType side) const {
    const SquadWarSquadData* squad = GetSquadData(side);
    int32_t score = 0;
    if (squad) {
        for (const Ref<SquadWarParticipantState>& participant : squad->Participants) {
            score += participant->Score;
        }
    }
    return score;
}

int32_t SquadWarManager::GetCurrentSquadWarResult() const {
    // Subtracted in 64 bits so that two large scores of opposite sign cannot overflow. For 45
    // against 30 the difference is 15 and the result 1 - 0 = 1; for 30 against 45 it is 0 - 1 =
    // -1. Equal scores give 0, and so does having no war.
    const int64_t difference = static_cast<int64_t>(GetCurrentSquadScore(SquadWarSquadType::PLAYER_SQUAD)) -
                               GetCurrentSquadScore(SquadWarSquadType::OPPONENT_SQUAD);
    return (difference > 0) - (difference < 0);
}

int32_t SquadWarManager::CalculateVictoryPointsTaken(const BattleEntry* battle) {
    if (!battle) {
        return 0;
    }
    // WAR_VICTORY_POINTS less the points still available is what earlier attacks took, and only
    // stars beyond that count. If the constant were 3, then 3 stars with 1 point left give 3 + 1 -
    // 3 = 1, while 1 star with 1 left gives -1, raised to 0.
    return std::max(0, battle->EarnedStars + battle->WarVictoryPointsAvailable - GameConstants::WAR_VICTORY_POINTS);
}

// Rewards and the war-ended screen.

SquadWarRewardData* SquadWarManager::GetCurrentPlayerCurrentWarReward() const {
    SquadWarRewardData* reward = currentMemberWarData ? currentMemberWarData->WarReward() : nullptr;
    if (!reward || !CurrentSquadWar || reward->WarId != CurrentSquadWar->WarId) {
        return nullptr;
    }
    return reward;
}

bool SquadWarManager::RemoveCurrentPlayerCurrentWarReward() {
    // A reward found implies that the member data exists, so the second half may use it without a
    // check of its own.
    return GetCurrentPlayerCurrentWarReward() && currentMemberWarData->RemoveSquadWarReward();
}

bool SquadWarManager::ClaimCurrentPlayerCurrentWarReward() {
    const SquadWarRewardData* reward = GetCurrentPlayerCurrentWarReward();
    if (!reward) {
        Service::Logger->Error("Trying to claim a non existant squad war reward");
        return false;
    }
    return ClaimSquadWarReward(reward->WarId);
}

bool SquadWarManager::ClaimSquadWarReward(const std::string& warId) {
    // A reward is claimed while it lasts by the game's clock, whose time the claim carries: one that has expired goes
    // from the member data, and the player is told, where the claim went out, was refused and reloaded the game.
    if (const SquadWarRewardData* reward = SquadUtils::GetRewardForWar(warId, currentMemberWarData);
        reward && !PlayerWindow::IsOpenOrTell(reward->ExpireDate, "WAR_REWARD_EXPIRED_BEFORE_CLAIM")) {
        std::erase_if(currentMemberWarData->WarRewards,
                      [&](const Ref<SquadWarRewardData>& held) { return held->WarId == warId; });
        Service::EventManager->SendEvent(EventId::CurrentPlayerMemberDataUpdated);
        return false;
    }
    // Blocks the screen until the server answers; both callbacks hide it as their first step. A
    // war id with no reward in the member data gets this far as well, and the server decides on
    // it.
    ProcessingScreen::Show();
    auto* command = New<SquadWarClaimRewardCommand>(New<SquadWarClaimRewardRequest>(warId));
    // The id travels with the command and comes back to OnClaimSuccess as its cookie.
    command->Context = warId;
    command->AddSuccessCallback(Bind(this, &SquadWarManager::OnClaimSuccess));
    command->AddFailureCallback(Bind(this, &SquadWarManager::OnClaimFailure));
    Service::ServerAPI->Sync(command);
    return true;
}

void SquadWarManager::OnClaimSuccess(CrateDataResponse* response, const Cookie& cookie) {
    ProcessingScreen::Hide();
    const std::string warId = cookie.As<std::string>();
    // The member data may have been replaced while the claim was on its way, so the reward is
    // looked up again. If it is gone, the celebration is closed and WarRewardClaimed is not sent.
    if (!currentMemberWarData || currentMemberWarData->WarRewards.empty()) {
        Service::Logger->Error(
            Format("Attempting to claim reward for war {0} but memberWarData contains no rewards", warId));
        CloseWarEndedScreen();
        return;
    }
    std::vector<Ref<SquadWarRewardData>>& rewards = currentMemberWarData->WarRewards;
    const auto claimed =
        std::ranges::find_if(rewards, [&](const Ref<SquadWarRewardData>& reward) { return reward->WarId == warId; });
    if (claimed == rewards.end()) {
        Service::Logger->Error(Format("Could not find reward for war {0} in memberWarData", warId));
        CloseWarEndedScreen();
        return;
    }
    // Removed before the animation and the event, so that ShowWarEndedScreen no longer finds this
    // reward and cannot celebrate it again.
    rewards.erase(claimed);
    // Without a crate there is no collection screen whose close would end the celebration.
    if (!PlayCrateAnimation(response)) {
        CloseWarEndedScreen();
    }
    Service::EventManager->SendEvent(EventId::WarRewardClaimed);
}

// True means that a crate collection screen is up and its close will end the celebration. On false
// the caller has to call CloseWarEndedScreen itself.
bool SquadWarManager::PlayCrateAnimation(CrateDataResponse* response) {
    CrateData* crate = response ? response->CrateDataTO.Get() : nullptr;
    if (!crate || !Service::InventoryCrateRewardController) {
        return false;
    }
    if (auto* celebration = Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>()) {
        celebration->PlayCloseAnimation();
    }
    InventoryCrateAnimation* animation = Service::InventoryCrateRewardController->GrantInventoryCrateReward(
        GameUtils::GetResolvedSupplyIdList(crate), crate);
    InventoryCrateCollectionScreen* screen = animation ? animation->InvCrateCollectionScreen() : nullptr;
    if (!screen) {
        return false;
    }
    screen->OnModalResult = Bind(this, [this](const Cookie&, const Cookie&) { CloseWarEndedScreen(); });
    return true;
}

// The reward stays in the member data after a failure. The celebration is closed only on the war
// board; in other game states it is left as it is.
void SquadWarManager::OnClaimFailure(uint32_t, const Cookie&) {
    ProcessingScreen::Hide();
    if (Service::GameStateMachine->IsIn<WarBoardState>()) {
        CloseWarEndedScreen();
    }
}

// Needs an unclaimed reward of the held war and no celebration already showing, and answers
// whether it added the screen.
bool SquadWarManager::ShowWarEndedScreen() {
    if (Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() ||
        !GetCurrentPlayerCurrentWarReward()) {
        return false;
    }
    const SquadWarSquadData* own = GetSquadData(SquadWarSquadType::PLAYER_SQUAD);
    const SquadWarSquadData* rival = GetSquadData(SquadWarSquadType::OPPONENT_SQUAD);
    const FactionType faction = own ? own->Faction : FactionType::Invalid;
    // The last argument tells whether both squads are of the same faction; it is false when the
    // opponent's side is missing.
    Service::ScreenController->AddScreen(New<SquadWarEndCelebrationScreen>(
        GetCurrentSquadWarResult(), faction, own ? own->SquadName : std::string(), rival && rival->Faction == faction));
    if (HUD* hud = TheHud()) {
        // The squad screen is closed and hidden beneath the celebration. CloseWarEndedScreen makes
        // it visible again.
        hud->SlideSquadScreenClosedInstantly();
        hud->SetSquadScreenVisibility(false);
    }
    return true;
}

void SquadWarManager::CloseWarEndedScreen() {
    if (auto* screen = Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>()) {
        // Set before Close, whose result triggers it. CheckForWarboardForceExit holds back while
        // the celebration is up, so it has to be asked again when the celebration goes.
        screen->OnModalResult = Bind(this, [this](const Cookie&, const Cookie&) { CheckForWarboardForceExit(); });
        screen->Close({});
    }
    // Done even when no celebration was found, so the squad screen does not stay hidden.
    if (HUD* hud = TheHud()) {
        hud->SetSquadScreenVisibility(true);
    }
}

// Flow.

void SquadWarManager::LaunchSquadWarFlow() {
    if (!controller->StateManager->GetCurrentSquad()) {
        Service::ScreenController->AddScreen(New<SquadWarStartScreen>());
        return;
    }
    if (Service::BuildingLookupController->GetHighestLevelHQ() < GameConstants::WAR_PARTICIPANT_MIN_LEVEL) {
        AlertScreen::ShowModal(
            false, Service::Lang->Get("WAR_BOARD_INSUFFICIENT_LEVEL_TITLE"),
            Service::Lang->Get("WAR_BOARD_INSUFFICIENT_LEVEL_BODY", GameConstants::WAR_PARTICIPANT_MIN_LEVEL),
            Bind(this, [this](const Cookie&, const Cookie& cookie) { OnAcceptInsufficientLevel(cookie); }));
        return;
    }
    if (GetCurrentStatus() == SquadWarStatusType::PhaseOpen) {
        if (IsCurrentSquadMatchmaking()) {
            Service::ScreenController->AddScreen(New<SquadWarMatchMakeScreen>());
        } else {
            Service::ScreenController->AddScreen(New<SquadWarStartScreen>());
        }
        return;
    }
    EnterWarBoardMode();
}

void SquadWarManager::OnAcceptInsufficientLevel(const Cookie&) {
    if (HUD* hud = TheHud()) {
        hud->RefreshView();
    }
}

// The event names the moment at which the board's lighting takes over. It differs by the way in:
// the camera snapshot when coming from home, the end of the outward transition when coming from a
// war base.
void SquadWarManager::ScheduleWarBoardLighting(EventId when) {
    const PlanetVO* planet = Service::HomeMapDataLoader ? Service::HomeMapDataLoader->GetPlanetData() : nullptr;
    AbstractLightingEffects* lighting =
        Service::LightingEffectsController ? Service::LightingEffectsController->LightingEffects.Get() : nullptr;
    // A planet without a lighting of its own for the board keeps its usual one.
    if (planet && lighting && !planet->WarBoardLightingAsset().empty()) {
        lighting->ApplyDelayedLightingDataOverride(when, planet->WarBoardLightingAsset());
    }
}

void SquadWarManager::EnterWarBoardMode() {
    Service::WorldTransitioner->StartTransition(
        New<BaseToWarboardTransition>(New<WarBoardState>(), Service::HomeMapDataLoader, nullptr));
    ScheduleWarBoardLighting(EventId::WipeCameraSnapshotTaken);
}

void SquadWarManager::StartTranstionFromWarBaseToWarBoard() {
    // Without a war, or a squad to fight it for, as after an ejection during the battle, there is no board to go
    // back to.
    if (!WarExists() || !controller->StateManager->GetCurrentSquad()) {
        HomeState::GoToHomeState(nullptr, true);
        return;
    }
    Service::WorldTransitioner->StartTransition(
        New<WarbaseToWarboardTransition>(New<WarBoardState>(), Service::HomeMapDataLoader, nullptr, false, false));
    ScheduleWarBoardLighting(EventId::WorldOutTransitionComplete);
}

void SquadWarManager::ExitWarBoardMode(Delegate<void()> onComplete) {
    HomeState::GoToHomeState(std::move(onComplete), true);
    // The counterpart of EnterWarBoardMode: the override is removed at the same camera snapshot
    // event at which it was applied there.
    if (Service::LightingEffectsController && Service::LightingEffectsController->LightingEffects) {
        Service::LightingEffectsController->LightingEffects->SetupDelayedLightingOverrideRemoval(
            EventId::WipeCameraSnapshotTaken);
    }
}

// Ends the look at an old war's board once the squad is searching for the next one, and does
// nothing unless both a held war and matchmaking are there. It may be called at any time, since it
// puts itself off or returns when the moment does not fit.
void SquadWarManager::CheckForWarboardForceExit() {
    if (!WarExists() || !IsCurrentSquadMatchmaking()) {
        return;
    }
    if (Service::WorldTransitioner->IsTransitioning()) {
        // The flag keeps repeated calls during one transition from registering twice. OnEvent
        // calls this method again when the world is in.
        if (!waitingForTransition) {
            waitingForTransition = true;
            Service::EventManager->RegisterObserver(this, EventId::WorldInTransitionComplete);
        }
        return;
    }
    ScreenController* screens = Service::ScreenController;
    const auto* celebration = screens->GetHighestLevelScreen<SquadWarEndCelebrationScreen>();
    const auto* crates = screens->GetHighestLevelScreen<InventoryCrateCollectionScreen>();
    // A celebration or crate screen that is already closing does not hold the exit back. This
    // method is called from the celebration's own result, when that screen may still be listed. An
    // alert stops the exit, closing or not.
    if ((celebration && !celebration->IsClosing()) || (crates && !crates->IsClosing()) ||
        screens->GetHighestLevelScreen<AlertScreen>()) {
        return;
    }
    if (!Service::GameStateMachine->IsIn<WarBoardState>()) {
        return;
    }
    // Cleared before the alert is shown, so that a second call finds no war, returns at the first
    // check and shows no second alert.
    ClearSquadWarData();
    if (HUD* hud = TheHud()) {
        hud->SlideSquadScreenClosedInstantly();
    }
    AlertScreen::ShowModal(false, Service::Lang->Get("WAR_BOARD_MATCHMAKING_EXIT_TITLE"),
                           Service::Lang->Get("WAR_BOARD_MATCHMAKING_EXIT_BODY"), {}, {}, true);
}

void SquadWarManager::ShowInfoScreen(UXButton*) {
    Service::ScreenController->AddScreen(New<SquadWarInfoScreen>(-1));
}

}  // namespace kelvos
