/*
 * Puts together the war party, starts and cancels matchmaking for the squad, and loads the war
 * buffs that count in a battle. The party list is filled during preparation, sent with the start
 * message and kept afterwards, so its names have meaning only together with the preparation flag,
 * the squad's sign-up time and the war phase. Starting and cancelling change the sign-up time at
 * once and put it back if the server refuses. The buff manager works apart from this, driven by
 * battle events: it clears and fills the buff controller as battles load, replay and end.
 */
#include "game/squadwar/SquadWarManager.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattleRecord.h"
#include "game/board/BuildingLookupController.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

// The war party, matchmaking, and the buffs that held buff bases give in war battles.
namespace kelvos {

// Proposes a full party that can then be changed with WarPartyAdd and WarPartyRemove; nothing is
// sent to the server until StartMatchMaking.
void SquadWarManager::StartMatchMakingPreparation() {
    if (!GameConstants::WAR_ALLOW_MATCHMAKING) {
        AlertScreen::ShowModal(false, Service::Lang->Get("WAR_DISABLED_TITLE"),
                               Service::Lang->Get("WAR_DISABLED_BODY"));
        return;
    }
    if (!SquadUtils::CanStartMatchmakingPrep(controller.Get(), Service::BuildingLookupController)) {
        return;
    }
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    warParty.clear();
    MatchMakingPrepMode = true;
    // The player goes in before the ranking so that stronger members cannot take his place. He
    // still has to meet the minimum level; a failed add is passed over.
    WarPartyAdd(SquadUtils::GetSquadMemberById(squad, Service::CurrentPlayer->PlayerId));

    std::vector<SquadMember*> candidates;
    for (const Ref<SquadMember>& member : squad->MemberList) {
        if (IsEligibleForWarParty(member)) {
            candidates.push_back(member);
        }
    }
    // Best members first. The sort is stable, so members equal in all three values keep the order
    // of the member list.
    std::ranges::stable_sort(
        candidates, [](const SquadMember* a, const SquadMember* b) { return SortPotentialWarParty(a, b) < 0; });
    for (const SquadMember* member : candidates) {
        if (GetWarPartyCount() >= GameConstants::WAR_PARTICIPANT_COUNT) {
            break;
        }
        WarPartyAdd(member);
    }
    controller->StateManager->SquadScreenState = SquadScreenState::Members;
    if (Service::UXController && Service::UXController->HUD) {
        Service::UXController->HUD->SlideSquadScreenOpen();
    }
}

// Turns false for everybody once the party is full, so it answers whether a member can be added
// now, not whether he is good enough for a war.
bool SquadWarManager::IsEligibleForWarParty(const SquadMember* member) const {
    return member && GetWarPartyCount() < GameConstants::WAR_PARTICIPANT_COUNT &&
           member->HQLevel >= GameConstants::WAR_PARTICIPANT_MIN_LEVEL && !IsMemberInWarParty(member->MemberID);
}

bool SquadWarManager::WarPartyAdd(const SquadMember* member) {
    if (!IsEligibleForWarParty(member)) {
        return false;
    }
    warParty.push_back(member->MemberID);
    return true;
}

// The player cannot take himself out. False also comes back for a member who was not in the party.
bool SquadWarManager::WarPartyRemove(const std::string& memberId) {
    if (memberId == Service::CurrentPlayer->PlayerId) {
        return false;
    }
    return std::erase(warParty, memberId) > 0;
}

bool SquadWarManager::IsMemberInWarParty(const std::string& memberId) const {
    return Contains(warParty, memberId);
}

// The list alone does not tell, as it is not emptied when matchmaking starts or a war ends. A
// listed member is held only during preparation, matchmaking or a war that is neither in cooldown
// nor open.
bool SquadWarManager::IsMemberHeldByWarParty(const std::string& memberId) const {
    const SquadWarStatusType status = GetCurrentStatus();
    const bool atWar =
        WarExists() && status != SquadWarStatusType::PhaseCooldown && status != SquadWarStatusType::PhaseOpen;
    return (MatchMakingPrepMode || IsCurrentSquadMatchmaking() || atWar) && IsMemberInWarParty(memberId);
}

int32_t SquadWarManager::GetWarPartyCount() const {
    return CountOf(warParty);
}

// Negative puts a first. BaseScore decides, then HQLevel, then Score, the higher value leading:
// 300 against 200 in BaseScore gives -1 whatever the levels are.
int32_t SquadWarManager::SortPotentialWarParty(const SquadMember* a, const SquadMember* b) {
    if (!a || !b) {
        return a == b ? 0 : (a ? 1 : -1);
    }
    for (const auto key : {&SquadMember::BaseScore, &SquadMember::HQLevel, &SquadMember::Score}) {
        if (a->*key != b->*key) {
            return a->*key > b->*key ? -1 : 1;
        }
    }
    return 0;
}

void SquadWarManager::StartMatchMaking(bool allowSameFaction) {
    MatchMakingPrepMode = false;
    CurrentSquadWar = nullptr;
    Squad* squad = controller->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    // Kept before the new time overwrites it and sent along as the cookie, from which
    // OnMatchmakingActionDone restores it if the server refuses.
    const int32_t signUpTimeBefore = squad->WarSignUpTime;
    squad->WarSignUpTime = static_cast<int32_t>(Service::ServerAPI->ServerTime());
    SquadMsg* message = SquadMsgUtils::CreateStartMatchmakingMessage(warParty, allowSameFaction);
    message->ActionData->Callback = Bind(this, &SquadWarManager::OnMatchmakingActionDone);
    message->ActionData->Cookie = signUpTimeBefore;
    controller->TakeAction(message);
}

void SquadWarManager::CancelEnteringMatchmaking() {
    MatchMakingPrepMode = false;
    warParty.clear();
}

// Changes local data only; CancelMatchMakingTakeAction is the one that also tells the server.
void SquadWarManager::CancelMatchMaking() {
    Squad* squad = controller->StateManager->GetCurrentSquad();
    if (squad) {
        for (const Ref<SquadMember>& member : squad->MemberList) {
            member->WarParty = NOT_IN_WAR_OR_MATCHMAKING;
        }
        squad->WarSignUpTime = 0;
    }
    warParty.clear();
}

void SquadWarManager::CancelMatchMakingTakeAction() {
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    // Has to be read before CancelMatchMaking sets the time to 0, or a refused cancel would
    // restore 0 and the squad would no longer seem to be matchmaking.
    const int32_t signUpTimeBefore = squad ? squad->WarSignUpTime : 0;
    CancelMatchMaking();
    SquadMsg* message = SquadMsgUtils::CreateCancelMatchmakingMessage();
    message->ActionData->Callback = Bind(this, &SquadWarManager::OnMatchmakingActionDone);
    message->ActionData->Cookie = signUpTimeBefore;
    controller->TakeAction(message);
}

// The sign-up time changed before the server answered; a refusal puts it back until the squad, which the refusal's
// handling asks for, tells how it stands.
void SquadWarManager::OnMatchmakingActionDone(bool success, const Cookie& cookie) {
    if (success) {
        return;
    }
    if (Squad* squad = controller->StateManager->GetCurrentSquad()) {
        // A cookie that holds no int32_t gives 0, which means not matchmaking.
        squad->WarSignUpTime = static_cast<int32_t>(cookie.TryAs<int32_t>().value_or(0));
    }
}

void SquadWarManager::OnWarMatchMakingBegin() {
    if (Squad* squad = controller->StateManager->GetCurrentSquad()) {
        squad->WarSignUpTime = static_cast<int32_t>(Service::ServerAPI->ServerTime());
    }
    if (MatchMakingPrepMode) {
        CancelEnteringMatchmaking();
    }
    // With the war board open on a war, the board's forced exit is checked instead, and neither
    // the text is shown nor the war data cleared here.
    if (WarExists() && Service::GameStateMachine->IsIn<WarBoardState>()) {
        CheckForWarboardForceExit();
        return;
    }
    if (Service::UXController && Service::UXController->MiscElementsManager) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(
            Service::Lang->Get("WAR_MATCHMAKING_STARTED"));
    }
    ClearSquadWarData();
}

