#pragma once

namespace kelvos::kits {

// The hosted analytics and engagement service: named events with text payloads, and properties of the player.
class IHostedAnalytics {
public:
    using Texts = OrderedMap<std::string, std::string>;

    struct Config {
        std::string userId;
        std::string appVersion;
        bool eventsOverHttps = false;
        bool contentOverHttps = false;
        bool sendWhenBufferIsFull = false;
        bool automaticSessions = false;
        // For the service's pushes.
        std::string pushSenderNumber;
        std::string pushTitle;
        std::string smallIcon;
        std::string largeIcon;
        int32_t accentColor = -1;
    };

    // The keys of the device information.
    static constexpr const char* DEVICE_NAME = "deviceName";
    static constexpr const char* OPERATING_SYSTEM = "os";
    static constexpr const char* SCREEN_DENSITY = "dpi";
    static constexpr const char* SCREEN_WIDTH = "width";
    static constexpr const char* SCREEN_HEIGHT = "height";

    virtual ~IHostedAnalytics() = default;

    // The key is for the service alone: a kit never writes it anywhere.
    virtual void Start(int64_t applicationNumber, const std::string& key, const Config& config) = 0;
    virtual bool IsInitialized() const = 0;
    // Nothing when the kit cannot tell.
    virtual std::optional<Texts> DeviceInformation() const = 0;
    virtual void UpdateUserProperties(const Texts& properties) = 0;
    virtual void LogEvent(const std::string& name, const Texts* payload) = 0;
    // What the player bought with a currency of the game, and what the game gave away.
    virtual void LogPurchase(const std::string& itemId, const std::string& currency, double cost, int32_t quantity) = 0;
    virtual void LogCurrencyGiven(const std::string& currency, int32_t amount) = 0;
    // A purchase through the platform's store, with the store's receipt; the rewards may be absent.
    virtual void LogStorePurchase(const std::string& productId, double localCost, const std::string& localCurrency,
                                  const std::string& receipt, const std::string& receiptSignature,
                                  const Texts* rewards) = 0;
    // The property under which the player's id travels, and the prefix of the service's own event names.
    virtual std::string UserIdPropertyKey() const = 0;
    virtual std::string ReservedEventPrefix() const = 0;
    // Empty until the service gave this device a push token.
    virtual std::string PushToken() const = 0;
};

}  // namespace kelvos::kits
