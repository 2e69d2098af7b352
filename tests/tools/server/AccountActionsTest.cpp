#include "game/server/ServerActions.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using AccountJson = ProtocolPlayer::Json;

class AccountActions : public ServerFixture {
protected:
    ProtocolPlayer NewPlayer(const std::string& faction = "empire") {
        ProtocolPlayer player(*server, "key", [this] { return now; });
        player.SignUp(faction);
        return player;
    }

    std::optional<std::string> SecretOf(const std::string& playerId) {
        std::optional<std::string> secret;
        server->WithWorld([&](World& world) { secret = world.SecretOf(playerId); });
        return secret;
    }

    AccountJson Register(ProtocolPlayer& player, const std::string& provider, const std::string& id,
                         bool override = false, std::string token = "") {
        return player.Answer(ServerAction::PLAYER_ACCOUNT_EXTERNAL_REGISTER,
                             {{"playerId", player.Id()},
                              {"providerId", provider},
                              {"externalAccountId", id},
                              {"externalAccountSecurityToken", token.empty() ? player.Id() : token},
                              {"overrideExistingAccountRegistration", override},
                              {"otherLinkedProviderId", "FACEBOOK"}});
    }

    std::string RecoveryCodeOf(ProtocolPlayer& player) {
        return player.Do(ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET, {{"playerId", player.Id()}}).at("RECOVERY").at(0);
    }
};

TEST_F(AccountActions, ARecoveryCodeLeadsToItsAccountAndIsTakenOverOnlyWhenThePlayerSaysSo) {
    ProtocolPlayer first = NewPlayer();
    ProtocolPlayer second = NewPlayer();
    const std::string code = RecoveryCodeOf(first);
    EXPECT_EQ(RecoveryCodeOf(first), code);
    EXPECT_NE(RecoveryCodeOf(second), code);
    EXPECT_EQ(Register(first, "RECOVERY", code).at("status"), 0);

    // Met by another account, the code tells it about the account that it leads to, to be loaded instead.
    const AccountJson met = Register(second, "RECOVERY", code);
    EXPECT_EQ(met.at("status"), 2200);
    EXPECT_EQ(met.at("result").at("secret"), SecretOf(first.Id()));
    EXPECT_TRUE(met.at("result").at("identities").contains(first.Id()));
    logLines.clear();

    EXPECT_EQ(Register(second, "RECOVERY", code, true).at("status"), 0);
    EXPECT_EQ(Register(first, "RECOVERY", code).at("status"), 2200);
    logLines.clear();
}

// The game offers a second identity only from the headquarters' level that opens the flip: below it nothing is
// made, and a player who meets an established squad mate of his own side keeps meeting one.
TEST_F(AccountActions, ASecondIdentityIsMadeOnlyAtTheHeadquartersLevelThatOpensTheFlip) {
    UseConstants({{"faction_flipping_unlock_level", "4"}});
    StartServer();
    ProtocolPlayer owner = NewPlayer();
    const auto hasSecond = [&] {
        bool has = false;
        server->WithWorld([&](World& world) { has = world.HasPlayer(owner.Id() + "_1"); });
        return has;
    };
    const auto raiseHeadquarters = [&](int level) {
        server->WithWorld([&](World& world) {
            AccountJson saved = world.Player(owner.Id());
            for (AccountJson& building : saved["playerModel"]["map"]["buildings"]) {
                if (building["uid"].get<std::string>().starts_with("empireHQ")) {
                    building["uid"] = Concat("empireHQ", level);
                }
            }
            world.SavePlayer(owner.Id(), saved);
        });
    };
    raiseHeadquarters(3);
    EXPECT_EQ(owner.StatusOf(ServerAction::PLAYER_IDENTITY_SWITCH, {{"identityIndex", 1}}), 701);
    EXPECT_FALSE(hasSecond());
    raiseHeadquarters(4);
    EXPECT_EQ(owner.Do(ServerAction::PLAYER_IDENTITY_SWITCH, {{"identityIndex", 1}}), owner.Id() + "_1");
    EXPECT_TRUE(hasSecond());
    logLines.clear();
}

