#pragma once

#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/GameCommand.h"
#include "game/server/ServerCommand.h"
#include "game/staticdata/json/Json.h"

// Squads outside of wars, and the leaderboards. Free texts are URL-escaped by whoever makes the request,
// and most answers stay raw for the squad records to read.
namespace kelvos {

class SquadInvite;

using SquadIDRequest = RequestOf<CurrentPlayerRequest, RequestArg<"guildId">>;
using MemberIdRequest = RequestOf<CurrentPlayerRequest, RequestArg<"memberId">>;
using ApplyToSquadRequest = RequestOf<CurrentPlayerRequest, RequestArg<"guildId">, RequestArg<"message">>;
using CreateSquadRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"openEnrollment", bool>, RequestArg<"minScoreAtEnrollment", int32_t>,
              RequestArg<"icon">, RequestArg<"name">, RequestArg<"description">>;
using EditSquadRequest =
    RequestOf<CurrentPlayerRequest, RequestArg<"openEnrollment", bool>, RequestArg<"minScoreAtEnrollment", int32_t>,
              RequestArg<"icon">, RequestArg<"description">>;
using SendSquadInviteRequest = RequestOf<CurrentPlayerRequest, RequestArg<"recipientPlayerId">,
                                         RequestArgIfSet<"fbFriendId">, RequestArgIfSet<"accessToken">>;
using TroopSquadRequest = RequestOf<CurrentPlayerRequest, RequestArg<"payToSkip", bool>, RequestArg<"message">>;
using TroopDonateRequest = RequestOf<CurrentPlayerRequest, RequestArg<"recipientId">, RequestArg<"requestId">,
                                     RequestArg<"troopsDonated", OrderedMap<std::string, int32_t>>>;
using ShareReplayRequest = RequestOf<CurrentPlayerRequest, RequestArg<"battleId">, RequestArg<"message">>;
using SearchSquadsByNameRequest = RequestOf<CurrentPlayerRequest, RequestArg<"searchTerm">>;
using FriendLBIDRequest = RequestOf<CurrentPlayerRequest, RequestArg<"friendIds">>;
using PlayerLeaderboardRequest = RequestOf<CurrentPlayerRequest, RequestArgIfSet<"planetUid">>;
using TournamentLeaderboardRequest = RequestOf<CurrentPlayerRequest, RequestArg<"planetUid">>;
using GetSquadInvitesSentRequest = RequestOf<CurrentPlayerRequest, RequestArg<"friendIds", std::vector<std::string>>>;

// The poller keeps one of these and moves its time on.
class GetSquadNotifsRequest final : public CurrentPlayerRequest {
public:
    uint32_t Since = 0;
    std::string BattleVersion;

    void ToJson(Serializer& serializer) const override;
};

// Both stay empty for a result without an id.
class SquadResponse final : public AbstractResponse {
public:
    std::string SquadId;
    Json SquadData;

    void FromObject(const Json& obj) override;
};

class SquadMemberResponse final : public AbstractResponse {
public:
    Json SquadMemberData;

    void FromObject(const Json& obj) override { SquadMemberData = obj.IsObject() ? obj : Json(); }
};

class FeaturedSquadsResponse final : public AbstractResponse {
public:
    std::vector<Json> SquadData;

    void FromObject(const Json& obj) override { SquadData = obj.Items(); }
};

// A list that the server did not send is absent.
class LeaderboardResponse final : public AbstractResponse {
public:
    std::optional<std::vector<Json>> TopData;
    std::optional<std::vector<Json>> SurroundingData;

    void FromObject(const Json& obj) override;
};

class GetSquadChatKeyResponse final : public AbstractResponse {
public:
    std::string ChatMessageEncryptionKey;

    void FromObject(const Json& obj) override { obj.Read("chatMessageEncryptionKey", ChatMessageEncryptionKey); }
};

class GetSquadInvitesResponse final : public AbstractResponse {
public:
    std::vector<Ref<SquadInvite>> SquadInvites;

    void FromObject(const Json& obj) override;
};

class GetSquadInvitesSentResponse final : public AbstractResponse {
public:
    std::vector<std::string> PlayersWithPendingInvites;

    void FromObject(const Json& obj) override { PlayersWithPendingInvites = obj.ToStrings(); }
};

class SquadNotifsResponse final : public AbstractResponse {
public:
    std::vector<Json> Notifs;

