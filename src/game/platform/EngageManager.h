#pragma once

namespace kelvos {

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
};

// The scene object through which the game talks to the hosted analytics and push service.
class EngageManager final : public Object {
public:
    // Null until it has been made.
    static EngageManager* Instance();
    // Makes it from the engine resource of its name.
    static EngageManager* CreateFromResource();

    void SetLogLevel(int32_t level);
    void InitWithAnalyticsKeySecretAndConfig(const std::string& appNumber, const std::string& apiKey,
                                             const EngageConfig& config);
    // The push token that the service gave this device; empty until it has one.
    std::string GetPushToken() const;
};

}  // namespace kelvos
