/*
 * Answers questions about squads and squad wars: membership, room taken by donated troops, waiting
 * times for requests, war phases and the texts that explain a refusal. The functions keep no state
 * of their own; they work on what they are passed or on what they fetch through the services.
 * Three of them change a squad record, and they send no events, so telling the rest of the game is
 * left to the caller. Larger answers build on smaller ones: the storage counts end in
 * GetDonatedTroopStorageUsed, and the check of a time against the running phase uses GetWarStatus
 * and then FillOutWarPhaseTimeRange.
 */
#include "game/squads/SquadUtils.h"

#include "game/board/BuildingLookupController.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/Prices.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

// Accepts either the plain player id or its SHA-256 hash. A null squad, an empty id and an unknown
// member all give null, which the callers here rely on instead of checking the squad themselves.
// The pointer is borrowed from the member list.
SquadMember* SquadUtils::GetSquadMemberById(const Squad* squad, const std::string& memberId) {
    if (!squad || memberId.empty()) {
        return nullptr;
    }
    for (const Ref<SquadMember>& member : squad->MemberList) {
        // The plain comparison comes first, so a hash is computed only where it fails. A lookup
        // that finds nobody hashes the id of every member in the list.
        if (member->MemberID == memberId || ChatCryptographyUtils::GetSHA256Hash(member->MemberID) == memberId) {
            return member;
        }
    }
    return nullptr;
}

// Compares plain ids only; a hashed id from the chat does not match here, unlike in
// GetSquadMemberById.
bool SquadUtils::IsPlayerInSquad(const std::string& playerId, const Squad* squad) {
    return squad &&
           std::ranges::any_of(squad->MemberList, [&](const auto& member) { return member->MemberID == playerId; });
}

bool SquadUtils::IsSquadMemeberPrestige(const std::string& playerId, const Squad* squad) {
    // By the id or by the chat's hash of it, as the chat's lines name their senders.
    const SquadMember* member = GetSquadMemberById(squad, playerId);
    // A found member proves that the squad is not null, so its faction can be read here.
    return member && Service::BuildingUpgradeCatalog->IsHQLevelPrestige(member->HQLevel, squad->Faction);
}

// A null squad or an unknown member is ignored. Only the member's record changes, not the state
// manager's own Role for the current player.
void SquadUtils::SetSquadMemberRole(Squad* squad, const std::string& memberId, SquadRole role) {
    if (SquadMember* member = GetSquadMemberById(squad, memberId)) {
        member->Role = role;
    }
}

void SquadUtils::RemoveSquadMember(Squad* squad, const std::string& memberId) {
    SquadMember* member = GetSquadMemberById(squad, memberId);
    if (!member) {
        return;
    }
    // This reference keeps the member alive through the erase, which may drop the list's hold on
    // it; the score is still needed afterwards.
    const Ref<SquadMember> removed = member;
    std::erase(squad->MemberList, removed);
    // The totals are adjusted and not added up again: a squad score of 900 that loses a member
    // with 150 becomes 750, and the count falls by one.
    squad->BattleScore -= removed->Score;
    --squad->MemberCount;
}

void SquadUtils::AddSquadMember(Squad* squad, SquadMember* member) {
    if (!squad || !member) {
        return;
    }
    // A member already listed is left alone, so that his score is not added to the squad's total
    // twice.
    if (std::ranges::any_of(squad->MemberList, [&](const auto& each) { return each->MemberID == member->MemberID; })) {
        return;
    }
    squad->MemberList.emplace_back(member);
    // Keeps the highest score first. The sort is stable, so a newcomer with 300 lands behind a
    // member already there with 300.
    std::ranges::stable_sort(squad->MemberList, [](const auto& a, const auto& b) { return a->Score > b->Score; });
    squad->MemberCount = static_cast<int32_t>(squad->MemberList.size());
    squad->BattleScore += member->Score;
}

