/*
 * Gives the rest of the game one place to ask about a squad, its members, donated troops, troop
 * requests and wars, together with the text ids that tell the player why something was refused.
 * Most callers hand in the squad, war or controller to be judged, while some functions about the
 * current player or the world owner take no argument at all. Answers come back as plain values, as
 * optionals, or through reference parameters beside a bool. Where a signature has a now or a
 * serverTime, the caller supplies the clock reading.
 */
#pragma once

#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"

namespace kelvos {

// The signatures hold only pointers, references or Ref handles to these classes, so their names
// are enough here; a source file that uses the members of one needs that class's own header. The
// enums taken by value, such as SquadRole and SquadAction, come by way of the includes above.
class BuildingLookupController;
class CurrentPlayer;
class Json;
class Lang;
class LeaderboardController;
class Squad;
class SquadController;
class SquadDonatedTroop;
class SquadMember;
class SquadMemberWarData;
class SquadMsg;
class SquadWarData;
class SquadWarRewardData;

// The rules of squads and their look-ups, shared by the squad services, the squad and war screens, the HUD, the
// battle code and the analytics log. It holds no state.
namespace SquadUtils {

// These are plain const char pointers, so == between two of them compares addresses, not letters.
// Compare through std::string or std::string_view when the text matters.
inline constexpr const char* GENERIC_SQUAD_ISSUE = "GENERIC_SQUAD_ISSUE";
inline constexpr const char* GENERIC_SQUAD_JOIN_ISSUE = "GENERIC_SQUAD_JOIN_ISSUE";
inline constexpr const char* GENERIC_SQUAD_CREATE_ISSUE = "GENERIC_SQUAD_CREATE_ISSUE";
inline constexpr const char* GENERIC_SQUAD_EDIT_ISSUE = "GENERIC_SQUAD_EDIT_ISSUE";
inline constexpr const char* GENERIC_SQUAD_LEAVE_ISSUE = "GENERIC_SQUAD_LEAVE_ISSUE";
inline constexpr const char* GENERIC_DONATE_ISSUE = "GENERIC_DONATE_ISSUE";
inline constexpr const char* PLAYER_IS_IN_SQUAD_WAR = "PLAYER_IS_IN_SQUAD_WAR";
// A constant's name and its value can differ: this one holds "ALREADY_IN_A_GUILD". Use the
// constant instead of spelling the id from its name, and leave the value alone when renaming a
// constant.
inline constexpr const char* ALREADY_IN_A_SQUAD = "ALREADY_IN_A_GUILD";
inline constexpr const char* JOIN_SQUAD_IS_FULL = "GUILD_IS_FULL";
inline constexpr const char* JOIN_SQUAD_IS_PRIVATE = "GUILD_IS_NOT_OPEN_ENROLLMENT";
inline constexpr const char* SQUAD_SCORE_REQ_NOT_MET = "GUILD_SCORE_REQUIREMENT_NOT_MET";
inline constexpr const char* SQUAD_WRONG_FACTION = "IN_WRONG_FACTION";
inline constexpr const char* SQUAD_NAME_TAKEN = "GUILD_NAME_ALREADY_TAKEN";
inline constexpr const char* SQUAD_NAME_INVALID = "INVALID_SQUAD_NAME";
inline constexpr const char* SQUAD_DESC_INVALID = "INVALID_SQUAD_DESC";
inline constexpr const char* NOT_IN_SQUAD = "NOT_IN_GUILD";
inline constexpr const char* INVALID_TROOPS = "CAN_ONLY_DONATE_TROOPS";
inline constexpr const char* SQUAD_TROOPS_FULL = "NOT_ENOUGH_GUILD_TROOP_CAPACITY";
inline constexpr const char* NOT_ENOUGH_TROOPS = "CANNOT_DEDUCT_NEGATIVE_AMOUNTS";
inline constexpr const char* NOT_IN_SAME_SQUAD = "NOT_IN_SAME_GUILD";
// Invites have ids of their own, so one obstacle can have two: a full squad is "GUILD_IS_FULL" on
// joining but "SQUAD_INVITE_GUILD_IS_FULL" for an invite.
inline constexpr const char* SQUAD_INVITE_ALREADY_IN_A_SQUAD = "SQUAD_INVITE_ALREADY_IN_A_GUILD";
inline constexpr const char* SQUAD_INVITE_SQUAD_IS_FULL = "SQUAD_INVITE_GUILD_IS_FULL";
inline constexpr const char* SQUAD_INVITE_WRONG_FACTION = "SQUAD_INVITE_WRONG_FACTION";
inline constexpr const char* SQUAD_INVITE_NOT_ENOUGH_SQUAD_RANK = "SQUAD_INVITE_NOT_ENOUGH_GUILD_RANK";
inline constexpr const char* SQUAD_INVITE_FAILED = "SQUAD_INVITE_FAILED";
inline constexpr const char* SQUAD_INVITE_REJECT_FAILED = "SQUAD_INVITE_REJECT_FAILED";
inline constexpr const char* SQUAD_INVITE_SQUAD_GONE = "SQUAD_INVITE_SQUAD_GONE";
// This id, the next one and ALREADY_IN_A_SQUAD hold three different values, so one can't stand in
// for another.
inline constexpr const char* ALREADY_IN_THIS_SQUAD = "ALREADY_IN_THIS_SQUAD";
inline constexpr const char* ALREADY_IN_SQUAD = "ALREADY_IN_SQUAD";
inline constexpr const char* SQUAD_IS_WRONG_FACTION = "SQUAD_IS_WRONG_FACTION";
inline constexpr const char* SQUAD_IS_FULL = "SQUAD_IS_FULL";
inline constexpr const char* INSUFFICIENT_TROPHIES = "INSUFFICIENT_TROPHIES";
// Ids that end in an underscore are only beginnings. One of the postfixes below completes them:
// "WAR_SCOUT_NOT_IN_ACTION_PHASE_ERROR_" with "PVP" gives
// "WAR_SCOUT_NOT_IN_ACTION_PHASE_ERROR_PVP".
inline constexpr const char* NOT_IN_ACTION_PHASE_TEXT_PREFIX = "WAR_SCOUT_NOT_IN_ACTION_PHASE_ERROR_";
inline constexpr const char* NO_TURNS_LEFT_TEXT_PREFIX = "WAR_SCOUT_NO_TURNS_LEFT_ERROR_";
inline constexpr const char* NOT_WAR_PARTICIPANT_TEXT_PREFIX = "WAR_SCOUT_NOT_IN_WAR_ERROR_";
inline constexpr const char* OPPONENT_HAS_NO_VICTORY_POINTS_TEXT_PREFIX = "WAR_SCOUT_NO_VICTORY_POINTS_LEFT_ERROR_";
inline constexpr const char* UNDER_ATTACK_TEXT_PREFIX = "WAR_SCOUT_UNDER_ATTACK_ERROR_";
inline constexpr const char* PLAYER_UNDER_ATTACK_PREFIX = "WAR_SCOUT_UNDER_PLAYER_ATTACK_ERROR_";
// The two buff base ids have no trailing underscore: they are whole as they stand and take no
// postfix.
inline constexpr const char* WAR_ERROR_BUFF_BASE_OWNED = "WAR_ERROR_BUFF_BASE_OWNED";
inline constexpr const char* WAR_ERROR_BUFF_BASE_OWNER_CHANGED = "WAR_ERROR_BUFF_BASE_OWNER_CHANGED";
inline constexpr const char* PVP_TEXT_POSTFIX = "PVP";
inline constexpr const char* PVE_TEXT_POSTFIX = "PVE";
// What the player is told where another member or a phase change came first.
inline constexpr const char* OVERTAKEN_APPLICATION = "SQUAD_OVERTAKEN_APPLICATION";
inline constexpr const char* OVERTAKEN_MEMBER = "SQUAD_OVERTAKEN_MEMBER";
inline constexpr const char* OVERTAKEN_OWN_RANK = "SQUAD_OVERTAKEN_OWN_RANK";
inline constexpr const char* OVERTAKEN_WAR_SIGN_UP = "SQUAD_OVERTAKEN_WAR_SIGN_UP";
inline constexpr const char* OVERTAKEN_WAR_CANCEL = "SQUAD_OVERTAKEN_WAR_CANCEL";
inline constexpr const char* OVERTAKEN_PERK = "SQUAD_OVERTAKEN_PERK";
inline constexpr const char* OVERTAKEN = "SQUAD_OVERTAKEN";

// Members and roles. A member is found by its id, or by the hashed id under which it chats.
SquadMember* GetSquadMemberById(const Squad* squad, const std::string& memberId);
bool IsPlayerInSquad(const std::string& playerId, const Squad* squad);
bool IsSquadMemeberPrestige(const std::string& playerId, const Squad* squad);
// This and the next two functions take a squad that is not const, so code that holds only a const
// Squad can ask about members but not change them.
void SetSquadMemberRole(Squad* squad, const std::string& memberId, SquadRole role);
void RemoveSquadMember(Squad* squad, const std::string& memberId);
void AddSquadMember(Squad* squad, SquadMember* member);
// Details is set to the localized reason when the answer is no.
bool CanCurrentPlayerJoinSquad(const CurrentPlayer* player, const Squad* currentSquad, const Squad* squad, Lang* lang,
                               std::optional<std::string>& details);
bool CanLeaveSquad();
bool IsPlayerMedalCountHigherThanSquadAvg(const Squad* squad, int32_t playerMedals);
// -1 when there is no such level.
int32_t GetReputationReqForSquadLevel(int32_t level);

// Donated troops.
std::vector<Ref<SquadDonatedTroop>> GetSquadDonatedTroopsFromObject(const Json& obj);
int32_t GetDonatedTroopStorageUsed(const std::vector<Ref<SquadDonatedTroop>>& troops);
int32_t GetDonatedTroopStorageUsedByCurrentPlayer();
// Returns a reference, not a list of its own. Copy the vector if it must outlive or stay apart
// from later changes to the original.
const std::vector<Ref<SquadDonatedTroop>>& GetWorldOwnerSquadBuildingTroops();
int32_t GetDonatedTroopStorageUsedByWorldOwner();
bool DoesCurrentPlayerHavePrestigeDonatedTroop();
int32_t GetDonatedWarTroopStorageUsedByCurrentPlayer();
bool IsPlayerSquadWarTroopsAtMaxCapacity();
// The request id comes before the player id. Both are strings, so the compiler accepts them in the
// wrong order.
int32_t GetDonationCount(const std::vector<Ref<SquadMsg>>& messages, const std::string& requestId,
                         const std::string& playerId);

// Troop requests, by server seconds.
int32_t GetTroopRequestTimeLeft(uint32_t now, uint32_t requestDate);
// The present time comes first and the request's date second, as in the functions on either side;
// both are uint32_t, so a swap compiles without a word.
int32_t GetTroopRequestCrystalCost(uint32_t now, uint32_t requestDate);
bool CanSendFreeTroopRequest(uint32_t now, uint32_t requestDate);

// Server statuses. The squad commands hand these to their callers instead of ending in a desync.
bool IsNotFatalServerError(uint32_t status);
std::string GetMessageForServerActionFailure(SquadAction action, uint32_t status);
// Gives an id, not the finished text. The isPvp flag is there because the scouting ids come in a
// PVP and a PVE form.
std::string GetFailureStringIdByStatus(uint32_t status, bool isPvp);
std::string GetFailureStringIdByScoutState(SquadWarScoutState state, bool isPvp);

// Squad wars.
SquadWarStatusType GetWarStatus(const SquadWarData* war, uint32_t serverTime);
// The phase is the one at the present server time, not at t.
bool IsTimeWithinSquadWarPhase(const SquadWarData* war, uint32_t t);
// Test the returned bool before using the two times. They are signed while server times elsewhere
// here are unsigned, and comparing the two kinds directly turns a negative time into a very large
// one, so convert on purpose.
bool FillOutWarPhaseTimeRange(const SquadWarData* war, SquadWarStatusType phase, int32_t& startTime, int32_t& endTime);
bool CanStartMatchmakingPrep(const SquadController* squads, const BuildingLookupController* buildings);
bool SquadMeetsMatchmakingRequirements(const SquadController* squads);
SquadWarRewardData* GetRewardForWar(const std::string& warId, const SquadMemberWarData* memberData);
int32_t GetUnclaimedSquadWarRewardsCount(const SquadMemberWarData* memberData, uint32_t serverTime);
bool DoesRewardWithoutWarHistoryExist(const SquadController* squads, const SquadMemberWarData* memberData,
                                      uint32_t serverTime);
void ForceCloseSquadWarScreen();

// Analytics.
std::optional<std::vector<std::string>> GetFriendIdsInSquad(const std::string& squadId,
                                                            const LeaderboardController* leaderboards);
// Takes a plain vector, so the optional from GetFriendIdsInSquad has to be checked and opened
// first; there, no value and an empty list are different answers.
std::string GetFriendIdsString(const std::vector<std::string>& ids);

}  // namespace SquadUtils

}  // namespace kelvos
