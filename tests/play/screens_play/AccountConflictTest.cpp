/*
 * Plays out what the start-up does when the server's answer names a recovery code other than the
 * device's own. An interceptor on the game's HTTP traffic puts a second account's code, or one
 * never issued, into the answer to PLAYER_ACCOUNT_EXTERNAL_GET, and a restart makes the client
 * register it. The refusal of that registration leads either to the account choice screen or to an
 * alert. The conflict tests begin where SetUp leaves them, with the choice screen open, and end by
 * checking which account the device plays. The link test calls the sync controller directly and
 * compares the alert's text with a table.
 */
#include <nlohmann/json.hpp>

#include "game/core/PlayerSettings.h"
#include "game/platform/AccountSyncController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerActions.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/screens/account/AccountSyncScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/WebTransport.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// This device is handed another account's recovery code, as a device that was restored from that account's
// backup would be, and meets the account that the code leads to.
class AccountConflict : public ScreensTest {
protected:
    // The order counts: the owner must exist and have his code before the interceptor can hand it
    // out, and the interceptor must be in place before the restart, during which the client asks
    // for its external accounts and meets the conflict.
    void SetUp() override {
        game.Start();
        owner.SignUp("rovuz");
        owner.Do(ServerAction::PLAYER_NAME_SET, {{"playerName", "Old Commander"}});
        // SetUp runs after construction, so the override of a derived fixture is the one called.
        // It comes before the restart, so that the conflict screen shows the account as the
        // override left it.
        PrepareOwnersAccount();
        // The codes come as a list under the provider's name. A missing list or an empty one
        // throws at once, instead of letting the tests run with a wrong code.
        code = owner.Do(ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET, {{"playerId", owner.Id()}}).at("RECOVERY").at(0);
        // The request is served first and only the answer is edited, so the server's own state
        // stays as it was. The interceptor remains in force after SetUp, until a test replaces it.
        game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            engine::HttpResponse response = serve(request);
            if (Text::Contains(request.body, ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET)) {
                nlohmann::json answer = nlohmann::json::parse(response.body);
                // One answer can carry the results of several commands. The entry wanted is the
                // one whose result is an object holding RECOVERY; results that are null or plain
                // values are passed over.
                for (nlohmann::json& entry : answer["data"]) {
                    if (entry["result"].is_object() && entry["result"].contains("RECOVERY")) {
                        // The whole list is replaced, not added to, so the device's own code is
                        // gone from the answer.
                        entry["result"]["RECOVERY"] = nlohmann::json::array({code});
                    }
                }
                response.body = answer.dump();
            }
            return response;
        };
        game.Restart();
        game.WaitUntil([] { return Opened<AccountSyncScreen>() != nullptr; }, "the account conflict");
        game.Advance(1s);
        // The foreign code was refused on the way to this screen. Its log line is taken now, so
        // that a later Take in a test deals only with what that test caused.
        game.Log().Take("Refused player.account.external.register");
    }

    // What the owner did with his account before this device met it.
    virtual void PrepareOwnersAccount() {}

    // Read from the server's world, which is reachable only inside the callback, hence the copy
    // into a local. An account without a secret gives an empty string.
    std::string OwnerSecret() {
        std::optional<std::string> secret;
        game.Server().WithWorld([&](server::World& world) { secret = world.SecretOf(owner.Id()); });
        return secret.value_or("");
    }

    // Made from `game`, a member of the base class, which is therefore constructed before this
    // initialiser runs.
    ProtocolPlayer owner = game.OtherPlayer();
    std::string code;
};

TEST_F(AccountConflict, TheAccountThatTheCodeLeadsToIsLoadedOnThisDevice) {
    Look("account conflict");
    EXPECT_TRUE(Says("Old Commander"));
    // The first tap only leads to a second step, whose button bears the same name; the second tap
    // does the loading.
    game.Tap("BtnLoad");
    Look("account conflict load");
    game.Tap("BtnLoad");
    // The poll goes on while the game changes accounts, so it tests the pointer before it reads
    // the id.
    game.WaitUntil([&] { return Service::CurrentPlayer && Service::CurrentPlayer->PlayerId == owner.Id(); },
                   "the loaded account");
    game.WaitForState<HomeState>();
    EXPECT_EQ(Player().Faction(), FactionType::Rovuz);
    // Its secret is kept where secrets are, never in the readable preferences.
    EXPECT_EQ(PlayerCredentials::Secret(), OwnerSecret());
    EXPECT_FALSE(engine::Preferences().HasKey("prefPlayerSecret"));
}