// The first refusal that applies wins, so a full squad of the other faction is reported as the
// wrong faction. The details hold translated text after a refusal and are empty otherwise. Without
// a target squad no refusal applies and the answer is true.
bool SquadUtils::CanCurrentPlayerJoinSquad(const CurrentPlayer* player, const Squad* currentSquad, const Squad* squad,
                                           Lang* lang, std::optional<std::string>& details) {
    details.reset();
    const char* refusal = nullptr;
    if (currentSquad && squad && currentSquad->SquadID == squad->SquadID) {
        refusal = ALREADY_IN_THIS_SQUAD;
    } else if (squad && player->Faction() != squad->Faction) {
        refusal = SQUAD_IS_WRONG_FACTION;
    } else if (squad && squad->MemberCount >= squad->MemberMax) {
        // Reaching the maximum is enough to be full: with a maximum of 15, the fifteenth member
        // closes the squad.
        refusal = SQUAD_IS_FULL;
    } else if (squad && player->PlayerMedals() < squad->RequiredTrophies) {
        // Medals equal to the requirement are enough; only fewer are refused.
        refusal = INSUFFICIENT_TROPHIES;
    }
    if (refusal) {
        details = lang->Get(refusal);
        return false;
    }
    return true;
}

bool SquadUtils::CanLeaveSquad() {
    const SquadController* squads = Service::SquadController;
    const Squad* squad = squads->StateManager->GetCurrentSquad();
    // Tested before the war party checks, so that a player who fought may leave during cooldown
    // even while his record still marks him as a participant.
    if (!squad || squads->WarManager->GetCurrentStatus() == SquadWarStatusType::PhaseCooldown) {
        return true;
    }
    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    // Two sources can hold the player: the war manager's knowledge of the war party and, below,
    // the flag on his squad record. Either is enough to refuse.
    if (squads->WarManager->IsMemberHeldByWarParty(playerId)) {
        return false;
    }
    const SquadMember* member = GetSquadMemberById(squad, playerId);
    // A player who is missing from the member list has no flag to hold him and may leave.
    return !member || member->WarParty != 1;
}

bool SquadUtils::IsPlayerMedalCountHigherThanSquadAvg(const Squad* squad, int32_t playerMedals) {
    if (!squad || squad->MemberList.empty()) {
        return false;
    }
    // Summed in 64 bits so that many large scores do not overflow.
    int64_t sum = 0;
    for (const Ref<SquadMember>& member : squad->MemberList) {
        sum += member->Score;
    }
    // Dropping the fraction does not change the answer for whole, non-negative scores: 301 over 2
    // members gives 150, so 151 medals pass and 150 do not, just as against 150.5. The cast keeps
    // the division signed, as the list's size is unsigned.
    return sum / static_cast<int64_t>(squad->MemberList.size()) < playerMedals;
}

// Returns -1 for a level without a record, which callers must tell apart from a real threshold.
int32_t SquadUtils::GetReputationReqForSquadLevel(int32_t level) {
    const auto* record =
        Service::StaticDataController->GetOptional<SquadLevelVO>(GameUtils::GetSquadLevelUIDFromLevel(level));
    return record ? record->RepThreshold() : -1;
}

// Reads an object of troop uids, each holding an object of sender ids with amounts. For example, a
// troop with p1 at 3 and p2 at "2" becomes one entry with two senders. Anything but an object
// gives an empty list.
std::vector<Ref<SquadDonatedTroop>> SquadUtils::GetSquadDonatedTroopsFromObject(const Json& obj) {
    std::vector<Ref<SquadDonatedTroop>> troops;
    if (!obj.IsObject()) {
        return troops;
    }
    for (const auto& [troopUid, senders] : obj.Members()) {
        // A malformed troop is skipped by itself; the others are still read.
        if (!senders.IsObject()) {
            continue;
        }
        auto* troop = New<SquadDonatedTroop>(troopUid);
        for (const auto& [senderId, amount] : senders.Members()) {
            // Amounts may come as numbers or as text, and both go through the same parser. One
            // that cannot be parsed drops that sender only.
            if (const std::optional<int32_t> count =
                    amount.IsNumber() || amount.IsString() ? ParseInt(amount.ToText()) : std::nullopt) {
                troop->AddSenderAmount(senderId, *count);
            }
        }
        // The troop is added even when none of its senders had a usable amount.
        troops.emplace_back(troop);
    }
    return troops;
}

