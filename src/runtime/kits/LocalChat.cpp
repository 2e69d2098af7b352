/*
 * Implements the chat client by polling an HTTP hub with JSON posts. Subscribe() and
 * PublishMessage() fill queues; Service() takes the answer to the previous request, if it has
 * come, and then sends the queues together with a cursor per joined channel. Take() turns an
 * answer into listener calls and moves the cursors on, while Lose() handles a failed one and ends
 * the connection. The owner must keep calling Service(), since nothing is polled or answered
 * otherwise. SendNow() goes past this cycle with a request of its own.
 */
#include "runtime/kits/LocalChat.h"

#include <nlohmann/json.hpp>

#include "runtime/engine/io/WebRequest.h"

namespace kelvos::kits {

namespace {

using Document = nlohmann::json;

constexpr const char* HUB_PATH = "/chat";
// The hub keeps no more than this of a channel.
constexpr int32_t MOST_HISTORY = 50;

// One client of the hub. Connecting, joining and sending are queued; each Service() sends what is queued and asks
// for what is new in one request, and the next request waits for the answer.
class LocalChatClient final : public Object, public virtual IChatClient {
public:
    explicit LocalChatClient(IChatClientListener* listener) : listener(listener) {}

    void SetRegion(const std::string&) override {}

    // Sends nothing itself: the first request leaves at the next Service(), and a valid answer to
    // it is what makes the client connected. Cursors from an earlier connection are kept, so
    // channels joined then continue where they stopped.
    bool Connect(const std::string& newAppId, const std::string& newAppVersion,
                 const ChatAuthValues& newAuth) override {
        appId = newAppId;
        appVersion = newAppVersion;
        auth = newAuth;
        ChangeState(ChatClientState::Connecting);
        return !auth.ServiceAddress.empty();
    }

    void Service() override {
        if (inFlight) {
            if (!inFlight->IsDone()) {
                return;
            }
            // The request is moved to a local reference and inFlight is cleared before Take(), so
            // a listener that calls Disconnect() from its callback does not abort the answer being
            // read.
            const Ref<engine::WebRequest> answered = inFlight;
            inFlight = nullptr;
            Take(*answered);
        }
        // Take() may just have changed the state. After a lost answer it is Disconnected, and
        // nothing more goes out until Connect() is called again.
        if (state == ChatClientState::Connecting || state == ChatClientState::ConnectedToFrontEnd) {
            Send();
        }
        // Disconnect() only marks the wish; OnDisconnected() follows here, so the owner must call
        // Service() once more after it.
        if (state == ChatClientState::Disconnecting) {
            ChangeState(ChatClientState::Disconnected);
            Tell([](IChatClientListener* to) { to->OnDisconnected(); });
        }
    }

    void Disconnect() override {
        if (inFlight) {
            inFlight->Abort();
            inFlight = nullptr;
        }
        if (state != ChatClientState::Disconnected) {
            ChangeState(ChatClientState::Disconnecting);
        }
    }

    ChatClientState State() const override { return state; }

    bool Subscribe(const std::vector<std::string>& channels, int32_t messagesFromHistory) override {
        if (state != ChatClientState::ConnectedToFrontEnd) {
            return false;
        }
        for (const std::string& channel : channels) {
            // The history is limited to what the hub keeps: a request for 200 lines becomes 50,
            // and -3 becomes 0.
            toSubscribe.emplace_back(channel, std::clamp(messagesFromHistory, 0, MOST_HISTORY));
        }
        return true;
    }

    // A channel whose subscription is still on its way takes lines too: a flush just after the game subscribed, as a
    // reload sends, would otherwise drop them without a word. The hub judges the channel by the player's squad.
    bool PublishMessage(const std::string& channelName, const std::string& message) override {
        const auto isChannel = [&](const auto& subscription) { return subscription.first == channelName; };
        // A channel counts as joined in three stages: granted (it has a cursor), still queued, or
        // sent and waiting for its answer.
        if (state != ChatClientState::ConnectedToFrontEnd ||
            (!cursors.contains(channelName) && std::ranges::none_of(toSubscribe, isChannel) &&
             std::ranges::none_of(sentSubscriptions, isChannel))) {
            return false;
        }
        toPublish.emplace_back(channelName, message);
        return true;
    }

