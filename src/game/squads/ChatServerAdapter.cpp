#include "game/squads/ChatServerAdapter.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/chat/SwearFilter.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"

namespace kelvos {

namespace {

// The newest line of the squad's chat that the player was shown at his last look, by the hash of its envelope; kept
// for each side, as the chat filter's other marks are.
std::string SeenLinePrefKey() {
    const FactionType faction = Service::CurrentPlayer ? Service::CurrentPlayer->Faction() : FactionType::Invalid;
    return Concat("ChatFilterMessageSeenLine", ToString(faction));
}

}  // namespace

ChatServerAdapter::ChatServerAdapter()
    : chatWrapper(New<ChatWrapper>(Bind(this, &ChatServerAdapter::GetMessagesCallback),
                                   Bind(this, &ChatServerAdapter::OnConnectedCallback),
                                   Bind(this, &ChatServerAdapter::OnDisconnectedCallback))) {}

void ChatServerAdapter::Connect(const std::string& appId, const std::string& appVersion, int32_t historyLengthToFetch,
                                float keepAliveTick, const std::string& playerId) {
    ChatCryptographyUtils::StaticInit();
    queuedMessagesToPublish.clear();
    encryptedPlayerId = ChatCryptographyUtils::GetSHA256Hash(playerId);
    chatWrapper->InitAndConnect(appId, appVersion, historyLengthToFetch, keepAliveTick, encryptedPlayerId);
    LoadFilter();
}

// Word lists are edited by hand: a "\r" or an empty line must not become a word that is in every text.
void ChatServerAdapter::LoadFilter() {
    const std::string language = Service::Lang->ExtractLanguageFromLocale();
    std::vector<std::string> words;
    for (const std::string& line : LangUtils::GetWordsFromFileForLocale(CENSORED_WORDS_FILE, language)) {
        std::string word = Text::Trim(line, "\r");
        if (!word.empty()) {
            words.push_back(std::move(word));
        }
    }
    if (words.empty()) {
        Service::Logger->WarnFormat("No censored words for the language '{0}': chat is not filtered", language);
        return;
    }
    filter = New<SwearFilter>(std::move(words), CENSORED_WORD_REPLACEMENT, Service::Logger);
}

void ChatServerAdapter::SetMessageEncryptionKey(const std::string& key) {
    if (key.empty()) {
        Service::Logger->Error("Failed to update message encryption key, it's null or blank!");
        return;
    }
    messageEncryptionKey = key;
}

void ChatServerAdapter::StartSession(ChatType type, const std::string& channelId) {
    chatWrapper->StartSession(type, ChatCryptographyUtils::GetSHA256Hash(channelId));
}

ChatConnectionState ChatServerAdapter::GetChatSessionState() const {
    return chatWrapper->SessionState();
}

bool ChatServerAdapter::CanPublishMessage() const {
    return chatWrapper->SelectedChannelName().has_value();
}

void ChatServerAdapter::Enable(SquadMsgsCallback newCallback) {
    publishTimerDelay = GameConstants::PUBLISH_TIMER_DELAY > 0 ? static_cast<float>(GameConstants::PUBLISH_TIMER_DELAY)
                                                               : PUBLISH_TIMER_DELAY_DEFAULT;
    AbstractSquadServerAdapter::Enable(std::move(newCallback));
}

// Lines still queued belong to the squad that the player has left; sending them later would only log an error
// at every tick.
void ChatServerAdapter::Disable() {
    if (chatWrapper->SessionState() != ChatConnectionState::Disconnected) {
        chatWrapper->Reset();
    }
    if (filter) {
        filter->ResetTrie();
    }
    linesTaken.clear();
    linesHeard.clear();
    queuedMessagesToPublish.clear();
    StopPublishTimer();
    AbstractSquadServerAdapter::Disable();
}

void ChatServerAdapter::PopulateSquadMsgsReceived(const Json&) {
    Service::Logger->Error("The chat delivers by itself: use PopulateSquadMsgsReceivedFromChat");
}

void ChatServerAdapter::PublishMessage(const std::string& text) {
    if (text.empty()) {
        return;
    }
    SquadMsg* message = SquadMsgUtils::GenerateMessageFromChatMessage(filter ? filter->Filter(text) : text);
    if (callback) {
        callback({message});
    }
    queuedMessagesToPublish.emplace_back(message);
    switch (chatWrapper->SessionState()) {
        case ChatConnectionState::Disconnected:
            ReconnectSession();
            break;
        case ChatConnectionState::Connected:
            StartPublishTimer();
            break;
        case ChatConnectionState::Connecting:
            break;
    }
}

void ChatServerAdapter::ReconnectSession() {
    if (!GameConstants::HOSTED_CHAT_DISABLED) {
        chatWrapper->Reconnect();
    }
}

void ChatServerAdapter::StartPublishTimer() {
    if (publishTimerId == 0) {
        publishTimerId = Service::ViewTimerManager->CreateViewTimer(publishTimerDelay, true,
                                                                    Bind(this, &ChatServerAdapter::OnPublishTimer));
    }
}

void ChatServerAdapter::StopPublishTimer() {
    if (Service::ViewTimerManager) {
        Service::ViewTimerManager->EnsureTimerKilled(publishTimerId);
    }
    publishTimerId = 0;
}

void ChatServerAdapter::OnPublishTimer(uint32_t, const Cookie&) {
    if (queuedMessagesToPublish.empty()) {
        StopPublishTimer();
        return;
    }
    if (chatWrapper->SessionState() != ChatConnectionState::Connected) {
        Service::Logger->Error("Chat is not connected, messages cannot be published.");
        return;
    }
    PublishNext();
}

void ChatServerAdapter::PublishWaiting() {
    if (chatWrapper->SessionState() != ChatConnectionState::Connected) {
        return;
    }
    while (!queuedMessagesToPublish.empty()) {
        PublishNext();
    }
    StopPublishTimer();
    chatWrapper->SendNow();
}

void ChatServerAdapter::PublishNext() {
    const Ref<SquadMsg> message = queuedMessagesToPublish.front();
    queuedMessagesToPublish.pop_front();
    if (messageEncryptionKey.empty()) {
        Service::Logger->Error("Failed to send message, message encryption key is null or blank!");
        return;
    }
    auto* line = New<ChatMessageTO>();
    line->UserName = message->OwnerData ? message->OwnerData->PlayerName : std::string();
    line->Text = message->ChatData ? message->ChatData->Message : std::string();
    line->TimeStamp = Concat(message->TimeSent);
    const std::string envelope =
        ChatCryptographyUtils::GetEncryptedMessageWithIV(line->GetSerializedMessage(), messageEncryptionKey);
    if (envelope.empty()) {
        Service::Logger->Warn("Failed to send message, encryptedMessageWithIV is blank!");
        return;
    }
    // The line shows already: its echo is known by its envelope.
    IsNewLine(envelope);
    chatWrapper->PublishMessage(envelope);
    Service::EventManager->SendEvent(EventId::SquadChatSent);
}

void ChatServerAdapter::OnConnectedCallback() {
    if (!queuedMessagesToPublish.empty()) {
        StartPublishTimer();
    }
}

void ChatServerAdapter::GetMessagesCallback(const std::string&, const std::vector<std::string>& senders,
                                            const std::vector<Cookie>& messages) {
    list.clear();
    PopulateSquadMsgsReceivedFromChat(senders, messages);
    if (callback) {
        std::vector<SquadMsg*> delivered;
        for (const Ref<SquadMsg>& message : list) {
            delivered.push_back(message);
        }
        callback(delivered);
    }
}

void ChatServerAdapter::PopulateSquadMsgsReceivedFromChat(const std::vector<std::string>& senders,
                                                          const std::vector<Cookie>& messages) {
    if (messages.empty()) {
        return;
    }
    if (messageEncryptionKey.empty()) {
        Service::Logger->Error("Failed to update received messages, message encryption key is null or blank!");
        return;
    }
    const uint32_t now = Service::ServerAPI->ServerTime();
    // The lines up to the one that the player's last look marked, in the hub's order, were seen: the history that a
    // start brings again holds them.
    size_t seenUpTo = 0;
    if (const std::string seen = UserPlayerPrefsController::GetString(SeenLinePrefKey(), ""); !seen.empty()) {
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i].Is<std::string>() &&
                ChatCryptographyUtils::GetSHA256Hash(messages[i].As<std::string>()) == seen) {
                seenUpTo = i + 1;
            }
        }
    }
    for (size_t i = 0; i < messages.size() && i < senders.size(); ++i) {
        const std::string envelope = messages[i].Is<std::string>() ? messages[i].As<std::string>() : std::string();
        const std::string plain = envelope.empty()
                                      ? std::string()
                                      : ChatCryptographyUtils::DecryptMessageWithIV(envelope, messageEncryptionKey);
        const Json parsed = plain.starts_with('{') ? Json::Parse(plain) : Json();
        if (!parsed.IsObject()) {
            Service::Logger->WarnFormat("Decrypted chat message is invalid:{0}", plain);
            continue;
        }
        auto* line = New<ChatMessageTO>(parsed);
        if (filter) {
            line->Text = filter->Filter(line->Text);
        }
        SquadMsg* message = SquadMsgUtils::GenerateMessageFromChatServiceMessage(senders[i], line);
        if (!message) {
            continue;
        }
        // The time is the sender's word: a line from the future would stand below every line that follows it.
        message->TimeSent = std::min(message->TimeSent, now);
        // So is the name: a member who is found by the id that the chat service vouches for speaks as that member.
        if (const SquadMember* member = SquadUtils::GetSquadMemberById(Service::CurrentPlayer->Squad, senders[i])) {
            message->OwnerData->PlayerName = member->MemberName;
        }
        message->Seen = i < seenUpTo;
        if (IsNewLine(envelope)) {
            list.emplace_back(message);
            linesHeard.emplace_back(envelope, message);
            LetGoneLinesGo();
            while (linesHeard.size() > linesTaken.size()) {
                linesHeard.pop_front();
            }
        }
    }
}