// A troop that static data no longer knows takes no room, rather than making every count of the building fail.
int32_t SquadUtils::GetDonatedTroopStorageUsed(const std::vector<Ref<SquadDonatedTroop>>& troops) {
    int32_t used = 0;
    for (const Ref<SquadDonatedTroop>& troop : troops) {
        const auto* record = Service::StaticDataController->GetOptional<TroopTypeVO>(troop->TroopUid);
        if (!record) {
            Service::Logger->ErrorFormat("Donated troop {0} has no record, counted as taking no room", troop->TroopUid);
            continue;
        }
        // Room is units times the troop's size: 3 units of size 2 and 1 unit of size 5 take 11.
        used += troop->GetTotalAmount() * record->Size();
    }
    return used;
}

int32_t SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() {
    return GetDonatedTroopStorageUsed(Service::SquadController->StateManager->Troops);
}

// Returns a reference to the list held by the visit manager or the state manager, not a copy, so
// it follows later changes there and must not outlive its holder.
const std::vector<Ref<SquadDonatedTroop>>& SquadUtils::GetWorldOwnerSquadBuildingTroops() {
    // Both conditions are needed: without a visit manager the player's own troops are used, even
    // in a neighbor's world.
    if (GameUtils::IsVisitingNeighbor() && Service::NeighborVisitManager) {
        return Service::NeighborVisitManager->NeighborSquadTroops;
    }
    return Service::SquadController->StateManager->Troops;
}

int32_t SquadUtils::GetDonatedTroopStorageUsedByWorldOwner() {
    return GetDonatedTroopStorageUsed(GetWorldOwnerSquadBuildingTroops());
}

bool SquadUtils::DoesCurrentPlayerHavePrestigeDonatedTroop() {
    return std::ranges::any_of(Service::SquadController->StateManager->Troops, [](const Ref<SquadDonatedTroop>& troop) {
        const auto* record = Service::StaticDataController->GetOptional<TroopTypeVO>(troop->TroopUid);
        // A troop without a record counts as not prestige, so unknown uids are passed over
        // quietly.
        return record && record->Prestige();
    });
}

// War troops are kept in the member's war data, apart from the state manager's Troops, so the two
// counts do not mix. Without war data the result is 0.
int32_t SquadUtils::GetDonatedWarTroopStorageUsedByCurrentPlayer() {
    const SquadMemberWarData* data = Service::SquadController->WarManager->GetCurrentMemberWarData();
    return data ? GetDonatedTroopStorageUsed(data->WarTroops) : 0;
}

bool SquadUtils::IsPlayerSquadWarTroopsAtMaxCapacity() {
    const SquadMemberWarData* data = Service::SquadController->WarManager->GetCurrentMemberWarData();
    if (!data) {
        return false;
    }
    // A missing base map gives a capacity of 0, and the comparison below then holds even with no
    // troops, so the answer is true. Missing war data gives false instead.
    const int32_t capacity = data->BaseMap ? data->BaseMap->GetSquadStorageCapacity() : 0;
    return GetDonatedTroopStorageUsed(data->WarTroops) >= capacity;
}

// Adds up what one player gave to one request over several messages: donations of 2 and 3 to the
// same request give 5. Messages without an owner or donation data are passed over.
int32_t SquadUtils::GetDonationCount(const std::vector<Ref<SquadMsg>>& messages, const std::string& requestId,
                                     const std::string& playerId) {
    int32_t count = 0;
    for (const Ref<SquadMsg>& message : messages) {
        if (message->OwnerData && message->OwnerData->PlayerId == playerId && message->DonationData &&
            message->DonationData->RequestId == requestId) {
            count += message->DonationData->DonationCount;
        }
    }
    return count;
}

int32_t SquadUtils::GetTroopRequestTimeLeft(uint32_t now, uint32_t requestDate) {
    const int32_t throttle = static_cast<int32_t>(GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES * 60);
    // Without a perk manager there is no reduction and the full wait applies.
    const int32_t perkReduction = Service::PerkManager ? Service::PerkManager->GetTroopRequestCooldownTime() : 0;
    // Worked in signed numbers so that a wait that has passed comes out negative and is raised to
    // 0, where unsigned ones would wrap. With a throttle of 600 seconds, a request at 1000, a
    // reduction of 120 and now at 1300, 180 seconds are left.
    const int32_t left = static_cast<int32_t>(requestDate) + throttle - static_cast<int32_t>(now) - perkReduction;
    return std::max(left, 0);
}

