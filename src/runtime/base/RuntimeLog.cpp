/*
 * Sends each log line first to stderr, if it is severe enough, and then to the listeners. The
 * shorthand functions end in Write, and one mutex guards all the state. It stays locked while
 * listeners run, so lines from different threads never interleave and a slow listener holds up the
 * others.
 */
#include "runtime/base/RuntimeLog.h"

#include <fmt/core.h>

#include <map>
#include <mutex>

namespace kelvos {
namespace {

struct LogState {
    // Recursive because a listener is called under the lock and may itself log or change the
    // listeners.
    std::recursive_mutex mutex;  // the local server logs from its own threads
    std::map<int, RuntimeLog::Listener> listeners;
    int lastListenerId = 0;
    RuntimeLog::Severity printThreshold = RuntimeLog::Severity::Warning;
};

// Never destructed, so that static objects may log and remove their listeners at exit.
LogState& TheLog() {
    static LogState* const state = new LogState;
    return *state;
}

}  // namespace

void RuntimeLog::Write(Severity severity, std::string_view text) {
    // Indexed by the value of Severity, so the order must match the enum.
    static constexpr std::string_view LABELS[] = {"debug", "warning", "error"};

    LogState& log = TheLog();
    const std::scoped_lock lock(log.mutex);
    if (severity >= log.printThreshold) {
        fmt::print(stderr, "{}: {}\n", LABELS[static_cast<int>(severity)], text);
    }
    // Walks a copy, since a listener may remove itself. One removed during the walk still hears
    // this line.
    for (const auto& [id, listener] : std::map(log.listeners)) {
        listener(severity, text);
    }
}

void RuntimeLog::Debug(std::string_view text) {
    Write(Severity::Debug, text);
}

void RuntimeLog::Warn(std::string_view text) {
    Write(Severity::Warning, text);
}

void RuntimeLog::Error(std::string_view text) {
    Write(Severity::Error, text);
}

int RuntimeLog::AddListener(Listener listener) {
    LogState& log = TheLog();
    const std::scoped_lock lock(log.mutex);
    log.listeners[++log.lastListenerId] = std::move(listener);
    return log.lastListenerId;
}

void RuntimeLog::RemoveListener(int id) {
    const std::scoped_lock lock(TheLog().mutex);
    TheLog().listeners.erase(id);
}

void RuntimeLog::SetPrintThreshold(Severity severity) {
    const std::scoped_lock lock(TheLog().mutex);
    TheLog().printThreshold = severity;
}

void NotBuilt(const char* file, int line) {
    RuntimeLog::Debug(fmt::format("Not built yet: {}:{}", file, line));
}

}  // namespace kelvos
