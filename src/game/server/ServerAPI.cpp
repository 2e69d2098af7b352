/*
 * Stamps commands with the estimated server time, gathers them in a queue and hands them to the
 * dispatcher as batches. Sync tries to send the queue at once, the frame tick sends it after a
 * delay, Async goes around it, and Flush does not wait for the batch in flight. SetDispatcher must
 * come before SetAuth and StartSession, which both write into the dispatcher. From StartSession
 * on, each frame refreshes the clock before it decides whether anything is due.
 */
#include "game/server/ServerAPI.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/server/AbstractCommand.h"
#include "game/server/Batch.h"
#include "game/server/Dispatcher.h"
#include "game/server/ICommand.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"

namespace kelvos {
namespace {

const char* DesyncMessageId(DesyncType type) {
    switch (type) {
        case DesyncType::BatchMaxRetry:
            return "DESYNC_BATCH_MAX_RETRY";
        case DesyncType::CommandMaxRetry:
            return "DESYNC_COMMAND_MAX_RETRY";
        case DesyncType::ReceiptVerificationFailed:
            return "DESYNC_RECEIPT_FAILED";
        case DesyncType::CriticalCommandFail:
            break;
    }
    return "DESYNC_CRITICAL_COMMAND_FAIL";
}

}  // namespace

ServerAPI::ServerAPI(const std::string& baseUrl, uint32_t protocolVersion, Engine* routineHost,
                     DesynHandler desyncHandler, MessageHandler messageHandler,
                     UnsupportedDeviceHandler unsupportedDeviceHandler)
    : SessionId(Crypto::NewGuid()),
      desyncHandler(std::move(desyncHandler)),
      messageHandler(std::move(messageHandler)),
      unsupportedDeviceHandler(std::move(unsupportedDeviceHandler)),
      protocolVersion(protocolVersion) {
    SetDispatcher(baseUrl, routineHost);
    RequestId::Reset();
    Service::ServerAPI = this;
}

void ServerAPI::SetDispatcher(const std::string& baseUrl, Engine* routineHost) {
    Service::Logger->Debug("Dispatcher URL set to " + baseUrl);
    dispatcher = New<Dispatcher>(Format("{0}/batch/json", baseUrl), routineHost, PICKUP_MESSAGES, this);
}

void ServerAPI::SetAuth(const std::string& authKey) {
    dispatcher->AuthKey = authKey;
}

void ServerAPI::SetKeepAlive(ICommand* command, float waitTime) {
    keepAliveCommand = command;
    keepAliveWaitTime = waitTime;
}

void ServerAPI::StartSession(uint32_t loginTime) {
    dispatcher->LastLoginTime = loginTime;
    serverTimeOffset = GameUtils::GetTimeDifferenceSafe(loginTime, DateUtils::GetNowSeconds()) - CLOCK_SAFETY_SECONDS;
    serverTime = loginTime;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ServerAPI::Enqueue(ICommand* command) {
    command->SetTime(serverTime);
    // The keep-alive is one reused object, so it waits in the queue at most once, though its time
    // is renewed. Other commands are added even when already present.
    if (command != keepAliveCommand || !Contains(queue, command)) {
        queue.emplace_back(command);
    }
    // Zero means that nothing is waiting, so the oldest command sets the pace. With commands
    // queued at 100, 101 and 102, the frame tick tries to send all three from 103 on, if the last
    // dispatch was by 100.
    if (firstCommandQueuedTime == 0) {
        firstCommandQueuedTime = serverTime;
    }
}

void ServerAPI::Sync(ICommand* command) {
    Enqueue(command);
    TryDispatchQueue();
}

void ServerAPI::Sync(ICommand* command, uint32_t actedAt) {
    Enqueue(command);
    // Never later than a command queued now.
    command->SetTime(std::min(actedAt, serverTime));
    TryDispatchQueue();
}

void ServerAPI::Async(ICommand* command) {
    if (Enabled) {
        AsyncEvenIfDisabled(command);
    }
}

void ServerAPI::AsyncEvenIfDisabled(ICommand* command) {
    command->SetTime(serverTime);
    auto* batch = New<Batch>();
    batch->Commands.emplace_back(command);
    batch->Sync = false;
    dispatcher->Exec(batch);
}

void ServerAPI::TryDispatchQueue() {
    if (!Enabled || queue.empty() || !dispatcher->IsFree()) {
        return;
    }
    // Reset only past the checks above: after an early return the old mark stays, and later frames
    // try again.
    firstCommandQueuedTime = 0;
    lastDispatchTime = serverTime;
    // The exchange empties the queue before Exec runs, so a command queued during that call joins
    // the next batch.
    dispatcher->Exec(New<Batch>(std::exchange(queue, {})));
}

void ServerAPI::Flush() {
    if (!Enabled || queue.empty() || outOfStep) {
        return;
    }
    if (dispatcher->IsFree()) {
        TryDispatchQueue();
        return;
    }
    firstCommandQueuedTime = 0;
    lastDispatchTime = serverTime;
    // Outside the lock, which the batch on its way still holds.
    auto* batch = New<Batch>(std::exchange(queue, {}));
    batch->Sync = false;
    if (const Batch* onItsWay = dispatcher->BatchOnItsWay()) {
        batch->Repeated = onItsWay->Commands;
    }
    dispatcher->Exec(batch);
}

void ServerAPI::OnViewFrameTime(float) {
    UpdateServerTime();
    const float silence = SecondsSince(lastDispatchTime);
    if (silence < QUEUE_DISPATCH_DELAY) {
        return;
    }
    // Silence keeps growing while a busy dispatcher holds the queue back. The separate keep-alive
    // time stops the command from being synced again on every such frame.
    if (keepAliveCommand && silence >= keepAliveWaitTime && SecondsSince(lastKeepAliveTime) >= keepAliveWaitTime) {
        lastKeepAliveTime = serverTime;
        Sync(keepAliveCommand);
    } else if (SecondsSince(firstCommandQueuedTime) >= QUEUE_DISPATCH_DELAY) {
        TryDispatchQueue();
    }
}

void ServerAPI::UpdateServerTime() {
    serverTimePrecise = DateUtils::GetNowSecondsPrecise();
    const uint32_t estimate = GameUtils::GetModifiedTimeSafe(DateUtils::GetNowSeconds(), serverTimeOffset);
    // The login time is the floor, because the safety margin alone would start the clock too
    // early. With a login at 1000 and a device clock then at 1000, the offset is -4: at device
    // time 1002 the estimate is 998 and 1000 is used, until the estimate catches up at 1004.
    serverTime = std::max(estimate, dispatcher->LastLoginTime);
}

bool ServerAPI::MatchProtocolVersion(uint32_t serverVersion) {
    if (serverVersion == protocolVersion) {
        return true;
    }
    outOfStep = true;
    const std::string message =
        Format("Protocol version mismatch. Client: {0}, Server: {1}", protocolVersion, serverVersion);
    desyncHandler(message, 0, protocolVersion > serverVersion ? ProtocolResult::Higher : ProtocolResult::Lower);
    return false;
}

bool ServerAPI::HandleUnsupportedDeviceTypes(const std::vector<Data>& data) {
    return unsupportedDeviceHandler(data);
}

void ServerAPI::SendMessages(const Json& messages) {
    messageHandler(messages);
}

void ServerAPI::Desync(DesyncType type, uint32_t status) {
    // Set before the handler is called, so that a Flush made from within it already sends nothing.
    outOfStep = true;
    const std::string reason = LangUtils::ProcessStringWithNewlines(Service::Lang->Get(DesyncMessageId(type)));
    desyncHandler(Concat(reason, "\n\n", Service::Lang->Get("DESYNC_STATUS", status), "\n\n"), status,
                  ProtocolResult::Match);
}

}  // namespace kelvos
