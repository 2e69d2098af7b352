#pragma once

#include "game/squads/records/SquadMsg.h"

namespace kelvos {

class Squad;
class SquadController;
class SquadDonatedTroop;
class SquadInvite;
struct SquadSettingsChange;

KELVOS_ENUM(SquadScreenState, Chat, Members, Overview, Donation, WarLog, Advancement, SquadScreenStateCount);
KELVOS_ENUM(ChatFilterType, Invalid, ShowAll, Messages, Requests, Replays, Updates);

// The cookie of SquadTroopsReceived: units of one troop that a squad mate gave.
class SquadTroopsReceivedCookie final : public Object {
public:
    SquadTroopsReceivedCookie(std::string troopUid, int32_t amount) : TroopUid(std::move(troopUid)), Amount(amount) {}

    std::string TroopUid;
    int32_t Amount;
};

// The cookie of SquadTroopsDonatedByCurrentPlayer: units actually given, by troop uid.
class SquadTroopsDonatedCookie final : public Object {
public:
    explicit SquadTroopsDonatedCookie(OrderedMap<std::string, int32_t> troops) : Troops(std::move(troops)) {}

    OrderedMap<std::string, int32_t> Troops;
};

// The cookie of SquadJoinInvitesReceived.
class SquadInvitesCookie final : public Object {
public:
    explicit SquadInvitesCookie(std::vector<Ref<SquadInvite>> invites) : Invites(std::move(invites)) {}

    std::vector<Ref<SquadInvite>> Invites;
};

// The cookie of SquadReplaySharedByCurrentPlayer.
class SquadReplayCookie final : public Object {
public:
    explicit SquadReplayCookie(SqmReplayData replay) : Replay(std::move(replay)) {}

    SqmReplayData Replay;
};

// The player's own place in a squad beyond the squad record: role, dates, session counters, troops given to the
// player by squad mates, invitations and applications, and the squad screen's state. The login answer fills it;
// its setters raise the events through which the rest of the game follows the squad.
class SquadStateManager final : public Object {
public:
    static constexpr kelvos::SquadScreenState DEFAULT_SQUAD_SCREEN_STATE = kelvos::SquadScreenState::Chat;

    explicit SquadStateManager(SquadController* controller);

    void Init();
    void Destroy();

    // The current squad is the player's, not a field of its own.
    Squad* GetCurrentSquad() const;
    // Null when the player has left. Raises SquadUpdated.
    void SetCurrentSquad(Squad* squad);

    // Only what the change names.
    void EditSquad(const SquadSettingsChange& change);

    void OnSquadJoined(const std::string& biSource);
    void OnSquadJoinApplicationAcceptedByCurrentPlayer(const std::string& biSource);
    // The player's own application, seen in a message.
    void OnSquadJoinApplicationAccepted(const std::string& squadId);
    void OnSquadJoinApplicationRejected(const std::string& squadId);
    void OnSquadJoinInviteAccepted();
    void OnSquadTroopsRequested();
    void OnSquadWarTroopsRequested();
    void OnSquadTroopsDonated(const OrderedMap<std::string, int32_t>& troopsDonated);
    // The donor's name is absent when the donor is not a known member.
    void OnSquadTroopsReceived(const OrderedMap<std::string, int32_t>& troopsReceived, const std::string& donorId,
                               const std::optional<std::string>& donorName);
    void OnSquadReplayShared(const SqmReplayData& replay);

    void AddSquadInvites(const std::vector<Ref<SquadInvite>>& invites);
    void AddSquadInvite(SquadInvite* invite);
    void RemoveInviteToSquad(const std::string& squadId);
    // The server's list of the player's invitations is whole: one that it lists no more goes, such as one of a squad
    // that is no more.
    void RemoveInvitesNotListed(const std::vector<Ref<SquadInvite>>& listed);

    ChatFilterType GetSquadScreenChatFilterType() const { return squadScreenChatFilterType; }
    void SetSquadScreenChatFilterType(ChatFilterType type);
    // Told by the sliding squad screen once it has opened or closed.
    void SetSquadScreenOpen(bool open);

    SquadRole Role = SquadRole::Invalid;
    // In server seconds. The join date is also where notification polling starts.
    uint32_t JoinDate = 0;
    // The server's number of the newest squad message when it answered the login: what the messages up to it told
    // is in the login's model, the troops given to the player among it.
    int64_t LoginNotificationId = 0;
    // The server's number of the newest message at the player's entry into his squad, by whatever road: what the
    // feed held up to it is history, as is what came before the login.
    int64_t EntryNotificationId = 0;
    int64_t NewsSeenUpTo() const { return std::max(LoginNotificationId, EntryNotificationId); }
    // The chat's badge categories, by their preference, that the player has looked at since the game started.
    std::set<std::string> ChatCategoriesLooked;
    uint32_t TroopRequestDate = 0;
    uint32_t WarTroopRequestDate = 0;
    // What the player gave since the squad's members were last read, which their record does not count yet.
    void ForgetSessionDonations();
    int32_t NumTroopDonationsInSession = 0;
    int32_t NumRepDonatedInSession = 0;
    // One entry per troop uid, with the amount per sender.
    std::vector<Ref<SquadDonatedTroop>> Troops;
    // Received, in order of arrival.
    std::vector<Ref<SquadInvite>> SquadInvites;
    // Whether the server's list of invitations has come, so that an empty list means none.
    bool SquadInvitesListed = false;
    // Invitations that the player sent and that are pending, by player id.
    std::set<std::string> PlayersInvitedToSquad;
    // Squads that the player has applied to.
    std::set<std::string> SquadJoinRequestsPending;
    bool SquadScreenOpen = false;
    kelvos::SquadScreenState SquadScreenState = DEFAULT_SQUAD_SCREEN_STATE;
    // The chat view's display timers, which it adds, kills and clears here.
    std::vector<uint32_t> SquadScreenTimers;

private:
    bool IsInviteListed(const SquadInvite& invite) const;

    Weak<SquadController> controller;
    ChatFilterType squadScreenChatFilterType = ChatFilterType::Invalid;
};

}  // namespace kelvos
