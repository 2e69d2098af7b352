/*
 * Keeps the preferences in a local cache and sends changes to the server. Populate fills the
 * cache, GetPref converts its texts, and both setters end in SetPrefInternal, which updates the
 * cache before it decides whether a command is sent. SetPref checks the length first and hands
 * overlong values to HandlePrefOverflow.
 */
#include "game/player/SharedPlayerPrefs.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

SharedPlayerPrefs::SharedPlayerPrefs() {
    Service::SharedPlayerPrefs = this;
}

void SharedPlayerPrefs::Populate(const Json& prefs) {
    for (const auto& [name, value] : prefs.Members()) {
        // Merges into the cache: names missing from `prefs` keep their cached values.
        localCache[name] = value.AsOptionalString();
    }
}

template <class T>
T SharedPlayerPrefs::GetPref(const std::string& name) const {
    const auto cached = localCache.find(name);
    if (cached == localCache.end()) {
        return {};
    }
    const std::string text = cached->second.value_or("");
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        const std::optional<int64_t> number = ParseInt64(text);
        // The range check prevents silent wrapping: "-5" read as uint32_t logs a warning and gives
        // 0.
        if (!number || !std::in_range<T>(*number)) {
            Service::Logger->WarnFormat("SharedPref {0} is not a number that fits: '{1}'", name, text);
            return 0;
        }
        return static_cast<T>(*number);
    }
}

// The template's body is in this source file, so each type used elsewhere must be instantiated
// here or linking fails.
template int32_t SharedPlayerPrefs::GetPref<int32_t>(const std::string&) const;
template uint32_t SharedPlayerPrefs::GetPref<uint32_t>(const std::string&) const;
template std::string SharedPlayerPrefs::GetPref<std::string>(const std::string&) const;

void SharedPlayerPrefs::SetPref(const std::string& name, const std::optional<std::string>& value,
                                SharedPrefDispatchTypes dispatchType) {
    // The limit counts UTF-16 units, not bytes; exactly 1024 still passes.
    if (value && Text::Utf16Length(*value) > MAX_SERIALIZED_VALUE_LENGTH) {
        HandlePrefOverflow(name, *value, dispatchType);
        return;
    }
    SetPrefInternal(name, value, dispatchType);
}

void SharedPlayerPrefs::SetPrefUnlimitedLength(const std::string& name, const std::optional<std::string>& value) {
    SetPrefInternal(name, value, SharedPrefDispatchTypes::DISPATCH_TYPE_ENQUEUE);
}

void SharedPlayerPrefs::SetPrefInternal(const std::string& name, const std::optional<std::string>& value,
                                        SharedPrefDispatchTypes dispatchType) {
    using enum SharedPrefDispatchTypes;

    // exchange stores the new value and returns the old one. A new name starts as an empty
    // optional and so counts as changed. Removal counts only if the name was there.
    const bool changed = value ? std::exchange(localCache[name], value) != value : localCache.erase(name) > 0;
    // Setting an equal value again sends nothing, which spares the server needless saves.
    if (!changed || dispatchType == DISPATCH_TYPE_NONE) {
        return;
    }
    auto* command = New<SaveSharedPrefCommand>(name, value);
    command->ReloadOnSuccess =
        dispatchType == DISPATCH_TYPE_SYNC_RELOAD || dispatchType == DISPATCH_TYPE_ENQUEUE_RELOAD;
    if (dispatchType == DISPATCH_TYPE_SYNC || dispatchType == DISPATCH_TYPE_SYNC_RELOAD) {
        Service::ServerAPI->Sync(command);
    } else {
        Service::ServerAPI->Enqueue(command);
    }
}

void SharedPlayerPrefs::HandlePrefOverflow(const std::string& name, const std::string& value,
                                           SharedPrefDispatchTypes dispatchType) {
    std::vector<std::string> items = Text::Split(value, '|');
    const int32_t kept = std::min(CountOf(items), ENTRIES_TO_LEAVE_VALUE);
    // Drops items from the front: of 25 items the first 5 go and the last 20 stay. With 20 or
    // fewer nothing is dropped.
    items.erase(items.begin(), items.end() - kept);
    const std::string trimmed = Text::Join(items, "|");

    if (Text::Utf16Length(trimmed) <= MAX_SERIALIZED_VALUE_LENGTH) {
        SetPrefInternal(name, trimmed, dispatchType);
        return;
    }
    // On this path neither the cache nor the server is touched, so the earlier value remains in
    // force.
    Service::Logger->ErrorFormat(
        "Value not saved.  SharedPref value is too large and could not be trimmed.\r\n"
        "Pref:{0} Value:{1}\r\n"
        "Original serialized length ({2}) is greater than the max value ({3}).\r\n"
        "Trimmed serialized length ({4}) containing {5} elements is still greater than max value ({6}).",
        name, value, Text::Utf16Length(value), MAX_SERIALIZED_VALUE_LENGTH, Text::Utf16Length(trimmed), kept,
        MAX_SERIALIZED_VALUE_LENGTH);
}

}  // namespace kelvos