    // Its answer is nobody's: the lines that it brings come again to whoever asks from the cursors.
    void SendNow() override {
        if (state != ChatClientState::ConnectedToFrontEnd || toPublish.empty()) {
            return;
        }
        Document publish = Document::array();
        // The exchange empties the queue, so the next Send() does not publish the same lines
        // twice. The request is not stored in inFlight either, and so may run beside a poll that
        // is still waiting.
        for (const auto& [channel, message] : std::exchange(toPublish, {})) {
            publish.push_back({{"channel", channel}, {"message", message}});
        }
        Post({{"appId", appId}, {"appVersion", appVersion}, {"userId", auth.UserId}, {"publish", std::move(publish)}});
    }

private:
    void ChangeState(ChatClientState next) {
        // Set before the listener is told, so that State() already gives the new value inside the
        // callback.
        state = next;
        Tell([next](IChatClientListener* to) { to->OnChatStateChange(next); });
    }

    template <class Call>
    void Tell(Call call) {
        // The strong reference keeps the listener alive for the length of the call; one that is
        // already gone is skipped.
        if (const Ref<IChatClientListener> to = listener.Get()) {
            call(to);
        }
    }

    // Runs even when both queues are empty, because the same request is the poll for new lines:
    // "since" names the next line wanted for each joined channel.
    void Send() {
        Document body = {{"appId", appId}, {"appVersion", appVersion}, {"userId", auth.UserId}};
        Document subscribe = Document::array();
        for (const auto& [channel, history] : toSubscribe) {
            subscribe.push_back({{"channel", channel}, {"history", history}});
        }
        Document publish = Document::array();
        for (const auto& [channel, message] : toPublish) {
            publish.push_back({{"channel", channel}, {"message", message}});
        }
        Document since = Document::object();
        for (const auto& [channel, cursor] : cursors) {
            since[channel] = cursor;
        }
        body["subscribe"] = std::move(subscribe);
        body["publish"] = std::move(publish);
        body["since"] = std::move(since);
        // What was sent is set aside until the answer comes: the reply is matched against the
        // subscriptions, and a failure puts the publications back. The clear() calls bring the
        // moved-from vectors to a known empty state.
        sentSubscriptions = std::move(toSubscribe);
        sentPublications = std::move(toPublish);
        toSubscribe.clear();
        toPublish.clear();
        inFlight = Post(body);
    }

    // The token travels in a header, as it does to the game server, so that no log of bodies holds it.
    engine::WebRequest* Post(const Document& body) const {
        return engine::WebRequest::Post(auth.ServiceAddress + HUB_PATH, body.dump(),
                                        {{"Content-Type", "application/json"}, {"X-Player-Token", auth.Token}});
    }

    void Take(const engine::WebRequest& answer) {
        // Parsing is told not to throw; malformed text gives a discarded value, which is no object
        // and so ends in Lose(), just like a status other than 200.
        const Document reply = answer.Status() == 200 ? Document::parse(answer.Body(), nullptr, false) : Document();
        if (!reply.is_object()) {
            Lose(answer.Status() == 0 ? "the chat service cannot be reached" : "the chat service refused the client");
            return;
        }
        // The first good answer completes the connection, and the listener hears OnConnected()
        // before the subscriptions and messages of that same answer.
        if (state == ChatClientState::Connecting) {
            ChangeState(ChatClientState::ConnectedToFrontEnd);
            Tell([](IChatClientListener* to) { to->OnConnected(); });
        }
        TakeSubscriptions(reply);
        TakeMessages(reply);
    }

