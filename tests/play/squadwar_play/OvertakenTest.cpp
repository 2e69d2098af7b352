#include "game/economy/rules/StoreFlows.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/screens/SquadLevelUpCelebrationScreen.h"
#include "game/squads/screens/SquadScreenMembersView.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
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
    // How soon: what a squad fetch tells, or what only the feed's next poll brings.
    GameHarness::Duration catchUpWithin = 10s;
};

class Overtaken : public SquadOfThreeWith<Race> {
public:
    using SquadOfThreeWith::CurrentSquad;
    using SquadOfThreeWith::game;
    using SquadOfThreeWith::Me;
    using SquadOfThreeWith::others;
    using SquadOfThreeWith::Squads;
    using SquadOfThreeWith::War;

    // A request that the game sends as the squad's fixture takes it down is no longer this race's to hold: a test's
    // interceptor reads the race's own members, which are gone by then.
    ~Overtaken() override { game.interceptor = nullptr; }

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

    // The player has switched a perk on before, so that the next one costs him its price, and its cooldown has run
    // out since: the next activation lets it go, and the material generators' yield of the hour that it ran is worked
    // out from it.
    void SquadWithFirstPerks() {
        const uint32_t now = ServerTime::Time();
        const ProtocolPlayer::Json perks = {
            {"activatedPerks", {{{"perkId", "perk_materialGen1"}, {"startTime", now - 7200}, {"endTime", now - 3600}}}},
            {"cooldowns", {{"materialGen", now - 60}}},
            {"hasActivatedFirstPerk", true}};
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            SquadEdits::UnlockFirstPerks(squad.extra);
            world.SaveSquad(squad);
            ProtocolPlayer::Json player = world.Player(Me());
            player["playerModel"]["perksInfo"]["perks"] = perks;
            world.SavePlayer(Me(), player);
        });
        Service::CurrentPlayer->PerksInfo->UpdatePerksData(Json::Parse(perks.dump()));
        Squads()->UpdateCurrentSquad();
        // Its levels were seen as they came.
        Squads()->SetLastViewedSquadLevelUp(3);
        game.SyncWithServer();
        game.Advance(1s);
        credits = Credits();
        generators = Generators();
        playerPerks = PlayerPerks();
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

    // Touches each in turn, a second apart.
    void TapInTurn(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            game.Tap(name);
            game.Advance(1s);
        }
    }

    // The members view, with a mate's row open on its buttons.
    void OpenTheRowOf(const ProtocolPlayer& mate) {
        TapInTurn({"ButtonChat", "SocialMembersBtn"});
        // A row is a button, renamed by the list with its place in the order of adding: every row is added at 0.
        game.Tap(Concat("00000000_", SquadScreenMembersView::ITEM_PREFIX, mate.Id()));
        game.Advance(1s);
    }
    std::string RowButton(const char* button, const ProtocolPlayer& mate) const {
        return UXUtils::FormatAppendedName(button, Concat(SquadScreenMembersView::ITEM_PREFIX, mate.Id()));
    }

    // The perks' upgrade tab, open on the investment in the credit generator's second tier, with reputation to put
    // in.
    void OpenTheInvestmentInTheSecondCreditTier() {
        SquadWithFirstPerks();
        game.Server().WithWorld([&](server::World& world) {
            ProtocolPlayer::Json player = world.Player(Me());
            player["playerModel"]["inventory"]["storage"]["reputation"] = {{"amount", 10}, {"capacity", 10}};
            world.SavePlayer(Me(), player);
        });
        Service::CurrentPlayer->Inventory->SetItemCapacity("reputation", 10);
        Service::CurrentPlayer->Inventory->ModifyReputation(10 - Reputation());
        TapInTurn({"ButtonChat", "SocialPerksBtn", "TabUpgradePerks", "BtnUpCardPerks (PerkCard_creditGen)"});
        ASSERT_TRUE(game.CanTap("BtnInvestPerks"));
    }

    // The perks' tab, with the credit generator's card open on its activation.
    void OpenTheCreditPerk() { TapInTurn({"ButtonChat", "SocialPerksBtn", "BtnAvActCardPerks (PerkCard_creditGen)"}); }

    const SquadMember* Member(const std::string& id) const {
        return SquadUtils::GetSquadMemberById(CurrentSquad(), id);
    }

    static int32_t Credits() { return Service::CurrentPlayer->Inventory->GetItemAmount("credits"); }
    // What each building holds, and since when, as the game counts a generator's yield from it.
    static std::map<std::string, std::pair<uint32_t, int32_t>> Generators() {
        std::map<std::string, std::pair<uint32_t, int32_t>> held;
        for (const Building* building : Service::CurrentPlayer->Map->Buildings) {
            held[building->Key] = {building->LastCollectTime, building->CurrentStorage};
        }
        return held;
    }
    // The player's perk records, and the end of each group's cooldown.
    static std::pair<std::vector<std::string>, std::map<std::string, uint32_t>> PlayerPerks() {
        const PerksData& perks = *Service::CurrentPlayer->PerksInfo->Perks;
        std::pair<std::vector<std::string>, std::map<std::string, uint32_t>> held;
        for (const Ref<ActivatedPerkData>& perk : perks.ActivatedPerks) {
            held.first.push_back(Concat(perk->PerkId, " ", perk->StartTime, "-", perk->EndTime));
        }
        for (const auto& [group, end] : perks.Cooldowns) {
            held.second[group] = end;
        }
        return held;
    }
    static int32_t Reputation() { return Service::CurrentPlayer->Inventory->GetItemAmount("reputation"); }
    static int32_t Crystals() { return Service::CurrentPlayer->Inventory->GetItemAmount("crystals"); }

    // A mate gives riflemen to the player's last troop request.
    void GiveToMyRequest(ProtocolPlayer& mate, int32_t riflemen) {
        const std::string rifleman = Side() + "Rifleman1";
        game.Server().WithWorld([&](server::World& world) {
            ProtocolPlayer::Json document = world.Player(mate.Id());
            document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][rifleman] = {{"amount", 10},
                                                                                                {"capacity", -1}};
            world.SavePlayer(mate.Id(), document);
        });
        std::string requestId;
        for (const ProtocolPlayer::Json& message :
             mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
            if (message.value("type", "") == "troopRequest" && message.value("playerId", "") == Me()) {
                requestId = message.at("id");
            }
        }
        mate.Do(ServerAction::GUILD_TROOPS_DONATE,
                {{"recipientId", Me()}, {"requestId", requestId}, {"troopsDonated", {{rifleman, riflemen}}}});
    }

    // The squad building holds 7 of its 8 from the player's request a moment ago, so asking again costs crystals:
    // its screen is open on the request dialog.
    void SquadBuildingOneShortAndTheRequestDialogOpen() {
        Squads()->SendTroopRequest("", false);
        game.SyncWithServer();
        game.Advance(1s);
        GiveToMyRequest(*others[0], 4);
        GiveToMyRequest(*others[1], 3);
        game.Advance(31s);
        ASSERT_EQ(SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer(), 7);
        crystals = Crystals();
        game.TapBuilding("bld_squad");
        game.Advance(1s);
        TapInTurn({"ButtonContext (ButtonContextParent_Info)", "StorageItemsCard (troop_request)"});
        ASSERT_TRUE(game.CanTap("BtnFinishCost"));
    }

    // The same 7 of 8, with the free request's wait over.
    void SquadBuildingOneShortWithTheFreeWaitOver() {
        Squads()->SendTroopRequest("", false);
        game.SyncWithServer();
        game.Advance(1s);
        GiveToMyRequest(*others[0], 4);
        GiveToMyRequest(*others[1], 3);
        game.Advance(std::chrono::minutes(GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES + 1));
        ASSERT_EQ(SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer(), 7);
    }

    // Seen from the squad panel open on its requests over the planets, where the panel stands above the other
    // screens.
    void SquadBuildingOneShortAndThePanelOpenOverThePlanets() {
        SquadBuildingOneShortWithTheFreeWaitOver();
        game.Tap("ButtonBattle");
        game.WaitForState<GalaxyState>(90s);
        game.WaitUntil([] { return Service::GalaxyViewController->State() == GalaxyViewState::PlanetView; },
                       "the planet's view", 90s);
        game.Advance(1.5s);
        TapInTurn({"ButtonChat", "BtnFilterChat", "BtnRequests"});
        ASSERT_TRUE(game.CanTap("BtnRequestTroops"));
    }

    // Seen from the squad panel open on its requests over the base, with the squad 40 reputation short of its fourth
    // level, as the game's next poll of the squad's feed is on its way over a slow connection: what the player asks
    // meanwhile goes out after its answer.
    void SquadBuildingOneShortAndTheNextLevelNearAsAPollIsOnItsWay() {
        SquadWithFirstPerks();
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            squad.extra["totalRepInvested"] = 260;
            world.SaveSquad(squad);
        });
        SquadBuildingOneShortWithTheFreeWaitOver();
        TapInTurn({"ButtonChat", "BtnFilterChat", "BtnRequests"});
        ASSERT_TRUE(game.CanTap("BtnRequestTroops"));
        game.interceptor = [this](const engine::HttpRequest& request,
                                  const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
            if (holdingThePoll && Text::Contains(request.url, "/batch/") &&
                Text::Contains(request.body, ServerAction::GUILD_NOTIFICATIONS_GET)) {
                pollOnItsWay = true;
                return std::nullopt;
            }
            return serve(request);
        };
        game.WaitUntil([this] { return pollOnItsWay; }, "the squad feed's next poll", 60s);
    }

    static const SquadLevelUpCelebrationScreen* LevelUpCelebration() {
        return Service::ScreenController->GetHighestLevelScreen<SquadLevelUpCelebrationScreen>();
    }

    std::optional<ProtocolPlayer> applicant;
    bool holdingThePoll = true;
    bool pollOnItsWay = false;
    int32_t credits = 0;
    int32_t crystals = 0;
    std::map<std::string, std::pair<uint32_t, int32_t>> generators;
    std::pair<std::vector<std::string>, std::map<std::string, uint32_t>> playerPerks;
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
     SquadUtils::OVERTAKEN_MEMBER, "the member has that rank already",
     [](Overtaken& t) {
         const SquadMember* member = t.Member(t.others[1]->Id());
         return member && member->Role == SquadRole::Officer;
     }},
    // The owner promotes the member and leaves, and the member, the longest-serving officer, takes the squad over.
    {"PromotingAMemberWhoHasTakenTheSquadOverSince", nullptr,
     [](Overtaken& t) {
         t.others[0]->Do(ServerAction::GUILD_PROMOTE, {{"memberId", t.others[1]->Id()}});
         t.others[0]->Do(ServerAction::GUILD_LEAVE);
     },
     [](Overtaken& t) { t.Squads()->TakeAction(SquadMsgUtils::CreatePromoteMemberMessage(t.others[1]->Id(), {}, {})); },
     SquadUtils::OVERTAKEN_MEMBER, "the member's rank has changed meanwhile",
     [](Overtaken& t) {
         const SquadMember* member = t.Member(t.others[1]->Id());
         return member && member->Role == SquadRole::Owner;
     }},
    {"PuttingOutAMateWhoHasJustLeft", [](Overtaken& t) { t.OpenTheRowOf(*t.others[1]); },
     [](Overtaken& t) { t.others[1]->Do(ServerAction::GUILD_LEAVE); },
     [](Overtaken& t) { t.TapInTurn({t.RowButton("Btn3", *t.others[1]).c_str(), "BtnPrimary"}); },
     SquadUtils::OVERTAKEN_MEMBER, "the member has left the squad meanwhile",
     [](Overtaken& t) { return t.Member(t.others[1]->Id()) == nullptr; }},
    {"PuttingOutAMateWhomTheOwnerHasJustPromoted", [](Overtaken& t) { t.OpenTheRowOf(*t.others[1]); },
     [](Overtaken& t) { t.others[0]->Do(ServerAction::GUILD_PROMOTE, {{"memberId", t.others[1]->Id()}}); },
     [](Overtaken& t) { t.TapInTurn({t.RowButton("Btn3", *t.others[1]).c_str(), "BtnPrimary"}); },
     SquadUtils::OVERTAKEN_MEMBER, "the member's rank is as high as the player's",
     [](Overtaken& t) {
         const SquadMember* member = t.Member(t.others[1]->Id());
         return member && member->Role == SquadRole::Officer;
     }},
    // The owner has made the player a member again: the view still offers him an officer's buttons.
    {"PuttingOutAMateJustAfterTheOwnerDemotedThePlayer", [](Overtaken& t) { t.OpenTheRowOf(*t.others[1]); },
     [](Overtaken& t) { t.others[0]->Do(ServerAction::GUILD_DEMOTE, {{"memberId", t.Me()}}); },
     [](Overtaken& t) { t.TapInTurn({t.RowButton("Btn3", *t.others[1]).c_str(), "BtnPrimary"}); },
     SquadUtils::OVERTAKEN_OWN_RANK, "the player's rank in the squad is too low",
     [](Overtaken& t) {
         return t.Squads()->StateManager->Role == SquadRole::Member && t.Member(t.others[1]->Id()) != nullptr;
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
    // A mate of the party that the player has chosen leaves before the sign-up goes out.
    {"SigningUpAPartyOfWhichAMateHasJustLeft",
     [](Overtaken& t) {
         t.War()->StartMatchMakingPreparation();
         t.game.Advance(1s);
     },
     [](Overtaken& t) { t.others[1]->Do(ServerAction::GUILD_LEAVE); },
     [](Overtaken& t) { t.game.Tap("BtnStartWarConfirm"); }, SquadUtils::OVERTAKEN_WAR_SIGN_UP,
     "a member of the party has left the squad meanwhile",
     [](Overtaken& t) { return t.Member(t.others[1]->Id()) == nullptr && !t.War()->IsCurrentSquadMatchmaking(); }},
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
     // The generators and the perk that had run out stand as the server keeps them, which banked nothing of what
     // they had made and let no perk go.
     [](Overtaken& t) {
         return GetOr(t.CurrentSquad()->Perks->Available, std::string("creditGen")) == "perk_creditGen2" &&
                Service::PerkManager->GetPlayerActivePerks().empty() && t.Credits() == t.credits &&
                t.Generators() == t.generators && t.PlayerPerks() == t.playerPerks;
     }},
    {"InvestingInATierThatAMateHasJustUnlocked", [](Overtaken& t) { t.OpenTheInvestmentInTheSecondCreditTier(); },
     [](Overtaken& t) { t.OwnerUnlocksTheSecondCreditTier(); }, [](Overtaken& t) { t.game.Tap("BtnInvestPerks"); },
     SquadUtils::OVERTAKEN_PERK, "the squad has unlocked that tier of the perk already",
     [](Overtaken& t) {
         return GetOr(t.CurrentSquad()->Perks->Available, std::string("creditGen")) == "perk_creditGen2" &&
                t.Reputation() == 10;
     }},
    // The request dialog offers to pay for the request while the squad building has room as the game last heard.
    {"PayingForATroopRequestThatAMatesGiftLeftNoRoomFor",
     [](Overtaken& t) { t.SquadBuildingOneShortAndTheRequestDialogOpen(); },
     [](Overtaken& t) { t.GiveToMyRequest(*t.others[1], 1); }, [](Overtaken& t) { t.game.Tap("BtnFinishCost"); },
     SquadUtils::OVERTAKEN, "the squad building is full",
     [](Overtaken& t) {
         return SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() == 8 && t.Crystals() == t.crystals &&
                !t.game.IsShown("StorageItemsCard (troop_request)");
     },
     31s},
    // Over the planets the squad panel stands above every screen that does not ask to; the word of the refusal
    // stands above the panel, where the player can read and answer it.
    {"RequestingTroopsOverThePlanetsThatAMatesGiftLeftNoRoomFor",
     [](Overtaken& t) { t.SquadBuildingOneShortAndThePanelOpenOverThePlanets(); },
     [](Overtaken& t) { t.GiveToMyRequest(*t.others[1], 1); }, [](Overtaken& t) { t.game.Tap("BtnRequestTroops"); },
     SquadUtils::OVERTAKEN, "the squad building is full",
     [](Overtaken&) { return SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() == 8; }, 31s},
    // The request waits behind the poll, whose answer brings the gift and the squad's new level: the level's
    // celebration opens over the perks, where the player has gone meanwhile, and the refusal that follows stands above
    // it. The celebration is still there once the word is read.
    {"RequestingTroopsThatAMatesGiftLeftNoRoomForAsTheSquadLevelsUpOverItsPerks",
     [](Overtaken& t) { t.SquadBuildingOneShortAndTheNextLevelNearAsAPollIsOnItsWay(); },
     [](Overtaken& t) {
         t.GiveToMyRequest(*t.others[1], 1);
         t.OwnerUnlocksTheSecondCreditTier();
     },
     [](Overtaken& t) {
         t.TapInTurn({"BtnRequestTroops", "SocialPerksBtn"});
         t.holdingThePoll = false;
     },
     SquadUtils::OVERTAKEN, "the squad building is full",
     [](Overtaken& t) {
         return SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() == 8 && t.CurrentSquad()->Level == 4 &&
                t.LevelUpCelebration() && t.game.CanTap("ButtonPrimaryAction");
     },
     31s},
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
    game.WaitUntil([&] { return race.caughtUp(*this); }, "the squad as it stands now", race.catchUpWithin);
}

INSTANTIATE_TEST_SUITE_P(Races, Overtaken, testing::ValuesIn(RACES),
                         [](const testing::TestParamInfo<Race>& info) { return info.param.name; });

}  // namespace
}  // namespace kelvos
