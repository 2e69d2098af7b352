/*
 * Sends batches of commands to the server as HTTP posts and completes the commands from the
 * entries of the answer. Exec goes through Send, which takes the lock, then Post, which writes the
 * JSON, then the Call routine, which waits for the answer. HandleAnswer checks that the entries
 * cover the batch before CompleteCommands walks them; a failed exchange or a command that wants a
 * retry goes back to Send. The lock is syncBatch, which a queue batch holds until its commands are
 * done or a quiet correction takes over.
 */
#include "game/server/Dispatcher.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/WWWManager.h"
#include "game/server/Batch.h"
#include "game/server/IResponseHandler.h"
#include "game/server/QuietCorrectionController.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/SessionCommands.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/AssetProfiler.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/SystemInfo.h"
#include "runtime/engine/io/WebRequest.h"
#include "runtime/engine/io/WebTransport.h"

namespace kelvos {
namespace {

// Called once, from the constructor, so the access key stays the one that was set then. The
// content type must match the name=value body that Call builds.
engine::HttpHeaders MakeBatchHeaders() {
    const engine::SystemInfo& system = engine::SystemInfo::Current();
    return {
        {"DModel", system.deviceModel},
        {"DType", system.deviceType},
        {"DOS", system.operatingSystem},
        {"DMemory", Format("{0} MB", system.memoryMegabytes)},
        {"DProcessors", Concat(system.processorCount)},
        {"DProcessorType", system.processorType},
        {"DGName", system.graphicsName},
        {"DGVendor", system.graphicsVendor},
        {"DGVersion", system.graphicsVersion},
        {"DGMemory", Format("{0} MB", system.graphicsMemoryMegabytes)},
        {"DGShaderLevel", Concat(system.graphicsShaderLevel)},
        {"Authorization", "GAE " + engine::Setting(Dispatcher::ACCESS_KEY_SETTING)},
        {"CAppVersion", Dispatcher::CLIENT_VERSION},
        {"Content-Type", "application/x-www-form-urlencoded"},
    };
}

std::ranges::minmax_result<uint32_t> FindMinMaxCommandId(const Batch& batch) {
    std::vector<uint32_t> ids;
    for (const ICommand* command : batch.Commands) {
        ids.push_back(command->Id());
    }
    return std::ranges::minmax(ids);
}

std::string DescribeBatchEnds(const Batch& batch) {
    const ICommand* first = batch.Commands.front();
    const ICommand* last = batch.Commands.back();
    return Format("First Command ID: {0}, Last Command ID: {1} First Command: {2}, Last Command: {3}", first->Id(),
                  last->Id(), first->Description(), last->Description());
}

std::string CreateBatchErrorString(const Batch& batch, const std::string& error) {
    return Format("WWW Error: {0} received. Sync: {1}, Try: {2}, Command Count: {3}, Time: {4} {5}", error, batch.Sync,
                  batch.Tries, batch.Commands.size(), ServerTime::Time(), DescribeBatchEnds(batch));
}

std::string CreateCommandErrorString(const ICommand& command) {
    return Format("ID: {0}, Try: {1}, Time: {2}, Description: {3}", command.Id(), command.Tries(), ServerTime::Time(),
                  command.Description());
}

// The first number in a transport's error text, which is the HTTP status if there was one.
uint32_t StatusInErrorText(std::string_view error) {
    constexpr std::string_view DIGITS = "0123456789";
    // Without a digit the start is capped at the text's end, because substr throws beyond it.
    // "Error 503 received" gives 503, "Malformed answer" gives 0.
    const std::string_view fromFirstDigit = error.substr(std::min(error.find_first_of(DIGITS), error.size()));
    return ParseUInt(fromFirstDigit.substr(0, fromFirstDigit.find_first_not_of(DIGITS))).value_or(0);
}

void ProfileBatchTraffic(std::string_view name, size_t bytes, bool received) {
    if (Service::AssetManager) {
        Service::AssetManager->Profiler->RecordFetchEvent(name, bytes, true, received);
    }
}

}  // namespace

Dispatcher::Dispatcher(std::string url, Engine* routineHost, bool pickupMessages, IResponseHandler* responseHandler)
    : SuccessStatuses{ServerConstants::STATUS_CODE_SUCCESS, ServerConstants::SUCCESS_WITH_DESYNC,
                      ServerConstants::RECEIPT_STATUS_INITIATED, ServerConstants::STATUS_CODE_EXTERNAL_ACCOUNT_IS_SAME},
      url(std::move(url)),
      routineHost(routineHost),
      pickupMessages(pickupMessages),
      responseHandler(responseHandler),
      headers(MakeBatchHeaders()) {}

void Dispatcher::Exec(Batch* batch) {
    Send(batch, Origin::Exec);
}

void Dispatcher::ReCall(Batch* batch) {
    // Raised before the test: corrections one to three send the rest, and a fourth makes it 4 > 3
    // and ends in a desync. CompleteCommands sets it back to 0.
    if (++qccCount > MAX_CORRECTIONS_IN_A_ROW) {
        responseHandler->Desync(DesyncType::CriticalCommandFail, ServerConstants::UNSYNCHRONIZED);
        return;
    }
    syncBatch = nullptr;
    Post(batch, Origin::ReCall);
}

// Prepare runs on each pass, so a resend carries the AuthKey and LastLoginTime of now, not those
// of the first try. It must come before Post, which writes the batch out.
void Dispatcher::Send(Batch* batch, Origin origin) {
    if (batch->Sync) {
        WarnIfAlreadyAnswered(*batch);
        syncBatch = batch;
    }
    batch->Prepare(AuthKey, LastLoginTime, pickupMessages);
    Post(batch, origin);
}

void Dispatcher::WarnIfAlreadyAnswered(const Batch& batch) const {
    ICommand* first = batch.Commands.front();
    ICommand* last = batch.Commands.back();
    // The keep-alive is one object with one id, so it always looks like a repeat: only the other
    // commands of the batch can tell.
    std::optional<uint32_t> lowestId;
    for (ICommand* command : batch.Commands) {
        if (!Cast<KeepAliveCommand>(command)) {
            lowestId = std::min(lowestId.value_or(command->Id()), command->Id());
        }
    }
    // This only decides about the log line; the batch is sent either way. With 40 as the last
    // answered id, ids 41 and 42 pass silently, while a batch that holds 40 is reported.
    // Keep-alives alone leave lowestId empty.
    if (!lowestId || *lowestId > lastSuccessfulSyncRequestId) {
        return;
    }
    Service::Logger->WarnFormat(
        "Successful request is being resent. Tries: {0}, Command Count: {1}, First Command Time: {2}, Last Command "
        "Time: {3} {4}",
        batch.Tries, batch.Commands.size(), first->Time(), last->Time(), DescribeBatchEnds(batch));
}

void Dispatcher::Post(Batch* batch, Origin origin) {
    std::string text;
    try {
        text = Serializer::Write(*batch);
    } catch (const std::exception& error) {
        // The model has changed and the server will never hear of it.
        Service::Logger->ErrorFormat("Cannot write a batch: {0} {1}", error.what(), DescribeBatchEnds(*batch));
        responseHandler->Desync(DesyncType::CriticalCommandFail, 0);
        return;
    }
    ProfileBatchTraffic("Sending batch request", text.size(), false);
    routineHost->StartRoutine(Call(std::move(text), batch, origin));
}

// The text and the batch come by value because the routine outlives the call that started it. Its
// Ref also keeps the batch alive through the handlers, which take plain pointers.
engine::Routine Dispatcher::Call(std::string batchText, Ref<Batch> batch, Origin origin) {
    const std::string form = Concat(Properties::BATCH, "=", Text::UrlEscape(batchText));
    const Ref<engine::WebRequest> request = engine::WebRequest::Post(url, form, headers);
    WWWManager::Add(request);
    co_await engine::WaitFor(request);

    // Remove tells whether the request was still registered. If it was not, the routine must end
    // before it completes commands or asks for a resend.
    const bool cancelledByReload = !WWWManager::Remove(request);
    if (cancelledByReload) {
        co_return;
    }
    if (!request->Error().empty()) {
        HandleFailedExchange(batch, request->Error(), origin);
        co_return;
    }
    ProfileBatchTraffic("Received batch response", request->Body().size(), true);
    HandleAnswer(batch, request->Body(), origin);
}

void Dispatcher::HandleFailedExchange(Batch* batch, const std::string& error, Origin origin) {
    // Tries starts at 1, so the first two failures raise it to 2 and 3 and send again; the third
    // makes it 4 and ends in a desync.
    if (++batch->Tries <= MAX_RETRIES) {
        Service::Logger->Warn("Batch WWW Error. " + CreateBatchErrorString(*batch, error));
        Send(batch, origin);
        return;
    }
    Service::Logger->Error("Batch Desync. " + CreateBatchErrorString(*batch, error));
    responseHandler->Desync(DesyncType::BatchMaxRetry, StatusInErrorText(error));
}

void Dispatcher::HandleAnswer(Batch* batch, const std::string& body, Origin origin) {
    Response response = Response::Parse(body);
    // The answers to what the batch sent again are the batch on its way's.
    const auto repeated = static_cast<std::ptrdiff_t>(std::min(batch->Repeated.size(), response.DataList.size()));
    // With two repeated commands and five entries, the first two go and three are left for
    // Commands. An answer shorter than Repeated ends up empty, which CoversBatch turns down.
    response.DataList.erase(response.DataList.begin(), response.DataList.begin() + repeated);
    if (!responseHandler->HandleUnsupportedDeviceTypes(response.DataList)) {
        return;
    }
    // A mismatch has been reported by then. The answer is still applied, but nothing is resent.
    const bool mayRetry = !response.ProtocolVersion || responseHandler->MatchProtocolVersion(*response.ProtocolVersion);
    if (CoversBatch(response, *batch)) {
        CompleteCommands(batch, response.DataList, mayRetry, origin);
    } else if (mayRetry) {
        HandleFailedExchange(batch, "Malformed answer", origin);
    }
}

bool Dispatcher::CoversBatch(const Response& response, const Batch& batch) const {
    if (!response.IsWellFormed || response.DataList.empty()) {
        return false;
    }
    // The server may stop at a command that it refuses.
    const uint32_t lastStatus = response.DataList.back().Status;
    // The second test is needed because whitelisted statuses are also in SuccessStatuses: the
    // refusal would otherwise pass for a success, and the short answer for a malformed one.
    const bool endsInRefusal = !SuccessStatuses.contains(lastStatus) || NeedsCorrection(lastStatus);
    return response.DataList.size() >= batch.Commands.size() || endsInRefusal;
}

void Dispatcher::CompleteCommands(Batch* batch, const std::vector<Data>& entries, bool mayRetry, Origin origin) {
    std::vector<Ref<ICommand>> resends;
    for (size_t i = 0; i < batch->Commands.size(); ++i) {
        // Reached when the last entry's refusal did not end the walk, for instance because
        // EatFailure returned Ok: with five commands and three entries, i = 3 stops here.
        // CoversBatch has made sure that there is a last entry.
        if (i == entries.size()) {
            // Play could have gone on after the refusal, but the server has not run the rest.
            responseHandler->Desync(DesyncType::CriticalCommandFail, entries.back().Status);
            return;
        }
        ICommand* command = batch->Commands[i];
        const Data& entry = entries[i];
        const OnCompleteAction verdict = Complete(command, entry);
        PassOnMessages(entry.Messages);

        // Tested before the verdict, so a whitelisted status is corrected whatever its command
        // returned. CorrectBatch removes the commands up to and including i, and ReCall sends the
        // others.
        if (NeedsCorrection(entry.Status)) {
            Service::QuietCorrectionController->CorrectBatch(batch, i, Bind(this, &Dispatcher::ReCall));
            if (batch->Sync) {
                syncBatch = nullptr;
            }
            return;
        }
        if (verdict == OnCompleteAction::Desync) {
            responseHandler->Desync(DesyncType::CriticalCommandFail, entry.Status);
            return;
        }
        if (verdict == OnCompleteAction::Retry && mayRetry) {
            if (!PrepareResend(command, entry.Status)) {
                return;
            }
            resends.emplace_back(command);
        }
    }

    // The rest of a corrected batch does not clear the count, so corrections of successive batches
    // add up until a new one comes through without any.
    if (batch->Sync && origin == Origin::Exec) {
        qccCount = 0;
    }
    if (!resends.empty()) {
        // The new batch starts at one try, while each command keeps its own count, which bounds
        // these resends. For a queue batch, Send puts it straight into syncBatch, so the lock is
        // not dropped in between.
        auto* retryBatch = New<Batch>(std::move(resends));
        retryBatch->Sync = batch->Sync;
        Send(retryBatch, origin);
    } else if (batch->Sync) {
        // The batch outlives this line through the Ref in Call's frame, so its ids can still be
        // read.
        syncBatch = nullptr;
        lastSuccessfulSyncRequestId = std::max(lastSuccessfulSyncRequestId, FindMinMaxCommandId(*batch).max);
    }
}

OnCompleteAction Dispatcher::Complete(ICommand* command, const Data& entry) {
    // A mismatch is logged and the entry applied all the same, since position decides the pairing.
    if (entry.RequestId != command->Id()) {
        Service::Logger->Error("RequestId Mismatch in Dispatcher!");
    }
    try {
        return command->OnComplete(entry, SuccessStatuses.contains(entry.Status));
    } catch (const std::exception& error) {
        // The answer is half applied at best.
        Service::Logger->ErrorFormat("Cannot apply the answer to {0}: {1}", command->Description(), error.what());
        return OnCompleteAction::Desync;
    }
}

void Dispatcher::PassOnMessages(const Json& messages) {
    if (messages.IsNull()) {
        return;
    }
    // A bad message must not stop the walk through the other entries, so its exception ends here.
    try {
        responseHandler->SendMessages(messages);
    } catch (const std::exception& error) {
        Service::Logger->ErrorFormat("Cannot handle a pushed message: {0}", error.what());
    }
}

bool Dispatcher::PrepareResend(ICommand* command, uint32_t status) {
    command->SetTries(command->Tries() + 1);
    if (command->Tries() > MAX_RETRIES) {
        Service::Logger->Error("Command Desync. " + CreateCommandErrorString(*command));
        responseHandler->Desync(DesyncType::CommandMaxRetry, status);
        // False makes CompleteCommands stop at once, so the resends gathered so far are not sent
        // either.
        return false;
    }
    Service::Logger->Warn("Command Resend. " + CreateCommandErrorString(*command));
    command->SetTime(ServerTime::Time());
    return true;
}

bool Dispatcher::NeedsCorrection(uint32_t status) const {
    const QuietCorrectionController* corrector = Service::QuietCorrectionController;
    // Enabled is tested too, because switching the correction off leaves the old whitelist in
    // place.
    return corrector && corrector->Enabled() && corrector->StatusWhitelist.contains(status);
}

}  // namespace kelvos
