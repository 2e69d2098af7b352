#pragma once

#include "game/server/commands/SquadCommands.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/SquadMsg.h"

namespace kelvos {

class BattleEntry;
class ChatMessageTO;
class GetSquadWarStatusResponse;
class Json;
class LeaderboardController;
class SquadInvite;
class SquadMemberResponse;
class SquadResponse;
class TroopDonateResponse;

// Makes every squad message: from feed notifications, pushed server messages, chat lines, the player's own
// actions and the answers to them; and turns action messages into requests. It keeps nothing; the caller owns
// what it makes. Readers log and skip what they cannot read.
namespace SquadMsgUtils {

using ActionCallback = SquadController::ActionCallback;

// Null for anything but an object, and for one whose fields cannot be read.
SquadMsg* GenerateMessageFromNotifObject(const Json& notif);
SquadMsg* GenerateMessageFromServerMessageObject(const Json& messageObj);
void AddSquadLevelToSquadMessageData(const Json& obj, SquadMsg* message);
void AddPerkToSquadMessageData(const Json& obj, SquadMsg* message);
SquadMsg* GenerateMessageFromChatMessage(const std::string& text);
// Null for no record, and for a time that is not a number.
SquadMsg* GenerateMessageFromChatServiceMessage(const std::string& senderId, const ChatMessageTO* record);

// The player's own actions, before the server has confirmed them.
SquadMsg* CreateActionMessage(SquadAction action, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateMemberIdMessage(const std::string& memberId, SquadAction action, ActionCallback callback,
                                const Cookie& cookie);
SquadMsg* CreatePromoteMemberMessage(const std::string& memberId, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateDemoteMemberMessage(const std::string& memberId, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateRemoveMemberMessage(const std::string& memberId, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateAcceptJoinRequestMessage(const std::string& requesterId, const std::string& biSource,
                                         ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateRejectJoinRequestMessage(const std::string& requesterId, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateDonateMessage(const std::string& recipientId, const OrderedMap<std::string, int32_t>& donations,
                              int32_t donationCount, const std::string& requestId, ActionCallback callback,
                              const Cookie& cookie);
SquadMsg* CreateWarDonateMessage(const std::string& recipientId, const OrderedMap<std::string, int32_t>& donations,
                                 int32_t donationCount, const std::string& requestId, ActionCallback callback,
                                 const Cookie& cookie);
SquadMsg* CreateSquadMessage(const std::string& name, const std::string& description, const std::string& symbolName,
                             int32_t scoreRequirement, bool openEnrollment, SquadAction action, ActionCallback callback,
                             const Cookie& cookie);
SquadMsg* CreateNewSquadMessage(const std::string& name, const std::string& description, const std::string& symbolName,
                                int32_t scoreRequirement, bool openEnrollment, ActionCallback callback,
                                const Cookie& cookie);
SquadMsg* CreateEditSquadMessage(const SquadSettingsChange& change, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateSquadMessage(const std::string& squadId, SquadAction action, ActionCallback callback,
                             const Cookie& cookie);
SquadMsg* CreateJoinSquadMessage(const std::string& squadId, const std::string& biSource, ActionCallback callback,
                                 const Cookie& cookie);
SquadMsg* CreateApplyToJoinSquadMessage(const std::string& squadId, const std::string& text, ActionCallback callback,
                                        const Cookie& cookie);
SquadMsg* CreateAcceptSquadInviteMessage(const std::string& squadId, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateRejectSquadInviteMessage(const std::string& squadId, ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateLeaveSquadMessage(ActionCallback callback, const Cookie& cookie);
SquadMsg* CreateSendInviteMessage(const std::string& recipientId, const std::string& facebookFriendId,
                                  const std::string& facebookAccessToken, ActionCallback callback,
                                  const Cookie& cookie);
SquadMsg* CreateRequestTroopsMessage(bool payToSkip, int32_t resendCrystalCost, const std::string& text);
SquadMsg* CreateRequestWarTroopsMessage(bool payToSkip, int32_t resendCrystalCost, const std::string& text);
SquadMsg* CreateSendReplayMessage(const std::string& battleId, const std::string& text);
SquadMsg* CreateShareReplayMessage(const std::string& text, const BattleEntry* entry);
SquadMsg* CreateStartMatchmakingMessage(const std::vector<std::string>& memberIds, bool allowSameFaction);
SquadMsg* CreateCancelMatchmakingMessage();

// Requests, with what the player typed form-escaped.
PlayerIdRequest* GeneratePlayerIdRequest(const SquadMsg* message);
SquadIDRequest* GenerateSquadIdRequest(const SquadMsg* message);
MemberIdRequest* GenerateMemberIdRequest(const SquadMsg* message);
ApplyToSquadRequest* GenerateApplyToSquadRequest(const SquadMsg* message);
CreateSquadRequest* GenerateCreateSquadRequest(const SquadMsg* message);
EditSquadRequest* GenerateEditSquadRequest(const SquadMsg* message);
TroopSquadRequest* GenerateTroopRequest(const SquadMsg* message);
TroopDonateRequest* GenerateTroopDonateRequest(const SquadMsg* message);
ShareReplayRequest* GenerateShareReplayRequest(const SquadMsg* message);
SendSquadInviteRequest* GenerateSendInviteRequest(const SquadMsg* message);
SquadWarStartMatchmakingRequest* GenerateStartWarMatchmakingRequest(const SquadMsg* message);
PlayerIdChecksumRequest* GeneratePlayerIdChecksumRequest(const SquadMsg* message);
// Null for a message without squad or sender.
SquadInvite* GenerateSquadInvite(const SquadMsg* message);

// The answers of confirmed commands.
SquadMsg* GenerateMessageFromSquadResponse(const SquadResponse* response, LeaderboardController* leaderboards);
SquadMsg* GenerateMessageFromSquadMemberResponse(const SquadMemberResponse* response);
SquadMsg* GenerateMessageFromTroopDonateResponse(const TroopDonateResponse* response);
SquadMsg* GenerateMessageFromGetSquadWarStatusResponse(const GetSquadWarStatusResponse* response);

// The form encoding of typed text: UTF-8, a space as "+", reserved and other bytes as "%" and lower-case hex.
std::string UrlEscape(std::string_view text);
std::string UrlUnescape(std::string_view text);

}  // namespace SquadMsgUtils

}  // namespace kelvos