// The sign-up time doubles as the flag: any value but 0 means that the squad is looking for a war.
bool SquadWarManager::IsCurrentSquadMatchmaking() const {
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    return squad && squad->WarSignUpTime != 0;
}

bool SquadWarManager::IsSquadMemberInWarOrMatchmaking(const SquadMember* member) {
    return member && member->WarParty == IN_WAR_OR_MATCHMAKING;
}

bool SquadWarManager::CanStartSquadWar() const {
    const SquadRole role = controller->StateManager->Role;
    return !WarExists() && (role == SquadRole::Officer || role == SquadRole::Owner);
}

// War buffs.

SquadWarBuffManager::SquadWarBuffManager(SquadController* controller) : controller(controller) {
    Service::EventManager->RegisterObserver(
        this, {EventId::BattleLoadStart, EventId::BattleReplaySetup, EventId::BattleEndFullyProcessed,
               EventId::BattleLeftBeforeStarting});
}

// Must name the same events as the constructor, or the manager would stay registered for those
// left out.
void SquadWarBuffManager::Destroy() {
    Service::EventManager->UnregisterObserver(
        this, {EventId::BattleLoadStart, EventId::BattleReplaySetup, EventId::BattleEndFullyProcessed,
               EventId::BattleLeftBeforeStarting});
}

