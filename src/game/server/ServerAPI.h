#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/server/AbstractResponse.h"
#include "game/server/IResponseHandler.h"

namespace kelvos {

class Dispatcher;
class Engine;
class ICommand;

// The game's one door to the server. It queues commands and sends them as a batch every few seconds, keeps the
// session alive, estimates the server's clock, and turns fatal failures into a message for the player.
class ServerAPI final : public Object, public virtual IResponseHandler, public virtual IViewFrameTimeObserver {
public:
    using DesynHandler = Delegate<void(const std::string& message, uint32_t status, ProtocolResult result)>;
    using MessageHandler = Delegate<void(const Json& messages)>;
    using UnsupportedDeviceHandler = Delegate<bool(const std::vector<Data>& data)>;

    // While false, queued commands wait and Async drops its command.
    bool Enabled = true;
    bool IsUsingRealAuthentication = false;
    const std::string SessionId;

    ServerAPI(const std::string& baseUrl, uint32_t protocolVersion, Engine* routineHost, DesynHandler desyncHandler,
              MessageHandler messageHandler, UnsupportedDeviceHandler unsupportedDeviceHandler);

    // The new dispatcher has no auth key.
    void SetDispatcher(const std::string& baseUrl, Engine* routineHost);
    void SetAuth(const std::string& authKey);
    void SetKeepAlive(ICommand* command, float waitTime);
    // Starts the clock and the cadence.
    void StartSession(uint32_t loginTime);

    // With the next batch.
    void Enqueue(ICommand* command);
    // With the queue, now, or as soon as the batch in flight has been answered.
    void Sync(ICommand* command);
    // As Sync, stamped with the time at which the player began the flow that sends it, where the command goes out
    // only later, such as a raid's start once its battle has loaded: the server judges his windows by that time.
    void Sync(ICommand* command, uint32_t actedAt);
    void Sync() { TryDispatchQueue(); }
    // Alone and at once, past the queue.
    void Async(ICommand* command);
    void AsyncEvenIfDisabled(ICommand* command);
    void TryDispatchQueue();
    // Sends the queue at once, even while a batch is on its way: the last word before a quit or a reload, whose
    // answers nobody will read. Not once the server has been found out of step, as the reload that follows brings
    // the server's truth.
    void Flush();

    // Whole seconds since 1970, as of this frame.
    uint32_t ServerTime() const { return serverTime; }
    // The device's clock with fractions: good for pacing, not for comparing with server times.
    double ServerTimePrecise() const { return serverTimePrecise; }
    DateTime ServerDateTime() const { return DateTime::FromUnixSeconds(serverTime); }

    Dispatcher* GetDispatcher() const { return dispatcher; }
    const std::vector<Ref<ICommand>>& GetQueue() const { return queue; }

    void OnViewFrameTime(float dt) override;
    bool MatchProtocolVersion(uint32_t serverVersion) override;
    bool HandleUnsupportedDeviceTypes(const std::vector<Data>& data) override;
    void SendMessages(const Json& messages) override;
    void Desync(DesyncType type, uint32_t status) override;

private:
    static constexpr bool PICKUP_MESSAGES = true;
    static constexpr float QUEUE_DISPATCH_DELAY = 3.0f;
    // The estimate stays behind the server, so that a job never looks finished before it is.
    static constexpr int32_t CLOCK_SAFETY_SECONDS = 4;

    void UpdateServerTime();
    float SecondsSince(uint32_t time) const { return static_cast<float>(serverTime - time); }

    DesynHandler desyncHandler;
    MessageHandler messageHandler;
    UnsupportedDeviceHandler unsupportedDeviceHandler;
    uint32_t protocolVersion;
    Ref<Dispatcher> dispatcher;

    int32_t serverTimeOffset = 0;
    uint32_t serverTime = 0;
    double serverTimePrecise = 0;

    bool outOfStep = false;
    std::vector<Ref<ICommand>> queue;
    uint32_t firstCommandQueuedTime = 0;
    uint32_t lastDispatchTime = 0;
    Ref<ICommand> keepAliveCommand;
    float keepAliveWaitTime = 0;
    uint32_t lastKeepAliveTime = 0;
};

}  // namespace kelvos
