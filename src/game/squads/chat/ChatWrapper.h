#pragma once

#include "game/core/time/TimeObservers.h"
#include "runtime/kits/IChat.h"

namespace kelvos {

class Json;

KELVOS_ENUM(ChatConnectionState, Connecting, Connected, Disconnected);
KELVOS_ENUM(ChatType, Shard, Alliance, Raid);

// One line of squad chat as it travels, before encryption and after decryption.
class ChatMessageTO final : public Object {
public:
    static constexpr const char* USER_NAME = "userName";
    static constexpr const char* TEXT = "text";
    static constexpr const char* TIMESTAMP = "timestamp";

    ChatMessageTO() = default;
    // Anything but an object leaves every field empty.
    explicit ChatMessageTO(const Json& obj);

    // Written once and kept: later changes to the fields do not show in it.
    const std::string& GetSerializedMessage();

    std::string UserName;
    std::string Text;
    std::string TimeStamp;  // decimal server seconds
    std::string SerializedMessage;
};

// The game's one contact with the hosted chat: it owns the kit's client, connects with an application id, a
// version and a user id, joins channels, publishes on the first channel joined, services the client on a view
// clock tick and turns the client's calls into three callbacks and log lines. It knows nothing of squads or keys.
class ChatWrapper final : public Object,
                          public virtual kits::IChatClientListener,
                          public virtual IViewClockTimeObserver {
public:
    using MessagesCallback = Delegate<void(const std::string& channelName, const std::vector<std::string>& senders,
                                           const std::vector<Cookie>& messages)>;
    using StateCallback = Delegate<void()>;

    static constexpr int32_t DEFAULT_HISTORY_LENGTH = 50;
    static constexpr float DEFAULT_KEEP_ALIVE_TICK = 0.1f;
    static constexpr const char* CHAT_REGION = "USW";
    static constexpr const char* LOGGER_PREFIX = "Hosted Chat: ";

    ChatWrapper(MessagesCallback getMessagesCallback, StateCallback connectedCallback,
                StateCallback disconnectedCallback);

    // A tick or history length of 0 or less keeps the default.
    void InitAndConnect(const std::string& appId, const std::string& appVersion, int32_t historyLengthToFetch,
                        float keepAliveTick, const std::string& userId);
    void Reconnect();
    void Reset();
    void StartSession(ChatType type, const std::string& channelId);
    void PublishMessage(const std::string& messageJson);
    // Sends what has been published and waits for the next service, at once.
    void SendNow();

    ChatConnectionState SessionState() const { return sessionState; }
    // Null when none.
    const std::optional<std::string>& SelectedChannelName() const { return selectedChannelName; }
    int32_t HistoryLengthToFetch() const { return historyLengthToFetch; }
    float KeepAliveTick() const { return keepAliveTick; }
    // Null before the first connection and after a reset.
    const std::optional<std::vector<std::string>>& ChannelsToJoinOnConnect() const { return channelsToJoinOnConnect; }

    void DebugReturn(kits::ChatDebugLevel level, const std::string& message) override;
    void OnDisconnected() override;
    void OnConnected() override;
    void OnChatStateChange(kits::ChatClientState state) override;
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const std::vector<Cookie>& messages) override;
    void OnPrivateMessage(const std::string&, const Cookie&, const std::string&) override {}
    void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override;
    void OnUnsubscribed(const std::vector<std::string>& channels) override;
    void OnStatusUpdate(const std::string&, int32_t, bool, const Cookie&) override {}

    void OnViewClockTime(float dt) override;

private:
    void Connect();
    void SubscribeToChannelId(const std::string& channelId);

    std::optional<std::vector<std::string>> channelsToJoinOnConnect;
    Ref<kits::IChatClient> chatClient;
    std::string appId;
    std::string appVersion;
    int32_t historyLengthToFetch = DEFAULT_HISTORY_LENGTH;
    std::string userId;
    ChatConnectionState sessionState = ChatConnectionState::Disconnected;
    std::optional<std::string> selectedChannelName;
    MessagesCallback getMessagesCallback;
    StateCallback connectedCallback;
    StateCallback disconnectedCallback;
    float keepAliveTick = DEFAULT_KEEP_ALIVE_TICK;
    bool servicing = false;
};

}  // namespace kelvos
