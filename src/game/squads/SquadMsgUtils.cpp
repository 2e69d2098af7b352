/*
 * Translates between squad messages and what goes to and comes from the server. Incoming
 * notifications, pushes and chat records become SquadMsg objects, or null when they cannot be
 * read. For the player's own actions, a Create function fills a SquadMsg with the action, its
 * callback and the payloads it needs, and a Generate...Request function later reads those payloads
 * into a request object. Text stays as typed on the message and is escaped only when the request
 * is built. Responses are wrapped in a SquadMsg again, each filling just the payload that its kind
 * of answer carries.
 */
#include "game/squads/SquadMsgUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/SquadServices.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/squads/chat/ChatWrapper.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/json/Json.h"

namespace kelvos::SquadMsgUtils {

namespace {

// What another player sent may hold text where a number belongs; that message alone is lost, not its batch.
template <class Reader>
SquadMsg* ReadOrSkip(const Json& obj, Reader read) {
    // Only a JSON read error is turned into null; any other exception still reaches the caller.
    // SquadMsgManager::OnNewSquadMsgs passes over null entries, so the rest of a batch goes on.
    try {
        return read(obj);
    } catch (const JsonReadError& error) {
        Service::Logger->WarnFormat("Skipped a squad message that could not be read: {0}", error.what());
        return nullptr;
    }
}

SqmOwnerData CurrentPlayerAsOwner() {
    return {Service::CurrentPlayer->PlayerId, Service::CurrentPlayer->PlayerName()};
}

SqmSquadData& SquadDataOf(SquadMsg* message) {
    // Payload that is already there is kept, as calling emplace on it would wipe the fields read
    // earlier.
    return message->SquadData ? *message->SquadData : message->SquadData.emplace();
}

bool IsReservedForForms(unsigned char byte) {
    static constexpr std::string_view RESERVED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    // The byte is unsigned, so each byte of a multi-byte UTF-8 character lies above 0x7e and is
    // escaped. Letters, digits and signs such as '-', '_', '.' and '~' pass. A space passes here
    // too, so UrlEscape has to deal with it first.
    return byte < 0x20 || byte > 0x7e || RESERVED.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

// Escapes byte by byte in the form style, with lower-case hex digits: "a b&c" becomes "a+b%26c",
// as '&' is 0x26 and gives the digits 2 and 6. A typed '+' becomes "%2b", which keeps it apart
// from the '+' that stands for a space. Text that is escaped twice comes out wrong, since the '%'
// is itself escaped, so this belongs in the request builders alone.
std::string UrlEscape(std::string_view text) {
    static constexpr std::string_view HEX = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            escaped += '+';
        } else if (IsReservedForForms(byte)) {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    return Text::UrlUnescape(text);
}

SquadMsg* GenerateMessageFromNotifObject(const Json& notif) {
    return ReadOrSkip(notif, &SquadMsg::FromNotification);
}

SquadMsg* GenerateMessageFromServerMessageObject(const Json& messageObj) {
    return ReadOrSkip(messageObj, &SquadMsg::FromPushedMessage);
}

void AddSquadLevelToSquadMessageData(const Json& obj, SquadMsg* message) {
    SqmSquadData& squad = SquadDataOf(message);
    int32_t level = 0;
    obj.Read("level", level);
    // The total is stored whether or not it is needed, as its read comes first in the condition. A
    // level that is sent wins: level 7 with a total of 500 stays 7, while a total of 500 with no
    // level, or level 0, has the level worked out from the 500.
    if (obj.Read("totalRepInvested", squad.TotalRepInvested) && level == 0 && squad.TotalRepInvested > 0) {
        level = GameUtils::GetSquadLevelFromInvestedRep(squad.TotalRepInvested);
    }
    // This overwrites any earlier level, with 0 when the object gives neither a level nor a
    // positive total.
    squad.Level = level;
}

void AddPerkToSquadMessageData(const Json& obj, SquadMsg* message) {
    // Perk data already on the message is reused, so a field that the object lacks does not cost
    // the message its other perk fields.
    SqmPerkData& perk = message->PerkData ? *message->PerkData : message->PerkData.emplace();
    obj.Read("perkId", perk.PerkUId);
    obj.Read("perkInvestAmt", perk.PerkInvestedAmt);
}

SquadMsg* GenerateMessageFromChatMessage(const std::string& text) {
    auto* message = New<SquadMsg>();
    message->Type = SquadMsgType::Chat;
    // The message is built on the spot, not read from a server record, so the time is taken here;
    // the feed sorts by it. No notification id is set, and the feed tells repeats by that id
    // alone.
    message->TimeSent = ChatTimeConversionUtils::GetUnixTimestamp();
    message->OwnerData = CurrentPlayerAsOwner();
    message->ChatData = SqmChatData{text, {}, {}};
    return message;
}

SquadMsg* GenerateMessageFromChatServiceMessage(const std::string& senderId, const ChatMessageTO* record) {
    if (!record) {
        return nullptr;
    }
    // A record whose time cannot be parsed is refused before a message is made, because the feed
    // orders messages by TimeSent and a made-up time would put it in the wrong place.
    const std::optional<uint32_t> time = ParseUInt(record->TimeStamp);
    if (!time) {
        return nullptr;
    }
    auto* message = New<SquadMsg>();
    message->Type = SquadMsgType::Chat;
    message->OwnerData = SqmOwnerData{senderId, record->UserName};
    message->ChatData = SqmChatData{record->Text, {}, {}};
    message->TimeSent = *time;
    return message;
}

// The base of the Create functions below: the action, callback and cookie travel together in
// ActionData, and the current player is set as owner. Named later copies that owner's id into the
// request, so a message built without this step leaves the request's player id as its constructor
// set it.
SquadMsg* CreateActionMessage(SquadAction action, ActionCallback callback, const Cookie& cookie) {
    auto* message = New<SquadMsg>();
    message->ActionData = SqmActionData{action, std::move(callback), cookie};
    message->OwnerData = CurrentPlayerAsOwner();
    return message;
}

SquadMsg* CreateMemberIdMessage(const std::string& memberId, SquadAction action, ActionCallback callback,
                                const Cookie& cookie) {
    SquadMsg* message = CreateActionMessage(action, std::move(callback), cookie);
    // Invalid means that no role is meant; the promote and demote functions replace it after this
    // returns.
    message->MemberData = SqmMemberData{memberId, SquadRole::Invalid};
    return message;
}

SquadMsg* CreatePromoteMemberMessage(const std::string& memberId, ActionCallback callback, const Cookie& cookie) {
    SquadMsg* message = CreateMemberIdMessage(memberId, SquadAction::PromoteMember, std::move(callback), cookie);
    // MemberData can be used without a check, as CreateMemberIdMessage has just filled it.
    // GenerateMemberIdRequest takes only the member's id, so the new role is carried on the
    // message and not in that request.
    message->MemberData->MemberRole = SquadRole::Officer;
    return message;
}

SquadMsg* CreateDemoteMemberMessage(const std::string& memberId, ActionCallback callback, const Cookie& cookie) {
    SquadMsg* message = CreateMemberIdMessage(memberId, SquadAction::DemoteMember, std::move(callback), cookie);
    message->MemberData->MemberRole = SquadRole::Member;
    return message;
}

SquadMsg* CreateRemoveMemberMessage(const std::string& memberId, ActionCallback callback, const Cookie& cookie) {
    return CreateMemberIdMessage(memberId, SquadAction::RemoveMember, std::move(callback), cookie);
}

SquadMsg* CreateAcceptJoinRequestMessage(const std::string& requesterId, const std::string& biSource,
                                         ActionCallback callback, const Cookie& cookie) {
    SquadMsg* message =
        CreateMemberIdMessage(requesterId, SquadAction::AcceptApplicationToJoin, std::move(callback), cookie);
    // The source is kept on the message; GenerateMemberIdRequest does not pass it on.
    message->BISource = biSource;
    return message;
}

SquadMsg* CreateRejectJoinRequestMessage(const std::string& requesterId, ActionCallback callback,
                                         const Cookie& cookie) {
    return CreateMemberIdMessage(requesterId, SquadAction::RejectApplicationToJoin, std::move(callback), cookie);
}

namespace {

SquadMsg* CreateDonation(SquadAction action, const std::string& recipientId,
                         const OrderedMap<std::string, int32_t>& donations, int32_t donationCount,
                         const std::string& requestId, ActionCallback callback, const Cookie& cookie) {
    SquadMsg* message = CreateActionMessage(action, std::move(callback), cookie);
    // Here the member is the donor, the current player; the one who receives the troops is named
    // in DonationData. Swapping the two would credit the wrong player.
    message->MemberData = SqmMemberData{Service::CurrentPlayer->PlayerId, SquadRole::Invalid};
    // The count is for the message alone: GenerateTroopDonateRequest sends the recipient, the
    // request id and the donations by troop, without it.
    message->DonationData = SqmDonationData{requestId, recipientId, donations, donationCount};
    return message;
}

}  // namespace

SquadMsg* CreateDonateMessage(const std::string& recipientId, const OrderedMap<std::string, int32_t>& donations,
                              int32_t donationCount, const std::string& requestId, ActionCallback callback,
                              const Cookie& cookie) {
    return CreateDonation(SquadAction::DonateTroops, recipientId, donations, donationCount, requestId,
                          std::move(callback), cookie);
}

// Differs from CreateDonateMessage in the action alone; recipient, troops and request id are laid
// out in the same way.
SquadMsg* CreateWarDonateMessage(const std::string& recipientId, const OrderedMap<std::string, int32_t>& donations,
                                 int32_t donationCount, const std::string& requestId, ActionCallback callback,
                                 const Cookie& cookie) {
    return CreateDonation(SquadAction::DonateWarTroops, recipientId, donations, donationCount, requestId,
                          std::move(callback), cookie);
}

// This overload carries a squad's full settings and sets no squad id, while the one further down
// carries an id and no settings. Name and description are stored as typed and escaped in
// GenerateCreateSquadRequest.
SquadMsg* CreateSquadMessage(const std::string& name, const std::string& description, const std::string& symbolName,
                             int32_t scoreRequirement, bool openEnrollment, SquadAction action, ActionCallback callback,
                             const Cookie& cookie) {
    SquadMsg* message = CreateActionMessage(action, std::move(callback), cookie);
    SqmSquadData& squad = message->SquadData.emplace();
    squad.Name = name;
    squad.Desc = description;
    squad.Icon = symbolName;
    squad.MinTrophies = scoreRequirement;
    squad.Open = openEnrollment;
    return message;
}

SquadMsg* CreateNewSquadMessage(const std::string& name, const std::string& description, const std::string& symbolName,
                                int32_t scoreRequirement, bool openEnrollment, ActionCallback callback,
                                const Cookie& cookie) {
    return CreateSquadMessage(name, description, symbolName, scoreRequirement, openEnrollment, SquadAction::Create,
                              std::move(callback), cookie);
}

SquadMsg* CreateEditSquadMessage(const SquadSettingsChange& change, ActionCallback callback, const Cookie& cookie) {
    SquadMsg* message = CreateActionMessage(SquadAction::Edit, std::move(callback), cookie);
    // The change goes into its own field instead of the plain name, icon and trophy fields,
    // because GenerateEditSquadRequest reads Changed and nothing else of the squad data.
    message->SquadData.emplace().Changed = change;
    return message;
}

SquadMsg* CreateSquadMessage(const std::string& squadId, SquadAction action, ActionCallback callback,
                             const Cookie& cookie) {
    SquadMsg* message = CreateActionMessage(action, std::move(callback), cookie);
    message->SquadData.emplace().Id = squadId;
    return message;
}

SquadMsg* CreateJoinSquadMessage(const std::string& squadId, const std::string& biSource, ActionCallback callback,
                                 const Cookie& cookie) {
    SquadMsg* message = CreateSquadMessage(squadId, SquadAction::Join, std::move(callback), cookie);
    message->BISource = biSource;
    return message;
}

SquadMsg* CreateApplyToJoinSquadMessage(const std::string& squadId, const std::string& text, ActionCallback callback,
                                        const Cookie& cookie) {
    SquadMsg* message = CreateSquadMessage(squadId, SquadAction::ApplyToJoin, std::move(callback), cookie);
    // The applicant's text goes into RequestData, next to the squad id in SquadData;
    // GenerateApplyToSquadRequest needs both.
    message->RequestData.emplace().Text = text;
    return message;
}

SquadMsg* CreateAcceptSquadInviteMessage(const std::string& squadId, ActionCallback callback, const Cookie& cookie) {
    return CreateSquadMessage(squadId, SquadAction::AcceptInviteToJoin, std::move(callback), cookie);
}

SquadMsg* CreateRejectSquadInviteMessage(const std::string& squadId, ActionCallback callback, const Cookie& cookie) {
    return CreateSquadMessage(squadId, SquadAction::RejectInviteToJoin, std::move(callback), cookie);
}

// No squad id is put on the message; the owner set by CreateActionMessage is all that tells who
// leaves.
SquadMsg* CreateLeaveSquadMessage(ActionCallback callback, const Cookie& cookie) {
    return CreateActionMessage(SquadAction::Leave, std::move(callback), cookie);
}

SquadMsg* CreateSendInviteMessage(const std::string& recipientId, const std::string& facebookFriendId,
                                  const std::string& facebookAccessToken, ActionCallback callback,
                                  const Cookie& cookie) {
    SquadMsg* message = CreateActionMessage(SquadAction::SendInviteToJoin, std::move(callback), cookie);
    SqmFriendInviteData& invite = message->FriendInviteData.emplace();
    // This PlayerId is the one invited. The inviter is the message's owner, whom Named puts into
    // the request, so the two ids must not be mixed up.
    invite.PlayerId = recipientId;
    invite.FacebookFriendId = facebookFriendId;
    invite.FacebookAccessToken = facebookAccessToken;
    return message;
}

namespace {

SquadMsg* CreateTroopRequest(SquadAction action, bool payToSkip, int32_t resendCrystalCost, const std::string& text) {
    // Troop requests carry no callback and an empty cookie, so whoever handles the answer must
    // allow for an empty callback.
    SquadMsg* message = CreateActionMessage(action, nullptr, {});
    SqmRequestData& request = message->RequestData.emplace();
    request.PayToSkip = payToSkip;
    // The cost stays on the message: GenerateTroopRequest sends whether to pay, and the text, but
    // not the price.
    request.ResendCrystalCost = resendCrystalCost;
    request.Text = text;
    return message;
}

}  // namespace

SquadMsg* CreateRequestTroopsMessage(bool payToSkip, int32_t resendCrystalCost, const std::string& text) {
    return CreateTroopRequest(SquadAction::RequestTroops, payToSkip, resendCrystalCost, text);
}

SquadMsg* CreateRequestWarTroopsMessage(bool payToSkip, int32_t resendCrystalCost, const std::string& text) {
    return CreateTroopRequest(SquadAction::RequestWarTroops, payToSkip, resendCrystalCost, text);
}

SquadMsg* CreateSendReplayMessage(const std::string& battleId, const std::string& text) {
    SquadMsg* message = CreateActionMessage(SquadAction::ShareReplay, nullptr, {});
    SqmReplayData& replay = message->ReplayData.emplace();
    replay.BattleId = battleId;
    replay.Text = text;
    return message;
}

SquadMsg* CreateShareReplayMessage(const std::string& text, const BattleEntry* entry) {
    // Without a battle entry the message is still made, with an empty battle id, so a caller that
    // needs a real replay has to check the entry first.
    return CreateSendReplayMessage(entry ? entry->RecordID : std::string(), text);
}

SquadMsg* CreateStartMatchmakingMessage(const std::vector<std::string>& memberIds, bool allowSameFaction) {
    SquadMsg* message = CreateActionMessage(SquadAction::StartWarMatchmaking, nullptr, {});
    message->WarParticipantData = SqmWarParticipantData{memberIds, allowSameFaction};
    return message;
}

SquadMsg* CreateCancelMatchmakingMessage() {
    return CreateActionMessage(SquadAction::CancelWarMatchmaking, nullptr, {});
}

namespace {

template <class Payload>
const Payload& Or(const std::optional<Payload>& payload) {
    // One empty payload per type, made on first use and kept, so the returned reference stays
    // valid after the call. A message that lacks a payload thus gives a request with default
    // fields instead of reading an empty optional.
    static const Payload NONE{};
    return payload ? *payload : NONE;
}

// The player named by the message is the current player in every request that the game makes.
template <class TRequest>
TRequest* Named(const SquadMsg* message, TRequest* request) {
    // With no owner, or one without an id, the request keeps the player id its constructor gave
    // it. The same pointer is returned, so that a builder can create, name and return a request in
    // one expression.
    if (message->OwnerData && !message->OwnerData->PlayerId.empty()) {
        request->PlayerId = message->OwnerData->PlayerId;
    }
    return request;
}

}  // namespace

PlayerIdRequest* GeneratePlayerIdRequest(const SquadMsg* message) {
    return Named(message, New<CurrentPlayerRequest>());
}

SquadIDRequest* GenerateSquadIdRequest(const SquadMsg* message) {
    return Named(message, New<SquadIDRequest>(Or(message->SquadData).Id));
}

MemberIdRequest* GenerateMemberIdRequest(const SquadMsg* message) {
    return Named(message, New<MemberIdRequest>(Or(message->MemberData).MemberId));
}

ApplyToSquadRequest* GenerateApplyToSquadRequest(const SquadMsg* message) {
    return Named(message,
                 New<ApplyToSquadRequest>(Or(message->SquadData).Id, UrlEscape(Or(message->RequestData).Text)));
}

CreateSquadRequest* GenerateCreateSquadRequest(const SquadMsg* message) {
    const SqmSquadData& squad = Or(message->SquadData);
    // Only the name and description are escaped, being free text; the icon is passed as it is.
    return Named(message, New<CreateSquadRequest>(squad.Open, squad.MinTrophies, squad.Icon, UrlEscape(squad.Name),
                                                  UrlEscape(squad.Desc)));
}

EditSquadRequest* GenerateEditSquadRequest(const SquadMsg* message) {
    // The reference points into the message, or into the shared empty payload when there is no
    // squad data, so in that case no field of the change is set.
    const SquadSettingsChange& change = Or(message->SquadData).Changed;
    // A description that was not changed has to stay unset, not become empty text: nullopt says
    // that nothing was edited, while a description cleared by the player is still a value and is
    // passed on as one.
    return Named(message, New<EditSquadRequest>(change.Open, change.MinTrophies, change.Icon,
                                                change.Desc ? std::optional(UrlEscape(*change.Desc)) : std::nullopt));
}

TroopSquadRequest* GenerateTroopRequest(const SquadMsg* message) {
    // Ordinary and war troop requests fill the same payload, so nothing in this request tells them
    // apart; that difference lies in the message's action.
    const SqmRequestData& request = Or(message->RequestData);
    return Named(message, New<TroopSquadRequest>(request.PayToSkip, UrlEscape(request.Text)));
}

TroopDonateRequest* GenerateTroopDonateRequest(const SquadMsg* message) {
    const SqmDonationData& donation = Or(message->DonationData);
    return Named(message, New<TroopDonateRequest>(donation.RecipientId, donation.RequestId, donation.Donations));
}

ShareReplayRequest* GenerateShareReplayRequest(const SquadMsg* message) {
    const SqmReplayData& replay = Or(message->ReplayData);
    return Named(message, New<ShareReplayRequest>(replay.BattleId, UrlEscape(replay.Text)));
}

SendSquadInviteRequest* GenerateSendInviteRequest(const SquadMsg* message) {
    const SqmFriendInviteData& invite = Or(message->FriendInviteData);
    // The constructor takes the invited player's id, and Named then sets the request's own
    // PlayerId to the inviter's.
    return Named(message,
                 New<SendSquadInviteRequest>(invite.PlayerId, invite.FacebookFriendId, invite.FacebookAccessToken));
}

SquadWarStartMatchmakingRequest* GenerateStartWarMatchmakingRequest(const SquadMsg* message) {
    const SqmWarParticipantData& participants = Or(message->WarParticipantData);
    // Built without Named, so the message's owner is not copied into this request.
    return New<SquadWarStartMatchmakingRequest>(participants.Participants, participants.AllowSameFactionMatchMaking);
}

PlayerIdChecksumRequest* GeneratePlayerIdChecksumRequest(const SquadMsg*) {
    // Nothing of the message is read, so its owner and payloads have no effect on this request.
    return New<PlayerIdChecksumRequest>();
}

SquadInvite* GenerateSquadInvite(const SquadMsg* message) {
    // A message that names no squad would make an invitation to nowhere.
    if (!message || !message->SquadData || message->SquadData->Id.empty() || !message->FriendInviteData) {
        Service::Logger->Warn("Skipped an invitation without its squad");
        // Null also comes back for a null message or one without invite data, so the caller must
        // test the result before using it.
        return nullptr;
    }
    auto* invite = New<SquadInvite>();
    invite->SquadId = message->SquadData->Id;
    invite->SenderId = message->FriendInviteData->SenderId;
    invite->SenderName = message->FriendInviteData->SenderName;
    return invite;
}

SquadMsg* GenerateMessageFromSquadResponse(const SquadResponse* response, LeaderboardController* leaderboards) {
    auto* message = New<SquadMsg>();
    message->SquadData.emplace().Id = response->SquadId;
    // The squad is taken from the leaderboards by its id, so an answer refreshes the object held
    // there instead of making a second one for the same squad. When the answer has no squad
    // object, the message carries that squad as it stands. The response and the controller must
    // not be null.
    Squad* squad = leaderboards->GetOrCreateSquad(response->SquadId);
    if (response->SquadData.IsObject()) {
        squad->FromObject(response->SquadData);
    }
    message->RespondedSquad = squad;
    return message;
}

SquadMsg* GenerateMessageFromSquadMemberResponse(const SquadMemberResponse* response) {
    auto* message = New<SquadMsg>();
    auto* member = New<SquadMember>();
    // The member is attached in either case; without an object in the answer it is a blank one, so
    // a non-null member does not prove that data came.
    if (response->SquadMemberData.IsObject()) {
        member->FromObject(response->SquadMemberData);
    }
    message->SquadMemberResponse = member;
    return message;
}

SquadMsg* GenerateMessageFromTroopDonateResponse(const TroopDonateResponse* response) {
    auto* message = New<SquadMsg>();
    // These are the troops that the answer reports as donated, which is what a handler should
    // count. The recipient and request id are not filled in here and have to come from the message
    // that was sent.
    message->DonationData.emplace().Donations = response->TroopsDonated;
    return message;
}

SquadMsg* GenerateMessageFromGetSquadWarStatusResponse(const GetSquadWarStatusResponse* response) {
    auto* message = New<SquadMsg>();
    // FromStatusResponse takes a pointer to a non-const response, so the const is cast away for
    // this call alone.
    message->CurrentSquadWarData = SquadWarData::FromStatusResponse(const_cast<GetSquadWarStatusResponse*>(response));
    return message;
}

}  // namespace kelvos::SquadMsgUtils
