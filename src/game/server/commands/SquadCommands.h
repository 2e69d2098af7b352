/*
 * Ties each squad action to the request it sends and the response it fills, mostly as aliases of
 * ServerCommand: command group, action name, request and, where the answer matters, response.
 * Simple requests are composed from RequestOf, where the JSON key of each argument is part of the
 * type. Classes are written out where a request changes between sends or a response has to pick
 * its fields. When an answer arrives, FromObject puts it into public fields, from which the
 * command's caller takes it.
 */
#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/PlayerIdChecksumRequest.h"
#include "game/server/ServerCommand.h"
#include "game/staticdata/json/Json.h"

// Squads outside of wars, and the leaderboards. Free texts are URL-escaped by whoever makes the request,
// and most answers stay raw for the squad records to read.
namespace kelvos {

// Declared only, since this header holds invites through Ref; SquadCommands.cpp, which creates
// them, includes the squad records.
class SquadInvite;

using SquadIDRequest = RequestOf<CurrentPlayerRequest, RequestArg<"guildId">>;
using MemberIdRequest = RequestOf<CurrentPlayerRequest, RequestArg<"memberId">>;
using ApplyToSquadRequest = RequestOf<CurrentPlayerRequest, RequestArg<"guildId">, RequestArg<"message">>;
using CreateSquadRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"openEnrollment", bool>, RequestArg<"minScoreAtEnrollment", int32_t>,
              RequestArg<"icon">, RequestArg<"name">, RequestArg<"description">>;
// Only what the player changed: the server keeps the rest as it stands.
using EditSquadRequest = RequestOf<CurrentPlayerRequest, RequestArgIfGiven<"openEnrollment", bool>,
                                   RequestArgIfGiven<"minScoreAtEnrollment", int32_t>, RequestArgIfGiven<"icon">,
                                   RequestArgIfGiven<"description">>;
using SendSquadInviteRequest = RequestOf<CurrentPlayerRequest, RequestArg<"recipientPlayerId">,
                                         RequestArgIfSet<"fbFriendId">, RequestArgIfSet<"accessToken">>;
// With the currencies: a request that skips the wait has spent its crystals already.
using TroopSquadRequest = RequestOf<PlayerIdChecksumRequest, RequestArg<"payToSkip", bool>, RequestArg<"message">>;
using TroopDonateRequest = RequestOf<CurrentPlayerRequest, RequestArg<"recipientId">, RequestArg<"requestId">,
                                     RequestArg<"troopsDonated", OrderedMap<std::string, int32_t>>>;
using ShareReplayRequest = RequestOf<CurrentPlayerRequest, RequestArg<"battleId">, RequestArg<"message">>;
using SearchSquadsByNameRequest = RequestOf<CurrentPlayerRequest, RequestArg<"searchTerm">>;
using FriendLBIDRequest = RequestOf<CurrentPlayerRequest, RequestArg<"friendIds">>;
using PlayerLeaderboardRequest = RequestOf<CurrentPlayerRequest, RequestArgIfSet<"planetUid">>;
using TournamentLeaderboardRequest = RequestOf<CurrentPlayerRequest, RequestArg<"planetUid">>;
using GetSquadInvitesSentRequest = RequestOf<CurrentPlayerRequest, RequestArg<"friendIds", std::vector<std::string>>>;

// The poller keeps one of these and moves its place in the feed on.
class GetSquadNotifsRequest final : public CurrentPlayerRequest {
public:
    // Goes out beside AfterId in each poll, and is zero until the owner of the request sets it.
    uint32_t Since = 0;
    // The server's number of the last message that a poll brought: the next brings all that came after it.
    int64_t AfterId = 0;
    // Nothing here gives it a default, so the maker of the request fills it in.
    std::string BattleVersion;

    // Writes the fields of the base first, then the three above. They are read at the time of
    // writing, so moving AfterId from 0 to 120 between two polls makes the second one carry 120.
    void ToJson(Serializer& serializer) const override;
};

// Both stay empty for a result without an id.
class SquadResponse final : public AbstractResponse {
public:
    std::string SquadId;
    // The whole result, id included, for the squad records to read.
    Json SquadData;

    // Reading the id is the test: the raw object is copied only when that read succeeds, so the
    // two fields are not filled by halves.
    void FromObject(const Json& obj) override;
};

// The answer to accepting a join request: the member it concerns, as raw JSON.
class SquadMemberResponse final : public AbstractResponse {
public:
    Json SquadMemberData;

    // A result that is not an object is replaced by an empty Json, so nothing of an earlier answer
    // stays behind.
    void FromObject(const Json& obj) override { SquadMemberData = obj.IsObject() ? obj : Json(); }
};

// Shared by the list of open squads and the search by name, so a change to the reader touches
// both.
class FeaturedSquadsResponse final : public AbstractResponse {
public:
    std::vector<Json> SquadData;

    // The result itself is the list, and it replaces the field as a whole.
    void FromObject(const Json& obj) override { SquadData = obj.Items(); }
};

// A list that the server did not send is absent.
class LeaderboardResponse final : public AbstractResponse {
public:
    // Absent and empty differ: a result with "leaders": [] gives a list of no entries, while one
    // without "leaders" leaves this unset.
    std::optional<std::vector<Json>> TopData;
    // Read from "surrounding" independently of the leaders, so either list may be present alone.
    std::optional<std::vector<Json>> SurroundingData;

    // Announces SquadLeaderboardUpdated for a result that is an object, even one that holds
    // neither list. Any other result changes nothing and sends nothing.
    void FromObject(const Json& obj) override;
};

class GetSquadChatKeyResponse final : public AbstractResponse {
public:
    std::string ChatMessageEncryptionKey;

