/*
 * Keeps one chat connection going and passes its events to the three callbacks given at
 * construction. InitAndConnect comes first: it stores the settings and creates the list of
 * channels that StartSession fills. Channels asked for while connecting wait in that list, and
 * OnConnected subscribes to them; later ones are subscribed to at once. The first channel
 * subscribed to is the one that PublishMessage writes to. The client moves only when
 * OnViewClockTime steps it, so the clock observer has to stay registered for as long as the
 * connection is in use.
 */
#include "game/squads/chat/ChatWrapper.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/server/Dispatcher.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "runtime/kits/Kits.h"

namespace kelvos {

namespace {

constexpr std::string_view BATCH_PATH = "/batch/json";

// Info and any other lesser level end up in the debug log.
void Log(kits::ChatDebugLevel level, const std::string& message) {
    const std::string line = ChatWrapper::LOGGER_PREFIX + message;
    switch (level) {
        case kits::ChatDebugLevel::Error:
            Service::Logger->Error(line);
            break;
        case kits::ChatDebugLevel::Warning:
            Service::Logger->Warn(line);
            break;
        default:
            Service::Logger->Debug(line);
            break;
    }
}

// The local chat service lives beside the game server and knows the players by their session's token.
kits::ChatAuthValues AuthValuesFor(const std::string& userId) {
    // Without a server API or dispatcher only the user id is filled in, and token and address keep
    // their defaults.
    kits::ChatAuthValues auth{.UserId = userId};
    if (const Dispatcher* dispatcher = Service::ServerAPI ? Service::ServerAPI->GetDispatcher() : nullptr) {
        auth.Token = dispatcher->AuthKey;
        const std::string& url = dispatcher->Url();
        // Cuts the game server's batch path off the end, which leaves the base address; an address
        // without that ending is used whole.
        auth.ServiceAddress = url.ends_with(BATCH_PATH) ? url.substr(0, url.size() - BATCH_PATH.size()) : url;
    }
    return auth;
}

}  // namespace

ChatMessageTO::ChatMessageTO(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    for (const auto& [key, field] : {std::pair{USER_NAME, &UserName}, {TEXT, &Text}, {TIMESTAMP, &TimeStamp}}) {
        // Only strings and booleans are taken. A member of another type, such as a timestamp sent
        // as a number, leaves its field as it was.
        if (const Json* member = obj.Find(key); member && (member->IsString() || member->IsBool())) {
            *field = member->ToText();
        }
    }
}

const std::string& ChatMessageTO::GetSerializedMessage() {
    // The text is built once and kept, so set the fields before the first call: later changes to
    // them don't reach it.
    if (SerializedMessage.empty()) {
        SerializedMessage = Serializer::Start()
                                .AddString(USER_NAME, UserName)
                                .AddString(TEXT, Text)
                                .AddString(TIMESTAMP, TimeStamp)
                                .End()
                                .ToString();
    }
    return SerializedMessage;
}

ChatWrapper::ChatWrapper(MessagesCallback getMessagesCallback, StateCallback connectedCallback,
                         StateCallback disconnectedCallback)
    : getMessagesCallback(std::move(getMessagesCallback)),
      connectedCallback(std::move(connectedCallback)),
      disconnectedCallback(std::move(disconnectedCallback)) {}

void ChatWrapper::InitAndConnect(const std::string& newAppId, const std::string& newAppVersion,
                                 int32_t newHistoryLength, float newKeepAliveTick, const std::string& newUserId) {
    appId = newAppId;
    appVersion = newAppVersion;
    userId = newUserId;
    // Zero or a negative value means no new setting, and the earlier one stays. The same goes for
    // the history length.
    if (newKeepAliveTick > 0) {
        keepAliveTick = newKeepAliveTick;
    }
    if (newHistoryLength > 0) {
        historyLengthToFetch = newHistoryLength;
    }
    selectedChannelName.reset();
    // An empty list, unlike no list, tells StartSession that chat is in use.
    channelsToJoinOnConnect.emplace();
    Connect();
}

void ChatWrapper::Connect() {
    if (!kits::Chat) {
        Log(kits::ChatDebugLevel::Error, "There is no chat service on this device");
        return;
    }
    // Every connection gets a new client, which replaces the one held before.
    chatClient = kits::Chat->NewClient(this, kits::ChatTransport::Udp);
    chatClient->SetRegion(CHAT_REGION);
    chatClient->Connect(appId, appVersion, AuthValuesFor(userId));
    // A reconnection comes through here too, and the flag keeps the observer from being registered
    // twice.
    if (!servicing) {
        Service::ViewTimeEngine->RegisterClockTimeObserver(this, keepAliveTick);
        servicing = true;
    }
    sessionState = ChatConnectionState::Connecting;
}

void ChatWrapper::Reconnect() {
    if (!chatClient) {
        Log(kits::ChatDebugLevel::Warning, "The chat client is missing, reconnecting failed");
        return;
    }
    // Either side may know of the loss first, so this object's state and the client's are both
    // asked. An empty user id means that there is nobody to connect as.
    const bool disconnected =
        sessionState == ChatConnectionState::Disconnected || chatClient->State() == kits::ChatClientState::Disconnected;
    if (disconnected && !userId.empty()) {
        Connect();
    }
}

void ChatWrapper::Reset() {
    if (chatClient) {
        chatClient->Disconnect();
    }
    sessionState = ChatConnectionState::Disconnected;
    selectedChannelName.reset();
    // Ends the stepping of the client; the flag lets Reset run when nothing was registered, or
    // twice in a row.
    if (servicing) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
        servicing = false;
    }
    // Dropping the list makes StartSession refuse channels until InitAndConnect creates a new one.
    channelsToJoinOnConnect.reset();
}

