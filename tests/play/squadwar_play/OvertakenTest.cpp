#include "game/economy/rules/StoreFlows.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/text/Lang.h"
#include "support/SquadEdits.h"
#include "tests/play/squadwar_play/SquadOfThree.h"

namespace kelvos {
namespace {

class Overtaken;

// Another player acts first, within one poll of the player's game, which then acts on what it showed before.
struct Race {
    const char* name;
    // What the game has come to show before the race, and the player's touches up to his last.
    void (*before)(Overtaken& test);
    // What another player does meanwhile.
    void (*meanwhile)(Overtaken& test);
    // What the player then does on the view that the game still shows.
    void (*act)(Overtaken& test);
    // What the player is told.
    const char* textId;
    // What the server logs of its refusal.
    const char* refusal;
    // Whether the game shows how things stand now, once it has asked for them.
    bool (*caughtUp)(Overtaken& test);
};

class Overtaken : public SquadOfThreeWith<Race> {
public:
    using SquadOfThreeWith::CurrentSquad;
    using SquadOfThreeWith::game;
    using SquadOfThreeWith::others;
    using SquadOfThreeWith::Squads;
    using SquadOfThreeWith::War;

    // Somebody of the player's side applies to the squad, and the game's next poll shows it.
    void SomebodyApplies() {
        applicant.emplace(game.OtherPlayer());
        applicant->SignUp(Side());
        applicant->Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "let me in"}});
        game.Advance(31s);
    }

    void OwnerSignsUp() {
        others[0]->Do(
            ServerAction::GUILD_WAR_MATCHMAKING_START,
            {{"participantIds", {others[0]->Id(), others[1]->Id(), Me()}}, {"isSameFactionWarAllowed", false}});
    }

    // The player has switched a perk on before, so that the next one costs him its price.
    void SquadWithFirstPerks() {
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            SquadEdits::UnlockFirstPerks(squad.extra);
            world.SaveSquad(squad);
            ProtocolPlayer::Json player = world.Player(Me());
            player["playerModel"]["perksInfo"]["perks"]["hasActivatedFirstPerk"] = true;
            world.SavePlayer(Me(), player);
        });
        Service::CurrentPlayer->PerksInfo->UpdatePerksData(
            Json::Parse(R"({"activatedPerks": [], "cooldowns": {}, "hasActivatedFirstPerk": true})"));
        Squads()->UpdateCurrentSquad();
        // Its levels were seen as they came.
        Squads()->SetLastViewedSquadLevelUp(3);
        game.SyncWithServer();
        game.Advance(1s);
        credits = Credits();
    }

    void OwnerUnlocksTheSecondCreditTier() {
        game.Server().WithWorld([&](server::World& world) {
            ProtocolPlayer::Json owner = world.Player(others[0]->Id());
            owner["playerModel"]["inventory"]["storage"]["reputation"] = {{"amount", 40}, {"capacity", 40}};
            world.SavePlayer(others[0]->Id(), owner);
        });
        others[0]->Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", "perk_creditGen2"}, {"repToInvest", "40"}});
    }

    // The search has waited its minute and a half, and a batch of somebody else's meets the rival first.
    void SearchMeetsItsRival() {
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            squad.extra["warSignUpTime"] = squad.extra["warSignUpTime"].get<int64_t>() - 91;
            world.SaveSquad(squad);
        });
        others[1]->Do(ServerAction::PLAYER_KEEP_ALIVE);
    }

    // The perks' tab, with the credit generator's card open on its activation.
    void OpenTheCreditPerk() {
        game.Tap("ButtonChat");
        game.Advance(1s);
        game.Tap("SocialPerksBtn");
        game.Advance(1s);
        game.Tap("BtnAvActCardPerks (PerkCard_creditGen)");
        game.Advance(1s);
    }

    const SquadMember* Member(const std::string& id) const {
        return SquadUtils::GetSquadMemberById(CurrentSquad(), id);
    }

    static int32_t Credits() { return Service::CurrentPlayer->Inventory->GetItemAmount("credits"); }

    std::optional<ProtocolPlayer> applicant;
    int32_t credits = 0;
};

