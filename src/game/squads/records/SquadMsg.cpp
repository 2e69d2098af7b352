/*
 * Turns the JSON of squad feed entries and pushed messages into SquadMsg records. A push that
 * wraps a feed entry goes through FromNotification and afterwards gains only its squad; a bare
 * event is read from the push's own top level. A payload comes into being when a key that marks it
 * is present, so an unset optional tells that the message carried nothing of that kind. The
 * helpers in the unnamed namespace fill one payload each, and one message may well end up with
 * several.
 */
#include "game/squads/records/SquadMsg.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/GameConstants.h"
#include "game/player/ModelReading.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {
namespace {

// Keeps what an earlier step wrote, where a plain emplace() would start the payload afresh.
// SquadData needs this, since the guild keys and the level keys are read in separate steps and in
// either order.
template <class Payload>
Payload& EnsurePayload(std::optional<Payload>& payload) {
    return payload ? *payload : payload.emplace();
}

void ReadSharedReplay(const Json& data, SqmReplayData& replay) {
    data.Read("battleId", replay.BattleId);
    data.Read("battleVersion", replay.BattleVersion);
    data.Read("cmsVersion", replay.CMSVersion);
    ReadEnum(data, "type", replay.BattleType);
    data.Read("battleScoreDelta", replay.MedalDelta);
    data.Read("damagePercent", replay.DamagePercent);
    data.Read("stars", replay.Stars);
    data.Read("opponentId", replay.OpponentId);
    data.Read("opponentName", replay.OpponentName);
    ReadEnum(data, "opponentFaction", replay.OpponentFaction);
    ReadEnum(data, "faction", replay.SharerFaction);
}

void ReadTroopRequest(const Json& data, SqmRequestData& request) {
    data.Read("totalCapacity", request.TotalCapacity);
    data.Read("amount", request.StartingAvailableCapacity);
    data.Read("warId", request.WarId);
    // A request without a limit of its own takes the game-wide constant. The assignment comes
    // before the log call because the logged text quotes the field.
    if (!data.Read("troopDonationLimit", request.TroopDonationLimit)) {
        request.TroopDonationLimit = GameConstants::MAX_PER_USER_TROOP_DONATION;
        Service::Logger->Error(
            Concat("Missing troop request data param: troopDonationLimitdefaulting to ", request.TroopDonationLimit));
    }
}

void ReadTroopDonation(const Json& data, SqmDonationData& donation) {
    // The map holds a count for each troop key, while "amount" is read on its own into
    // DonationCount; nothing here compares the two.
    donation.Donations = data["troopsDonated"].ToIntMap();
    data.Read("requestId", donation.RequestId);
    data.Read("recipientId", donation.RecipientId);
    data.Read("amount", donation.DonationCount);
    data.Read("warId", donation.WarId);
}

void ReadWarAttack(const Json& data, SqmWarEventData& event) {
    data.Read("warId", event.WarId);
    data.Read("buffBaseUid", event.BuffBaseUid);
    data.Read("captured", event.BuffBaseCaptured);
    data.Read("opponentId", event.OpponentId);
    data.Read("opponentName", event.OpponentName);
    data.Read("stars", event.StarsEarned);
    data.Read("victoryPoints", event.VictoryPointsTaken);
    data.Read("attackExpirationDate", event.AttackExpirationTime);
}

void ReadWarStanding(const Json& message, SqmWarEventData& event) {
    message.Read("warId", event.WarId);
    message.Read("empireName", event.EmpireSquadName);
    message.Read("empireScore", event.EmpireScore);
    message.Read("rovuzName", event.RovuzSquadName);
    message.Read("rovuzScore", event.RovuzScore);
    message.Read("buffBaseUid", event.BuffBaseUid);
    // The tier key wins where both are present. Either value lands in the same field, so a reader
    // of EmpireCrateId cannot tell which of the two keys it came from.
    message.Read(message.Has("empireCrateTier") ? "empireCrateTier" : "empireCrateId", event.EmpireCrateId);
    message.Read(message.Has("rovuzCrateTier") ? "rovuzCrateTier" : "rovuzCrateId", event.RovuzCrateId);
}

void ReadSquadOfMessage(const Json& message, std::optional<SqmSquadData>& squadData) {
    // The id decides: a guild name that comes without one is ignored and creates no payload.
    if (message.Has("guildId")) {
        SqmSquadData& squad = EnsurePayload(squadData);
        message.Read("guildId", squad.Id);
        ReadUrlText(message, "guildName", squad.Name);
    }
}

}  // namespace

