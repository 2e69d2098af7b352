/*
 * Wraps the social network kit in static calls for login, friend queries, invitations and posts.
 * Login, InviteFriends and Post stop the idle timer before the kit takes over, and the kit's
 * answer starts it again. Invite and post callbacks wait in static slots until that answer comes,
 * while login results go to the two handlers for success and failure.
 */
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/SocialPlatforms.h"
#include "game/startup/flow/GameIdleController.h"
#include "runtime/kits/Kits.h"

namespace kelvos {

void FacebookManager::OnStart() {
    // The flag is set by the kit's own callback, not by this call, so it stays false until the kit
    // reports that it is ready. The second callback stops the idle timer while the game is hidden
    // and starts it when the game is shown again.
    if (mFacebookIsInitialized || !kits::SocialNetwork) {
        return;
    }
    kits::SocialNetwork->Init([] { mFacebookIsInitialized = true; }, [](bool gameShown) { SetIdleTimer(gameShown); });
}

void FacebookManager::SetIdleTimer(bool enabled) {
    if (Service::GameIdleController) {
        Service::GameIdleController->Enabled = enabled;
    }
}

bool FacebookManager::IsLoggedIn() {
    return kits::SocialNetwork && kits::SocialNetwork->IsLoggedIn();
}

FacebookManager::AccessToken FacebookManager::CurrentAccessToken() {
    return kits::SocialNetwork ? kits::SocialNetwork->CurrentAccessToken() : AccessToken{};
}

void FacebookManager::Login() {
    SetIdleTimer(false);
    if (!kits::SocialNetwork) {
        // Without a kit the login ends through the same path as a real answer: the timer starts
        // again and the failure handler is given false.
        OnFacebookLogin(std::nullopt);
        return;
    }
    kits::SocialNetwork->LogInWithReadPermissions(Text::Split(READ_PERMISSIONS, ','),
                                                  &FacebookManager::OnFacebookLogin);
}

void FacebookManager::OnFacebookLogin(const std::optional<std::string>& result) {
    if (Service::Logger) {
        Service::Logger->Debug(
            Concat("Service.GameIdleController = ", Service::GameIdleController ? "GameIdleController" : "null"));
    }
    SetIdleTimer(true);
    // Success is judged by the kit's login state, not by the result. The failure handler learns
    // whether any result text came: true for a text without a login, false for none at all.
    if (IsLoggedIn()) {
        if (OnFacebookLoggedIn) {
            OnFacebookLoggedIn(result);
        }
    } else if (OnFacebookLogInFailed) {
        OnFacebookLogInFailed(result.has_value());
    }
}

void FacebookManager::Logout() {
    if (kits::SocialNetwork) {
        kits::SocialNetwork->LogOut();
    }
}

void FacebookManager::GetFriends(OnResult callback) {
    // Without a kit nothing is sent and the callback is not called.
    if (kits::SocialNetwork) {
        kits::SocialNetwork->GraphRequest(FRIENDS_QUERY, std::move(callback));
    }
}

void FacebookManager::GetSelfData(OnResult callback) {
    if (kits::SocialNetwork) {
        kits::SocialNetwork->GraphRequest(SELF_QUERY, std::move(callback));
    }
}

void FacebookManager::InviteFriends(const std::string& message, const std::string& title, OnResult callback) {
    OnInviteCallback = std::move(callback);
    SetIdleTimer(false);
    if (!kits::SocialNetwork) {
        return;
    }
    kits::SocialNetwork->AppRequest(message, "InviteRequest", title, [](const std::optional<std::string>& result) {
        SetIdleTimer(true);
        // The slot is emptied before the callback runs, so a callback that starts another
        // invitation can store its own without having it wiped afterwards. An empty callback is
        // skipped.
        if (const OnResult answer = std::exchange(OnInviteCallback, nullptr)) {
            answer(result);
        }
    });
}

void FacebookManager::Post(const FacebookPostParameters& param, OnResult callback) {
    OnPostCallback = std::move(callback);
    SetIdleTimer(false);
    if (!kits::SocialNetwork) {
        return;
    }
    kits::ISocialNetwork::FeedPost post;
    // Link and picture may be absent, and the kit's post then gets an empty text for them.
    post.link = param.Link.value_or("");
    post.linkName = param.LinkName;
    post.linkCaption = param.LinkCaption;
    post.linkDescription = param.LinkDescription;
    post.picture = param.Picture.value_or("");
    post.mediaSource = param.MediaSource;
    kits::SocialNetwork->FeedShare(post, [](const std::optional<std::string>& result) {
        SetIdleTimer(true);
        // Emptied first for the same reason as the invite slot: the callback may itself call Post.
        if (const OnResult answer = std::exchange(OnPostCallback, nullptr)) {
            answer(result);
        }
    });
}

void FacebookManager::StaticReset() {
    OnFacebookLoggedIn = nullptr;
    OnFacebookLogInFailed = nullptr;
    OnInviteCallback = nullptr;
    // Lets the next OnStart initialise the kit again.
    mFacebookIsInitialized = false;
}

}  // namespace kelvos
