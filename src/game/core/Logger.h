#pragma once

namespace kelvos {

KELVOS_ENUM(LogLevel, None = 0, Error = 1, Warn = 2, Debug = 4);

constexpr LogLevel operator|(LogLevel a, LogLevel b) {
    return static_cast<LogLevel>(ToInt(a) | ToInt(b));
}

struct LogEntry {
    std::string Message;
    DateTime Timestamp;
    LogLevel Level = LogLevel::None;
};

// Where log entries end up.
class ILogAppender {
public:
    virtual ~ILogAppender() = default;
    virtual void AddLogMessage(const LogEntry& logEntry) = 0;
};

// The game's log: stamps entries, filters them by level and hands them to its appenders.
class Logger final : public Object {
public:
    Logger();

    void AddAppender(ILogAppender* appender);
    // Entries wait until this is called. A logger without appenders writes to the runtime's log.
    void Start();

    void Debug(std::string_view message);
    void Warn(std::string_view message);
    void Error(std::string_view message);

    template <class... Args>
    void DebugFormat(std::string_view message, const Args&... args) {
        if (Wants(LogLevel::Debug)) {
            Debug(Format(message, args...));
        }
    }
    template <class... Args>
    void WarnFormat(std::string_view message, const Args&... args) {
        Warn(Format(message, args...));
    }
    template <class... Args>
    void ErrorFormat(std::string_view message, const Args&... args) {
        Error(Format(message, args...));
    }

    // The levels that reach the appenders.
    LogLevel ErrorLevels = LogLevel::None;

private:
    bool Wants(LogLevel level) const;
    void ProcessEntry(LogEntry entry);
    void FlushPendingEntries();

    std::vector<Ref<ILogAppender>> logAppenders;
    std::vector<LogEntry> pendingEntries;
    bool started = false;
};

}  // namespace kelvos
