#pragma once

#include "runtime/kits/ISocialNetwork.h"

namespace kelvos::kits {

// This machine reaches no social network: nobody is ever logged in, and every request answers with the error
// that says so.
class LocalSocialNetwork final : public Object, public virtual ISocialNetwork {
public:
    static constexpr const char* NOT_AVAILABLE = R"({"error":{"message":"no social network on this device"}})";

    void Init(Delegate<void()> onInitComplete, Delegate<void(bool)>) override { onInitComplete(); }
    void LogInWithReadPermissions(const std::vector<std::string>&, OnResult onResult) override {
        onResult(NOT_AVAILABLE);
    }
    bool IsLoggedIn() const override { return false; }
    AccessToken CurrentAccessToken() const override { return {}; }
    void LogOut() override {}
    void GraphRequest(const std::string&, OnResult onResult) override { onResult(NOT_AVAILABLE); }
    void AppRequest(const std::string&, const std::string&, const std::string&, OnResult onResult) override {
        onResult(NOT_AVAILABLE);
    }
    void FeedShare(const FeedPost&, OnResult onResult) override { onResult(NOT_AVAILABLE); }
};

}  // namespace kelvos::kits
