#pragma once

namespace kelvos {

class Json;

KELVOS_ENUM(SharedPrefDispatchTypes, DISPATCH_TYPE_SYNC, DISPATCH_TYPE_ENQUEUE, DISPATCH_TYPE_SYNC_RELOAD,
            DISPATCH_TYPE_ENQUEUE_RELOAD, DISPATCH_TYPE_NONE);

// Small named texts that follow the player from device to device, saved on the server one by one.
class SharedPlayerPrefs final : public Object {
public:
    static constexpr int32_t MAX_SERIALIZED_VALUE_LENGTH = 1024;
    static constexpr int32_t ENTRIES_TO_LEAVE_VALUE = 20;

    SharedPlayerPrefs();

    void Populate(const Json& prefs);

    // T is int32_t, uint32_t or std::string. A missing or unreadable value gives 0 or the empty text.
    template <class T>
    T GetPref(const std::string& name) const;

    // std::nullopt removes the preference. An overlong value is cut down to its last "|"-separated items.
    void SetPref(const std::string& name, const std::optional<std::string>& value,
                 SharedPrefDispatchTypes dispatchType = SharedPrefDispatchTypes::DISPATCH_TYPE_ENQUEUE);
    void SetPrefUnlimitedLength(const std::string& name, const std::optional<std::string>& value);

    bool HasPref(const std::string& name) const { return GetOr(localCache, name).has_value(); }

private:
    void SetPrefInternal(const std::string& name, const std::optional<std::string>& value,
                         SharedPrefDispatchTypes dispatchType);
    void HandlePrefOverflow(const std::string& name, const std::string& value, SharedPrefDispatchTypes dispatchType);

    std::map<std::string, std::optional<std::string>> localCache;
};

}  // namespace kelvos
