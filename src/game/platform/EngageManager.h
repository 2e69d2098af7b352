#pragma once

namespace kelvos::kits {
class IHostedAnalytics;
}  // namespace kelvos::kits

namespace kelvos {

class Json;

// What the hosted analytics and push kit is started with.
struct EngageConfig {
    bool InAppMessagingEnabled = false;
    bool ConversationsEnabled = false;
    bool PushNotificationsEnabled = true;
    // The push sender number of the deployment, a setting.
    std::string PushSenderNumber;
    std::string PushTitle;
    std::string SmallIcon;
    std::string LargeIcon;
    int32_t AccentColor = -1;
    std::string UserId;
    std::string AppVersion;
    bool EventsOverHttps = false;
    bool ContentOverHttps = false;
    bool SendWhenBufferIsFull = false;
    bool AutomaticSessionManagement = false;
};

// The one object through which the game talks to the hosted analytics and push service: it starts the service's
// kit, tells it about the device and the player once a start, and passes on named events whose names it checks.
// It outlasts the reloads of the game.
class EngageManager final : public Object {
public:
    static constexpr int32_t ENGAGE_MAX_PAYLOAD = 500;
    static constexpr int32_t ENGAGE_MAX_EVENT_NAMES = 1000;
    static constexpr const char* LIB_VERSION = "1.2.0";

    // Null until it has been made.
    static EngageManager* Instance();
    // Makes the one wrapper; a second one is never made.
    static EngageManager* CreateFromResource();

    void SetLogLevel(int32_t level);
    // The key goes to the kit's start alone, and is never logged or kept among the properties.
    void InitWithAnalyticsKeySecretAndConfig(const std::string& appNumber, const std::string& apiKey,
                                             const EngageConfig& config);
    // Dropped when the name is refused or the kit has not started.
    void LogAction(const std::string& eventName, const OrderedMap<std::string, std::string>* payload);
    // A payload of nested objects goes as one level of texts, the keys of each level joined by "."; past the
    // most keys that an event may carry, the rest is left out.
    void LogAction(const std::string& eventName, const Json& payload);
    bool IsEventNameValid(const std::string& eventName);

    // Reports of what was bought and given, passed on to the kit once it has started.
    void LogEngagePurchase(const std::string& itemId, const std::string& currency, double cost, int32_t quantity);
    void LogEngageCurrencyGiven(const std::string& givenCurrency, int32_t givenAmount);
    void LogEngageStorePurchase(const std::string& productId, double localCost, const std::string& localCurrency,
                                const std::string& receipt, const std::string& receiptSignature,
                                const OrderedMap<std::string, std::string>* rewards);
    // The kit, or null where the platform has none.
    kits::IHostedAnalytics* GetSDK() const;
    // The push token that the service gave this device; empty until it has one.
    std::string GetPushToken() const;

    const std::set<std::string>& EventsSent() const { return eventsSent; }
    const OrderedMap<std::string, std::string>& CustomUserProperties() const { return customUserProperties; }
    const EngageConfig& GetEngageConfig() const { return customEngageConfig; }
    void RegisterPlayerCore(const std::string& playerId);
    std::string GetLibVersion() const { return LIB_VERSION; }

    // Turns the debug lines of the wrapper on.
    static bool DebugLogging;

private:
    EngageManager() = default;

    OrderedMap<std::string, std::string> FlattenPayload(const Json& payload) const;
    // The kit when it has started, else null.
    kits::IHostedAnalytics* StartedSDK() const;
    void FinishEngageSDKInit();
    void SetupCustomUserProperties();
    void RaiseAlert(const std::string& message) const;
    void Log(const std::string& message) const;

    std::set<std::string> eventsSent;
    EngageConfig customEngageConfig;
    OrderedMap<std::string, std::string> customUserProperties;
    std::string AnalyticsId;
    std::string AnalyticsKey;
    int32_t logLevel = 0;
};

}  // namespace kelvos