// A handle counts its object until it goes, freed or not: the lines that the feed has let go are dropped.
void ChatServerAdapter::LetGoneLinesGo() {
    std::erase_if(linesHeard, [](const auto& heard) { return heard.second.Get() == nullptr; });
}

// The mark never goes back: a look at a feed that has let the newest lines go by their stamps, while older ones stay,
// leaves it on the newer line that an earlier look showed.
void ChatServerAdapter::MarkShownLinesAsSeen() {
    LetGoneLinesGo();
    const std::vector<Ref<SquadMsg>>& shown = Service::SquadController->MsgManager->GetExistingMessages();
    for (auto heard = linesHeard.rbegin(); heard != linesHeard.rend(); ++heard) {
        const SquadMsg* line = heard->second.Get();
        if (line && std::ranges::any_of(shown, [line](const Ref<SquadMsg>& held) { return held.Get() == line; })) {
            if (!IsBeforeTheMark(heard->first)) {
                UserPlayerPrefsController::SetString(SeenLinePrefKey(),
                                                     ChatCryptographyUtils::GetSHA256Hash(heard->first));
            }
            return;
        }
    }
}

// Whether the line marked came after this one in the hub's order, as the lines taken keep it; a mark that they no
// longer hold lies before all of them.
bool ChatServerAdapter::IsBeforeTheMark(const std::string& envelope) const {
    const std::string seen = UserPlayerPrefsController::GetString(SeenLinePrefKey(), "");
    if (seen.empty()) {
        return false;
    }
    bool passed = false;
    for (const std::string& taken : linesTaken) {
        passed = passed || taken == envelope;
        if (ChatCryptographyUtils::GetSHA256Hash(taken) == seen) {
            return passed && taken != envelope;
        }
    }
    return false;
}

bool ChatServerAdapter::HasSeenMark() const {
    return !UserPlayerPrefsController::GetString(SeenLinePrefKey(), "").empty();
}

// A line is its sealed envelope, which the hub hands on as it was sent, with an initialisation vector of its own: the
// history that a connection brings again, and the echo of the player's own line, are known by it, whatever the
// senders' clocks stamped inside, so that no line is taken for another by its time.
bool ChatServerAdapter::IsNewLine(const std::string& envelope) {
    if (std::ranges::find(linesTaken, envelope) != linesTaken.end()) {
        return false;
    }
    linesTaken.push_back(envelope);
    // Twice what a channel's history holds: a line forgotten comes back at most once more, and none is lost.
    const size_t kept =
        2 * static_cast<size_t>(std::max(chatWrapper->HistoryLengthToFetch(), ChatWrapper::DEFAULT_HISTORY_LENGTH));
    while (linesTaken.size() > kept) {
        linesTaken.pop_front();
    }
    return true;
}

}  // namespace kelvos
