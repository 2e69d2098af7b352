/*
 * Sends each message through ProcessEntry, which filters it by level, stamps it and then either
 * holds it or hands it to every appender. Start ends the holding and passes the held entries
 * through the same path.
 */
#include "game/core/Logger.h"

#include <execinfo.h>

#include "game/core/Service.h"
#include "game/core/diagnostics/LogAppenders.h"
#include "game/player/GameConstants.h"
#include "runtime/engine/io/Clock.h"

namespace kelvos {
namespace {

std::string CurrentCallStack() {
    std::array<void*, 32> frames{};
    const int count = backtrace(frames.data(), CountOf(frames));
    // backtrace_symbols returns one malloc'd block that holds the strings too, so a single free
    // releases everything. On failure it returns null, which becomes an empty text.
    const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames.data(), count), std::free);
    return symbols ? Text::Join({symbols.get(), symbols.get() + count}, "\n") : std::string();
}

}  // namespace

Logger::Logger() {
    Service::Logger = this;
}

void Logger::AddAppender(ILogAppender* appender) {
    if (!appender) {
        throw std::invalid_argument("appender");
    }
    logAppenders.emplace_back(appender);
}

void Logger::Start() {
    if (logAppenders.empty()) {
        AddAppender(New<EngineLogAppender>());
    }
    // Set before the flush: otherwise ProcessEntry would put the entries straight back among the
    // pending ones.
    started = true;
    FlushPendingEntries();
}

void Logger::Debug(std::string_view message) {
    ProcessEntry({.Message = std::string(message), .Level = LogLevel::Debug});
}

void Logger::Warn(std::string_view message) {
    ProcessEntry({.Message = std::string(message), .Level = LogLevel::Warn});
}

void Logger::Error(std::string_view message) {
    const std::string stack = GameConstants::LOG_STACK_TRACE_TO_BI ? " StackTrace:" + CurrentCallStack() : "";
    ProcessEntry({.Message = Concat(message, stack), .Level = LogLevel::Error});
}

// Levels are bits. With Error | Warn the mask is 3, so Warn (2) passes and Debug (4) is dropped.
bool Logger::Wants(LogLevel level) const {
    // What waits for the start is filtered only then.
    return !started || (ToInt(level) & ToInt(ErrorLevels)) != 0;
}

void Logger::ProcessEntry(LogEntry entry) {
    if (!Wants(entry.Level)) {
        return;
    }
    entry.Timestamp = engine::Time::UtcNow();
    if (!started) {
        pendingEntries.push_back(std::move(entry));
        return;
    }
    for (ILogAppender* appender : ToPointers(logAppenders)) {
        appender->AddLogMessage(entry);
    }
}

void Logger::FlushPendingEntries() {
    for (LogEntry& entry : std::exchange(pendingEntries, {})) {
        ProcessEntry(std::move(entry));
    }
}

}  // namespace kelvos
