#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/ICommand.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos {

class Batch;
class Engine;
class IResponseHandler;
struct Response;

// Posts batches and completes their commands with the answers, which pair with them by position.
// Every exchange ends in completed commands, a resend or a desync. After a desync the lock stays held
// on purpose: nothing more may reach the server before the game reloads.
class Dispatcher final : public Object {
public:
    // Sends in all, of a batch and of a command.
    static constexpr uint32_t MAX_RETRIES = 3;
    static constexpr const char* CLIENT_VERSION = "7.8.1.253";
    static constexpr const char* ACCESS_KEY_SETTING = "CLIENT_GAE_AUTH_HEADER";

    std::string AuthKey;
    uint32_t LastLoginTime = 0;
    std::set<uint32_t> SuccessStatuses;

    Dispatcher(std::string url, Engine* routineHost, bool pickupMessages, IResponseHandler* responseHandler);

    const std::string& Url() const { return url; }
    // No batch of the queue is in flight.
    bool IsFree() const { return !syncBatch; }
    // The batch of the queue that is in flight, if any.
    const Batch* BatchOnItsWay() const { return syncBatch.Get(); }

    void Exec(Batch* batch);
    // Sends what is left of a batch after a quiet correction.
    void ReCall(Batch* batch);

private:
    static constexpr int32_t MAX_CORRECTIONS_IN_A_ROW = 3;

    // Whether a batch is new, or the rest of one that was corrected. Its resends keep that.
    enum class Origin { Exec, ReCall };

    void WarnIfAlreadyAnswered(const Batch& batch) const;
    void Send(Batch* batch, Origin origin);
    void Post(Batch* batch, Origin origin);
    engine::Routine Call(std::string batchText, Ref<Batch> batch, Origin origin);
    void HandleFailedExchange(Batch* batch, const std::string& error, Origin origin);
    void HandleAnswer(Batch* batch, const std::string& body, Origin origin);
    bool CoversBatch(const Response& response, const Batch& batch) const;
    void CompleteCommands(Batch* batch, const std::vector<Data>& entries, bool mayRetry, Origin origin);
    OnCompleteAction Complete(ICommand* command, const Data& entry);
    void PassOnMessages(const Json& messages);
    bool PrepareResend(ICommand* command, uint32_t status);
    bool NeedsCorrection(uint32_t status) const;

    std::string url;
    Weak<Engine> routineHost;
    bool pickupMessages;
    Weak<IResponseHandler> responseHandler;
    std::vector<std::pair<std::string, std::string>> headers;
    // The batch of the queue on its way, held only until it is answered: its commands are let go with it.
    Ref<Batch> syncBatch;
    uint32_t lastSuccessfulSyncRequestId = 0;
    int32_t qccCount = 0;  // quiet corrections since the queue's last clean batch
};

}  // namespace kelvos
