/*
 * Polls a source of squad messages in a loop: a poll's answer or failure arms a one-shot timer,
 * and the timer sends the next poll. The base class keeps the loop, the callback and the received
 * messages, and leaves the request and the reading of its answer to the derived adapter.
 * SquadNotifAdapter keeps its place in the feed in one request object that its polls share, and
 * moves it forward as it reads an answer.
 */
#include "game/squads/SquadServerAdapters.h"

#include "game/battle/record/BattleRecord.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/SquadCommands.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/records/SquadMsg.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

void AbstractSquadServerAdapter::EnableAndPoll(SquadMsgsCallback newCallback, float frequency) {
    if (frequency <= 0) {
        return;
    }
    Enable(std::move(newCallback));
    // A null callback leaves a disabled adapter disabled, so nothing is polled. One already
    // enabled keeps its callback but takes the new frequency and polls again.
    if (enabled) {
        pollFrequency = frequency;
        Poll();
    }
}

void AbstractSquadServerAdapter::Enable(SquadMsgsCallback newCallback) {
    if (newCallback && !enabled) {
        callback = std::move(newCallback);
        enabled = true;
    }
}

void AbstractSquadServerAdapter::Disable() {
    callback = nullptr;
    list.clear();
    DisableTimer();
}

void AbstractSquadServerAdapter::AdjustPollFrequency(float frequency) {
    if (frequency > 0) {
        pollFrequency = frequency;
    }
    ResetPollTimer();
}

void AbstractSquadServerAdapter::ResetPollTimer() {
    if (timerId == 0) {
        return;
    }
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    ArmPollTimer();
}

void AbstractSquadServerAdapter::OnPollFinished(const Json& response) {
    list.clear();
    PopulateSquadMsgsReceived(response);
    if (callback) {
        // The list holds the references and is emptied by the next answer or by Disable, so a
        // receiver that keeps a message longer needs a reference of its own.
        std::vector<SquadMsg*> delivered;
        for (const Ref<SquadMsg>& message : list) {
            delivered.push_back(message);
        }
        callback(delivered);
    }
    // An answer that comes back after Disable must not start polling again with nobody to hear it.
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    if (enabled) {
        ArmPollTimer();
    }
}

void AbstractSquadServerAdapter::OnPollFailed() {
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    if (enabled) {
        ArmPollTimer();
    }
}

void AbstractSquadServerAdapter::DisableTimer() {
    Service::ViewTimerManager->EnsureTimerKilled(timerId);
    enabled = false;
}

void AbstractSquadServerAdapter::ArmPollTimer() {
    timerId = Service::ViewTimerManager->CreateViewTimer(pollFrequency, false,
                                                         Bind(this, &AbstractSquadServerAdapter::OnPollTimer));
}

void AbstractSquadServerAdapter::OnPollTimer(uint32_t, const Cookie&) {
    // The timer has fired and will not fire again; with the id at 0, ResetPollTimer leaves the
    // poll on its way alone.
    timerId = 0;
    Poll();
}

SquadNotifAdapter::SquadNotifAdapter() : request(New<GetSquadNotifsRequest>()) {
    request->BattleVersion = BattleRecord::BATTLE_VERSION;
}

void SquadNotifAdapter::SetNotifStartDate(uint32_t date) {
    request->Since = date;
}

uint32_t SquadNotifAdapter::NotifStartDate() const {
    return request->Since;
}

int64_t SquadNotifAdapter::PolledUpTo() const {
    // With the place at 40 and two polls sent, the first answer may bring 41 to 45; the result
    // stays 40, since the second was asked from there, and becomes 45 once that has answered too.
    return pollsInFlight > 0 ? std::min(askedAfter, request->AfterId) : request->AfterId;
}

void SquadNotifAdapter::FollowSquad(const std::string& squadId) {
    if (squadId != squadFollowed) {
        squadFollowed = squadId;
        request->AfterId = 0;
    }
}

void SquadNotifAdapter::Poll() {
    askedAfter = pollsInFlight > 0 ? std::min(askedAfter, request->AfterId) : request->AfterId;
    ++pollsInFlight;
    auto* command = New<GetSquadNotifsCommand>(request);
    command->AddSuccessCallback(Bind(this, &SquadNotifAdapter::OnGetNotifs));
    command->AddFailureCallback(Bind(this, &SquadNotifAdapter::OnGetNotifsFailed));
    Service::ServerAPI->Sync(command);
}

void SquadNotifAdapter::OnGetNotifs(SquadNotifsResponse* response, const Cookie&) {
    // Counted down before the messages are delivered, so that a receiver asking PolledUpTo gets
    // the new place if no other poll is on its way.
    pollsInFlight = std::max(pollsInFlight - 1, 0);
    OnPollFinished(Json(Json::Array(response->Notifs)));
}

void SquadNotifAdapter::OnGetNotifsFailed(uint32_t, const Cookie&) {
    pollsInFlight = std::max(pollsInFlight - 1, 0);
    OnPollFailed();
}

void SquadNotifAdapter::PopulateSquadMsgsReceived(const Json& response) {
    for (const Json& notification : response.Items()) {
        SquadMsg* message = SquadMsgUtils::GenerateMessageFromNotifObject(notification);
        if (!message) {
            continue;
        }
        list.emplace_back(message);
        request->Since = std::max(request->Since, message->TimeSent);
        request->AfterId = std::max(request->AfterId, message->ServerOrder());
    }
}

}  // namespace kelvos
