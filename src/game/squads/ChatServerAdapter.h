#pragma once

#include "game/squads/SquadServerAdapters.h"
#include "game/squads/chat/ChatWrapper.h"

namespace kelvos {

class SwearFilter;

// The squad's chat as a source of squad messages. It joins the hosted chat under the hashed player id and the
// squad's channel under the hashed squad id, encrypts each own line under the squad's key and sends at most one
// per publish tick, and decrypts and filters the lines that arrive, each once. Own lines show before they are sent.
class ChatServerAdapter final : public AbstractSquadServerAdapter {
public:
    static constexpr const char* CENSORED_WORDS_FILE = "censored-words/bad-words-{0}";
    static constexpr const char* CENSORED_WORD_REPLACEMENT = "**** ";
    static constexpr float PUBLISH_TIMER_DELAY_DEFAULT = 2.0f;

    ChatServerAdapter();

    void Connect(const std::string& appId, const std::string& appVersion, int32_t historyLengthToFetch,
                 float keepAliveTick, const std::string& playerId);
    // An empty key is refused and the old one stays.
    void SetMessageEncryptionKey(const std::string& key);
    void StartSession(ChatType type, const std::string& channelId);
    ChatConnectionState GetChatSessionState() const;
    bool CanPublishMessage() const;
    void PublishMessage(const std::string& text);
    // Sends every line still queued at once, as the game is about to be thrown away: the player saw them said.
    void PublishWaiting();
    void ReconnectSession();

    void Enable(SquadMsgsCallback callback) override;
    void Disable() override;
    void Poll() override {}
    void PopulateSquadMsgsReceived(const Json& response) override;

    // The wrapper's callbacks.
    void GetMessagesCallback(const std::string& channelName, const std::vector<std::string>& senders,
                             const std::vector<Cookie>& messages);
    void OnConnectedCallback();
    void OnDisconnectedCallback() {}

    // The player has looked at the chat's lines: those that the feed shows are seen, after a start as well, by the
    // newest of them in the order in which the hub handed them on, which is its own whatever the senders' clocks
    // stamped inside. A look that shows no line leaves the mark of the last one.
    void MarkShownLinesAsSeen();
    // Whether a look has marked a line; before one, only the lines' stamps are left to tell what is new.
    bool HasSeenMark() const;

    ChatWrapper* Wrapper() const { return chatWrapper; }
    const std::string& EncryptedPlayerId() const { return encryptedPlayerId; }
    size_t QueuedMessageCount() const { return queuedMessagesToPublish.size(); }
    bool IsPublishTimerRunning() const { return publishTimerId != 0; }

private:
    void LoadFilter();
    void StartPublishTimer();
    void StopPublishTimer();
    void OnPublishTimer(uint32_t id, const Cookie& cookie);
    void PublishNext();
    void PopulateSquadMsgsReceivedFromChat(const std::vector<std::string>& senders,
                                           const std::vector<Cookie>& messages);
    // Whether the line has not come before, or been sent by the player: it is then taken.
    bool IsNewLine(const std::string& envelope);
    void LetGoneLinesGo();
    bool IsBeforeTheMark(const std::string& envelope) const;

    Ref<ChatWrapper> chatWrapper;
    uint32_t publishTimerId = 0;
    float publishTimerDelay = PUBLISH_TIMER_DELAY_DEFAULT;
    std::deque<Ref<SquadMsg>> queuedMessagesToPublish;
    // The envelopes of the lines taken and sent, the latest last.
    std::deque<std::string> linesTaken;
    // The lines taken from the hub, with their envelopes, in the order in which it handed them on; a line that the feed
    // has let go is nobody's to mark.
    std::deque<std::pair<std::string, Weak<SquadMsg>>> linesHeard;
    std::string encryptedPlayerId;
    std::string messageEncryptionKey;
    Ref<SwearFilter> filter;
};

}  // namespace kelvos