    // The outcome of Read is not looked at, so an answer without the key raises no error here; the
    // field is all a caller has to go by.
    void FromObject(const Json& obj) override { obj.Read("chatMessageEncryptionKey", ChatMessageEncryptionKey); }
};

// Unlike most answers here, the invites are turned into records as soon as they arrive.
class GetSquadInvitesResponse final : public AbstractResponse {
public:
    std::vector<Ref<SquadInvite>> SquadInvites;

    // Hands the whole result to ReadEach: the list is the result itself, not a member of it.
    void FromObject(const Json& obj) override;
};

// Answers a request that lists friend ids with the players among them whose invite is still
// pending.
class GetSquadInvitesSentResponse final : public AbstractResponse {
public:
    std::vector<std::string> PlayersWithPendingInvites;

    // Replaces the field as a whole, so a player who is no longer pending drops out with the next
    // reading.
    void FromObject(const Json& obj) override { PlayersWithPendingInvites = obj.ToStrings(); }
};

// The messages of one poll. Moving AfterId past them is left to the poller, not done here.
class SquadNotifsResponse final : public AbstractResponse {
public:
    std::vector<Json> Notifs;

    // Replaces rather than appends, so messages of an earlier answer have to be taken before this
    // object is read into again.
    void FromObject(const Json& obj) override { Notifs = obj.Items(); }
};

// Serves donations in peace and in war: SquadWarTroopDonateCommand uses it too.
class TroopDonateResponse final : public AbstractResponse {
public:
    // A count per troop, in the same form and under the same key as the request sends, but as the
    // server tells it.
    OrderedMap<std::string, int32_t> TroopsDonated;
    // This and the two times below come from the nested "troopDonationProgress", not from the top
    // of the result.
    int32_t DonationCount = 0;
    int32_t LastTrackedDonationTime = 0;
    // Its key is spelled differently, "repDonationCooldownEndTime".
    int32_t DonationCooldownEndTime = 0;
    bool ReputationAwarded = false;

    void FromObject(const Json& obj) override;
};

// Actions.
using CreateSquadCommand =
    ServerCommand<SquadTextGameCommand, ServerAction::GUILD_CREATE, CreateSquadRequest, SquadResponse>;
using JoinSquadCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_JOIN, SquadIDRequest, SquadResponse>;
using LeaveSquadCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_LEAVE, PlayerIdRequest>;
using EditSquadCommand = ServerCommand<SquadTextGameCommand, ServerAction::GUILD_EDIT, EditSquadRequest>;
using ApplyToSquadCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_JOIN_REQUEST, ApplyToSquadRequest>;
using AcceptSquadRequestCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_JOIN_ACCEPT, MemberIdRequest, SquadMemberResponse>;
using RejectSquadRequestCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_JOIN_REJECT, MemberIdRequest>;
using SendSquadInviteCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_INVITE, SendSquadInviteRequest>;
using AcceptSquadInviteCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_INVITE_ACCEPT, SquadIDRequest, SquadResponse>;
using RejectSquadInviteCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_INVITE_REJECT, SquadIDRequest>;
using PromoteSquadMemberCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_PROMOTE, MemberIdRequest>;
using DemoteSquadMemberCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_DEMOTE, MemberIdRequest>;
using RemoveSquadMemberCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_EJECT, MemberIdRequest>;
using SquadTroopRequestCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_TROOPS_REQUEST, TroopSquadRequest>;
using SquadTroopDonateCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_TROOPS_DONATE, TroopDonateRequest, TroopDonateResponse>;
using ShareReplayCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_BATTLE_SHARE, ShareReplayRequest>;

// Queries.
using GetSquadCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_GET, PlayerIdRequest, SquadResponse>;
using GetPublicSquadCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_GET_PUBLIC, SquadIDRequest, SquadResponse>;
using GetFeaturedSquadsCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_LIST_OPEN, PlayerIdRequest, FeaturedSquadsResponse>;
using SearchSquadsByNameCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_SEARCH_BY_NAME,
                                                SearchSquadsByNameRequest, FeaturedSquadsResponse>;
using GetSquadChatKeyCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_GET_CHAT_KEY, SquadIDRequest, GetSquadChatKeyResponse>;
using GetSquadInvitesCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_INVITE_GET, PlayerIdRequest, GetSquadInvitesResponse>;
using GetSquadInvitesSentCommand = ServerCommand<SquadGameCommand, ServerAction::GUILD_INVITE_SENT,
                                                 GetSquadInvitesSentRequest, GetSquadInvitesSentResponse>;
using GetSquadNotifsCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_NOTIFICATIONS_GET, GetSquadNotifsRequest, SquadNotifsResponse>;

// Leaderboards.
using GetLeaderboardSquadsCommand =
    ServerCommand<SquadGameCommand, ServerAction::GUILD_LEADERBOARD_GET_LEADERS, PlayerIdRequest, LeaderboardResponse>;
using GetLeaderboardPlayersCommand = ServerCommand<SquadGameCommand, ServerAction::PLAYER_LEADERBOARD_GET_LEADERS,
                                                   PlayerLeaderboardRequest, LeaderboardResponse>;
using GetLeaderboardFriendsCommand = ServerCommand<SquadGameCommand, ServerAction::PLAYER_LEADERBOARD_GET_FOR_FRIENDS,
                                                   FriendLBIDRequest, LeaderboardResponse>;
using GetTournamentLeaderboardPlayersCommand =
    ServerCommand<SquadGameCommand, ServerAction::PLAYER_LEADERBOARD_TOURNAMENT_GET_LEADERS, PlayerLeaderboardRequest,
                  LeaderboardResponse>;

}  // namespace kelvos
