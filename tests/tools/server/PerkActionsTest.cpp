/*
 * Plays one squad member through investing reputation in perks, switching them on, cancelling them
 * and buying off the wait. SetUp signs the member up, founds the squad and writes 100 reputation
 * into the saved player, and the tests spend from that. Results are read from the answers, from
 * the squad's feed or straight from the saved model. The fixture's now serves as the clock and
 * moves only where a test moves it, so end times are compared exactly.
 */
#include "game/server/ServerActions.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;

// Members of one squad who invest in its perks and switch them on.
class PerkActions : public ServerFixture {
protected:
    // The order matters: the squad needs a member who has signed up, and SetReputation looks the
    // saved player up by the member's id.
    void SetUp() override {
        ServerFixture::SetUp();
        member.SignUp("empire");
        squadId = member.FoundSquad({.name = "Perkers"});
        SetReputation(100);
    }

    void SetReputation(int64_t amount) {
        server->WithWorld([&](World& world) {
            Json document = world.Player(member.Id());
            document["playerModel"]["inventory"]["storage"]["reputation"]["amount"] = amount;
            world.SavePlayer(member.Id(), document);
        });
    }

    Json Model() {
        Json document;
        server->WithWorld([&](World& world) { document = world.Player(member.Id()); });
        return document.at("playerModel");
    }

    int32_t Invest(const std::string& perkId, const std::string& amount) {
        return member.StatusOf(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", perkId}, {"repToInvest", amount}});
    }

    int32_t Activate(const std::string& perkId) {
        return member.StatusOf(ServerAction::PLAYER_PERKS_ACTIVATE, {{"perkId", perkId}});
    }

    // Asks from time 0, so that the news of the whole test is listed; a type appears once for each
    // notification, and the tests count the repeats.
    std::vector<std::string> FeedTypes() {
        std::vector<std::string> types;
        for (const Json& notification :
             member.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
            types.push_back(notification.at("type"));
        }
        return types;
    }

    // Built before SetUp runs, so the base class must already hold a server by then. The lambda
    // reads now at each call, so the player follows when a test moves the clock.
    ProtocolPlayer member{*server, "key", [this] { return now; }};
    std::string squadId;
};

TEST_F(PerkActions, ReputationUnlocksTiersInOrderAndRaisesTheSquadsLevel) {
    EXPECT_EQ(Invest("perk_creditGen2", "10"), 2504) << "tiers unlock one after another";
    // Amounts travel as text, so a word can arrive as well as a number; 101 is one more than the
    // member holds.
    for (const char* amount : {"0", "-5", "ten", "101"}) {
        EXPECT_NE(Invest("perk_creditGen1", amount), 0) << amount;
    }
    EXPECT_EQ(Model().at("inventory").at("storage").at("reputation").at("amount"), 100);

    const Json answer =
        member.Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_creditGen1"}, {"repToInvest", "15"}});
    EXPECT_EQ(answer.at("perkStatus").at("inProgress").at("perk_creditGen1"), 15);
    EXPECT_EQ(answer.at("totalRepInvested"), 15);
    EXPECT_EQ(Invest("perk_creditGen1", "5"), 0);
    // The member still holds 80 here, so it is not a lack of reputation that refuses the 5.
    EXPECT_EQ(Invest("perk_creditGen1", "5"), 2310) << "an unlocked perk takes no more: a mate came first";
    // 20 unlocks the first tier, and 30 more reach the 50 of the second level.
    EXPECT_EQ(Invest("perk_materialGen1", "30"), 0);

    const Json guild = member.Do(ServerAction::GUILD_GET);
    EXPECT_EQ(guild.at("level"), 2);
    EXPECT_EQ(guild.at("totalRepInvested"), 50);
    EXPECT_EQ(guild.at("perks").at("available"),
              Json({{"creditGen", "perk_creditGen1"}, {"materialGen", "perk_materialGen1"}}));
    EXPECT_TRUE(guild.at("perks").at("inProgress").empty());
    // Refused investments are not counted to the member.
    EXPECT_EQ(guild.at("members").at(0).at("reputationInvested"), "50");
    // 15 + 5 + 30 were paid from the 100. The 30 count in full, although 20 are enough for this
    // tier, as the next test shows.
    EXPECT_EQ(Model().at("inventory").at("storage").at("reputation").at("amount"), 50);
    const std::vector<std::string> types = FeedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), "perkUnlocked"), 2);
    EXPECT_EQ(std::count(types.begin(), types.end(), "perkInvest"), 3);
    EXPECT_EQ(std::count(types.begin(), types.end(), "squadLevelUp"), 1);
    // Sent by the member whose reputation raised the level, as the feed shows only news with a sender.
    const Json feed = member.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    const auto levelUp = std::ranges::find_if(feed, [](const Json& each) { return each.at("type") == "squadLevelUp"; });
    ASSERT_NE(levelUp, feed.end());
    EXPECT_EQ(levelUp->value("playerId", ""), member.Id());
}

