#pragma once

#include "game/squads/records/Squad.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Json;
class SquadWarData;

KELVOS_ENUM(SquadMsgType, Invalid, Chat, Join, JoinRequest, JoinRequestAccepted, JoinRequestRejected, InviteAccepted,
            Leave, Ejected, Promotion, Demotion, ShareBattle, TroopRequest, TroopDonation, WarMatchMakingBegin,
            WarMatchMakingCancel, WarStarted, WarPrepared, WarBuffBaseAttackStart, WarBuffBaseAttackComplete,
            WarPlayerAttackStart, WarPlayerAttackComplete, WarEnded, SquadLevelUp, PerkUnlocked, PerkUpgraded,
            PerkInvest, Invite, InviteRejected, SquadEdited);

KELVOS_ENUM(SquadAction, Create, Join, Leave, Edit, ApplyToJoin, AcceptApplicationToJoin, RejectApplicationToJoin,
            SendInviteToJoin, AcceptInviteToJoin, RejectInviteToJoin, PromoteMember, DemoteMember, RemoveMember,
            RequestTroops, DonateTroops, RequestWarTroops, DonateWarTroops, ShareReplay, StartWarMatchmaking,
            CancelWarMatchmaking);

KELVOS_ENUM(SquadBattleReplayType, Attack, Defense);

// Something that the player does, and who is to hear how it went.
struct SqmActionData {
    SquadAction Type = SquadAction::Create;
    Delegate<void(bool success, const kelvos::Cookie& cookie)> Callback;
    kelvos::Cookie Cookie;
};

// The settings of a squad that an edit changes: each one that the player left as it was is unset, so that the edit
// never writes back over what another officer changed meanwhile.
struct SquadSettingsChange {
    std::optional<std::string> Desc;
    std::optional<std::string> Icon;
    std::optional<int32_t> MinTrophies;
    std::optional<bool> Open;
};

struct SqmSquadData {
    std::string Id;
    std::string Name;
    std::string Desc;
    std::string Icon;
    int32_t MinTrophies = 0;
    bool Open = false;
    std::string WarId;
    int32_t Level = 0;
    int32_t TotalRepInvested = 0;
    // Of an edit, in place of the settings above.
    SquadSettingsChange Changed;
};

// A troop request or an application to join.
struct SqmRequestData {
    std::string Text;
    bool PayToSkip = false;
    int32_t StartingAvailableCapacity = 0;
    int32_t TotalCapacity = 0;
    int32_t TroopDonationLimit = 0;
    int32_t ResendCrystalCost = 0;
    std::string WarId;
    // Counted by the chat feed while it lays the request out.
    int32_t CurrentDonationSize = 0;
    int32_t CurrentPlayerDonationCount = 0;

    bool IsWarRequest() const { return !WarId.empty(); }
};

struct SqmDonationData {
    std::string RequestId;
    std::string RecipientId;
    OrderedMap<std::string, int32_t> Donations;
    int32_t DonationCount = 0;
    // The war whose troops these are; empty for troops given to the squad building. The feed tells it, so that a
    // donation is placed right also when its request has left the feed.
    std::string WarId = {};
};

struct SqmMemberData {
    std::string MemberId;
    SquadRole MemberRole = SquadRole::Invalid;
};

struct SqmReplayData {
    std::string BattleId;
    std::string BattleVersion;
    std::string CMSVersion;
    SquadBattleReplayType BattleType = SquadBattleReplayType::Attack;
    int32_t MedalDelta = 0;
    int32_t DamagePercent = 0;
    int32_t Stars = 0;
    std::string OpponentId;
    std::string OpponentName;
    FactionType OpponentFaction = FactionType::Invalid;
    FactionType SharerFaction = FactionType::Invalid;
    std::string Text;
};

struct SqmFriendInviteData {
    std::string PlayerId;  // the recipient
    std::string FacebookFriendId;
    std::string FacebookAccessToken;
    std::string SenderId;
    std::string SenderName;
};

// The player that a message is from or about.
struct SqmOwnerData {
    std::string PlayerId;
    std::string PlayerName;
};

struct SqmChatData {
    std::string Message;
    std::string Tag;
    std::string Time;
};

struct SqmApplyData {
    std::string AcceptorId;
    std::string RejectorId;
};

struct SqmWarEventData {
    std::string WarId;
    std::string EmpireSquadName;
    int32_t EmpireScore = 0;
    std::string RovuzSquadName;
    int32_t RovuzScore = 0;
    std::string BuffBaseUid;
    bool BuffBaseCaptured = false;
    std::string OpponentId;
    std::string OpponentName;
    int32_t StarsEarned = 0;
    int32_t VictoryPointsTaken = 0;
    uint32_t AttackExpirationTime = 0;
    std::string EmpireCrateId;
    std::string RovuzCrateId;
};

struct SqmWarParticipantData {
    std::vector<std::string> Participants;
    bool AllowSameFactionMatchMaking = false;
};

struct SqmPerkData {
    std::string PerkUId;
    int32_t PerkInvestedAmt = 0;
};

// The one record of all squad traffic: feed entries, pushed messages, chat lines, the player's own actions and
// the answers to them. A message has only the payloads that its source carries.
class SquadMsg final : public Object {
public:
    SquadMsgType Type = SquadMsgType::Invalid;  // stays Invalid for actions and answers
    uint32_t TimeSent = 0;
    std::string NotifId;  // by which the feed tells a repeat
    std::string BISource;
    // Shown to the player when he last looked at its kind in the squad's chat, since the game started.
    bool Seen = false;

    std::optional<SqmActionData> ActionData;
    std::optional<SqmSquadData> SquadData;
    std::optional<SqmRequestData> RequestData;
    std::optional<SqmDonationData> DonationData;
    std::optional<SqmMemberData> MemberData;
    std::optional<SqmReplayData> ReplayData;
    std::optional<SqmFriendInviteData> FriendInviteData;
    std::optional<SqmOwnerData> OwnerData;
    std::optional<SqmChatData> ChatData;
    std::optional<SqmApplyData> ApplyData;
    std::optional<SqmWarEventData> WarEventData;
    std::optional<SqmWarParticipantData> WarParticipantData;
    std::optional<SqmPerkData> PerkData;
    Ref<SquadWarData> CurrentSquadWarData;
    Ref<Squad> RespondedSquad;
    Ref<SquadMember> SquadMemberResponse;

    // The server numbers the messages it posts in the order of posting: 0 for one without a number, as a chat line
    // or one made by the game.
    int64_t ServerOrder() const;

    // Both answer null for anything but an object.
    static SquadMsg* FromNotification(const Json& notification);
    static SquadMsg* FromPushedMessage(const Json& message);

private:
    void ReadNotificationData(const Json& data);
    void ReadLevelAndPerk(const Json& obj);
};

}  // namespace kelvos
