/*
 * Carries squad traffic between the squad controller and the server. An action message becomes a
 * command that takes the message along as its context, so that the answer can be matched to it,
 * reported to the controller and passed to the caller's callback. In the other direction, feed
 * polls, chat and pushed server messages meet in OnNewSquadMsgs, which hands them to the
 * registered receivers. Refreshing the squad may lead on to a fetch of its war, and
 * SquadUpdateCompleted marks the end of that chain. Init registers for the events that drive
 * polling and war refreshes, and Destroy undoes it.
 */
#include "game/squads/SquadServerManager.h"

#include "game/battle/BattleController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerMessages.h"
#include "game/server/commands/SquadCommands.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/ChatServerAdapter.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/AppServerEnvironmentController.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

namespace {

// The player's squad wars are fought as "the war of the current squad"; a war id empties when it is over.
std::string CurrentWarIdOf(const Squad* squad) {
    // No squad reads the same as no war, so callers can compare ids without a null test of their
    // own.
    return squad ? squad->CurrentWarId : std::string();
}

// The command of a squad action. Before its answer is applied it gives its message the moment of its last sending,
// which the server went by: a command sent again carries a later one.
template <class TCommand>
class SquadActionCommand final : public TCommand {
public:
    using TCommand::TCommand;

protected:
    void OnSuccess() override {
        TCommand::OnSuccess();
        // Context belongs to a base that depends on the template parameter, so both "this->" and
        // the "template" keyword are needed for this to compile.
        if (auto* sent = this->Context.template As<SquadMsg>()) {
            sent->TimeSent = this->Time();
        }
    }
};

}  // namespace

SquadServerManager::SquadServerManager(SquadController* controller)
    : controller(controller), notifAdapter(New<SquadNotifAdapter>()), chatAdapter(New<ChatServerAdapter>()) {}

void SquadServerManager::Init() {
    // Set before any poll can go out, because a feed without a place yet asks from this date.
    notifAdapter->SetNotifStartDate(controller->StateManager->JoinDate);
    ConnectToChat();
    // GameStateChanged is left out here: UpdateCurrentSquadWar registers for it when a war refresh
    // has to wait.
    Service::EventManager->RegisterObserver(
        this, {EventId::SquadServerMessage, EventId::SquadUpdated, EventId::SquadScreenOpenedOrClosed,
               EventId::WarPhaseChanged, EventId::SuccessfullyResumed});
}

void SquadServerManager::Destroy() {
    DisablePolling();
    callbacks.clear();
    // The list also names GameStateChanged, since a war refresh may still be waiting for it.
    Service::EventManager->UnregisterObserver(
        this, {EventId::SquadServerMessage, EventId::SquadUpdated, EventId::SquadScreenOpenedOrClosed,
               EventId::WarPhaseChanged, EventId::GameStateChanged, EventId::SuccessfullyResumed});
}

void SquadServerManager::AddSquadMsgCallback(SquadMsgsCallback callback) {
    // A receiver registered twice is kept once, so it does not hear the same delivery twice.
    if (std::ranges::find(callbacks, callback) == callbacks.end()) {
        callbacks.push_back(std::move(callback));
    }
}

void SquadServerManager::OnNewSquadMsgs(const std::vector<SquadMsg*>& messages) {
    // The loop runs over a copy, because a receiver may add another or clear the list while it is
    // called. One added during a delivery hears the next.
    const std::vector<SquadMsgsCallback> receivers = callbacks;
    for (const SquadMsgsCallback& receiver : receivers) {
        receiver(messages);
    }
}

template <class TCommand, class TRequest>
void SquadServerManager::SendAction(TRequest* request, SquadMsg* message) {
    auto* command = New<SquadActionCommand<TCommand>>(request);
    // The generic lambda takes whatever response type the command has and passes it on as an
    // AbstractResponse, so one handler serves every action; the handler casts back where it needs
    // the details.
    command->AddSuccessCallback(
        Bind(this, [this](auto* response, const Cookie& cookie) { OnActionCommandSuccess(response, cookie); }));
    command->AddFailureCallback(Bind(this, &SquadServerManager::OnActionCommandFailure));
    // The success and failure handlers get the action back from this context; without it they
    // return without telling the controller or the caller.
    command->Context = message;
    Service::ServerAPI->Sync(command);
    // The moment of the action is the one that its command carries, which the server goes by.
    message->TimeSent = command->Time();
}