TEST_F(PerkActions, AnActivePerkTakesASlotAndCoolsDownUnlessTheWaitIsBought) {
    EXPECT_EQ(Activate("perk_creditGen1"), 701) << "nobody has unlocked it";
    ASSERT_EQ(Invest("perk_creditGen1", "20"), 0);
    // 20 + 20 stay below the 50 that raise the squad to its second level, so it keeps the single
    // slot that the refusal below depends on.
    ASSERT_EQ(Invest("perk_materialGen1", "20"), 0);

    const Json perks = member.Do(ServerAction::PLAYER_PERKS_ACTIVATE, {{"perkId", "perk_creditGen1"}});
    ASSERT_EQ(perks.at("activatedPerks").size(), 1u);
    EXPECT_EQ(perks.at("activatedPerks").at(0).at("endTime"), now + 3600);
    EXPECT_EQ(perks.at("cooldowns").at("creditGen"), now + 3600 + 7200);
    EXPECT_EQ(perks.at("hasActivatedFirstPerk"), true);
    EXPECT_EQ(Activate("perk_materialGen1"), 701) << "the first level grants one slot";
    EXPECT_EQ(Activate("perk_creditGen1"), 701) << "it is active already";

    now += 60;
    const Json cancelled = member.Do(ServerAction::PLAYER_PERKS_CANCEL, {{"perkId", "perk_creditGen1"}});
    EXPECT_EQ(cancelled.at("activatedPerks").at(0).at("endTime"), now);
    // The wait is counted from the perk's end: cancelled after 60, it is over 7260 after the
    // activation and not 10800.
    EXPECT_EQ(cancelled.at("cooldowns").at("creditGen"), now + 7200);
    EXPECT_EQ(member.StatusOf(ServerAction::PLAYER_PERKS_CANCEL, {{"perkId", "perk_creditGen1"}}), 701);
    EXPECT_EQ(Activate("perk_creditGen1"), 701) << "it cools down";
    EXPECT_EQ(Activate("perk_materialGen1"), 0) << "the slot is free again";

    const Json skipped = member.Do(ServerAction::PLAYER_PERKS_SKIP_COOLDOWN, {{"perkId", "perk_creditGen1"}});
    EXPECT_FALSE(skipped.at("cooldowns").contains("creditGen"));
    EXPECT_EQ(member.StatusOf(ServerAction::PLAYER_PERKS_SKIP_COOLDOWN, {{"perkId", "perk_creditGen1"}}), 701);
    // The ended record stays until the next activation, which banks what the generators made under it.
    const Json records = Model().at("perksInfo").at("perks").at("activatedPerks");
    // The clock has not moved since the cancellation, so the ended record's endTime still equals
    // now; the record of the active perk follows it.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at(0).at("perkId"), "perk_creditGen1");
    EXPECT_EQ(records.at(0).at("endTime"), now);
}

}  // namespace
}  // namespace kelvos::server
