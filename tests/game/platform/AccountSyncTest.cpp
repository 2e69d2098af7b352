#include "game/core/Engine.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/platform/AccountSyncController.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ScriptedServer.h"
#include "runtime/base/ScopeGuard.h"

namespace kelvos {
namespace {

// The linked accounts as the server lists them, by provider.
std::string Linked(std::initializer_list<std::pair<const char*, const char*>> links) {
    std::vector<std::string> members;
    for (const auto& [provider, id] : links) {
        members.push_back(Concat("\"", provider, "\":[\"", id, "\"]"));
    }
    return Concat("{", Text::Join(members, ","), "}");
}

class AccountSync : public ScriptedServer {
protected:
    AccountSync() {
        New<PlayerIdentityController>();
        New<AccountSyncController>();
    }

    void Fetch(const std::string& links, Delegate<void()> onUpdated = {}) {
        script.push_back(Answering({{.result = links}}));
        Service::IAccountSyncController->UpdateExternalAccountInfo(std::move(onUpdated));
        Service::ServerAPI->Sync();
        Wait(4);
    }

    bool WasSent(std::string_view action) const {
        return std::ranges::any_of(Sent(), [&](const std::string& batch) { return Text::Contains(batch, action); });
    }
};

TEST_F(AccountSync, AnIdentitysIndexIsTheWholeNumberAfterItsLastUnderscore) {
    const std::vector<std::pair<std::string, int32_t>> cases = {{"a1b2c3_1", 1}, {"a1b2c3", 0}, {"a1b2c3_", 0},
                                                                {"a1b2c3_x", 0}, {"a_b_2", 2},  {"a_1x", 0}};
    for (const auto& [playerId, index] : cases) {
        EXPECT_EQ(PlayerIdentityController::GetIdentityIndex(playerId), index) << playerId;
    }
    EXPECT_TRUE(Service::PlayerIdentityController->IsFirstIdentity("a1b2c3"));
    EXPECT_FALSE(Service::PlayerIdentityController->IsFirstIdentity("a1b2c3_1"));
}

TEST_F(AccountSync, ARecoveryLinkAskedForBeforeTheFetchIsRegisteredBeforeTheFetchsCallback) {
    Service::EventManager->SendEvent(EventId::StartupTasksCompleted);
    EXPECT_FALSE(WasSent("player.account.external.register"));
    bool registeredFirst = false;
    script.push_back(Answering({{.result = Linked({{"RECOVERY", "code-7"}})}}));
    script.push_back(Answering({{.result = R"({"derivedExternalAccountId":"code-7"})"}}));
    Service::IAccountSyncController->UpdateExternalAccountInfo(Callback([&registeredFirst] {
        for (const ICommand* queued : Service::ServerAPI->GetQueue()) {
            registeredFirst |= queued->Description() == "player.account.external.register";
        }
    }));
    Service::ServerAPI->Sync();
    Wait(4);
    EXPECT_TRUE(registeredFirst);
    Wait(4);
    EXPECT_TRUE(WasSent("player.account.external.register"));
    EXPECT_EQ(Service::IAccountSyncController->GetDerivedAccountProviderId(AccountProvider::RECOVERY), "code-7");
}

TEST_F(AccountSync, NothingIsKnownBeforeTheFetchAndAMissingLinkIsNoneAfterIt) {
    EXPECT_EQ(Service::IAccountSyncController->GetDerivedAccountProviderId(AccountProvider::FACEBOOK), "");
    Fetch(Linked({{"GOOGLEPLAY", "g-1"}}));
    EXPECT_EQ(Service::IAccountSyncController->GetDerivedAccountProviderId(AccountProvider::FACEBOOK), std::nullopt);
    EXPECT_EQ(Service::IAccountSyncController->GetDerivedAccountProviderId(AccountProvider::GOOGLEPLAY), "g-1");
}

// A link goes only when it is the account's only outside link, so that the account can still be found.
TEST_F(AccountSync, SigningOutRemovesALinkOnlyWhenItIsTheLastOne) {
    struct Case {
        std::string links;
        bool facebookGoes;
        bool gameServicesGo;
    };
    const std::vector<Case> cases = {
        {Linked({{"FACEBOOK", "f-1"}}), true, false},
        {Linked({{"GOOGLEPLAY", "g-1"}}), false, true},
        {Linked({{"FACEBOOK", "f-1"}, {"GOOGLEPLAY", "g-1"}}), false, false},
        {Linked({}), false, false},
    };
    for (const Case& one : cases) {
        batches.clear();
        Fetch(one.links);
        Service::IAccountSyncController->UnregisterFacebookAccount();
        Wait(4);
        EXPECT_EQ(WasSent("player.account.external.unregister"), one.facebookGoes) << one.links;
        batches.clear();
        Service::IAccountSyncController->UnregisterGameServicesAccount();
        Wait(4);
        EXPECT_EQ(WasSent("player.account.external.unregister"), one.gameServicesGo) << one.links;
    }
}

TEST_F(AccountSync, ASocialLinkMarksTheAccountAndPaysItsReward) {
    Fetch(Linked({}));
    for (const int32_t reward : {25, 0}) {
        Service::CurrentPlayer->IsConnectedAccount = false;
        const int32_t before = Service::CurrentPlayer->Inventory->GetItemAmount("crystals");
        auto* request = New<RegisterExternalAccountRequest>();
        request->Provider = AccountProvider::FACEBOOK;
        request->ExternalAccountId = "f-9";
        script.push_back(
            Answering({{.result = Concat(R"({"derivedExternalAccountId":"f-9","registrationReward":)", reward, "}")}}));
        Service::IAccountSyncController->RegisterExternalAccount(request, {});
        Wait(4);
        EXPECT_TRUE(Service::CurrentPlayer->IsConnectedAccount);
        EXPECT_EQ(Service::CurrentPlayer->Inventory->GetItemAmount("crystals"), before + reward);
        EXPECT_EQ(Service::IAccountSyncController->GetDerivedAccountProviderId(AccountProvider::FACEBOOK), "f-9");
    }
}

TEST_F(AccountSync, AnInactiveIdentityIsNotFollowedWithoutItsIdNorAfterThreeReloads) {
    const ScopedValue reloads(Engine::NumReloads, PlayerIdentityController::MAX_NUM_FORCED_RELOADS);
    Service::PlayerIdentityController->HandleInactiveIdentityError("");
    EXPECT_EQ(log.Take("Inactive identity error but no active player id."), 1);
    Service::PlayerIdentityController->HandleInactiveIdentityError("other_1");
    EXPECT_EQ(log.Take("Faction flipping error: Max number of forced reloads reached for other_1"), 1);
    EXPECT_EQ(Engine::NumReloads, PlayerIdentityController::MAX_NUM_FORCED_RELOADS);
    EXPECT_EQ(PlayerCredentials::PlayerId(), "player");
}

}  // namespace
}  // namespace kelvos