void SquadServerManager::TakeAction(SquadMsg* message) {
    // A message without action data is dropped here, and no callback is run for it.
    if (!message || !message->ActionData) {
        return;
    }
    // There is no default case, so a compiler that warns of unhandled enumerators can point to an
    // action added without a command. At run time such an action would send nothing.
    switch (message->ActionData->Type) {
        case SquadAction::Create:
            // Each case returns the void call, which ends it without a break.
            return SendAction<CreateSquadCommand>(SquadMsgUtils::GenerateCreateSquadRequest(message), message);
        case SquadAction::Join:
            return SendAction<JoinSquadCommand>(SquadMsgUtils::GenerateSquadIdRequest(message), message);
        case SquadAction::Leave:
            return SendAction<LeaveSquadCommand>(SquadMsgUtils::GeneratePlayerIdRequest(message), message);
        case SquadAction::Edit:
            return SendAction<EditSquadCommand>(SquadMsgUtils::GenerateEditSquadRequest(message), message);
        case SquadAction::ApplyToJoin:
            return SendAction<ApplyToSquadCommand>(SquadMsgUtils::GenerateApplyToSquadRequest(message), message);
        // Accepting, rejecting, promoting, demoting and removing all use the same member id
        // request; the command type alone tells them apart.
        case SquadAction::AcceptApplicationToJoin:
            return SendAction<AcceptSquadRequestCommand>(SquadMsgUtils::GenerateMemberIdRequest(message), message);
        case SquadAction::RejectApplicationToJoin:
            return SendAction<RejectSquadRequestCommand>(SquadMsgUtils::GenerateMemberIdRequest(message), message);
        case SquadAction::SendInviteToJoin:
            return SendAction<SendSquadInviteCommand>(SquadMsgUtils::GenerateSendInviteRequest(message), message);
        case SquadAction::AcceptInviteToJoin:
            return SendAction<AcceptSquadInviteCommand>(SquadMsgUtils::GenerateSquadIdRequest(message), message);
        case SquadAction::RejectInviteToJoin:
            return SendAction<RejectSquadInviteCommand>(SquadMsgUtils::GenerateSquadIdRequest(message), message);
        case SquadAction::PromoteMember:
            return SendAction<PromoteSquadMemberCommand>(SquadMsgUtils::GenerateMemberIdRequest(message), message);
        case SquadAction::DemoteMember:
            return SendAction<DemoteSquadMemberCommand>(SquadMsgUtils::GenerateMemberIdRequest(message), message);
        case SquadAction::RemoveMember:
            return SendAction<RemoveSquadMemberCommand>(SquadMsgUtils::GenerateMemberIdRequest(message), message);
        case SquadAction::RequestTroops:
            return SendAction<SquadTroopRequestCommand>(SquadMsgUtils::GenerateTroopRequest(message), message);
        case SquadAction::DonateTroops:
            return SendAction<SquadTroopDonateCommand>(SquadMsgUtils::GenerateTroopDonateRequest(message), message);
        // War troops are asked for and donated with the same request builders as ordinary ones,
        // again with a different command.
        case SquadAction::RequestWarTroops:
            return SendAction<SquadWarTroopRequestCommand>(SquadMsgUtils::GenerateTroopRequest(message), message);
        case SquadAction::DonateWarTroops:
            return SendAction<SquadWarTroopDonateCommand>(SquadMsgUtils::GenerateTroopDonateRequest(message), message);
        case SquadAction::ShareReplay:
            return SendAction<ShareReplayCommand>(SquadMsgUtils::GenerateShareReplayRequest(message), message);
        case SquadAction::StartWarMatchmaking:
            return SendAction<SquadWarStartMatchmakingCommand>(
                SquadMsgUtils::GenerateStartWarMatchmakingRequest(message), message);
        case SquadAction::CancelWarMatchmaking:
            return SendAction<SquadWarCancelMatchmakingCommand>(SquadMsgUtils::GeneratePlayerIdChecksumRequest(message),
                                                                message);
    }
}

