/*
 * Merges each delivered batch of squad messages into one feed in send-time order and passes the
 * news on. OnNewSquadMsgs drops repeats, sorts, thins and trims the feed, then splits the batch:
 * what can be placed goes through Hand at once, and the rest queues in awaitingFetch until OnEvent
 * or a later merge finds no fetch running. Single removals go through RemoveMsg, which takes a
 * message out of the list and the id index and notes its id in goneIds, so that a later poll
 * cannot bring it back. Enable subscribes to deliveries; Destroy empties the feed and lets go of
 * the controller, after which further batches are ignored.
 */
#include "game/squads/SquadMsgManager.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/GameConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServerAdapters.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

SquadMsgManager::SquadMsgManager(SquadController* controller) : controller(controller) {}

void SquadMsgManager::Enable() {
    controller->ServerManager->AddSquadMsgCallback(Bind(this, &SquadMsgManager::OnNewSquadMsgs));
    Service::EventManager->RegisterObserver(this, EventId::SquadUpdateCompleted);
    registered = true;
}

void SquadMsgManager::Destroy() {
    // The flag lets Destroy run without Enable, or a second time, without unregistering what is
    // not registered.
    if (registered) {
        Service::EventManager->UnregisterObserver(this, EventId::SquadUpdateCompleted);
        registered = false;
    }
    ClearAllMsgs();
    // A batch or event that still arrives after this finds no controller and returns early.
    controller = nullptr;
    observers.clear();
}

void SquadMsgManager::RegisterObserver(ISquadMsgDisplay* observer) {
    const auto same = [observer](const Ref<ISquadMsgDisplay>& each) { return each.Get() == observer; };
    // Null and an observer already listed are ignored, so a display gets each batch once however
    // often it registers.
    if (observer && std::ranges::none_of(observers, same)) {
        observers.emplace_back(observer);
    }
}

void SquadMsgManager::UnregisterObserver(ISquadMsgDisplay* observer) {
    std::erase_if(observers, [observer](const Ref<ISquadMsgDisplay>& each) { return each.Get() == observer; });
}

void SquadMsgManager::OnNewSquadMsgs(const std::vector<SquadMsg*>& messages) {
    if (messages.empty() || !controller) {
        return;
    }
    msgsToProcess.clear();
    for (SquadMsg* message : messages) {
        if (!message) {
            continue;
        }
        // The id index grows inside this loop, so a repeat within one batch is caught as well as
        // one from an earlier batch. A message without an id cannot be recognised and is added
        // each time.
        if (IsKnown(message)) {
            continue;
        }
        msgs.emplace_back(message);
        msgsToProcess.emplace_back(message);
        // Link looks the request up in msgsByIds, so a request in the same batch has to come
        // before its donation to be linked.
        Link(message);
        if (!message->NotifId.empty()) {
            msgsByIds[message->NotifId] = message;
        }
    }
    // This has to follow the loop: the poll position may already cover ids in this very batch, and
    // forgetting them first would let a removed message back in as new.
    ForgetGoneUpTo(controller->ServerManager->NotifAdapter()->PolledUpTo());
    if (msgsToProcess.empty()) {
        return;
    }
    // Both sorts are stable, so messages that SortMsg calls equal keep the order in which they
    // arrived.
    const auto before = [](const Ref<SquadMsg>& a, const Ref<SquadMsg>& b) { return SortMsg(a, b) < 0; };
    std::ranges::stable_sort(msgs, before);
    std::ranges::stable_sort(msgsToProcess, before);

    // The reactions see the whole batch: a new message that the trim takes off is still news to the squad state.
    const std::vector<Ref<SquadMsg>> batch = msgsToProcess;
    LetEarlierComingsAndGoingsGo();
    TrimMessages();
    std::vector<Ref<SquadMsg>> ready;
    // The batch is sorted, so a request joins awaitingFetch before its donation is tested. With
    // both sent at second 100, SortMsg puts the request first, and the donation then finds it in
    // the queue and waits behind it.
    for (const Ref<SquadMsg>& message : batch) {
        (AwaitsAFetch(message) ? awaitingFetch : ready).push_back(message);
    }
    Hand(ready);
    // The reactions have asked for what this batch needs; with nothing on its way, nothing more is coming.
    if (controller && !controller->ServerManager->IsFetchingSquad()) {
        HandAwaited();
    }
}

EatResponse SquadMsgManager::OnEvent(EventId id, const Cookie&) {
    // The event alone is not enough: while another squad fetch still runs, the queue keeps waiting
    // for the next event.
    if (id == EventId::SquadUpdateCompleted && controller && !controller->ServerManager->IsFetchingSquad()) {
        HandAwaited();
    }
    return EatResponse::NotEaten;
}