TEST_F(AccountConflict, KeepingThisGameTakesTheCodeOverOnlyOnceTheServerAgrees) {
    // Remembered before the choice, to show at the end that keeping this game leaves the same
    // player in place.
    const std::string playerId = Player().PlayerId;
    game.Tap("BtnConnectNew");
    Look("account conflict keep");
    // The question is a sentence, whatever the way of signing in that it names.
    const std::string question = game.TextOf("LabelBody");
    // Must be an ASSERT: it ends the test before the next line reads the first character of an
    // empty text.
    ASSERT_FALSE(question.empty());
    // std::isupper is defined only for values of unsigned char and EOF, so a plain char, which may
    // be negative, is cast first.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(question[0]))) << question;
    game.Tap("BtnConnectNewConfirm");
    game.Advance(2s);
    Look("account conflict kept");
    EXPECT_TRUE(Says(Service::Lang->Get("ACCOUNT_SYNC_SUCCESS")));
    game.Tap("BtnOk");
    game.Advance(1s);
    EXPECT_FALSE(Opened<AccountSyncScreen>());
    EXPECT_EQ(Player().PlayerId, playerId);
    // The owner's own device now meets this game instead.
    EXPECT_EQ(
        owner
            .Answer(ServerAction::PLAYER_ACCOUNT_EXTERNAL_REGISTER, {{"playerId", owner.Id()},
                                                                     {"providerId", "RECOVERY"},
                                                                     {"externalAccountId", code},
                                                                     {"externalAccountSecurityToken", owner.Id()},
                                                                     {"overrideExistingAccountRegistration", false}})
            .at("status"),
        2200);
    // The owner's registration of his former code, sent without the override, was answered with
    // 2200. That refusal's log line is taken as well.
    game.Log().Take("Refused player.account.external.register");
}

// The server turns the code away after all: the player is told so, and finds the screen's choices again.
TEST_F(AccountConflict, ARefusalToKeepThisGameLeavesTheChoicesOpen) {
    const std::string playerId = Player().PlayerId;
    // Takes the place of SetUp's interceptor, so from this point the code is no longer swapped and
    // only the registration's answer is edited.
    game.interceptor =
        GameHarness::EditAnswer(ServerAction::PLAYER_ACCOUNT_EXTERNAL_REGISTER, [](nlohmann::json& answer) {
            for (nlohmann::json& entry : answer["data"]) {
                if (entry["result"].is_object() && entry["result"].contains("derivedExternalAccountId")) {
                    // The entry with a derived account id is the successful registration. It is
                    // turned into a failure with no result, and for a recovery code the client
                    // words status 1318 as ACCOUNT_SYNC_AUTH_ERROR_RECOVERY.
                    entry["status"] = 1318;
                    entry["result"] = nullptr;
                }
            }
        });
    game.Tap("BtnConnectNew");
    game.Tap("BtnConnectNewConfirm");
    game.WaitUntil([] { return Opened<AlertScreen>() != nullptr; }, "the refusal");
    game.Advance(1s);
    EXPECT_TRUE(Says(Service::Lang->Get("ACCOUNT_SYNC_AUTH_ERROR_RECOVERY")));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    Look("account conflict after a refusal");
    ASSERT_TRUE(Opened<AccountSyncScreen>());
    EXPECT_TRUE(game.IsShown("BtnLoad"));
    EXPECT_TRUE(game.IsShown("BtnConnectNew"));
    EXPECT_FALSE(Says(Service::Lang->Get("s_Loading")));
    // Being shown is not enough: the tap proves that the choice still works after the refusal and
    // leads to its confirmation again.
    game.Tap("BtnConnectNew");
    EXPECT_TRUE(game.IsShown("BtnConnectNewConfirm"));
    EXPECT_EQ(Player().PlayerId, playerId);
}

// The owner flipped to the other side before he lost his device: the account he meets holds two bases, and loading
// it leads to the one he played last.
class FlippedAccountConflict : public AccountConflict {
protected:
    // The flip open from the start.
    FlippedAccountConflict() {
        // Set in the constructor because SetUp starts the game, and the options have to be filled
        // in by then. The patch is a small CSV table, a header and one row.
        game.options.contentPatch = {{"GameConstants", "uid,value\nfaction_flipping_unlock_level,1"}};
    }