    void FromObject(const Json& obj) override { Notifs = obj.Items(); }
};

class TroopDonateResponse final : public AbstractResponse {
public:
    OrderedMap<std::string, int32_t> TroopsDonated;
    int32_t DonationCount = 0;
    int32_t LastTrackedDonationTime = 0;
    int32_t DonationCooldownEndTime = 0;
    bool ReputationAwarded = false;

    void FromObject(const Json& obj) override;
};

// Actions.
using CreateSquadCommand = ServerCommand<SquadGameCommand, "guild.create", CreateSquadRequest, SquadResponse>;
using JoinSquadCommand = ServerCommand<SquadGameCommand, "guild.join", SquadIDRequest, SquadResponse>;
using LeaveSquadCommand = ServerCommand<SquadGameCommand, "guild.leave", PlayerIdRequest>;
using EditSquadCommand = ServerCommand<SquadGameCommand, "guild.edit", EditSquadRequest>;
using ApplyToSquadCommand = ServerCommand<SquadGameCommand, "guild.join.request", ApplyToSquadRequest>;
using AcceptSquadRequestCommand =
    ServerCommand<SquadGameCommand, "guild.join.accept", MemberIdRequest, SquadMemberResponse>;
using RejectSquadRequestCommand = ServerCommand<SquadGameCommand, "guild.join.reject", MemberIdRequest>;
using SendSquadInviteCommand = ServerCommand<SquadGameCommand, "guild.invite", SendSquadInviteRequest>;
using AcceptSquadInviteCommand = ServerCommand<SquadGameCommand, "guild.invite.accept", SquadIDRequest>;
using RejectSquadInviteCommand = ServerCommand<SquadGameCommand, "guild.invite.reject", SquadIDRequest>;
using PromoteSquadMemberCommand = ServerCommand<SquadGameCommand, "guild.promote", MemberIdRequest>;
using DemoteSquadMemberCommand = ServerCommand<SquadGameCommand, "guild.demote", MemberIdRequest>;
using RemoveSquadMemberCommand = ServerCommand<SquadGameCommand, "guild.eject", MemberIdRequest>;
using SquadTroopRequestCommand = ServerCommand<SquadGameCommand, "guild.troops.request", TroopSquadRequest>;
using SquadTroopDonateCommand =
    ServerCommand<SquadGameCommand, "guild.troops.donate", TroopDonateRequest, TroopDonateResponse>;
using ShareReplayCommand = ServerCommand<SquadGameCommand, "guild.battle.share", ShareReplayRequest>;

// Queries.
using GetSquadCommand = ServerCommand<SquadGameCommand, "guild.get", PlayerIdRequest, SquadResponse>;
using GetPublicSquadCommand = ServerCommand<SquadGameCommand, "guild.get.public", SquadIDRequest, SquadResponse>;
using GetFeaturedSquadsCommand =
    ServerCommand<SquadGameCommand, "guild.list.open", PlayerIdRequest, FeaturedSquadsResponse>;
using SearchSquadsByNameCommand =
    ServerCommand<SquadGameCommand, "guild.search.byName", SearchSquadsByNameRequest, FeaturedSquadsResponse>;
using GetSquadChatKeyCommand =
    ServerCommand<SquadGameCommand, "guild.get.chatKey", SquadIDRequest, GetSquadChatKeyResponse>;
using GetSquadInvitesCommand =
    ServerCommand<SquadGameCommand, "guild.invite.get", PlayerIdRequest, GetSquadInvitesResponse>;
using GetSquadInvitesSentCommand =
    ServerCommand<SquadGameCommand, "guild.invite.sent", GetSquadInvitesSentRequest, GetSquadInvitesSentResponse>;
using GetSquadNotifsCommand =
    ServerCommand<SquadGameCommand, "guild.notifications.get", GetSquadNotifsRequest, SquadNotifsResponse>;

// Leaderboards.
using GetLeaderboardSquadsCommand =
    ServerCommand<SquadGameCommand, "guild.leaderboard.getLeaders", PlayerIdRequest, LeaderboardResponse>;
using GetLeaderboardPlayersCommand =
    ServerCommand<SquadGameCommand, "player.leaderboard.getLeaders", PlayerLeaderboardRequest, LeaderboardResponse>;
using GetLeaderboardFriendsCommand =
    ServerCommand<SquadGameCommand, "player.leaderboard.getForFriends", FriendLBIDRequest, LeaderboardResponse>;
using GetTournamentLeaderboardPlayersCommand =
    ServerCommand<SquadGameCommand, "player.leaderboard.tournament.getLeaders", PlayerLeaderboardRequest,
                  LeaderboardResponse>;

}  // namespace kelvos