void SquadMsgManager::HandAwaited() {
    if (!awaitingFetch.empty()) {
        // The queue is emptied before the handing starts, so a nested call cannot hand the same
        // messages twice, and messages queued meanwhile go into a fresh list.
        Hand(std::exchange(awaitingFetch, {}));
    }
}

void SquadMsgManager::Hand(const std::vector<Ref<SquadMsg>>& messages) {
    if (messages.empty() || !controller) {
        return;
    }
    controller->OnNewSquadMsgsReceived(messages);
    std::vector<SquadMsg*> shown;
    for (const Ref<SquadMsg>& message : messages) {
        // The feed is consulted after the reactions have run, so messages that were trimmed, or
        // that a reaction has just removed, do not reach the displays.
        if (Contains(msgs, message)) {
            shown.push_back(message);
        }
    }
    if (shown.empty()) {
        return;
    }
    // The loop walks a copy, as a display may register or unregister observers while it handles
    // the messages.
    const std::vector<Ref<ISquadMsgDisplay>> displays = observers;
    for (const Ref<ISquadMsgDisplay>& display : displays) {
        display->ProcessNewMessages(shown);
    }
}

bool SquadMsgManager::AwaitsAFetch(const SquadMsg* message) const {
    if (message->Type == SquadMsgType::TroopDonation) {
        const std::string requestId = message->DonationData ? message->DonationData->RequestId : std::string();
        return !requestId.empty() && std::ranges::any_of(awaitingFetch, [&requestId](const Ref<SquadMsg>& each) {
            return each->NotifId == requestId;
        });
    }
    if (message->Type != SquadMsgType::TroopRequest && message->Type != SquadMsgType::Promotion &&
        message->Type != SquadMsgType::Demotion) {
        return false;
    }
    const Squad* squad = controller->StateManager->GetCurrentSquad();
    // Without a squad to compare with, or a player named, waiting would settle nothing, so the
    // message goes on at once.
    if (!squad || !message->OwnerData) {
        return false;
    }
    if (!SquadUtils::IsPlayerInSquad(message->OwnerData->PlayerId, squad)) {
        return true;
    }
    // From here the player is a known member, so a promotion, a demotion or an ordinary troop
    // request is ready; a war request still has its war to check.
    if (!message->RequestData || !message->RequestData->IsWarRequest()) {
        return false;
    }
    const SquadWarData* war = controller->WarManager->CurrentSquadWar.Get();
    return !war || war->WarId != message->RequestData->WarId;
}

void SquadMsgManager::Link(SquadMsg* message) {
    if (message->Type != SquadMsgType::TroopDonation || !message->DonationData) {
        return;
    }
    const std::string& requestId = message->DonationData->RequestId;
    // An entry is made only under the id of a request that is in the index, and RemoveMsg erases
    // it together with that request.
    if (!requestId.empty() && msgsByIds.contains(requestId)) {
        linkedMsgs[requestId].emplace_back(message);
    }
}

bool SquadMsgManager::IsKnown(const SquadMsg* message) const {
    return !message->NotifId.empty() && (msgsByIds.contains(message->NotifId) || goneIds.contains(message->NotifId));
}

void SquadMsgManager::ForgetGoneUpTo(int64_t polledUpTo) {
    // With the polls at 40, an id numbered 40 is dropped and one numbered 41 is kept.
    std::erase_if(goneIds, [polledUpTo](const auto& gone) { return gone.second <= polledUpTo; });
}

SquadMsg* SquadMsgManager::GetMsgById(const std::string& notifId) const {
    const auto found = msgsByIds.find(notifId);
    return found != msgsByIds.end() ? found->second.Get() : nullptr;
}

void SquadMsgManager::LetEarlierComingsAndGoingsGo() {
    // Gives the type and player as one key, so joins and leaves are counted apart. An empty key
    // marks a message this rule leaves alone: another type, no player, or no positive server
    // number.
    const auto key = [](const SquadMsg* message) {
        const bool comesOrGoes = message->Type == SquadMsgType::Join || message->Type == SquadMsgType::Leave;
        return comesOrGoes && message->OwnerData && !message->OwnerData->PlayerId.empty() && message->ServerOrder() > 0
                   ? Concat(ToString(message->Type), " ", message->OwnerData->PlayerId)
                   : std::string();
    };
    // By the server's order, as two of them may share a second.
    std::unordered_map<std::string, int64_t> newest;
    for (const Ref<SquadMsg>& message : msgs) {
        if (const std::string kind = key(message); !kind.empty()) {
            // A new key starts at 0, below any number that gets here. Joins of one player numbered
            // 5 and 9 leave 9, and the one numbered 5 is then taken out.
            newest[kind] = std::max(newest[kind], message->ServerOrder());
        }
    }
    // Collected first and removed afterwards, because RemoveMsg erases from the list being walked.
    std::vector<Ref<SquadMsg>> earlier;
    for (const Ref<SquadMsg>& message : msgs) {
        if (const std::string kind = key(message); !kind.empty() && message->ServerOrder() < newest[kind]) {
            earlier.push_back(message);
        }
    }
    for (const Ref<SquadMsg>& message : earlier) {
        RemoveMsg(message, true);
        std::erase(msgsToProcess, message);
    }
}