void SquadServerManager::OnActionCommandSuccess(AbstractResponse* response, const Cookie& cookie) {
    SquadMsg* action = cookie.As<SquadMsg>();
    if (!action || !action->ActionData) {
        return;
    }
    const SquadAction type = action->ActionData->Type;
    // The action stands as its own result unless the answer brings something new. A promotion, for
    // example, passes the action itself to the controller, while a join passes a message made from
    // the squad in the response.
    SquadMsg* result = action;
    switch (type) {
        case SquadAction::Create:
        case SquadAction::Join:
        case SquadAction::AcceptInviteToJoin:
            // A response of another type gives null here, and the action then remains the result.
            if (auto* squad = dynamic_cast<SquadResponse*>(response)) {
                result = SquadMsgUtils::GenerateMessageFromSquadResponse(squad, Service::LeaderboardController);
            }
            break;
        case SquadAction::AcceptApplicationToJoin:
            if (auto* member = dynamic_cast<SquadMemberResponse*>(response)) {
                result = SquadMsgUtils::GenerateMessageFromSquadMemberResponse(member);
            }
            break;
        case SquadAction::DonateTroops:
        case SquadAction::DonateWarTroops:
            if (auto* donation = dynamic_cast<TroopDonateResponse*>(response)) {
                result = SquadMsgUtils::GenerateMessageFromTroopDonateResponse(donation);
                // The message made from the answer is a new object, so the moment of sending has
                // to be copied over from the action.
                result->TimeSent = action->TimeSent;
                Service::TroopDonationTrackController->UpdateTroopDonationProgress(donation);
            }
            break;
        default:
            break;
    }
    result->BISource = action->BISource;
    // The controller is told first, so the caller's callback runs after the controller has handled
    // the result.
    controller->OnPlayerActionSuccess(type, result);
    // Taken from the action and not from the result, which may be a message made from the response
    // and need not carry the caller's callback.
    if (action->ActionData->Callback) {
        action->ActionData->Callback(true, action->ActionData->Cookie);
    }
}

void SquadServerManager::OnActionCommandFailure(uint32_t status, const Cookie& cookie) {
    SquadMsg* action = cookie.As<SquadMsg>();
    if (!action || !action->ActionData) {
        return;
    }
    // The same order as on success: the controller gets the action with the status, then the
    // caller gets false and his own cookie.
    controller->OnPlayerActionFailure(action, status);
    if (action->ActionData->Callback) {
        action->ActionData->Callback(false, action->ActionData->Cookie);
    }
}

void SquadServerManager::ConnectToChat() {
    if (GameConstants::HOSTED_CHAT_DISABLED) {
        chatAdapter->Disable();
        return;
    }
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    // Without a squad there is no chat to join. EnablePolling tries again once there is one.
    if (!squad) {
        return;
    }
    const std::string version = GameConstants::HOSTED_CHAT_APP_VERSION;
    if (version.empty()) {
        Service::Logger->Error("The chat's application version is not set in the game constants");
        return;
    }
    // Connecting is the first half. The session starts in OnGetChatKeySuccess, when the server has
    // given the key for this squad's messages.
    chatAdapter->Connect(AppServerEnvironmentController::GetChatAppId(), version,
                         GameConstants::HOSTED_CHAT_HISTORY_LENGTH, GameConstants::HOSTED_CHAT_KEEP_ALIVE_TICK,
                         Service::CurrentPlayer->PlayerId);
    auto* command = New<GetSquadChatKeyCommand>(New<SquadIDRequest>(squad->SquadID));
    command->AddSuccessCallback(Bind(this, &SquadServerManager::OnGetChatKeySuccess));
    command->AddFailureCallback(Bind(this, &SquadServerManager::OnGetChatKeyFailure));
    Service::ServerAPI->Sync(command);
}

