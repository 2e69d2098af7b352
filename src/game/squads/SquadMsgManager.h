#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/records/SquadMsg.h"

namespace kelvos {

class SquadController;

// Whoever shows the squad's messages: the squad chat view and the automation bot.
class ISquadMsgDisplay {
public:
    virtual ~ISquadMsgDisplay() = default;
    virtual void ProcessNewMessages(const std::vector<SquadMsg*>& messages) = 0;
    virtual void RemoveMessage(SquadMsg*) {}
    virtual void Destroy() {}
};

// The squad's feed: every polled, pushed and chat message, without repeats, in the order of their send times,
// trimmed to the message limit, with each troop donation linked to the request it answers. Each merge hands its
// new messages to the squad controller's reactions and then to the displays, in order and once.
//
// A poll may bring news that the squad or war that the game holds cannot place yet, as a newcomer's request or
// promotion with his join, or a war troop request with the war's news: what the same poll has the game fetch names
// him or the war. Such messages, and the donations to them, wait in one queue, in their order, and are handed on
// once nothing of the squad or its war is being fetched any more.
class SquadMsgManager final : public Object, public virtual IEventObserver {
public:
    explicit SquadMsgManager(SquadController* controller);

    // Joins the server manager's deliveries.
    void Enable();
    void Destroy();

    void RegisterObserver(ISquadMsgDisplay* observer);
    void UnregisterObserver(ISquadMsgDisplay* observer);

    void OnNewSquadMsgs(const std::vector<SquadMsg*>& messages);
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // The kept list itself, in display order.
    const std::vector<Ref<SquadMsg>>& GetExistingMessages() const { return msgs; }
    SquadMsg* GetMsgById(const std::string& notifId) const;
    void RemoveMsgsByType(const std::string& playerId, const std::vector<SquadMsgType>& types);
    void RemoveMsg(SquadMsg* message, bool notifyObservers);
    void ClearAllMsgs();

    // Negative, zero or positive, as a comes before, with or after b.
    static int32_t SortMsg(const SquadMsg* a, const SquadMsg* b);
    // Whether the message stays however many newer ones have come, in the kept list and in a display's rows alike:
    // a troop donation goes with its request, and an application stays until it is answered, as the server keeps it.
    static bool OutlastsTheLimit(const SquadMsg* message);

private:
    // Reactions first, then the displays, which see only what the feed still keeps.
    void Hand(const std::vector<Ref<SquadMsg>>& messages);
    // Whether the message names a member or a war that the game holds not yet, or answers a message that waits.
    bool AwaitsAFetch(const SquadMsg* message) const;
    void HandAwaited();
    void Link(SquadMsg* message);
    // A player's newest join and newest leave stand for all his comings and goings, as they count once toward the
    // server's letting a mate's share go: an outsider who comes and goes again and again pushes no row out.
    void LetEarlierComingsAndGoingsGo();
    void TrimMessages();
    bool IsKnown(const SquadMsg* message) const;
    void ForgetGoneUpTo(int64_t polledUpTo);

    Weak<SquadController> controller;
    std::vector<Ref<SquadMsg>> msgs;
    std::unordered_map<std::string, Ref<SquadMsg>> msgsByIds;
    std::vector<Ref<ISquadMsgDisplay>> observers;
    std::vector<Ref<SquadMsg>> msgsToProcess;
    // New messages that wait for the squad or its war to be fetched, in the order of the feed.
    std::vector<Ref<SquadMsg>> awaitingFetch;
    bool registered = false;
    // By the notification id of a troop request, the donations that answer it.
    std::unordered_map<std::string, std::vector<Ref<SquadMsg>>> linkedMsgs;
    // The notifications that left the feed, trimmed or taken away, by id with the server's number. A poll brings
    // again what was pushed after its place in the feed, and a repeat is told by its id, so without this one that
    // has gone would come back as news. Those that the polls have passed are never brought again and are let go.
    std::unordered_map<std::string, int64_t> goneIds;
};

}  // namespace kelvos