// Priced by the time left, so the cost falls as the wait runs down, and a perk that shortens the
// wait lowers it too.
int32_t SquadUtils::GetTroopRequestCrystalCost(uint32_t now, uint32_t requestDate) {
    return GameUtils::SecondsToCrystals(GetTroopRequestTimeLeft(now, requestDate), false);
}

bool SquadUtils::CanSendFreeTroopRequest(uint32_t now, uint32_t requestDate) {
    // The time left is never negative, so this means exactly zero.
    return GetTroopRequestTimeLeft(now, requestDate) < 1;
}

bool SquadUtils::IsNotFatalServerError(uint32_t status) {
    constexpr uint32_t FIRST_SQUAD_STATUS = 2300;
    constexpr uint32_t LAST_SQUAD_STATUS = 2322;
    constexpr std::array<uint32_t, 11> OTHERS = {14, 2402, 2403, 2404, 2406, 2407, 2409, 2413, 2414, 2418, 2421};
    // Both ends of the range count: 2300 and 2322 match, while 2323 does not. Statuses outside it
    // must be in the list, as 2402 is.
    return (status >= FIRST_SQUAD_STATUS && status <= LAST_SQUAD_STATUS) || Contains(OTHERS, status);
}

namespace {

// The server's answer to a member whose rank is too low for what he asks.
constexpr uint32_t RANK_TOO_LOW_STATUS = 2309;

// Where another member or a phase change came first, the player is told what it was.
const char* OvertakenText(SquadAction action) {
    switch (action) {
        case SquadAction::AcceptApplicationToJoin:
        case SquadAction::RejectApplicationToJoin:
            return SquadUtils::OVERTAKEN_APPLICATION;
        case SquadAction::PromoteMember:
        case SquadAction::DemoteMember:
        case SquadAction::RemoveMember:
            return SquadUtils::OVERTAKEN_MEMBER;
        case SquadAction::StartWarMatchmaking:
            return SquadUtils::OVERTAKEN_WAR_SIGN_UP;
        case SquadAction::CancelWarMatchmaking:
            return SquadUtils::OVERTAKEN_WAR_CANCEL;
        default:
            return SquadUtils::OVERTAKEN;
    }
}

}  // namespace

