/*
 * Turns a log entry into one line and hands it to Trace, which picks a severity for the runtime's
 * log and limits the length.
 */
#include "game/core/diagnostics/LogAppenders.h"

namespace kelvos {

void BaseLogAppender::AddLogMessage(const LogEntry& logEntry) {
    // Stored before Trace runs, which gets the text alone and reads the level from here.
    entry = logEntry;
    Trace(Format("{0} {1}: {2}", entry.Timestamp, entry.Level, entry.Message));
}

void EngineLogAppender::Trace(const std::string& formattedMessage) {
    using RuntimeLog::Severity;
    const Severity severity = entry.Level == LogLevel::Error  ? Severity::Error
                              : entry.Level == LogLevel::Warn ? Severity::Warning
                                                              : Severity::Debug;
    const ScopedValue logging(CurrentlyLogging, true);
    RuntimeLog::Write(severity, Text::TruncateUtf16(formattedMessage, MAX_LENGTH));
}

}  // namespace kelvos
