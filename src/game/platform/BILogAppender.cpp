/*
 * Feeds two streams of messages into the analytics log: entries of the game's log through
 * AddLogMessage, and texts of the runtime through a callback that the constructor registers. Both
 * end in LogBIMessage, which drops debug messages and hands the rest to TrackError.
 */
#include "game/platform/BILogAppender.h"

#include "game/core/Service.h"
#include "game/core/diagnostics/LogAppenders.h"
#include "game/core/scene/SceneUtils.h"
#include "game/platform/BILoggingController.h"

namespace kelvos {

BILogAppender::BILogAppender(EngineLogAppender* engineAppender) : engineAppender(engineAppender) {
    // ownThread has its value before this body runs, so the callback can compare threads from its
    // first call.
    SceneUtils::RegisterLogCallback("BILogAppender", Bind(this, &BILogAppender::HandleEngineLog));
}

void BILogAppender::AddLogMessage(const LogEntry& logEntry) {
    LogBIMessage(logEntry.Level, logEntry.Message);
}

void BILogAppender::LogBIMessage(LogLevel level, const std::string& message) {
    // Before the analytics log exists there is nobody to tell.
    if (level != LogLevel::Debug && Service::BILoggingController) {
        Service::BILoggingController->TrackError(level, message);
    }
}

void BILogAppender::HandleEngineLog(const std::string& text, RuntimeLog::Severity severity) {
    if (std::this_thread::get_id() != ownThread || (engineAppender && engineAppender->CurrentlyLogging)) {
        return;
    }
    switch (severity) {
        case RuntimeLog::Severity::Warning:
            LogBIMessage(LogLevel::Warn, text);
            break;
        case RuntimeLog::Severity::Error:
            LogBIMessage(LogLevel::Error, text);
            break;
        default:
            break;
    }
}

// The whole text has to match; a message with a word more or less is still reported.
bool BILogExclusionList::ShouldExcludeMessage(std::string_view message) {
    return message ==
           "Internal: JobTempAlloc has allocations that are more than 4 frames old - this is not allowed and likely a "
           "leak";
}

}  // namespace kelvos