void ChatWrapper::StartSession(ChatType, const std::string& channelId) {
    if (!channelsToJoinOnConnect) {
        Log(kits::ChatDebugLevel::Error,
            "Trying to subscribe to channels when channelsToJoinOnConnect is null. Chat is disabled");
        return;
    }
    switch (sessionState) {
        case ChatConnectionState::Connecting:
            // A channel asked for twice while connecting is queued once, so OnConnected subscribes
            // to it once.
            if (std::ranges::find(*channelsToJoinOnConnect, channelId) == channelsToJoinOnConnect->end()) {
                channelsToJoinOnConnect->push_back(channelId);
            }
            break;
        case ChatConnectionState::Connected:
            // Remembered as well as subscribed to, so that the next connection joins it again.
            channelsToJoinOnConnect->push_back(channelId);
            SubscribeToChannelId(channelId);
            break;
        case ChatConnectionState::Disconnected:
            Log(kits::ChatDebugLevel::Error, "Trying to subscribe to a channel after disconnecting from chat");
            break;
    }
}

void ChatWrapper::SubscribeToChannelId(const std::string& channelId) {
    // Only the first channel becomes the target for publishing; later ones are just listened to.
    // The client must exist by now, as it does on both paths that lead here.
    if (!selectedChannelName) {
        selectedChannelName = channelId;
    }
    chatClient->Subscribe({channelId}, historyLengthToFetch);
}

void ChatWrapper::PublishMessage(const std::string& messageJson) {
    if (!selectedChannelName || !chatClient) {
        Log(kits::ChatDebugLevel::Warning, "Failed to publish message, not subscribed to a channel");
        return;
    }
    chatClient->PublishMessage(*selectedChannelName, messageJson);
}

void ChatWrapper::SendNow() {
    if (chatClient) {
        chatClient->SendNow();
    }
}

void ChatWrapper::DebugReturn(kits::ChatDebugLevel level, const std::string& message) {
    Log(level == kits::ChatDebugLevel::Warning || level == kits::ChatDebugLevel::Error ? level
                                                                                       : kits::ChatDebugLevel::Info,
        message);
}

void ChatWrapper::OnDisconnected() {
    // The channel list and the clock observer are left in place, so Reconnect can pick up where
    // the connection broke.
    sessionState = ChatConnectionState::Disconnected;
    if (disconnectedCallback) {
        disconnectedCallback();
    }
}

void ChatWrapper::OnConnected() {
    sessionState = ChatConnectionState::Connected;
    // With no channel waiting, the connected callback is not called either.
    if (!channelsToJoinOnConnect || channelsToJoinOnConnect->empty()) {
        return;
    }
    // Works on a copy, so a change to the list during a subscription can't upset the loop.
    const std::vector<std::string> channels = *channelsToJoinOnConnect;
    for (const std::string& channel : channels) {
        SubscribeToChannelId(channel);
    }
    // Runs once the subscriptions have been requested; whether they succeeded is told later, in
    // OnSubscribed.
    if (connectedCallback) {
        connectedCallback();
    }
}

void ChatWrapper::OnChatStateChange(kits::ChatClientState state) {
    Log(kits::ChatDebugLevel::Info, "OnChatStateChange: " + ToString(state));
}

void ChatWrapper::OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                                const std::vector<Cookie>& messages) {
    // Sender and message belong together by index, so lists of unequal length can't be paired and
    // the whole batch is dropped.
    if (senders.size() != messages.size()) {
        Log(kits::ChatDebugLevel::Error,
            Format("OnGetMessages: number of senders:{0} not equal to number of messages:{1}", senders.size(),
                   messages.size()));
        return;
    }
    if (getMessagesCallback) {
        getMessagesCallback(channelName, senders, messages);
    }
}

void ChatWrapper::OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {
    if (channels.size() != results.size()) {
        Log(kits::ChatDebugLevel::Error, "Chat Client sent empty or invalid channel subscriptions");
        return;
    }
    for (size_t i = 0; i < channels.size(); ++i) {
        Log(kits::ChatDebugLevel::Info, "OnSubscribed: " + channels[i] + " Status:" + (results[i] ? "true" : "false"));
        // A refused publishing channel is forgotten, so PublishMessage warns instead of sending to
        // it, and the next channel subscribed to takes its place. An unset name equals no channel.
        if (channels[i] == selectedChannelName && !results[i]) {
            selectedChannelName.reset();
            return;
        }
    }
}

void ChatWrapper::OnUnsubscribed(const std::vector<std::string>& channels) {
    for (const std::string& channel : channels) {
        Log(kits::ChatDebugLevel::Info, "OnUnsubscribed: " + channel);
    }
}

// The client may be replaced from inside its own step (a reconnection), so the step runs on a handle of its own.
void ChatWrapper::OnViewClockTime(float) {
    if (const Ref<kits::IChatClient> client = chatClient) {
        client->Service();
    }
}

}  // namespace kelvos