EatResponse SquadWarBuffManager::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::BattleLoadStart: {
            // Always emptied first: a replay never ends with BattleEndFullyProcessed, so its buffs would stay.
            ClearWarBuffs();
            const CurrentBattle* battle =
                Service::CombatController ? Service::CombatController->GetCurrentBattle() : nullptr;
            // A live battle takes buffs only while a war is held. The replay case below has no
            // such condition, as the record brings its own lists.
            if (battle && controller && controller->WarManager->CurrentSquadWar) {
                AddWarBuffs(battle->Type, battle->AttackerWarBuffs, battle->DefenderWarBuffs);
            }
            break;
        }
        case EventId::BattleReplaySetup:
            if (const auto* record = cookie.TryAs<BattleRecord>()) {
                // Records without buff lists are treated as having empty ones, so the call still
                // clears whatever was loaded before.
                AddWarBuffs(record->BattleType, record->AttackerWarBuffs.value_or(std::vector<std::string>()),
                            record->DefenderWarBuffs.value_or(std::vector<std::string>()));
            }
            break;
        case EventId::BattleEndFullyProcessed:
        case EventId::BattleLeftBeforeStarting:
            ClearWarBuffs();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

void SquadWarBuffManager::ClearWarBuffs() {
    if (Service::BuffController) {
        Service::BuffController->ClearWarBuffs();
    }
}

void SquadWarBuffManager::AddWarBuffs(BattleType type, const std::vector<std::string>& attackerBuffs,
                                      const std::vector<std::string>& defenderBuffs) {
    // Clearing first makes the call a replacement: loading the same battle twice does not add its
    // buffs twice, and a battle of another type ends up with none.
    ClearWarBuffs();
    if (type != BattleType::PveBuffBase && type != BattleType::PvpAttackSquadWar) {
        return;
    }
    for (const std::string& uid : attackerBuffs) {
        Service::BuffController->AddAttackerWarBuff(Service::StaticDataController->Get<WarBuffVO>(uid));
    }
    // In a buff base battle only the attacker's buffs count; the defender's list is ignored even
    // if it is filled.
    if (type == BattleType::PveBuffBase) {
        return;
    }
    for (const std::string& uid : defenderBuffs) {
        Service::BuffController->AddDefenderWarBuff(Service::StaticDataController->Get<WarBuffVO>(uid));
    }
}

}  // namespace kelvos
