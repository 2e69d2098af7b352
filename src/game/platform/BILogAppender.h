#pragma once

#include <thread>

#include "game/core/Logger.h"

namespace kelvos {

class EngineLogAppender;

// Turns the warnings and errors of the game's log, and those of the runtime beneath it, into analytics records.
class BILogAppender final : public Object, public virtual ILogAppender {
public:
    // The appender that copies the game's log into the runtime's, if there is one: while it writes, what the
    // runtime passes on is the game's own entry again, and is not reported twice.
    explicit BILogAppender(EngineLogAppender* engineAppender = nullptr);

    void AddLogMessage(const LogEntry& logEntry) override;
    void LogBIMessage(LogLevel level, const std::string& message);
    void HandleEngineLog(const std::string& text, RuntimeLog::Severity severity);

private:
    Ref<EngineLogAppender> engineAppender;
    // The runtime may log from other threads, and the analytics log lives on this one.
    std::thread::id ownThread = std::this_thread::get_id();
};

namespace BILogExclusionList {

// Messages that are known to be harmless and are never reported.
bool ShouldExcludeMessage(std::string_view message);

}  // namespace BILogExclusionList

}  // namespace kelvos
