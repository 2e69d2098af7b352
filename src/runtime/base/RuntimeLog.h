#pragma once

#include <functional>
#include <string_view>

// The log beneath the game's Logger: the runtime writes here, and so do the game's appenders.
namespace kelvos::RuntimeLog {

enum class Severity { Debug, Warning, Error };

using Listener = std::function<void(Severity, std::string_view)>;

void Write(Severity severity, std::string_view text);
void Debug(std::string_view text);
void Warn(std::string_view text);
void Error(std::string_view text);

// Listeners hear every line. AddListener gives the id that RemoveListener takes.
int AddListener(Listener listener);
void RemoveListener(int id);

// Lines of at least this severity go to stderr; at first those are warnings and errors.
void SetPrintThreshold(Severity severity);

}  // namespace kelvos::RuntimeLog

namespace kelvos {

// The body of a function whose area is still to come: logs one debug line with its place.
void NotBuilt(const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace kelvos
