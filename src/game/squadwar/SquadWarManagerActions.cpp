/*
 * Applies the war events of the squad feed to the war held in memory, and drives scouting and
 * attacks on war members and buff bases. A scout marks the player as away from home, asks the
 * server for the base and, on a usable answer, enters the battle start state; the exits that stop
 * short of it bring him home again. An attack then works on what scouting left behind: the
 * defender of the current battle, or currentlyScoutedBuffBaseId. Server answers arrive in
 * callbacks, so the handlers check again that the war, squad or base they need is still there.
 */
#include "game/squadwar/SquadWarManager.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CountMap.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/platform/BILoggingController.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/PlainCells.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"

// The war manager's action side: war events of the squad feed, the may-attack checks, scouting and attack starts.
namespace kelvos {

namespace {

// Hex digits without a leading hash, in the form in which UpdateStringBasedOnSquad hands them to
// WrapTextInColor.
constexpr const char* ROVUZ_NAME_COLOR = "f0dfc1";
constexpr const char* EMPIRE_NAME_COLOR = "c0d0ff";

// Scouting is open in both phases, while the CanAttack checks accept PhaseAction alone, so a base
// can be looked at in PhasePrep but not yet attacked.
bool IsScoutablePhase(SquadWarStatusType phase) {
    return phase == SquadWarStatusType::PhasePrep || phase == SquadWarStatusType::PhaseAction;
}

// An expiration of 0 stands for no attack. Otherwise the last second still counts: with an
// expiration of 1000 the target is under attack at time 1000 and free at 1001, even if no
// completion message came.
bool IsUnderAttackAt(uint32_t expiration) {
    return expiration != 0 && expiration >= ServerTime::Time();
}

// Gives null while there is no UX controller, so callers have to test the result; they then drop
// their text.
MiscElementsManager* Instructions() {
    return Service::UXController ? Service::UXController->MiscElementsManager.Get() : nullptr;
}

}  // namespace

// War events.

void SquadWarManager::HandleWarEventMsg(SquadMsg* message) {
    if (!message || !message->WarEventData) {
        return;
    }
    const SqmWarEventData& event = *message->WarEventData;
    // Without owner data the id and name stay empty. The actor is then null and own is false, and
    // the helpers below skip the changes that need an actor.
    const std::string actorId = message->OwnerData ? message->OwnerData->PlayerId : std::string();
    const std::string actorName = message->OwnerData ? message->OwnerData->PlayerName : std::string();
    // Only the texts depend on this: the player is not told of his own attacks, but their events
    // and the changes to the war data go through here like those of others.
    const bool own = !actorId.empty() && actorId == Service::CurrentPlayer->PlayerId;

    SquadWarSquadData* actorSide = nullptr;
    // The lookup also fills actorSide, which colours the name and later decides who owns a
    // captured base.
    SquadWarParticipantState* actor = actorId.empty() ? nullptr : FindParticipantState(actorId, actorSide);
    std::string coloredActor = actorName;
    UpdateStringBasedOnSquad(actorSide, coloredActor);
    // A fetch of the war that the server answered after it posted this news counts it already: it is told, and
    // counted once.
    const bool counted = CurrentSquadWar && CurrentSquadWar->Counts(message->NotifId);

    // In the attack cases the war data changes before the event is sent, so that observers reading
    // the war find the new state. News already counted skips the changes but still sends its
    // event.
    switch (message->Type) {
        case SquadMsgType::WarBuffBaseAttackStart: {
            if (!counted) {
                UpdateAttackStateForBuffBase(FindBuffBaseData(event.BuffBaseUid), event.AttackExpirationTime);
            }
            Service::EventManager->SendEvent(EventId::WarAttackBuffBaseStarted, event.BuffBaseUid);
            if (!own) {
                ShowWarText(Service::Lang->Get("WAR_ATTACK_BUFF_BASE_STARTED", GetWarBuffDisplayName(event.BuffBaseUid),
                                               coloredActor));
            }
            break;
        }
        case SquadMsgType::WarBuffBaseAttackComplete: {
            if (!counted) {
                // A turn is spent when the attack completes, not when it starts; the start cases
                // only set the expiration time.
                DeductTurnFromParticipant(actor);
                SquadWarBuffBaseData* buffBase = FindBuffBaseData(event.BuffBaseUid);
                // Writing 0 frees the base at once, instead of leaving it blocked until the old
                // expiration time has passed.
                UpdateAttackStateForBuffBase(buffBase, 0);
                if (event.BuffBaseCaptured) {
                    CaptureBuffBase(buffBase, actorSide);
                }
            }
            Service::EventManager->SendEvent(EventId::WarAttackBuffBaseCompleted, event.BuffBaseUid);
            if (!own && event.BuffBaseCaptured) {
                ShowWarText(Service::Lang->Get("WAR_BUFF_BASE_CAPTURED", GetWarBuffDisplayName(event.BuffBaseUid),
                                               coloredActor));
            }
            break;
        }
        case SquadMsgType::WarPlayerAttackStart: {
            SquadWarSquadData* defenderSide = nullptr;
            // Looked up even for news already counted, because defenderSide is still needed to
            // colour the defender's name in the text.
            SquadWarParticipantState* defender = FindParticipantState(event.OpponentId, defenderSide);
            if (!counted) {
                UpdateUnderAttackStateForParticipant(defender, event.AttackExpirationTime);
            }
            Service::EventManager->SendEvent(EventId::WarAttackPlayerStarted, event.OpponentId);
            if (!own) {
                std::string coloredDefender = event.OpponentName;
                UpdateStringBasedOnSquad(defenderSide, coloredDefender);
                ShowWarText(Service::Lang->Get("WAR_ATTACK_PLAYER_STARTED", coloredDefender, coloredActor));
            }
            break;
        }
        case SquadMsgType::WarPlayerAttackComplete: {
            SquadWarSquadData* defenderSide = nullptr;
            SquadWarParticipantState* defender = FindParticipantState(event.OpponentId, defenderSide);
            if (!counted) {
                // For an attack with 2 stars and 10 points taken, the actor loses one turn, gains
                // 10 in Score and one in AttacksWon, and the defender is no longer marked as under
                // attack.
                DeductTurnFromParticipant(actor);
                UpdateUnderAttackStateForParticipant(defender, 0);
                ExchangeVictoryPoints(actor, defender, event.VictoryPointsTaken);
                CountWin(actor, defender, event.StarsEarned);
            }
            Service::EventManager->SendEvent(EventId::WarAttackPlayerCompleted, event.OpponentId);
            if (!own) {
                std::string coloredDefender = event.OpponentName;
                UpdateStringBasedOnSquad(defenderSide, coloredDefender);
                ShowWarText(Service::Lang->Get("WAR_PLAYER_ATTACKED", coloredDefender, coloredActor, event.StarsEarned,
                                               event.VictoryPointsTaken));
            }
            break;
        }
        case SquadMsgType::WarEnded:
            // The end of the war is not worked out from the message; the controller is asked to
            // update the war instead.
            controller->UpdateCurrentSquadWar();
            break;
        default:
            break;
    }
}

// As the server tallies a war battle: one with a star is the attacker's win, one without the defender's.
void SquadWarManager::CountWin(SquadWarParticipantState* attacker, SquadWarParticipantState* defender, int32_t stars) {
    // A battle adds to one tally at most: 2 stars raise the attacker's AttacksWon, 0 stars the
    // defender's DefensesWon. If the side that won was not found, nothing is counted.
    if (stars > 0 && attacker) {
        ++attacker->AttacksWon;
    } else if (stars <= 0 && defender) {
        ++defender->DefensesWon;
    }
}

void SquadWarManager::ShowWarText(const std::string& text) const {
    if (MiscElementsManager* instructions = Instructions()) {
        instructions->ShowPlayerInstructions(text);
    }
}

void SquadWarManager::UpdateUnderAttackStateForParticipant(SquadWarParticipantState* participant,
                                                           uint32_t expirationTime) {
    if (participant) {
        participant->DefendingAttackExpirationDate = expirationTime;
    }
}

void SquadWarManager::UpdateAttackStateForBuffBase(SquadWarBuffBaseData* buffBase, uint32_t expirationTime) {
    if (buffBase) {
        buffBase->AttackExpirationDate = expirationTime;
    }
}

// The count stops at 0, which keeps the TurnsLeft < 1 tests of the CanAttack checks meaningful
// even if more completions arrive than turns were left.
void SquadWarManager::DeductTurnFromParticipant(SquadWarParticipantState* participant) {
    if (participant && participant->TurnsLeft > 0) {
        --participant->TurnsLeft;
    }
}

void SquadWarManager::ExchangeVictoryPoints(SquadWarParticipantState* attacker, SquadWarParticipantState* defender,
                                            int32_t victoryPoints) {
    if (attacker) {
        attacker->Score += victoryPoints;
    }
    if (defender && defender->VictoryPointsLeft >= victoryPoints) {
        defender->VictoryPointsLeft -= victoryPoints;
    }
    // Both events go out even when a participant was not found, so observers can get a null
    // participant here.
    Service::EventManager->SendEvent(EventId::WarVictoryPointsUpdated, attacker);
    Service::EventManager->SendEvent(EventId::WarVictoryPointsUpdated, defender);
}

void SquadWarManager::CaptureBuffBase(SquadWarBuffBaseData* buffBase, const SquadWarSquadData* attackerSquad) {
    if (!buffBase) {
        return;
    }
    // If the attacker's side is unknown, the owner stays as it was, while the level and the event
    // below are still handled.
    if (attackerSquad) {
        buffBase->OwnerId = attackerSquad->SquadId;
    }
    const FactionType faction = Service::CurrentPlayer->Faction();
    const WarBuffVO* buff = Service::StaticDataController->GetOptional<WarBuffVO>(buffBase->BuffBaseId);
    const StringList* battles = nullptr;
    if (buff && faction == FactionType::Rovuz) {
        battles = &buff->RovuzBattlesByLevel();
    } else if (buff && faction == FactionType::Empire) {
        battles = &buff->EmpireBattlesByLevel();
    }
    // The number of battles listed for the player's faction goes in together with the old level.
    // It is 0 when the base has no static data or the faction is neither of the two.
    buffBase->BaseLevel = CellReaders::CapturedBaseLevel(buffBase->BaseLevel, battles ? battles->size() : 0);
    Service::EventManager->SendEvent(EventId::WarBuffBaseCaptured, buffBase);
}

// Changes the text in place. Without a side, or with a faction other than the two, it stays
// uncoloured, so callers can pass a name whose owner was not found.
void SquadWarManager::UpdateStringBasedOnSquad(const SquadWarSquadData* side, std::string& text) const {
    if (!side) {
        return;
    }
    if (side->Faction == FactionType::Rovuz) {
        text = UXUtils::WrapTextInColor(text, ROVUZ_NAME_COLOR);
    } else if (side->Faction == FactionType::Empire) {
        text = UXUtils::WrapTextInColor(text, EMPIRE_NAME_COLOR);
    }
}

// May the player attack?

bool SquadWarManager::IsOpponentUnderAttack(const SquadWarParticipantState* participant) const {
    return participant && IsUnderAttackAt(participant->DefendingAttackExpirationDate);
}

bool SquadWarManager::IsBuffBaseUnderAttack(const SquadWarBuffBaseData* buffBase) const {
    return buffBase && IsUnderAttackAt(buffBase->AttackExpirationDate);
}

// The checks run from the general to the particular and the first one that fails gives the answer.
// A player with no turns left who looks at an opponent without points gets NoTurnsLeft, not the
// opponent's state.
SquadWarScoutState SquadWarManager::CanAttackOpponent(const SquadWarParticipantState* participant) const {
    if (GetCurrentStatus() != SquadWarStatusType::PhaseAction) {
        return SquadWarScoutState::NotInActionPhase;
    }
    if (!currentParticipantState) {
        return SquadWarScoutState::NotPatricipantInWar;
    }
    if (currentParticipantState->TurnsLeft < 1) {
        return SquadWarScoutState::NoTurnsLeft;
    }
    // An unknown opponent is answered like one with nothing left to take, which also keeps a null
    // participant away from AttackAvailable.
    if (!participant || participant->VictoryPointsLeft < 1) {
        return SquadWarScoutState::OpponentHasNoVictoryPointsLeft;
    }
    if (IsOpponentUnderAttack(participant)) {
        return SquadWarScoutState::UnderAttack;
    }
    return SquadWarScoutState::AttackAvailable;
}

// Goes through phase, participation and turns in the same order as CanAttackOpponent, then asks
// for the base's planet instead of victory points.
SquadWarScoutState SquadWarManager::CanAttackBuffBase(const SquadWarBuffBaseData* buffBase) const {
    if (GetCurrentStatus() != SquadWarStatusType::PhaseAction) {
        return SquadWarScoutState::NotInActionPhase;
    }
    if (!currentParticipantState) {
        return SquadWarScoutState::NotPatricipantInWar;
    }
    if (currentParticipantState->TurnsLeft < 1) {
        return SquadWarScoutState::NoTurnsLeft;
    }
    // A null base passes this test as not under attack; it is caught just below, where it leads to
    // DestinationUnavailable.
    if (IsBuffBaseUnderAttack(buffBase)) {
        return SquadWarScoutState::UnderAttack;
    }
    const WarBuffVO* buff =
        buffBase ? Service::StaticDataController->GetOptional<WarBuffVO>(buffBase->BuffBaseId) : nullptr;
    if (!buff || !Service::CurrentPlayer->IsPlanetUnlocked(buff->PlanetId())) {
        return SquadWarScoutState::DestinationUnavailable;
    }
    return SquadWarScoutState::AttackAvailable;
}

// The scouted opponent is not remembered by the manager but read from the current battle, so this
// holds only while that battle has a defender with an id. Otherwise the answer is Invalid.
SquadWarScoutState SquadWarManager::CanAttackCurrentlyScoutedOpponent() const {
    const CurrentBattle* battle = Service::CombatController ? Service::CombatController->GetCurrentBattle() : nullptr;
    if (!battle || !battle->Defender || battle->Defender->PlayerId.empty()) {
        return SquadWarScoutState::Invalid;
    }
    return CanAttackOpponent(FindParticipantState(battle->Defender->PlayerId));
}

SquadWarScoutState SquadWarManager::CanAttackCurrentlyScoutedBuffBase() const {
    // The id is empty before a buff base is scouted and after the scout failed or was released. An
    // id whose base is no longer found goes on as null and gives DestinationUnavailable.
    if (currentlyScoutedBuffBaseId.empty()) {
        return SquadWarScoutState::Invalid;
    }
    return CanAttackBuffBase(GetCurrentlyScoutedBuffBaseData());
}

// Scouting.

bool SquadWarManager::CanScoutWarMember(const std::string& memberId, std::string& message) const {
    // The message is left untouched for someone outside the war, so a caller cannot count on a
    // text whenever the answer is false. It is filled only when the phase is wrong.
    if (!FindParticipantState(memberId)) {
        return false;
    }
    if (IsScoutablePhase(GetCurrentStatus())) {
        return true;
    }
    message = Service::Lang->Get(GetParticipantSquad(memberId) == SquadWarSquadType::OPPONENT_SQUAD
                                     ? "WAR_PREVENT_ENEMY_SCOUT_WRONG_PHASE"
                                     : "WAR_PREVENT_ALLY_SCOUT_WRONG_PHASE");
    return false;
}

bool SquadWarManager::CanScoutBuffBase(const SquadWarBuffBaseData*, std::string& message) const {
    if (IsScoutablePhase(GetCurrentStatus())) {
        return true;
    }
    message = Service::Lang->Get("WAR_PREVENT_BUFF_BASE_SCOUT_WRONG_PHASE");
    return false;
}

// More than a test: without troops it also opens an alert and sends a logging event, so a caller
// need only return when it gets false.
bool SquadWarManager::EnsurePlayerHasTroops() const {
    if (GameUtils::HasAvailableTroops(false, nullptr)) {
        return true;
    }
    AlertScreen::ShowModal(false, Service::Lang->Get("NOT_ENOUGH_TROOPS_TITLE"),
                           Service::Lang->Get("NOT_ENOUGH_TROOPS_FOR_ATTACK"));
    Service::EventManager->SendEvent(EventId::UISquadWarScreen,
                                     New<ActionMessageBIData>("PvP_or_buffbase", "no_troops"));
    return false;
}

// True means that the request was sent, not that the base can be seen; that is settled later in
// OnScoutPlayerSuccess or OnScoutPlayerFailure. Both hide the processing screen shown here.
bool SquadWarManager::ScoutWarMember(const std::string& memberId) {
    // Members who take no part may look without troops.
    if (currentParticipantState && !EnsurePlayerHasTroops()) {
        return false;
    }
    ProcessingScreen::Show();
    auto* command = New<ScoutSquadWarParticipantCommand>(New<SquadWarParticipantIdRequest>(memberId));
    // Both callbacks are attached before the command goes out in LeaveHomeToScout, as one of them
    // has to take down the processing screen and, on failure, undo the departure.
    command->AddSuccessCallback(Bind(this, &SquadWarManager::OnScoutPlayerSuccess));
    command->AddFailureCallback(Bind(this, &SquadWarManager::OnScoutPlayerFailure));
    LeaveHomeToScout(command);
    return true;
}

void SquadWarManager::LeaveHomeToScout(ICommand* command) {
    // The player leaves home as he asks for the base, the moment at which the server hears him go: nothing is handed
    // over from then on, through the look at the base and the attack that may follow it.
    Service::ISupportController->LeaveHome();
    Service::ServerAPI->Sync(command);
}

// Counterpart of LeaveHomeToScout. A scout answer that does not lead into the battle start state
// has to pass through here, or the player would go on counting as away while he sits at home.
void SquadWarManager::StayHomeAfterScouting() {
    Service::ISupportController->StayHome();
}

void SquadWarManager::OnScoutPlayerSuccess(SquadMemberWarDataResponse* response, const Cookie&) {
    ProcessingScreen::Hide();
    // The success callback can still carry a refusal in ScoutingStatus, so it is handled like a
    // failure before the rest of the response is read.
    if (SquadUtils::IsNotFatalServerError(response->ScoutingStatus)) {
        StayHomeAfterScouting();
        ShowPlayerInstructionErrorBasedOnStatus(response->ScoutingStatus, false);
        return;
    }
    SquadMemberWarData* member = response->MemberWarData;
    // The war may have gone while the answer was on its way, and a base without a map cannot be fought.
    if (!CurrentSquadWar || !member || !member->BaseMap) {
        StayHomeAfterScouting();
        return;
    }
    // The side supplies the faction and squad id for the battle data, so a member who belongs to
    // neither squad ends the scout here.
    const SquadWarSquadData* side = GetSquadData(GetParticipantSquad(member->SquadMemberId));
    if (!side) {
        StayHomeAfterScouting();
        return;
    }
    auto troops = std::make_shared<CountMap>(response->DonatedSquadTroops);
    auto champions = std::make_shared<CountMap>(response->Champions);
    BattleInitializationData* data = BattleInitializationData::CreateFromMemberWarData(
        member, troops, champions, side->Faction, side->SquadId, response->Equipment, response->CreatureTraps);
    // True when a member of the player's own faction is scouted, be it a squad mate or an enemy in
    // a war between equal factions. A missing attacker or defender counts as different factions.
    const bool sameFaction =
        data->Attacker && data->Defender && data->Attacker->PlayerFaction == data->Defender->PlayerFaction;
    LogScoutBIGameAction(member->SquadMemberId);
    // The callback chosen here decides which buff notes appear once the battle is ready: with
    // equal factions only those of the player's own squad, otherwise the opponent's as well.
    BattleStartState::GoToBattleStartState(data, sameFaction ? Bind(this, &SquadWarManager::OnSameFactionScoutReady)
                                                             : Bind(this, &SquadWarManager::OnBattleReady));
}

void SquadWarManager::OnScoutPlayerFailure(uint32_t status, const Cookie&) {
    ProcessingScreen::Hide();
    StayHomeAfterScouting();
    ShowPlayerInstructionErrorBasedOnStatus(status, false);
}

// Follows the same course as ScoutWarMember, but also needs a current squad and a base that is
// part of the war. These tests come before the processing screen and the departure, so a refusal
// has nothing to undo.
bool SquadWarManager::ScoutBuffBase(const std::string& buffBaseUid) {
    if (currentParticipantState && !EnsurePlayerHasTroops()) {
        return false;
    }
    if (!controller->StateManager->GetCurrentSquad() || !FindBuffBaseData(buffBaseUid)) {
        return false;
    }
    ProcessingScreen::Show();
    // Set before the request goes out, because the answer's handler looks the base up by this id.
    // It outlives a successful scout, since StartAttackOnScoutedBuffBase sends it too.
    currentlyScoutedBuffBaseId = buffBaseUid;
    auto* command = New<SquadWarGetBuffBaseStatusCommand>(New<SquadWarGetBuffBaseStatusRequest>(buffBaseUid));
    command->AddSuccessCallback(Bind(this, &SquadWarManager::OnBuffBaseStatusSuccess));
    command->AddFailureCallback(Bind(this, &SquadWarManager::OnBuffBaseStatusFailure));
    LeaveHomeToScout(command);
    return true;
}

void SquadWarManager::OnBuffBaseStatusSuccess(SquadWarBuffBaseResponse* response, const Cookie&) {
    ProcessingScreen::Hide();
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    SquadWarBuffBaseData* buffBase = response->SquadWarBuffBaseData;
    // The base in the response is preferred as the fresher one; without it the copy in the current
    // war is used, if it is still there.
    if (!buffBase) {
        buffBase = GetCurrentlyScoutedBuffBaseData();
    }
    if (!squad || !buffBase || !CurrentSquadWar) {
        // Whatever stopped the scout, the id must not hold back a later attack.
        currentlyScoutedBuffBaseId.clear();
        StayHomeAfterScouting();
        return;
    }
    // A base held by the player's squad is fought from his own side's view. Any other base,
    // including one without an owner, takes the opponent squad's faction.
    const SquadWarSquadData* facing = GetSquadData(
        buffBase->OwnerId == squad->SquadID ? SquadWarSquadType::PLAYER_SQUAD : SquadWarSquadType::OPPONENT_SQUAD);
    const WarBuffVO* buff = Service::StaticDataController->GetOptional<WarBuffVO>(currentlyScoutedBuffBaseId);
    const StringList* battles = nullptr;
    // A Rovuz side faces the Empire's defences of the base, and the other way round.
    if (buff && facing && facing->Faction == FactionType::Rovuz) {
        battles = &buff->EmpireBattlesByLevel();
    } else if (buff && facing && facing->Faction == FactionType::Empire) {
        battles = &buff->RovuzBattlesByLevel();
    }
    const int32_t level = buffBase->BaseLevel;
    // The base level is the index into the battle list: with 3 battles the levels 0 to 2 are
    // usable and 3 is refused. Testing for a negative level first is what makes the cast to size_t
    // below valid.
    if (!battles || level < 0 || level >= CountOf(*battles)) {
        Service::Logger->Error(Concat("Can't assign base name for:", currentlyScoutedBuffBaseId));
        currentlyScoutedBuffBaseId.clear();
        StayHomeAfterScouting();
        return;
    }
    CampaignMissionVO* mission =
        Service::StaticDataController->GetOptional<CampaignMissionVO>((*battles)[static_cast<size_t>(level)]);
    // The list holds only mission ids, so a valid level can still name a mission absent from the
    // static data. The scout then ends as it does for a bad level.
    if (!mission) {
        Service::Logger->Error(Concat("Can't assign base name for:", currentlyScoutedBuffBaseId));
        currentlyScoutedBuffBaseId.clear();
        StayHomeAfterScouting();
        return;
    }
    LogScoutBIGameAction(buffBase->BuffBaseId);
    BattleStartState::GoToBattleStartState(
        BattleInitializationData::CreateBuffBaseBattleFromCampaignMissionVO(mission, buffBase),
        Bind(this, &SquadWarManager::OnBattleReady));
}

// Undoes what ScoutBuffBase set up: the processing screen, the departure from home and the
// remembered id. If the id stayed, CanAttackCurrentlyScoutedBuffBase could answer for a base that
// was never shown.
void SquadWarManager::OnBuffBaseStatusFailure(uint32_t status, const Cookie&) {
    ProcessingScreen::Hide();
    StayHomeAfterScouting();
    ShowPlayerInstructionErrorBasedOnStatus(status, true);
    currentlyScoutedBuffBaseId.clear();
}

std::string SquadWarManager::GetCurrentlyScoutedBuffBaseId() const {
    return currentlyScoutedBuffBaseId;
}

// Looks the base up afresh on each call instead of keeping a pointer, so it follows the war data
// when that is replaced and gives null once the base is gone.
SquadWarBuffBaseData* SquadWarManager::GetCurrentlyScoutedBuffBaseData() const {
    return currentlyScoutedBuffBaseId.empty() ? nullptr : FindBuffBaseData(currentlyScoutedBuffBaseId);
}

// After this CanAttackCurrentlyScoutedBuffBase answers Invalid until another base is scouted.
void SquadWarManager::ReleaseCurrentlyScoutedBuffBase() {
    currentlyScoutedBuffBaseId.clear();
}

bool SquadWarManager::IsCurrentlyScoutingOwnedBuffBase() const {
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    const SquadWarBuffBaseData* buffBase = GetCurrentlyScoutedBuffBaseData();
    // The test for an empty owner keeps a base that nobody holds from matching a squad whose own
    // id is empty.
    return squad && buffBase && !buffBase->OwnerId.empty() && buffBase->OwnerId == squad->SquadID;
}

void SquadWarManager::ShowPlayerInstructionErrorBasedOnStatus(uint32_t status, bool buffBaseBattle) const {
    if (MiscElementsManager* instructions = Instructions()) {
        // The flag is turned round because GetFailureStringIdByStatus takes the opposite sense:
        // false for a buff base, true for a war member.
        instructions->ShowPlayerInstructionsError(
            Service::Lang->Get(SquadUtils::GetFailureStringIdByStatus(status, !buffBaseBattle)));
    }
}

// Logs nothing outside the two scoutable phases. The id is a member's or a buff base's, depending
// on which scout handler calls.
void SquadWarManager::LogScoutBIGameAction(const std::string& id) const {
    if (!IsScoutablePhase(GetCurrentStatus()) || !Service::BILoggingController) {
        return;
    }
    // A player who takes no part in the war has no turns, which is logged as the word null to keep
    // it apart from 0. The joined value reads like 1000|someId|2 for time 1000 and 2 turns.
    const std::string turns = currentParticipantState ? Concat(currentParticipantState->TurnsLeft) : "null";
    Service::BILoggingController->TrackGameAction(CurrentSquadWar ? CurrentSquadWar->WarId : std::string(),
                                                  "squad_wars_scout", Concat(ServerTime::Time(), "|", id, "|", turns),
                                                  {}, 1);
}

void SquadWarManager::BattleInitializationShowBuffs(bool showOpponentBuffs) {
    Service::Logger->Debug("BattleInitializationShowBuffs");
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    if (!CurrentSquadWar) {
        return;
    }
    // Walks over a copy of the list, so the loop stays valid even if the war's own list changes
    // while texts are being shown.
    for (const Ref<SquadWarBuffBaseData>& buffBase : std::vector(CurrentSquadWar->BuffBases)) {
        // Stays null for a base without an owner, and for an opponent's base when those are not
        // wanted; such bases get no text. Without a current squad, every owned base counts as the
        // opponent's.
        const char* note = nullptr;
        if (squad && buffBase->OwnerId == squad->SquadID) {
            note = "BUFF_BASE_OWNERSHIP_PLAYER";
        } else if (showOpponentBuffs && !buffBase->OwnerId.empty()) {
            note = "BUFF_BASE_OWNERSHIP_OPPONENT";
        }
        const WarBuffVO* buff = Service::StaticDataController->GetOptional<WarBuffVO>(buffBase->BuffBaseId);
        if (note && buff) {
            ShowWarText(Service::Lang->Get(note, Service::Lang->Get(buff->BuffStringTitle())));
        }
    }
}

// Handed over by both scout paths as the callback for a ready battle; OnSameFactionScoutReady
// takes its place when attacker and defender share a faction.
void SquadWarManager::OnBattleReady() {
    BattleInitializationShowBuffs(true);
}

void SquadWarManager::OnSameFactionScoutReady() {
    BattleInitializationShowBuffs(false);
}

// Attacks.

void SquadWarManager::StartAttackOnScoutedWarMember() {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // Comes from the battle that scouting set up, the same source that
    // CanAttackCurrentlyScoutedOpponent reads, so check and attack concern the same opponent.
    const std::string opponentId = battle && battle->Defender ? battle->Defender->PlayerId : std::string();
    auto* command = New<SquadWarAttackPlayerStartCommand>(New<SquadWarAttackPlayerStartRequest>(opponentId));
    command->AddSuccessCallback(Bind(this, &SquadWarManager::OnAttackStartSuccess));
    command->AddFailureCallback(Bind(this, &SquadWarManager::OnAttackPlayerStartFailure));
    Service::ServerAPI->Sync(command);
}

// Relies on the id that ScoutBuffBase stored, so it has to be called before
// ReleaseCurrentlyScoutedBuffBase empties it.
void SquadWarManager::StartAttackOnScoutedBuffBase() {
    auto* command = New<SquadWarAttackBuffBaseCommand>(New<SquadWarAttackBuffBaseRequest>(currentlyScoutedBuffBaseId));
    command->AddSuccessCallback(Bind(this, &SquadWarManager::OnAttackStartSuccess));
    command->AddFailureCallback(Bind(this, &SquadWarManager::OnAttackBuffBaseStartFailure));
    Service::ServerAPI->Sync(command);
}

// Serves both kinds of attack. The server's battle id is written into the battle before the play
// state begins, so that the fight carries it from its start.
void SquadWarManager::OnAttackStartSuccess(BattleIdResponse* response, const Cookie&) {
    if (CurrentBattle* battle = Service::CombatController->GetCurrentBattle()) {
        battle->RecordID = response->BattleId;
    }
    Service::GameStateMachine->SetState(New<BattlePlayState>());
}

// The game state is not changed here, so the player stays where he was; WarAttackCommandFailed
// tells observers that the attack they were waiting for will not start.
void SquadWarManager::OnAttackPlayerStartFailure(uint32_t status, const Cookie&) {
    ShowPlayerInstructionErrorBasedOnStatus(status, false);
    Service::EventManager->SendEvent(EventId::WarAttackCommandFailed);
}

// Passes true so that the status is turned into the wording for a buff base. The scouted id is
// kept, so the attack can be tried again.
void SquadWarManager::OnAttackBuffBaseStartFailure(uint32_t status, const Cookie&) {
    ShowPlayerInstructionErrorBasedOnStatus(status, true);
    Service::EventManager->SendEvent(EventId::WarAttackCommandFailed);
}

}  // namespace kelvos