// The identity in use has no switch time; the one that was left has the time it was left at.
TEST_F(AccountActions, AnAccountThatWasMetListsTheIdentitySwitchedToAsTheActiveOne) {
    // The flip open from the start.
    UseConstants({{"faction_flipping_unlock_level", "1"}});
    StartServer();
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer other = NewPlayer();
    const std::string code = RecoveryCodeOf(owner);
    const std::string second = owner.Id() + "_1";
    const auto switchTimesOf = [&](const std::string& identity) {
        const AccountJson met = Register(other, "RECOVERY", code);
        EXPECT_EQ(met.at("status"), 2200);
        return met.at("result").at("identities").at(identity).at("playerModel").at("identitySwitchTimes");
    };

    EXPECT_EQ(owner.Do(ServerAction::PLAYER_IDENTITY_SWITCH, {{"identityIndex", 1}}), second);
    for (const std::string& identity : {owner.Id(), second}) {
        const AccountJson times = switchTimesOf(identity);
        EXPECT_EQ(times.at(second), 0) << identity;
        EXPECT_GT(times.at(owner.Id()), 0) << identity;
    }

    ProtocolPlayer back(*server, "key", [this] { return now; });
    back.SignIn(second, *SecretOf(owner.Id()));
    back.LogIn();
    EXPECT_EQ(back.Do(ServerAction::PLAYER_IDENTITY_SWITCH, {{"identityIndex", 0}}), owner.Id());
    for (const std::string& identity : {owner.Id(), second}) {
        const AccountJson times = switchTimesOf(identity);
        EXPECT_EQ(times.at(owner.Id()), 0) << identity;
        EXPECT_GT(times.at(second), 0) << identity;
    }
    logLines.clear();
}

// An identity's summary names its squad form-escaped, as the client's reader takes it.
TEST_F(AccountActions, AnAccountThatWasMetNamesItsIdentitysSquadAsItIsCalled) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer other = NewPlayer();
    const std::string name = "Rock+Roll,100:41";
    owner.FoundSquad({.name = name});
    const AccountJson met = Register(other, "RECOVERY", RecoveryCodeOf(owner));
    ASSERT_EQ(met.at("status"), 2200);
    const AccountJson& guildInfo = met.at("result").at("identities").at(owner.Id()).at("playerModel").at("guildInfo");
    EXPECT_EQ(Text::UrlUnescape(guildInfo.at("guildName").get<std::string>()), name);
    logLines.clear();
}

TEST_F(AccountActions, AnOutsideIdentityThatThisServerCannotConfirmIsRefused) {
    ProtocolPlayer player = NewPlayer();
    ProtocolPlayer other = NewPlayer();
    const std::string code = RecoveryCodeOf(player);
    const std::vector<AccountJson> refused = {
        Register(player, "FACEBOOK", "1234"),
        Register(player, "GOOGLEPLAY", "1234"),
        Register(player, "RECOVERY", "no-such-code"),
        Register(player, "RECOVERY", code, false, other.Id()),
    };
    for (const AccountJson& answer : refused) {
        EXPECT_EQ(answer.at("status"), 1318) << answer.dump();
    }
    EXPECT_EQ(player.StatusOf(ServerAction::PLAYER_ACCOUNT_EXTERNAL_GET, {{"playerId", other.Id()}}), 800);
    logLines.clear();
}

// The rating's crystals, on a copy of the sample content that grants some. The game adds them once the award is
// answered, so they come on top of the amounts that the award carries; a second award grants none, and the player
// is known to be rewarded after a restart.
TEST_F(AccountActions, RatingTheGameIsRewardedOnce) {
    UseConstants({{"rate_app_incentive_crystals", "25"}});
    StartServer();
    ProtocolPlayer player = NewPlayer();
    const auto amount = [&player](const char* currency) {
        return player.LogIn()["inventory"]["storage"][currency]["amount"].get<int64_t>();
    };
    const auto crystals = [&] { return amount("crystals"); };
    const int64_t before = crystals();
    AccountJson award = {{"playerId", player.Id()}, {"cs", 1}};
    for (const char* currency : {"credits", "materials", "contraband"}) {
        award[std::string("_") + currency] = amount(currency);
    }
    EXPECT_FALSE(player.LogIn().value("isRateIncentivized", false));
    // The second time the game already counts the crystals among its amounts.
    for (const int64_t counted : {before, before + 25}) {
        award["_crystals"] = counted;
        player.Do(ServerAction::PLAYER_AWARD_RATE_MY_APP, award);
        EXPECT_EQ(crystals(), before + 25) << counted;
    }
    EXPECT_TRUE(player.LogIn().value("isRateIncentivized", false));
}

}  // namespace
}  // namespace kelvos::server