const Race RACES[] = {
    {"AcceptingAnApplicationThatTheOwnerDeclined", [](Overtaken& t) { t.SomebodyApplies(); },
     [](Overtaken& t) { t.others[0]->Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", t.applicant->Id()}}); },
     [](Overtaken& t) {
         t.Squads()->TakeAction(SquadMsgUtils::CreateAcceptJoinRequestMessage(t.applicant->Id(), "chat", {}, {}));
     },
     SquadUtils::OVERTAKEN_APPLICATION, "another officer has answered the application",
     [](Overtaken& t) { return t.Member(t.applicant->Id()) == nullptr; }},
    {"DecliningAnApplicationThatTheOwnerAccepted", [](Overtaken& t) { t.SomebodyApplies(); },
     [](Overtaken& t) { t.others[0]->Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", t.applicant->Id()}}); },
     [](Overtaken& t) {
         t.Squads()->TakeAction(SquadMsgUtils::CreateRejectJoinRequestMessage(t.applicant->Id(), {}, {}));
     },
     SquadUtils::OVERTAKEN_APPLICATION, "another officer has answered the application",
     [](Overtaken& t) { return t.Member(t.applicant->Id()) != nullptr; }},
    // The members view offers the owner alone to promote; the server lets an officer do it too.
    {"PromotingAMemberWhomTheOwnerPromoted", nullptr,
     [](Overtaken& t) { t.others[0]->Do(ServerAction::GUILD_PROMOTE, {{"memberId", t.others[1]->Id()}}); },
     [](Overtaken& t) { t.Squads()->TakeAction(SquadMsgUtils::CreatePromoteMemberMessage(t.others[1]->Id(), {}, {})); },
     SquadUtils::OVERTAKEN_RANK, "the member has that rank already",
     [](Overtaken& t) {
         const SquadMember* member = t.Member(t.others[1]->Id());
         return member && member->Role == SquadRole::Officer;
     }},
    {"SigningUpJustAfterAnotherLeader",
     [](Overtaken& t) {
         t.War()->StartMatchMakingPreparation();
         t.game.Advance(1s);
     },
     [](Overtaken& t) { t.OwnerSignsUp(); }, [](Overtaken& t) { t.game.Tap("BtnStartWarConfirm"); },
     SquadUtils::OVERTAKEN_WAR_SIGN_UP, "the squad is at war or looking for one already",
     [](Overtaken& t) {
         return std::to_string(t.CurrentSquad()->WarSignUpTime) ==
                t.others[0]->Do(ServerAction::GUILD_GET).at("warSignUpTime").get<std::string>();
     }},
    {"CancellingASearchThatHasMetItsRival",
     [](Overtaken& t) {
         t.OwnerSignsUp();
         t.game.Advance(31s);
         ASSERT_TRUE(t.War()->IsCurrentSquadMatchmaking());
         t.game.Tap("ButtonWar");
         t.game.Advance(1s);
         t.game.Tap("ButtonCancel");
     },
     [](Overtaken& t) { t.SearchMeetsItsRival(); }, [](Overtaken& t) { t.game.Tap("ButtonConfirm"); },
     SquadUtils::OVERTAKEN_WAR_CANCEL, "the squad is not looking for a war",
     [](Overtaken& t) { return t.War()->WarExists() && t.War()->GetWarPartyCount() == 0; }},
    {"SwitchingOnAPerkTierJustAfterAMateUnlockedTheNext",
     [](Overtaken& t) {
         t.SquadWithFirstPerks();
         t.OpenTheCreditPerk();
     },
     [](Overtaken& t) { t.OwnerUnlocksTheSecondCreditTier(); },
     [](Overtaken& t) {
         // Paid for at once, and given back with the refusal, which may come before the touch has ended.
         t.game.Tap("BtnModalOneCurrencyPerks");
     },
     SquadUtils::OVERTAKEN_PERK, "the squad has unlocked a higher tier of the perk",
     [](Overtaken& t) {
         return GetOr(t.CurrentSquad()->Perks->Available, std::string("creditGen")) == "perk_creditGen2" &&
                Service::PerkManager->GetPlayerActivePerks().empty() && t.Credits() == t.credits;
     }},
};

// What the player did on a view a few seconds old, by touch where a screen offers it, is refused: the game tells him
// what came first, keeps playing, and shows how things stand now.
TEST_P(Overtaken, IsToldInWordsAndTheGameCatchesUpWithoutAReload) {
    const Race& race = GetParam();
    if (race.before) {
        race.before(*this);
    }
    race.meanwhile(*this);
    race.act(*this);
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(game.Log().Take(race.refusal), 1);
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_TRUE(Contains(texts, Service::Lang->Get(race.textId)));
    EXPECT_FALSE(std::ranges::any_of(texts, [](const std::string& text) { return Text::Contains(text, "reload"); }));
    game.Tap("BtnPrimary");
    game.WaitUntil([&] { return race.caughtUp(*this); }, "the squad as it stands now", 10s);
}

INSTANTIATE_TEST_SUITE_P(Races, Overtaken, testing::ValuesIn(RACES),
                         [](const testing::TestParamInfo<Race>& info) { return info.param.name; });

}  // namespace
}  // namespace kelvos
