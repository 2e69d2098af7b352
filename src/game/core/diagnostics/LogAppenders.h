#pragma once

#include "game/core/Logger.h"

namespace kelvos {

// An appender that writes each entry as one line of time, level and message.
class BaseLogAppender : public Object, public virtual ILogAppender {
public:
    void AddLogMessage(const LogEntry& logEntry) override;

protected:
    virtual void Trace(const std::string& formattedMessage) = 0;

    LogEntry entry;
};

// Writes to the runtime's log.
class EngineLogAppender final : public BaseLogAppender {
public:
    static constexpr int32_t MAX_LENGTH = 10000;

    // Lets a listener on the runtime's log tell the logger's own lines from others.
    bool CurrentlyLogging = false;

protected:
    void Trace(const std::string& formattedMessage) override;
};

}  // namespace kelvos