// A donation stays as long as the request it answers, so the oldest are walked and each request takes its
// donations with it; a donation without a kept request is never trimmed.
void SquadMsgManager::TrimMessages() {
    const int32_t limit = controller->MessageLimit;
    const int32_t count = static_cast<int32_t>(msgs.size());
    if (count <= limit) {
        return;
    }
    std::vector<Ref<SquadMsg>> marked;
    // With 53 messages and a limit of 50, this visits indexes 2, 1 and 0. One that outlasts the
    // limit is skipped and no newer one goes in its place, so the feed may stay above the limit.
    for (int32_t i = count - limit - 1; i >= 0; --i) {
        SquadMsg* message = msgs[static_cast<size_t>(i)];
        if (OutlastsTheLimit(message)) {
            continue;
        }
        marked.emplace_back(message);
        if (const auto linked = linkedMsgs.find(message->NotifId);
            !message->NotifId.empty() && linked != linkedMsgs.end()) {
            // The donations are copied out now, as removing the request erases its entry in
            // linkedMsgs. They go even when they are among the newest messages.
            marked.insert(marked.end(), linked->second.begin(), linked->second.end());
        }
    }
    for (const Ref<SquadMsg>& message : marked) {
        RemoveMsg(message, false);
        std::erase(msgsToProcess, message);
    }
}

void SquadMsgManager::RemoveMsgsByType(const std::string& playerId, const std::vector<SquadMsgType>& types) {
    for (size_t i = msgs.size(); i-- > 0;) {
        // RemoveMsg calls the displays, which may remove further messages, so the index is checked
        // again against the present size.
        if (i >= msgs.size()) {
            continue;
        }
        SquadMsg* message = msgs[i];
        if (message->OwnerData && message->OwnerData->PlayerId == playerId &&
            std::ranges::find(types, message->Type) != types.end()) {
            RemoveMsg(message, true);
        }
    }
}

void SquadMsgManager::RemoveMsg(SquadMsg* message, bool notifyObservers) {
    std::erase(msgs, message);
    if (!message->NotifId.empty()) {
        msgsByIds.erase(message->NotifId);
        linkedMsgs.erase(message->NotifId);
        // IsKnown also looks here, so the id stays refused until the polls pass its number. A
        // removed message that still waits in awaitingFetch reaches the reactions later, but not
        // the displays.
        goneIds[message->NotifId] = message->ServerOrder();
    }
    if (notifyObservers) {
        const std::vector<Ref<ISquadMsgDisplay>> displays = observers;
        for (const Ref<ISquadMsgDisplay>& display : displays) {
            display->RemoveMessage(message);
        }
    }
}

void SquadMsgManager::ClearAllMsgs() {
    msgs.clear();
    awaitingFetch.clear();
    msgsByIds.clear();
    msgsToProcess.clear();
    linkedMsgs.clear();
    // With these ids gone too, messages of the cleared feed are accepted as new if they are
    // delivered again.
    goneIds.clear();
}

bool SquadMsgManager::OutlastsTheLimit(const SquadMsg* message) {
    // An application stays until its answer, or its applicant's leave, takes it, as it stays in the server's feed:
    // an officer may still answer it however busy the feed has been.
    return message->Type == SquadMsgType::TroopDonation || message->Type == SquadMsgType::JoinRequest;
}

int32_t SquadMsgManager::SortMsg(const SquadMsg* a, const SquadMsg* b) {
    if (a->TimeSent != b->TimeSent) {
        return a->TimeSent < b->TimeSent ? -1 : 1;
    }
    const bool aDonation = a->DonationData.has_value();
    const bool bDonation = b->DonationData.has_value();
    // Within one second a donation sorts after anything that is not one, which keeps it behind the
    // request it answers.
    if (aDonation != bDonation) {
        return aDonation ? 1 : -1;
    }
    if (GameConstants::HOSTED_CHAT_COMPLEX_COMPARE_ENABLED && a->ChatData && b->ChatData) {
        return a->ChatData->Message.compare(b->ChatData->Message) < 0   ? -1
               : a->ChatData->Message.compare(b->ChatData->Message) > 0 ? 1
                                                                        : 0;
    }
    return 0;
}

}  // namespace kelvos