// Picks a text id in order: overtaken by someone else, the player's own rank, then a text chosen
// by action. The order matters, since the first two answers apply before an action's own choices
// are looked at.
std::string SquadUtils::GetMessageForServerActionFailure(SquadAction action, uint32_t status) {
    if (status == ServerConstants::STATUS_CODE_GUILD_OVERTAKEN) {
        return OvertakenText(action);
    }
    // The game offers an officer's actions only while it holds the player for one, so a rank too low for them is
    // the owner's doing since it last heard; an invitation, which any member may try, says so in its own words.
    if (status == RANK_TOO_LOW_STATUS && action != SquadAction::SendInviteToJoin) {
        return OVERTAKEN_OWN_RANK;
    }
    // Stays null for a status that has no shared text. It is only a candidate: the actions below
    // decide whether to use it, and invitations and donations do not.
    const char* general = nullptr;
    switch (status) {
        case 2300:
            general = ALREADY_IN_A_SQUAD;
            break;
        case 2302:
            general = JOIN_SQUAD_IS_FULL;
            break;
        case 2303:
            general = JOIN_SQUAD_IS_PRIVATE;
            break;
        case 2304:
            general = SQUAD_SCORE_REQ_NOT_MET;
            break;
        case 2305:
            general = SQUAD_WRONG_FACTION;
            break;
        case 2306:
            general = NOT_IN_SQUAD;
            break;
        case 2321:
            general = PLAYER_IS_IN_SQUAD_WAR;
            break;
        default:
            break;
    }
    switch (action) {
        case SquadAction::Create:
            // The shared text comes first, then the two statuses about the name, then the
            // fallback. So 2305 gives the wrong faction, 2301 a name already taken, and an
            // unlisted status the general creation text.
            return general          ? general
                   : status == 701  ? SQUAD_NAME_INVALID
                   : status == 2301 ? SQUAD_NAME_TAKEN
                                    : GENERIC_SQUAD_CREATE_ISSUE;
        case SquadAction::Join:
        case SquadAction::ApplyToJoin:
        case SquadAction::AcceptApplicationToJoin:
            return general ? general : GENERIC_SQUAD_JOIN_ISSUE;
        case SquadAction::Leave:
            return general ? general : GENERIC_SQUAD_LEAVE_ISSUE;
        case SquadAction::Edit:
            // The same status 701 that concerns the name when creating a squad is told as an
            // invalid description when editing one.
            return general ? general : status == 701 ? SQUAD_DESC_INVALID : GENERIC_SQUAD_EDIT_ISSUE;
        case SquadAction::SendInviteToJoin:
            // Uses its own texts even for 2300, 2302 and 2305, which have shared ones. The low
            // rank status can arrive here because the check above leaves this action out.
            switch (status) {
                case 2300:
                    return SQUAD_INVITE_ALREADY_IN_A_SQUAD;
                case 2302:
                    return SQUAD_INVITE_SQUAD_IS_FULL;
                case 2305:
                    return SQUAD_INVITE_WRONG_FACTION;
                case RANK_TOO_LOW_STATUS:
                    return SQUAD_INVITE_NOT_ENOUGH_SQUAD_RANK;
                default:
                    return SQUAD_INVITE_FAILED;
            }
        case SquadAction::RejectInviteToJoin:
            return SQUAD_INVITE_REJECT_FAILED;
        case SquadAction::AcceptInviteToJoin:
            // Only a squad that is not found gets its own text; a full squad, for example, gets
            // the generic one here.
            return status == ServerConstants::STATUS_CODE_GUILD_NOT_FOUND ? SQUAD_INVITE_SQUAD_GONE
                                                                          : GENERIC_SQUAD_ISSUE;
        case SquadAction::DonateTroops:
        case SquadAction::DonateWarTroops:
            // The shared text is not consulted, so 2306 ends in the generic donation text.
            switch (status) {
                case 2315:
                    return NOT_IN_SAME_SQUAD;
                case 2316:
                    return NOT_ENOUGH_TROOPS;
                case 2318:
                    return INVALID_TROOPS;
                case 2319:
                    return SQUAD_TROOPS_FULL;
                default:
                    return GENERIC_DONATE_ISSUE;
            }
        default:
            return GENERIC_SQUAD_ISSUE;
    }
}

// Builds a text id from a prefix for the reason and a postfix for the kind of battle, so each pair
// needs its own string. The two buff base texts are returned whole, without a postfix.
std::string SquadUtils::GetFailureStringIdByStatus(uint32_t status, bool isPvp) {
    const char* postfix = isPvp ? PVP_TEXT_POSTFIX : PVE_TEXT_POSTFIX;
    switch (status) {
        case 2402:
            return WAR_ERROR_BUFF_BASE_OWNED;
        case 2421:
            return WAR_ERROR_BUFF_BASE_OWNER_CHANGED;
        case 2403:
        case 2404:
            return Concat(UNDER_ATTACK_TEXT_PREFIX, postfix);
        case 2406:
            return Concat(NO_TURNS_LEFT_TEXT_PREFIX, postfix);
        case 2407:
            return Concat(OPPONENT_HAS_NO_VICTORY_POINTS_TEXT_PREFIX, postfix);
        case 2409:
            return Concat(NOT_IN_ACTION_PHASE_TEXT_PREFIX, postfix);
        case 2418:
            return Concat(PLAYER_UNDER_ATTACK_PREFIX, postfix);
        default:
            // An unlisted status returns the postfix alone, which then serves as the id.
            return postfix;
    }
}

// The counterpart of GetFailureStringIdByStatus for a state already known to the game. Reasons
// found in both use the same prefixes, so the player reads the same text either way.
std::string SquadUtils::GetFailureStringIdByScoutState(SquadWarScoutState state, bool isPvp) {
    const char* postfix = isPvp ? PVP_TEXT_POSTFIX : PVE_TEXT_POSTFIX;
    switch (state) {
        case SquadWarScoutState::NotInActionPhase:
            return Concat(NOT_IN_ACTION_PHASE_TEXT_PREFIX, postfix);
        case SquadWarScoutState::NoTurnsLeft:
            return Concat(NO_TURNS_LEFT_TEXT_PREFIX, postfix);
        case SquadWarScoutState::NotPatricipantInWar:
            return Concat(NOT_WAR_PARTICIPANT_TEXT_PREFIX, postfix);
        case SquadWarScoutState::UnderAttack:
            return Concat(UNDER_ATTACK_TEXT_PREFIX, postfix);
        case SquadWarScoutState::OpponentHasNoVictoryPointsLeft:
            return Concat(OPPONENT_HAS_NO_VICTORY_POINTS_TEXT_PREFIX, postfix);
        default:
            return postfix;
    }
}