void SquadServerManager::OnGetChatKeySuccess(GetSquadChatKeyResponse* response, const Cookie&) {
    // Looked up again, because the player may have left his squad while the request was on its
    // way. Without a squad or a key, chat is turned off.
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    if (!response || !squad || response->ChatMessageEncryptionKey.empty()) {
        chatAdapter->Disable();
        return;
    }
    // The key and the receiver are set before the session starts, so that both are in place for
    // its first messages.
    chatAdapter->SetMessageEncryptionKey(response->ChatMessageEncryptionKey);
    chatAdapter->Enable(Bind(this, &SquadServerManager::OnNewSquadMsgs));
    chatAdapter->StartSession(ChatType::Alliance, squad->SquadID);
}

// No new attempt is scheduled here; EnablePolling connects again if it finds the session
// disconnected.
void SquadServerManager::OnGetChatKeyFailure(uint32_t, const Cookie&) {
    Service::Logger->Error("Failed to get chat key for squad!");
    chatAdapter->Disable();
}

bool SquadServerManager::CanPublishMessage() const {
    return chatAdapter->CanPublishMessage();
}

void SquadServerManager::PublishChatMessage(const std::string& text) {
    chatAdapter->PublishMessage(text);
}

void SquadServerManager::EnablePolling() {
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    if (!squad) {
        return;
    }
    // Must come before EnableAndPoll, which polls at once: the first request for a new squad has
    // to start from that squad's place and not the former one's. For the same squad the place is
    // kept.
    notifAdapter->FollowSquad(squad->SquadID);
    notifAdapter->EnableAndPoll(Bind(this, &SquadServerManager::OnNewSquadMsgs), GetPollFrequency());
    // SquadUpdated can come more than once for a squad, and a chat that is already connected or
    // connecting is left alone.
    if (chatAdapter->GetChatSessionState() == ChatConnectionState::Disconnected) {
        ConnectToChat();
    }
}

// Stops both sources but keeps the place in the feed, so polling enabled again for the same squad
// goes on from where it was.
void SquadServerManager::DisablePolling() {
    notifAdapter->Disable();
    chatAdapter->Disable();
}

float SquadServerManager::GetPollFrequency() const {
    // Read at the moment of the call, so SquadScreenOpen must already be set when
    // SquadScreenOpenedOrClosed is sent; otherwise the interval of the former state is used.
    return controller->StateManager->SquadScreenOpen ? controller->PullFrequencyChatOpen
                                                     : controller->PullFrequencyChatClosed;
}

void SquadServerManager::UpdatePollFrequency() {
    notifAdapter->AdjustPollFrequency(GetPollFrequency());
}

// Has no failure callback, so a refused request brings the controller nothing.
void SquadServerManager::UpdateSquadInvitesReceived() {
    auto* command = New<GetSquadInvitesCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, &SquadServerManager::OnGetSquadInvitesSuccess));
    Service::ServerAPI->Sync(command);
}

void SquadServerManager::OnGetSquadInvitesSuccess(GetSquadInvitesResponse* response, const Cookie&) {
    controller->HandleSquadInvitesReceived(response->SquadInvites);
}

// The callback travels with the command, so that each question gets its own answer.
class InvitesSentContext final : public Object {
public:
    explicit InvitesSentContext(SquadServerManager::InvitesSentCallback callback) : Callback(std::move(callback)) {}

    SquadServerManager::InvitesSentCallback Callback;
};

void SquadServerManager::UpdateSquadInvitesSentToPlayers(const std::vector<std::string>& playerIds,
                                                         InvitesSentCallback callback) {
    auto* command = New<GetSquadInvitesSentCommand>(New<GetSquadInvitesSentRequest>(playerIds));
    command->AddSuccessCallback(Bind(this, &SquadServerManager::OnGetSquadInvitesSentSuccess));
    command->AddFailureCallback(Bind(this, &SquadServerManager::OnGetSquadInvitesSentFailure));
    command->Context = New<InvitesSentContext>(std::move(callback));
    Service::ServerAPI->Sync(command);
}

