#pragma once

namespace kelvos::kits {

KELVOS_ENUM(ChatClientState, Uninitialized, Connecting, Authenticating, ConnectedToFrontEnd, Disconnecting,
            Disconnected);
// The kit's levels of its own log lines.
enum class ChatDebugLevel : int32_t { Off = 0, Error = 1, Warning = 2, Info = 3, All = 5 };
enum class ChatTransport : int32_t { Udp, Tcp, WebSockets };

// Who the user is to the chat service, and where the service is. The token proves the user; the local service
// takes the game session's token.
struct ChatAuthValues {
    std::string UserId;
    std::string Token;
    std::string ServiceAddress;
};

// What a chat client tells its owner. Every call arrives inside the client's Service(), on the main thread.
class IChatClientListener {
public:
    virtual ~IChatClientListener() = default;

    virtual void DebugReturn(ChatDebugLevel level, const std::string& message) = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnConnected() = 0;
    virtual void OnChatStateChange(ChatClientState state) = 0;
    // The two lists are of one length: sender ids, and payloads that are texts where anything was sent.
    virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                               const std::vector<Cookie>& messages) = 0;
    virtual void OnPrivateMessage(const std::string& sender, const Cookie& message, const std::string& channelName) = 0;
    virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) = 0;
    virtual void OnUnsubscribed(const std::vector<std::string>& channels) = 0;
    virtual void OnStatusUpdate(const std::string& user, int32_t status, bool gotMessage, const Cookie& message) = 0;
};

// One connection to a real-time chat service. Requests are queued and go out, and answers come in, only inside
// Service(), which never blocks. The results of the requests say only whether they were queued.
class IChatClient {
public:
    virtual ~IChatClient() = default;

    virtual void SetRegion(const std::string& region) = 0;
    virtual bool Connect(const std::string& appId, const std::string& appVersion, const ChatAuthValues& auth) = 0;
    virtual void Service() = 0;
    virtual void Disconnect() = 0;
    virtual ChatClientState State() const = 0;
    virtual bool Subscribe(const std::vector<std::string>& channels, int32_t messagesFromHistory) = 0;
    virtual bool PublishMessage(const std::string& channelName, const std::string& message) = 0;
    // Sends what waits to be published at once, without waiting for an answer on its way: the last word of a client
    // that is about to be thrown away.
    virtual void SendNow() = 0;
};

// The real-time chat service: makes its clients.
class IChatKit {
public:
    virtual ~IChatKit() = default;

    // The client calls the listener back, and holds it weakly.
    virtual IChatClient* NewClient(IChatClientListener* listener, ChatTransport transport) = 0;
};

}  // namespace kelvos::kits
