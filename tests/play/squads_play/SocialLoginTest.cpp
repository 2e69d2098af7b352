/*
 * Runs a social login against a fake network on which logging in and reading the player's own
 * profile succeed, while a query for anything else gets an error. SetUp swaps the fake into the
 * global kits::SocialNetwork and TearDown puts the saved network back, so the swap does not reach
 * other tests. The test then checks that the failure is logged, that the completion callback is
 * not run and that the player's own data is kept.
 */
#include "game/core/Service.h"
#include "game/squads/SocialDataController.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/kits/ISocialNetwork.h"
#include "runtime/kits/Kits.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// A social network that lets the player in and tells who he is, but keeps his friends to itself.
class FriendlessNetwork final : public Object, public virtual kits::ISocialNetwork {
public:
    // Calls back before returning, as the other methods with a callback do, so the fake adds no
    // delay of its own. The second delegate is not called.
    void Init(Delegate<void()> onInitComplete, Delegate<void(bool)>) override { onInitComplete(); }
    void LogInWithReadPermissions(const std::vector<std::string>&, OnResult onResult) override {
        loggedIn = true;
        onResult("{}");
    }
    bool IsLoggedIn() const override { return loggedIn; }
    AccessToken CurrentAccessToken() const override { return {}; }
    void LogOut() override { loggedIn = false; }
    // Only the exact path "me/" gets a profile. The error for other paths is still a JSON text and
    // not nullopt, so the caller has to look inside the answer to find the failure.
    void GraphRequest(const std::string& pathAndQuery, OnResult onResult) override {
        onResult(pathAndQuery == "me/" ? R"({"id":"42","name":"Ann Lee"})"
                                       : R"({"error":{"message":"the friends are private"}})");
    }
    void AppRequest(const std::string&, const std::string&, const std::string&, OnResult onResult) override {
        onResult(std::nullopt);
    }
    void FeedShare(const FeedPost&, OnResult onResult) override { onResult(std::nullopt); }

private:
    bool loggedIn = false;
};

class LoginWaiter final : public Object {
public:
    void Done() { ++calls; }

    int calls = 0;
};

class SocialLogin : public testing::Test {
protected:
    void SetUp() override {
        game.Start();
        // Saved after the start, so TearDown restores the network that was in place once the game
        // was running.
        saved = kits::SocialNetwork;
        kits::SocialNetwork = New<FriendlessNetwork>();
    }

    void TearDown() override { kits::SocialNetwork = saved; }

    GameHarness game;
    Ref<kits::ISocialNetwork> saved;
};

TEST_F(SocialLogin, AFailedFriendsQueryEndsTheLoginWithoutLeavingTheSpinnerOrAskingForPermissions) {
    // Held by the test, so that it can still be asked after the frames that follow.
    const Ref<LoginWaiter> waiter = New<LoginWaiter>();
    Service::ISocialDataController->Login(Bind(waiter.Get(), &LoginWaiter::Done));
    game.Advance(2s);
    // The words after the colon come from the fake network's error object.
    EXPECT_EQ(game.Log().Take("Error With OnGetFriendsData: the friends are private"), 1);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_EQ(waiter->calls, 0) << "the login did not complete";
    EXPECT_FALSE(Service::ScreenController->GetHighestLevelScreen<AlertScreen>()) << "no permission dialog";
    EXPECT_TRUE(Service::ISocialDataController->HaveSelfData());
    EXPECT_FALSE(Service::ISocialDataController->HaveFriendData());
}

}  // namespace
}  // namespace kelvos