// Takes the first phase that fits. With prep grace from 100, prep end at 120, action grace from
// 200, action end at 220 and cooldown end at 300: 50 is prep, 100 to 120 prep grace, 121 to 199
// action, 200 to 220 action grace, 221 to 300 cooldown, and 301 open. The war's start is not
// looked at, so an earlier time also reads as prep.
SquadWarStatusType SquadUtils::GetWarStatus(const SquadWarData* war, uint32_t serverTime) {
    if (!war) {
        return SquadWarStatusType::PhaseOpen;
    }
    // Widened to signed 64 bits so that comparing with the war's stamps does not mix signed and
    // unsigned values.
    const int64_t t = serverTime;
    // The grace period must be tested before its phase: it lies before the same end, so the wider
    // test below would otherwise claim nearly all of it.
    if (war->PrepGraceStartTimeStamp <= t && t <= war->PrepEndTimeStamp) {
        return SquadWarStatusType::PhasePrepGrace;
    }
    if (t < war->PrepEndTimeStamp) {
        return SquadWarStatusType::PhasePrep;
    }
    if (war->ActionGraceStartTimeStamp <= t && t <= war->ActionEndTimeStamp) {
        return SquadWarStatusType::PhaseActionGrace;
    }
    if (t < war->ActionEndTimeStamp) {
        return SquadWarStatusType::PhaseAction;
    }
    if (t <= war->CooldownEndTimeStamp) {
        return SquadWarStatusType::PhaseCooldown;
    }
    return SquadWarStatusType::PhaseOpen;
}

bool SquadUtils::FillOutWarPhaseTimeRange(const SquadWarData* war, SquadWarStatusType phase, int32_t& startTime,
                                          int32_t& endTime) {
    // Cleared first, so that a caller who gets false finds zeros and not old values.
    startTime = 0;
    endTime = 0;
    if (!war) {
        return false;
    }
    switch (phase) {
        // A grace period has no range of its own and yields that of the whole phase it closes. The
        // ranges join up: each end is the start of the next.
        case SquadWarStatusType::PhasePrep:
        case SquadWarStatusType::PhasePrepGrace:
            startTime = war->StartTimeStamp;
            endTime = war->PrepEndTimeStamp;
            return true;
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseActionGrace:
            startTime = war->PrepEndTimeStamp;
            endTime = war->ActionEndTimeStamp;
            return true;
        case SquadWarStatusType::PhaseCooldown:
            startTime = war->ActionEndTimeStamp;
            endTime = war->CooldownEndTimeStamp;
            return true;
        default:
            return false;
    }
}

// Tells whether the given time falls in the phase that is running now. The phase comes from the
// current server time and not from the argument, so a time in a later phase of the same war gives
// false.
bool SquadUtils::IsTimeWithinSquadWarPhase(const SquadWarData* war, uint32_t t) {
    const int64_t time = t;
    if (!war || time < war->StartTimeStamp || time >= war->CooldownEndTimeStamp) {
        return false;
    }
    int32_t start = 0;
    int32_t end = 0;
    if (!FillOutWarPhaseTimeRange(war, GetWarStatus(war, Service::ServerAPI->ServerTime()), start, end)) {
        return false;
    }
    // The end is exclusive, so a border belongs to the later phase: in a prep phase ending at 120,
    // 119 counts and 120 does not.
    return start <= time && time < end;
}

