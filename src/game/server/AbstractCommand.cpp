/*
 * Carries one command from numbering to answer. The constructor fixes its id and token, so writing
 * it again repeats both, while the time is whatever SetTime stored last. OnComplete reads the
 * answer into the response first and only then runs the handlers that may use it.
 */
#include "game/server/AbstractCommand.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/server/AbstractRequest.h"
#include "game/server/AbstractResponse.h"
#include "game/server/ServerConstants.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

uint32_t lastRequestId = 1;

}  // namespace

uint32_t RequestId::Get() {
    // Increments before returning, so the first id after a start or Reset is 2.
    return ++lastRequestId;
}

void RequestId::Reset() {
    lastRequestId = 1;
}

std::string RequestToken::Get() {
    return Crypto::NewGuid();
}

AbstractCommand::AbstractCommand(std::string action, AbstractRequest* request, AbstractResponse* response)
    : id(RequestId::Get()),
      token(RequestToken::Get()),
      action(std::move(action)),
      request(request),
      response(response) {}

void AbstractCommand::ToJson(Serializer& serializer) const {
    serializer.AddString(Properties::ACTION, action);
    serializer.AddObject(Properties::ARGS, request);
    serializer.AddUInt(Properties::REQUEST_ID, id);
    serializer.AddUInt(Properties::TIME, time);
    if (IsAddToken()) {
        serializer.AddString(Properties::TOKEN, token);
    }
}

OnCompleteAction AbstractCommand::OnComplete(const Data& data, bool success) {
    // If this throws, neither the handlers nor the callbacks below run.
    ReadResult(data.Result, success);
    if (!success) {
        // On failure the creator's callback comes before OnFailure, whose answer decides what is
        // returned; on success OnSuccess comes before the callback.
        RunFailureCallback(data.Status);
        return OnFailure(data.Status, data.Result);
    }
    OnSuccess();
    RunSuccessCallback();
    return OnCompleteAction::Ok;
}

void AbstractCommand::ReadResult(const Json& result, bool success) {
    if (result.IsNull()) {
        // A null result leaves the response untouched, which is an error only for a successful
        // command that needs one.
        if (success && RequiresResult()) {
            throw JsonReadError("The answer has no result");
        }
        return;
    }
    try {
        response->FromObject(result);
    } catch (const std::exception&) {
        // The result of a refusal may be anything, and its status still has to be handled.
        if (success) {
            throw;
        }
    }
}

void AbstractCommand::AddFailureCallback(OnFailureCallback callback) {
    if (onFailureCallback) {
        Service::Logger->Error("Cannot add multiple failure callbacks");
    }
    // The new callback replaces the old one even after the error above.
    onFailureCallback = std::move(callback);
}

void AbstractCommand::ReportSecondSuccessCallback() {
    Service::Logger->Error("Cannot add multiple success callbacks");
}

}  // namespace kelvos