void SquadServerManager::OnGetSquadInvitesSentSuccess(GetSquadInvitesSentResponse* response, const Cookie& cookie) {
    const auto* context = cookie.As<InvitesSentContext>();
    // A missing context gives an empty callback, and the controller still gets the answer.
    controller->HandleSquadInvitesSentToPlayers(response->PlayersWithPendingInvites,
                                                context ? context->Callback : InvitesSentCallback());
}

void SquadServerManager::OnGetSquadInvitesSentFailure(uint32_t, const Cookie& cookie) {
    const auto* context = cookie.As<InvitesSentContext>();
    // The empty optional tells the controller that the question failed, as distinct from an empty
    // list, which means that none of the players has an invite pending.
    controller->HandleSquadInvitesSentToPlayers(std::nullopt, context ? context->Callback : InvitesSentCallback());
}

void SquadServerManager::UpdateCurrentSquad() {
    auto* command = New<GetSquadCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, &SquadServerManager::OnUpdateSquadSuccess));
    command->AddFailureCallback(Bind(this, &SquadServerManager::OnUpdateSquadFailure));
    // Each fetch adds one and its success or failure handler takes one off. A squad fetch that
    // finds a new war goes from 1 to 0, back to 1 for the war, and to 0 with the war's answer.
    ++fetchesOnTheirWay;
    BattleController::SyncAskedAnywhere(command);
}

// Applies a squad fetch in order: an accepted application may first switch the current squad, then
// the data is filled in, the player's role is synced, and the war ids from before and after decide
// whether the war must be fetched too.
void SquadServerManager::OnUpdateSquadSuccess(SquadResponse* response, const Cookie&) {
    fetchesOnTheirWay = std::max(0, fetchesOnTheirWay - 1);
    Squad* squad = controller->StateManager->GetCurrentSquad();
    if (!squad) {
        // The player has no squad to fill, but the events still go out, because start-up waits for
        // the first of them.
        Service::EventManager->SendEvent(EventId::SquadUpdateCompleted);
        Service::EventManager->SendEvent(EventId::SquadDetailsUpdated);
        return;
    }
    // The feed's news of an accepted application names no squad, and it is the new squad's feed that tells it: the
    // squad that the server answers with is the one the player applied to, and the one he was in is left.
    if (!response->SquadId.empty() && response->SquadId != squad->SquadID &&
        controller->StateManager->SquadJoinRequestsPending.contains(response->SquadId)) {
        Squad* joined = Service::LeaderboardController->GetOrCreateSquad(response->SquadId);
        // The squad is filled first because the player's own entry is looked up among its members.
        // If he is not listed, 0 is passed as the entry's notification id.
        joined->FromObject(response->SquadData);
        const SquadMember* self = SquadUtils::GetSquadMemberById(joined, Service::CurrentPlayer->PlayerId);
        controller->OnApplicationAccepted(response->SquadId, self ? self->EntryNotificationId : 0);
        // Fetched again, since accepting the application changes the current squad and the rest of
        // this method must work on the new one.
        squad = controller->StateManager->GetCurrentSquad();
    }
    // Read before FromObject overwrites it, so that a change of war can be seen below.
    const std::string oldWarId = CurrentWarIdOf(squad);
    // An answer without a squad object leaves the squad's data as it was, and the steps below go
    // on with that.
    if (response->SquadData.IsObject()) {
        squad->FromObject(response->SquadData);
        // The server's record of the player's membership counts what he gave so far.
        if (response->SquadData["members"].IsArray()) {
            // Without a members list nothing in the answer replaces the session's own count, so it
            // is kept then.
            controller->StateManager->ForgetSessionDonations();
        }
        controller->OnCurrentSquadFetched();
    }
    controller->SyncCurrentPlayerRole();
    const std::string newWarId = CurrentWarIdOf(squad);
    SquadWarManager* war = controller->WarManager;
    // With "w1" before and "w2" now, "w2" is fetched; with "w1" both times it is fetched here only
    // if no war is loaded yet. Otherwise a war in its preparation phase is refreshed, and in the
    // remaining cases the chain ends here. When a war fetch is sent, its handlers send
    // SquadUpdateCompleted instead.
    if (!newWarId.empty() && (!war->CurrentSquadWar || newWarId != oldWarId)) {
        UpdateSquadWar(newWarId, false);
    } else if (war->GetCurrentStatus() == SquadWarStatusType::PhasePrep && !newWarId.empty()) {
        UpdateCurrentSquadWar();
    } else {
        Service::EventManager->SendEvent(EventId::SquadUpdateCompleted);
    }
    // Does not wait for the war: the squad's own details are already in place, even if a war fetch
    // is still on its way.
    Service::EventManager->SendEvent(EventId::SquadDetailsUpdated);
}

