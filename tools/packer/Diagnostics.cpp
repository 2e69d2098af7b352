/*
 * Turns mistakes into message texts and gathers them. Error records one directly, Attempt records
 * the ContentError that ends a piece of work, and both pass through Record, which drops repeats.
 */
#include "packer/Diagnostics.h"

namespace kelvos::packer {

std::string Where::ToString() const {
    return line > 0 ? fmt::format("{}:{}", file, line) : file;
}

ContentError::ContentError(const Where& where, const std::string& message)
    : std::runtime_error(fmt::format("{}: error: {}", where.ToString(), message)) {}

void Diagnostics::Error(const Where& where, const std::string& message) {
    Record(ContentError(where, message).what());
}

bool Diagnostics::Attempt(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const ContentError& error) {
        Record(error.what());
        return false;
    }
}

void Diagnostics::Record(std::string message) {
    // A mistake in a template is met once for every use of it.
    if (std::ranges::find(messages, message) == messages.end()) {
        messages.push_back(std::move(message));
    }
}

}  // namespace kelvos::packer