    // A line that was not taken is sent again rather than lost.
    void Lose(const std::string& why) {
        Tell([&why](IChatClientListener* to) { to->DebugReturn(ChatDebugLevel::Warning, why); });
        // Unconfirmed lines go in front of those queued since, which keeps their order: sent a, b
        // and queued c become a, b, c. They wait there for a new Connect().
        toPublish.insert(toPublish.begin(), sentPublications.begin(), sentPublications.end());
        sentPublications.clear();
        ChangeState(ChatClientState::Disconnected);
        Tell([](IChatClientListener* to) { to->OnDisconnected(); });
    }

    void TakeSubscriptions(const Document& reply) {
        std::vector<std::string> channels;
        std::vector<bool> results;
        for (const auto& [channel, history] : sentSubscriptions) {
            const auto found = reply.find("subscribed");
            // A channel missing from the reply, or a reply without a "subscribed" object, counts
            // as refused.
            const bool granted = found != reply.end() && found->is_object() && found->value(channel, false);
            channels.push_back(channel);
            results.push_back(granted);
            // A channel that already has a cursor keeps it, so joining again does not replay old
            // lines. Otherwise 20 lines of history give -21, and none gives -1, which the extra 1
            // still keeps below 0.
            if (granted && !cursors.contains(channel)) {
                cursors[channel] = -1 - history;  // the hub gives that much history to a cursor below 0
            }
        }
        sentSubscriptions.clear();
        if (!channels.empty()) {
            Tell([&](IChatClientListener* to) { to->OnSubscribed(channels, results); });
        }
    }

    void TakeMessages(const Document& reply) {
        const auto found = reply.find("channels");
        if (found == reply.end() || !found->is_object()) {
            return;
        }
        for (const auto& [channel, delivery] : found->items()) {
            // Lines of a channel that was not granted are dropped. TakeSubscriptions() must run
            // first, so that a channel granted by this very reply has its cursor and its history
            // gets through.
            if (!cursors.contains(channel) || !delivery.is_object()) {
                continue;
            }
            std::vector<std::string> senders;
            std::vector<Cookie> messages;
            for (const Document& line : delivery.value("messages", Document::array())) {
                if (!line.is_object()) {
                    continue;
                }
                // Sender and message are added as a pair to keep the two lists the same length; a
                // text that is missing or no string becomes an empty Cookie.
                senders.push_back(line.value("sender", ""));
                const auto text = line.find("message");
                messages.emplace_back(text != line.end() && text->is_string() ? Cookie(text->get<std::string>())
                                                                              : Cookie());
            }
            // Moved on before the listener is called, and even when there are no lines to deliver.
            // Without an integer "next" the cursor stays as it is.
            if (const auto next = delivery.find("next"); next != delivery.end() && next->is_number_integer()) {
                cursors[channel] = next->get<int64_t>();
            }
            if (!senders.empty()) {
                Tell([&](IChatClientListener* to) { to->OnGetMessages(channel, senders, messages); });
            }
        }
    }

    Weak<IChatClientListener> listener;
    ChatClientState state = ChatClientState::Uninitialized;
    std::string appId;
    std::string appVersion;
    ChatAuthValues auth;
    // The request of the last Send() while its answer is awaited, otherwise null; it is what holds
    // back the next one.
    Ref<engine::WebRequest> inFlight;
    std::vector<std::pair<std::string, int32_t>> toSubscribe;
    std::vector<std::pair<std::string, int32_t>> sentSubscriptions;
    std::vector<std::pair<std::string, std::string>> toPublish;
    std::vector<std::pair<std::string, std::string>> sentPublications;
    // By channel, the number of the next line wanted.
    std::map<std::string, int64_t> cursors;
};

}  // namespace

// The transport is ignored, since this client talks to its hub by HTTP posts whichever one is
// asked for.
IChatClient* LocalChat::NewClient(IChatClientListener* listener, ChatTransport) {
    return New<LocalChatClient>(listener);
}

}  // namespace kelvos::kits