    void PrepareOwnersAccount() override {
        // The switch answers with the id of the second identity, the owner's id with "_1"
        // appended. owner.Id() itself goes on naming the first one.
        ASSERT_EQ(owner.Do(ServerAction::PLAYER_IDENTITY_SWITCH, {{"identityIndex", 1}}), owner.Id() + "_1");
    }
};

// The owner signed up as Rovuz and flipped to Empire, so the screen names Rovuz as the primary
// side and Empire as the secondary, while loading must end in the Empire base.
TEST_F(FlippedAccountConflict, LoadingTheAccountLandsInTheSideItWasLastPlayedOn) {
    Look("account conflict of two sides");
    EXPECT_TRUE(game.IsShown("TwoAccounts"));
    EXPECT_FALSE(game.IsShown("OneAccount"));
    EXPECT_EQ(game.TextOf("TwoAccountsLabelFactionPrimary"),
              Service::Lang->Get("ACCOUNT_CONFLICT_FACTION", ToString(FactionType::Rovuz)));
    EXPECT_EQ(game.TextOf("TwoAccountsLabelFactionSecondary"),
              Service::Lang->Get("ACCOUNT_CONFLICT_FACTION", ToString(FactionType::Empire)));
    game.Tap("BtnLoad");
    game.Tap("BtnLoad");
    const std::string played = owner.Id() + "_1";
    game.WaitUntil([&] { return Service::CurrentPlayer && Service::CurrentPlayer->PlayerId == played; },
                   "the side last played");
    game.WaitForState<HomeState>();
    Look("account conflict loaded the second side");
    EXPECT_EQ(Player().Faction(), FactionType::Empire);
    EXPECT_EQ(Player().NumIdentities, 2);
    // OwnerSecret looks the secret up by the first identity's id, yet the device now plays the
    // second: both sides share one secret.
    EXPECT_EQ(PlayerCredentials::Secret(), OwnerSecret());
    EXPECT_FALSE(Opened<AccountSyncScreen>());
}

// A recovery code that the server never issued cannot be vouched for: the player is told so in the recovery's
// own words, and plays on with the game he has.
class RefusedRecovery : public ScreensTest {};

// The same edit of the answer as in the conflict tests, but the code leads to no account. There is
// nothing to choose between, so an alert comes instead of the choice screen.
TEST_F(RefusedRecovery, ACodeThatTheServerCannotConfirmIsRefusedInTheRecoverysOwnWords) {
    game.Start();
    const std::string playerId = Player().PlayerId;
    game.interceptor = [](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
        engine::HttpResponse response = serve(request);
        if (Text::Contains(request.body, ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET)) {
            nlohmann::json answer = nlohmann::json::parse(response.body);
            for (nlohmann::json& entry : answer["data"]) {
                if (entry["result"].is_object() && entry["result"].contains("RECOVERY")) {
                    entry["result"]["RECOVERY"] = nlohmann::json::array({"never-issued"});
                }
            }
            response.body = answer.dump();
        }
        return response;
    };
    game.Restart();
    game.WaitUntil([] { return Opened<AlertScreen>() != nullptr; }, "the refusal");
    game.Advance(1s);
    // Exactly one refusal: the client tries the code once and does not repeat it.
    EXPECT_EQ(game.Log().Take("Refused player.account.external.register"), 1);
    LookWhole("account recovery refused");
    EXPECT_TRUE(Says(Service::Lang->Get("ACCOUNT_SYNC_ERROR")));
    EXPECT_TRUE(Says(Service::Lang->Get("ACCOUNT_SYNC_AUTH_ERROR_RECOVERY")));
    // The refusal's title tells that the link failed; it is not the mere name of the account screen.
    EXPECT_NE(Service::Lang->Get("ACCOUNT_SYNC_ERROR"), Service::Lang->Get("ACCOUNT_SYNC"));
    EXPECT_FALSE(Opened<AccountSyncScreen>());
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_FALSE(Opened<AlertScreen>());
    EXPECT_EQ(Player().PlayerId, playerId);
}

// The account is linked to another identity already: the player is told which of its links stands in the way, a
// games service of either platform among them.
class RefusedLink : public ScreensTest {};