// Start-up waits for SquadUpdateCompleted, so a refusal that the squad commands take quietly must end it too.
void SquadServerManager::OnUpdateSquadFailure(uint32_t, const Cookie&) {
    fetchesOnTheirWay = std::max(0, fetchesOnTheirWay - 1);
    Service::EventManager->SendEvent(EventId::SquadUpdateCompleted);
}

void SquadServerManager::UpdateSquadWar(const std::string& warId, bool updateMemberWarData) {
    // False when a squad fetch has just found the war. The refreshes of a war already loaded pass
    // true and ask for the player's own war data as well.
    if (updateMemberWarData) {
        QueueUpdateCurrentMemberWarData();
    }
    auto* command = New<GetSquadWarStatusCommand>(New<GetSquadWarStatusRequest>(warId));
    command->AddSuccessCallback(Bind(this, &SquadServerManager::OnUpdateSquadWarSuccess));
    command->AddFailureCallback(Bind(this, &SquadServerManager::OnUpdateSquadWarFailure));
    ++fetchesOnTheirWay;
    Service::ServerAPI->Sync(command);
}

void SquadServerManager::OnUpdateSquadWarSuccess(GetSquadWarStatusResponse* response, const Cookie&) {
    fetchesOnTheirWay = std::max(0, fetchesOnTheirWay - 1);
    const SquadMsg* message = SquadMsgUtils::GenerateMessageFromGetSquadWarStatusResponse(response);
    // The war state is set before the event goes out, so that its listeners find the new war.
    controller->InitSquadWarState(message->CurrentSquadWarData);
    Service::EventManager->SendEvent(EventId::SquadUpdateCompleted);
}

// The war state stays as it was, but the chain must still end, or whoever waits for
// SquadUpdateCompleted would go on waiting.
void SquadServerManager::OnUpdateSquadWarFailure(uint32_t, const Cookie&) {
    fetchesOnTheirWay = std::max(0, fetchesOnTheirWay - 1);
    Service::EventManager->SendEvent(EventId::SquadUpdateCompleted);
}

void SquadServerManager::UpdateCurrentSquadWar() {
    if (!IsValidUpdateGameState()) {
        // The refresh is put off until the game state allows it. Being a single flag, it merges
        // several calls made meanwhile into one refresh, which OnEvent sends.
        waitingForHomeState = true;
        Service::EventManager->RegisterObserver(this, EventId::GameStateChanged);
        return;
    }
    if (const SquadWarData* war = controller->WarManager->CurrentSquadWar) {
        UpdateSquadWar(war->WarId, true);
    }
}

bool SquadServerManager::IsValidUpdateGameState() const {
    // Null when there is no state machine yet or no fitting current state, and both count as not
    // ready.
    const auto* state = Service::GameStateMachine ? Service::GameStateMachine->CurrentStateAs<IGameState>() : nullptr;
    return state && state->CanUpdateHomeContracts();
}

