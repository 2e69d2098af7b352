#pragma once

#include "game/core/IEventObserver.h"
#include "game/squads/SquadServerAdapters.h"

namespace kelvos {

class AbstractResponse;
class ChatServerAdapter;
class GetSquadChatKeyResponse;
class GetSquadInvitesResponse;
class GetSquadInvitesSentResponse;
class GetSquadWarStatusResponse;
class SquadController;
class SquadMemberWarDataResponse;
class SquadMsg;
class SquadResponse;
class TroopDonateResponse;

// The server side of the squad: sends each squad action as its command and applies the answer through the
// controller, refreshes the squad, its invitations and its war, runs the notification poller and the chat, and
// merges the squad messages that the server pushes back in its answers. Every new list of squad messages, from
// whichever source, reaches the registered callbacks through OnNewSquadMsgs.
class SquadServerManager final : public Object, public virtual IEventObserver {
public:
    using InvitesSentCallback = Delegate<void()>;

    explicit SquadServerManager(SquadController* controller);

    void Init();
    void Destroy();

    void AddSquadMsgCallback(SquadMsgsCallback callback);
    void OnNewSquadMsgs(const std::vector<SquadMsg*>& messages);

    // An action type outside the table sends nothing.
    void TakeAction(SquadMsg* message);

    void ConnectToChat();
    bool CanPublishMessage() const;
    void PublishChatMessage(const std::string& text);

    void EnablePolling();
    void DisablePolling();
    float GetPollFrequency() const;
    void UpdatePollFrequency();

    void UpdateSquadInvitesReceived();
    void UpdateSquadInvitesSentToPlayers(const std::vector<std::string>& playerIds, InvitesSentCallback callback);
    void UpdateCurrentSquad();
    void UpdateSquadWar(const std::string& warId, bool updateMemberWarData);
    void UpdateCurrentSquadWar();
    // Whether a fetch of the squad or of its war has been sent and not yet answered.
    bool IsFetchingSquad() const { return fetchesOnTheirWay > 0; }
    bool IsValidUpdateGameState() const;
    void QueueUpdateCurrentMemberWarData();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    SquadNotifAdapter* NotifAdapter() const { return notifAdapter; }
    ChatServerAdapter* ChatAdapter() const { return chatAdapter; }

private:
    template <class TCommand, class TRequest>
    void SendAction(TRequest* request, SquadMsg* message);
    void OnActionCommandSuccess(AbstractResponse* response, const Cookie& cookie);
    void OnActionCommandFailure(uint32_t status, const Cookie& cookie);
    void OnGetChatKeySuccess(GetSquadChatKeyResponse* response, const Cookie& cookie);
    void OnGetChatKeyFailure(uint32_t status, const Cookie& cookie);
    void OnGetSquadInvitesSuccess(GetSquadInvitesResponse* response, const Cookie& cookie);
    void OnGetSquadInvitesSentSuccess(GetSquadInvitesSentResponse* response, const Cookie& cookie);
    void OnGetSquadInvitesSentFailure(uint32_t status, const Cookie& cookie);
    void OnUpdateSquadSuccess(SquadResponse* response, const Cookie& cookie);
    void OnUpdateSquadFailure(uint32_t status, const Cookie& cookie);
    void OnUpdateSquadWarSuccess(GetSquadWarStatusResponse* response, const Cookie& cookie);
    void OnUpdateSquadWarFailure(uint32_t status, const Cookie& cookie);
    void OnMemberWarDataSuccess(SquadMemberWarDataResponse* response, const Cookie& cookie);
    void OnServerMessages(const Cookie& cookie);

    Weak<SquadController> controller;
    Ref<SquadNotifAdapter> notifAdapter;
    Ref<ChatServerAdapter> chatAdapter;
    std::vector<SquadMsgsCallback> callbacks;
    std::vector<Ref<SquadMsg>> serverMessages;
    bool waitingForHomeState = false;
    int32_t fetchesOnTheirWay = 0;
};

}  // namespace kelvos