// Needs all of these: the rank of officer or owner, a high enough headquarters of the player's
// own, no war in its prep or action phase, and rewards of the last war dealt with.
bool SquadUtils::CanStartMatchmakingPrep(const SquadController* squads, const BuildingLookupController* buildings) {
    const SquadRole role = squads->StateManager->Role;
    if (role != SquadRole::Officer && role != SquadRole::Owner) {
        return false;
    }
    if (buildings->GetHighestLevelHQ() < GameConstants::WAR_PARTICIPANT_MIN_LEVEL) {
        return false;
    }
    const SquadWarStatusType phase = squads->WarManager->GetCurrentStatus();
    if (phase != SquadWarStatusType::PhaseOpen && phase != SquadWarStatusType::PhaseCooldown) {
        return false;
    }
    const SquadWarData* war = squads->WarManager->CurrentSquadWar;
    // During cooldown the finished war can still be held here, and its rewards must have been
    // processed before the next search. With no war there is nothing to wait for.
    return !war || war->RewardsProcessed;
}

bool SquadUtils::SquadMeetsMatchmakingRequirements(const SquadController* squads) {
    const Squad* squad = squads->StateManager->GetCurrentSquad();
    if (!squad) {
        return false;
    }
    const auto eligible = std::ranges::count_if(squad->MemberList, [](const Ref<SquadMember>& member) {
        return member->HQLevel >= GameConstants::WAR_PARTICIPANT_MIN_LEVEL;
    });
    // Exactly the required number of members is enough. Members below the minimum headquarters
    // level do not count, however large the squad is.
    return eligible >= GameConstants::WAR_PARTICIPANT_COUNT;
}

// The pointer is borrowed from the member's reward list; null means no war data or no reward for
// that war.
SquadWarRewardData* SquadUtils::GetRewardForWar(const std::string& warId, const SquadMemberWarData* memberData) {
    if (!memberData) {
        return nullptr;
    }
    for (const Ref<SquadWarRewardData>& reward : memberData->WarRewards) {
        if (reward->WarId == warId) {
            return reward;
        }
    }
    return nullptr;
}

// Reads no claimed flag: each reward in the list that has not expired counts. One whose expiry
// equals the server time is already out.
int32_t SquadUtils::GetUnclaimedSquadWarRewardsCount(const SquadMemberWarData* memberData, uint32_t serverTime) {
    if (!memberData) {
        return 0;
    }
    return static_cast<int32_t>(
        std::ranges::count_if(memberData->WarRewards,
                              [&](const Ref<SquadWarRewardData>& reward) { return reward->ExpireDate > serverTime; }));
}

bool SquadUtils::DoesRewardWithoutWarHistoryExist(const SquadController* squads, const SquadMemberWarData* memberData,
                                                  uint32_t serverTime) {
    if (!memberData) {
        return false;
    }
    const Squad* squad = squads->StateManager->GetCurrentSquad();
    for (const Ref<SquadWarRewardData>& reward : memberData->WarRewards) {
        // Uses the same limit as GetUnclaimedSquadWarRewardsCount, so a reward that is not counted
        // there does not matter here either.
        if (reward->ExpireDate <= serverTime) {
            continue;
        }
        // Without a squad there is no history to find the war in, so the first unexpired reward
        // makes the answer true.
        const bool listed = squad && std::ranges::any_of(squad->WarHistory, [&](const auto& entry) {
                                return entry->WarId == reward->WarId;
                            });
        if (!listed) {
            return true;
        }
    }
    return false;
}

// Does nothing during a world transition, even if the screen is open, and nothing when no such
// screen is found.
void SquadUtils::ForceCloseSquadWarScreen() {
    if (Service::WorldTransitioner && Service::WorldTransitioner->IsTransitioning()) {
        return;
    }
    if (auto* screen = Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>()) {
        screen->Close({});
    }
}

std::optional<std::vector<std::string>> SquadUtils::GetFriendIdsInSquad(const std::string& squadId,
                                                                        const LeaderboardController* leaderboards) {
    if (squadId.empty() || !leaderboards) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const Ref<PlayerLBEntity>& friendEntry : leaderboards->Friends->List) {
        if (friendEntry->SquadID == squadId) {
            ids.push_back(friendEntry->PlayerID);
        }
    }
    // No match is reported as no value and not as an empty list, so a caller that gets a list can
    // rely on at least one id.
    return ids.empty() ? std::nullopt : std::optional(std::move(ids));
}

// Each id is followed by a comma, the last one too: a and b give "a,b,", and an empty list gives
// an empty string.
std::string SquadUtils::GetFriendIdsString(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += id + ",";
    }
    return text;
}

}  // namespace kelvos
