#pragma once

#include "game/core/Logger.h"

namespace kelvos {

// Turns the log's warnings and errors into analytics events.
class BILogAppender final : public Object, public virtual ILogAppender {
public:
    void AddLogMessage(const LogEntry& logEntry) override;
};

}  // namespace kelvos