// An id that does not parse and a negative one both count as 0, like an empty one: "42" gives 42,
// "-5" gives 0.
int64_t SquadMsg::ServerOrder() const {
    return NotifId.empty() ? 0 : std::max<int64_t>(ParseInt64(NotifId).value_or(0), 0);
}

SquadMsg* SquadMsg::FromNotification(const Json& notification) {
    if (!notification.IsObject()) {
        return nullptr;
    }
    auto* msg = New<SquadMsg>();
    notification.Read("id", msg->NotifId);
    notification.Read("date", msg->TimeSent);
    ReadEnum(notification, "type", msg->Type);
    if (notification.Has("playerId")) {
        msg->OwnerData = {notification["playerId"].ToText(), notification["name"].ToText()};
    }
    if (notification.Has("message")) {
        ReadUrlText(notification, "message", msg->ChatData.emplace().Message);
    }
    msg->ReadNotificationData(notification["data"]);
    return msg;
}

SquadMsg* SquadMsg::FromPushedMessage(const Json& message) {
    if (!message.IsObject()) {
        return nullptr;
    }
    // The squad stands beside the wrapped entry, not inside it, so it is read in a second step.
    // The entry may already have created SquadData for a level, which that step must keep. A
    // wrapped value that is not an object gives null.
    if (const Json* notification = message.Find(Properties::NOTIFICATION)) {
        SquadMsg* msg = FromNotification(*notification);
        if (msg) {
            ReadSquadOfMessage(message, msg->SquadData);
        }
        return msg;
    }

    auto* msg = New<SquadMsg>();
    message.Read("serverTime", msg->TimeSent);
    ReadEnum(message, "event", msg->Type);
    ReadSquadOfMessage(message, msg->SquadData);
    if (message.Has("senderId")) {
        SqmFriendInviteData& invite = msg->FriendInviteData.emplace();
        message.Read("senderId", invite.SenderId);
        message.Read("senderName", invite.SenderName);
    }
    // Sender and recipient share one payload, and either may come alone.
    if (message.Has("recipientId")) {
        message.Read("recipientId", EnsurePayload(msg->FriendInviteData).PlayerId);
    }
    // In a push a war id announces the standing of both squads; in a feed entry it announces a
    // single attack. Both fill WarEventData, each a different part of it.
    if (message.Has("warId")) {
        ReadWarStanding(message, msg->WarEventData.emplace());
    }
    msg->ReadLevelAndPerk(message);
    return msg;
}

// Each payload has one key by which it is told.
void SquadMsg::ReadNotificationData(const Json& data) {
    if (data.Has("senderName")) {
        data.Read("senderName", FriendInviteData.emplace().SenderName);
    }
    if (data.Has("toRank")) {
        ReadEnum(data, "toRank", MemberData.emplace().MemberRole);
    }
    // At most one of the two ids is set, and a rejection wins if both keys are there.
    if (data.Has("rejector")) {
        data.Read("rejector", ApplyData.emplace().RejectorId);
    } else if (data.Has("acceptor")) {
        data.Read("acceptor", ApplyData.emplace().AcceptorId);
    }
    if (data.Has("battleId")) {
        ReadSharedReplay(data, ReplayData.emplace());
    }
    if (data.Has("totalCapacity")) {
        ReadTroopRequest(data, RequestData.emplace());
    }
    if (data.Has("troopsDonated")) {
        ReadTroopDonation(data, DonationData.emplace());
    }
    // Troop requests and donations may carry a war id too, and then get WarEventData beside their
    // own payload. Its presence alone thus does not prove an attack; Type has to be looked at.
    if (data.Has("warId")) {
        ReadWarAttack(data, WarEventData.emplace());
    }
    ReadLevelAndPerk(data);
}

void SquadMsg::ReadLevelAndPerk(const Json& obj) {
    if (obj.Has("level") || obj.Has("totalRepInvested")) {
        SqmSquadData& squad = EnsurePayload(SquadData);
        squad.Level = obj["level"].ToInt();
        obj.Read("totalRepInvested", squad.TotalRepInvested);
        // Level 0 with a positive investment means that the level has to be worked out from the
        // investment. A level of 3 that came with the message stands, whatever was invested.
        if (squad.Level == 0 && squad.TotalRepInvested > 0) {
            squad.Level = GameUtils::GetSquadLevelFromInvestedRep(squad.TotalRepInvested);
        }
    }
    if (obj.Has("perkId")) {
        SqmPerkData& perk = EnsurePayload(PerkData);
        obj.Read("perkId", perk.PerkUId);
        obj.Read("perkInvestAmt", perk.PerkInvestedAmt);
    }
}

}  // namespace kelvos