// Each case gives the client a set of links, has a further registration refused, and compares the
// alert's body with the text expected for that pair.
TEST_F(RefusedLink, ASecondLinkIsRefusedWithTheLinkThatStandsInTheWay) {
    game.Start();
    // `provider` is the one being registered, `links` are those the account holds already, and
    // `message` is the key of the expected text, empty where no link explains the refusal.
    struct Case {
        AccountProvider provider;
        nlohmann::json links;
        std::string message;
    };
    // A link of the same provider comes first: with both FACEBOOK and GAMECENTER held, a FACEBOOK
    // registration names FACEBOOK. The two games services count as one, so GAMECENTER stands in
    // the way of GOOGLEPLAY under GOOGLEPLAY's own message. The case without links needs an
    // explicit empty object, since update() below throws on null.
    const std::vector<Case> cases = {
        {AccountProvider::FACEBOOK, {{"GAMECENTER", {"gc-1"}}}, "ACCOUNT_SYNC_ERROR_FACEBOOK_GOOGLEPLAY"},
        {AccountProvider::FACEBOOK, {{"GOOGLEPLAY", {"gp-1"}}}, "ACCOUNT_SYNC_ERROR_FACEBOOK_GOOGLEPLAY"},
        {AccountProvider::FACEBOOK, {{"FACEBOOK", {"f-1"}}, {"GAMECENTER", {"gc-1"}}}, "ACCOUNT_SYNC_ERROR_FACEBOOK"},
        {AccountProvider::FACEBOOK, nlohmann::json::object(), ""},
        {AccountProvider::GOOGLEPLAY, {{"GAMECENTER", {"gc-1"}}}, "ACCOUNT_SYNC_ERROR_GOOGLEPLAY"},
        {AccountProvider::GOOGLEPLAY, {{"FACEBOOK", {"f-1"}}}, "ACCOUNT_SYNC_ERROR_GOOGLEPLAY_FACEBOOK"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(Concat(ToString(one.provider), " ", one.links.dump()));
        // Set anew in each pass, because it holds that pass's case. It does two jobs: it adds the
        // links to the account information, and it rewrites the registration's refusal.
        game.interceptor = [&one](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            engine::HttpResponse response = serve(request);
            nlohmann::json answer = nlohmann::json::parse(response.body);
            for (nlohmann::json& entry : answer["data"]) {
                if (entry["result"].is_object() && entry["result"].contains("RECOVERY")) {
                    entry["result"].update(one.links);
                } else if (entry["status"] == 1318) {
                    // The server refuses the token with 1318. The client is to see 2201 instead,
                    // the refusal for an account linked elsewhere, along with the derived id that
                    // matches the "f-9" requested below.
                    entry["status"] = 2201;
                    entry["result"] = {{"derivedExternalAccountId", "f-9"}};
                }
            }
            response.body = answer.dump();
            return std::optional(response);
        };
        // Fetches the account information through the new interceptor, so that the client knows
        // this case's links before the refusal arrives. Registering first would leave it nothing
        // to name.
        Service::IAccountSyncController->UpdateExternalAccountInfo({});
        game.SyncWithServer();
        auto* request = New<RegisterExternalAccountRequest>();
        request->PlayerId = Player().PlayerId;
        request->Provider = one.provider;
        request->ExternalAccountId = "f-9";
        request->ExternalAccountSecurityToken = "token";
        Service::IAccountSyncController->RegisterExternalAccount(request, {});
        game.WaitUntil([] { return Opened<AlertScreen>() != nullptr; }, "the refusal");
        game.Advance(1s);
        EXPECT_EQ(game.Log().Take("Refused player.account.external.register"), 1);
        EXPECT_TRUE(Says(Service::Lang->Get("ACCOUNT_SYNC_ERROR")));
        // With no key there is no text to look up, and the alert's body must then be empty.
        const std::string said = one.message.empty() ? "" : Service::Lang->Get(one.message);
        EXPECT_EQ(game.TextOf("LabelBody"), said);
        // The alert has to be closed before the next case, whose wait would otherwise be satisfied
        // at once by this one.
        game.Tap("BtnPrimary");
        game.Advance(1s);
        EXPECT_FALSE(Opened<AlertScreen>());
    }
}

}  // namespace
}  // namespace kelvos