void SquadServerManager::QueueUpdateCurrentMemberWarData() {
    auto* command = New<GetSquadMemberWarDataCommand>(New<CurrentPlayerRequest>());
    command->AddSuccessCallback(Bind(this, &SquadServerManager::OnMemberWarDataSuccess));
    // Enqueued rather than synced; UpdateSquadWar syncs the status command right after it.
    Service::ServerAPI->Enqueue(command);
}

void SquadServerManager::OnMemberWarDataSuccess(SquadMemberWarDataResponse* response, const Cookie&) {
    // Goes straight to the war manager and takes no part in the count of fetches or in
    // SquadUpdateCompleted.
    controller->WarManager->UpdateCurrentMemberWarData(response);
}

EatResponse SquadServerManager::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::SquadServerMessage:
            OnServerMessages(cookie);
            break;
        case EventId::SquadUpdated:
            // The event carries the squad as its cookie, and a cookie without one means that the
            // player has none now.
            if (cookie.As<Squad>()) {
                EnablePolling();
            } else {
                DisablePolling();
                // A squad joined next, his old one again too, is followed from nothing.
                notifAdapter->FollowSquad({});
            }
            break;
        case EventId::SquadScreenOpenedOrClosed:
            UpdatePollFrequency();
            break;
        case EventId::WarPhaseChanged:
            UpdateCurrentSquadWar();
            if (cookie.TryAs<SquadWarStatusType>() == SquadWarStatusType::PhaseCooldown) {
                // The war is over in this phase, so the squad is fetched as well to bring its
                // current war id up to date.
                controller->UpdateCurrentSquad();
            }
            break;
        case EventId::SuccessfullyResumed:
            // A player without a squad has no chat session to bring back after the pause.
            if (controller->StateManager->GetCurrentSquad()) {
                chatAdapter->ReconnectSession();
            }
            break;
        case EventId::GameStateChanged:
            // The wait goes on through state changes until the state allows the refresh and a war
            // with an id is loaded. The flag and the registration are then dropped before the
            // request, so that one wait gives one refresh.
            if (waitingForHomeState && IsValidUpdateGameState()) {
                if (const SquadWarData* war = controller->WarManager->CurrentSquadWar; war && !war->WarId.empty()) {
                    waitingForHomeState = false;
                    Service::EventManager->UnregisterObserver(this, EventId::GameStateChanged);
                    UpdateSquadWar(war->WarId, true);
                }
            }
            break;
        default:
            break;
    }
    // The event is left uneaten, so that other observers get it too.
    return EatResponse::NotEaten;
}

void SquadServerManager::OnServerMessages(const Cookie& cookie) {
    const auto* pushed = cookie.TryAs<SquadServerMessage>();
    if (!pushed) {
        return;
    }
    // This member holds the references to the pushed messages until the next batch comes, while
    // the receivers are handed plain pointers.
    serverMessages.clear();
    bool numbered = false;
    for (const Json& raw : pushed->Messages) {
        SquadMsg* message = SquadMsgUtils::GenerateMessageFromServerMessageObject(raw);
        if (!message) {
            continue;
        }
        serverMessages.emplace_back(message);
        // One message with a feed id is enough to mark the whole batch as news of the feed.
        numbered = numbered || !message->NotifId.empty();
    }
    // Pushed news puts the next poll off, but leaves its place in the feed where it was: a pushed message may be
    // newer than others that the poll has still to bring, such as a mate's posted between the last poll and a
    // war attack whose own news comes with its answer, or anything of the squad's beside another squad's answer
    // to an application. The poll brings the pushed ones again, and the feed knows them by their ids.
    if (numbered) {
        notifAdapter->ResetPollTimer();
    }
    std::vector<SquadMsg*> delivered;
    for (const Ref<SquadMsg>& message : serverMessages) {
        delivered.push_back(message);
    }
    // Called even if no message could be read, so a receiver must accept an empty list.
    OnNewSquadMsgs(delivered);
}

}  // namespace kelvos
