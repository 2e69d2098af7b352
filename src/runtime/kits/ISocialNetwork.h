#pragma once

namespace kelvos::kits {

// A social network's client kit: login, the social graph, invitations and posts. Answers arrive later, on the
// main thread. Graph answers and dialog results are the network's JSON text, which the game reads.
class ISocialNetwork {
public:
    struct AccessToken {
        std::string userId;
        std::string tokenString;
    };
    struct FeedPost {
        std::string recipientId;
        std::string link;
        std::string linkName;
        std::string linkCaption;
        std::string linkDescription;
        std::string picture;
        std::string mediaSource;
    };
    using OnResult = Delegate<void(const std::optional<std::string>& resultJson)>;

    virtual ~ISocialNetwork() = default;

    // `onHideGame` hears whether the game is shown while the kit's own windows come and go.
    virtual void Init(Delegate<void()> onInitComplete, Delegate<void(bool gameShown)> onHideGame) = 0;
    // The result is null when the kit delivered none; whether a user is logged in is told by IsLoggedIn.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, OnResult onResult) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual AccessToken CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;
    virtual void GraphRequest(const std::string& pathAndQuery, OnResult onResult) = 0;
    virtual void AppRequest(const std::string& message, const std::string& data, const std::string& title,
                            OnResult onResult) = 0;
    virtual void FeedShare(const FeedPost& post, OnResult onResult) = 0;
};

}  // namespace kelvos::kits
