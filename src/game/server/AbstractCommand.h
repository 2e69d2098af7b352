#pragma once

#include "game/server/ICommand.h"

namespace kelvos {

class AbstractRequest;
class AbstractResponse;
struct Data;
class Json;
class Serializer;

// Numbers the commands of one session.
namespace RequestId {
uint32_t Get();
void Reset();
}  // namespace RequestId

namespace RequestToken {
std::string Get();
}  // namespace RequestToken

// One exchange with the server: an action, its request and its response. See ServerCommand for declaring one.
class AbstractCommand : public Object, public virtual ICommand {
public:
    using OnFailureCallback = Delegate<void(uint32_t status, const Cookie& context)>;

    // The creator's; handed to its callbacks.
    Cookie Context;

    AbstractCommand(std::string action, AbstractRequest* request, AbstractResponse* response);

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json&) final {}
    // Reads the result, then runs OnSuccess and the success callback, or the failure callback and OnFailure.
    OnCompleteAction OnComplete(const Data& data, bool success) override;

    uint32_t Time() const final { return time; }
    void SetTime(uint32_t serverTime) final { time = serverTime; }
    uint32_t Tries() const final { return tries; }
    void SetTries(uint32_t count) final { tries = count; }
    uint32_t Id() const final { return id; }
    const std::string& Token() const final { return token; }
    const std::string& Description() const final { return action; }
    AbstractRequest* Request() const final { return request; }

    void AddFailureCallback(OnFailureCallback callback);
    virtual void RemoveAllCallbacks() { onFailureCallback = nullptr; }

protected:
    virtual void OnSuccess() = 0;
    virtual OnCompleteAction OnFailure(uint32_t status, const Json& data) = 0;
    virtual bool IsAddToken() const { return true; }
    // Whether a success with a null result is a read failure.
    virtual bool RequiresResult() const { return false; }
    virtual void RunSuccessCallback() = 0;
    void RunFailureCallback(uint32_t status) { onFailureCallback(status, Context); }

    AbstractResponse* UntypedResponse() const { return response; }
    static void ReportSecondSuccessCallback();

private:
    void ReadResult(const Json& result, bool success);

    uint32_t id;
    std::string token;
    uint32_t tries = 1;
    uint32_t time = 0;
    std::string action;
    Ref<AbstractRequest> request;
    Ref<AbstractResponse> response;
    OnFailureCallback onFailureCallback;
};

}  // namespace kelvos
