#include <memory>

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/SquadBuildingScreen.h"
#include "game/squads/screens/SquadCreateScreen.h"
#include "game/squads/screens/SquadIntroScreen.h"
#include "game/squads/screens/SquadScreenMembersView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/account/SettingsScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/io/Input.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// What a resident brings to the squad: the numbers that the member list sorts by.
struct MemberStats {
    std::string name;
    int64_t medals = 0;
    int64_t attacksWon = 0;
    int64_t defensesWon = 0;
    int64_t donated = 0;
    int64_t received = 0;
    int64_t lastLogin = 0;
    int64_t headquarters = 3;
};

// The squad screens by touch, with a squad building on the base, residents and another player who speaks the
// protocol.
class SquadScreens : public ScreensTest {
protected:
    using Json = ProtocolPlayer::Json;
    static constexpr const char* SQUAD_BUILDING = "bld_squad";
    static constexpr int32_t NOT_IN_SQUAD = 2306;

    void Begin(FactionType faction = FactionType::Empire) {
        game.options.faction = faction;
        const std::string building = faction == FactionType::Empire ? "empireSquadBuilding1" : "rovuzSquadBuilding1";
        StartRich({}, [&](nlohmann::json& player) {
            player["map"]["buildings"].push_back({{"key", SQUAD_BUILDING}, {"uid", building}, {"x", 14}, {"z", 14}});
        });
        other = std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                 [this] { return game.ServerNow(); });
        other->SignUp(faction == FactionType::Empire ? "empire" : "rovuz");
        // Read before: the perks' tutorial would otherwise stand before the squad screen.
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        game.SyncWithServer();
    }

    static SquadController* Squads() { return Service::SquadController; }
    static const Squad* CurrentSquad() { return Squads()->StateManager->GetCurrentSquad(); }
    static std::string Me() { return Service::CurrentPlayer->PlayerId; }

    void Act(SquadMsg* message) {
        Squads()->TakeAction(message);
        game.Advance(1s);
    }

    // A squad of the other player's, which the player joins.
    std::string JoinOthersSquad(const std::string& name) {
        const std::string squadId =
            other->FoundSquad({.name = name, .icon = "SquadSymbols_02", .description = "theirs"});
        Act(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        return squadId;
    }

    // A squad that the player founds without the screens.
    std::string FoundOwnSquad(const std::string& name) {
        Act(SquadMsgUtils::CreateNewSquadMessage(name, "ours", "SquadSymbols_03", 0, true, nullptr, {}));
        return CurrentSquad()->SquadID;
    }

    std::string AddResident(const std::string& squadId, const MemberStats& stats,
                            server::SquadRank rank = server::SquadRank::Member) {
        const std::string residentId = "resident-" + stats.name;
        const std::string faction = ToLower(Service::CurrentPlayer->Faction());
        // A base of a headquarters alone, which the member's row names.
        const Json headquarters = {
            {"key", "bld_1"}, {"uid", Concat(faction, "HQ", stats.headquarters)}, {"x", 0}, {"z", 0}};
        game.Server().WithWorld([&](server::World& world) {
            world.AddPlayer(residentId, "",
                            {{"name", stats.name},
                             {"playerModel", {{"faction", faction}, {"map", {{"buildings", {headquarters}}}}}},
                             {"scalars",
                              {{"attackRating", stats.medals},
                               {"defenseRating", 0},
                               {"attacksWon", stats.attacksWon},
                               {"defensesWon", stats.defensesWon}}},
                             {"liveness", {{"lastLoginTime", stats.lastLogin}}}},
                            true);
            world.AddMember(squadId, residentId, rank, game.ServerNow());
            server::SquadMembership member = *world.MembershipOf(residentId);
            member.extra["troopsDonated"] = stats.donated;
            member.extra["troopsReceived"] = stats.received;
            world.SaveMember(member);
        });
        return residentId;
    }

    static std::string ToLower(FactionType faction) { return Text::ToLower(kelvos::ToString(faction)); }

    std::optional<server::SquadMembership> ServerMembership(const std::string& playerId) {
        std::optional<server::SquadMembership> membership;
        game.Server().WithWorld([&](server::World& world) { membership = world.MembershipOf(playerId); });
        return membership;
    }

    server::SquadRecord ServerSquad(const std::string& squadId) {
        server::SquadRecord squad;
        game.Server().WithWorld([&](server::World& world) { squad = world.ExistingSquad(squadId); });
        return squad;
    }

    void TypeInto(const std::string& input, const std::string& text) {
        game.Tap(input);
        engine::Input::QueueText(text);
        game.Step(2);
    }

    void OpenPanelOn(const std::string& tab) {
        game.Tap("ButtonChat");
        game.Advance(1s);
        game.Tap(tab);
        game.Advance(0.5s);
    }

    // The squad asked again, as the squad service does after a change made elsewhere.
    void RefetchSquad() {
        Squads()->UpdateCurrentSquad();
        game.Advance(1s);
    }

    static std::string Row(const std::string& element, const std::string& memberId) {
        return On(element, Concat(SquadScreenMembersView::ITEM_PREFIX, memberId));
    }

    // A row is a button, renamed by the list with its place in the order of adding: every row is added at 0.
    void TapRow(const std::string& memberId) {
        game.Tap(Concat("00000000_", SquadScreenMembersView::ITEM_PREFIX, memberId));
        game.Advance(0.5s);
    }

    // Answers the player's leave as the server does when the player is in no squad, without passing it on.
    void RefuseTheLeave() {
        game.interceptor = [](const engine::HttpRequest& request,
                              const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
            constexpr std::string_view PREFIX = "batch=";
            if (!Text::Contains(request.body, "guild.leave") || !request.body.starts_with(PREFIX)) {
                return serve(request);
            }
            nlohmann::json batch = nlohmann::json::parse(Text::UrlUnescape(request.body.substr(PREFIX.size())));
            std::vector<size_t> refused;
            for (size_t index = 0; index < batch["commands"].size(); ++index) {
                if (batch["commands"][index]["action"] == ServerAction::GUILD_LEAVE) {
                    batch["commands"][index]["action"] = ServerAction::GUILD_GET;
                    refused.push_back(index);
                }
            }
            engine::HttpRequest changed = request;
            changed.body = Concat(PREFIX, Text::UrlEscape(batch.dump()));
            engine::HttpResponse response = serve(changed);
            nlohmann::json answer = nlohmann::json::parse(response.body);
            for (const size_t index : refused) {
                answer["data"][index]["status"] = NOT_IN_SQUAD;
                answer["data"][index]["result"] = nullptr;
            }
            response.body = answer.dump();
            return response;
        };
    }

    std::vector<std::string> MembersByRank(const std::vector<std::string>& ids) {
        std::vector<std::pair<int, std::string>> ranked;
        for (const std::string& id : ids) {
            ranked.emplace_back(std::stoi(game.TextOf(Row("LabelMemberRank", id))), id);
        }
        std::ranges::sort(ranked);
        std::vector<std::string> order;
        for (const auto& [rank, id] : ranked) {
            order.push_back(id);
        }
        return order;
    }

    std::unique_ptr<ProtocolPlayer> other;
};

TEST_F(SquadScreens, FoundingASquadLeavesTheOldOneFirstAndPaysItsCredits) {
    Begin();
    const std::string oldSquad = JoinOthersSquad("Elders");
    const int32_t credits = Player().Inventory->GetItemAmount("credits");

    Show(New<SquadCreateScreen>(true));
    EXPECT_FALSE(game.CanTap("BtnPay"));
    TypeInto("LabelInputNameSquad", "Founders");
    TypeInto("LabelInputSquadDesc", "the new ones");
    game.Tap("BtnIncrement");
    game.Tap("BtnSelectSymbol");
    game.Tap("Toggle05");
    game.Tap("BtnConfirm");
    game.Tap("BtnPay");
    game.Advance(1s);
    // Asked to leave the squad first; nothing is sent until the player agrees.
    EXPECT_TRUE(Says("Elders"));
    EXPECT_EQ(Sent(ServerAction::GUILD_LEAVE), 0);
    game.Tap("BtnPrimary_2option");
    game.Advance(3s);

    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadName, "Founders");
    EXPECT_EQ(Player().Inventory->GetItemAmount("credits"), credits - GameConstants::SQUAD_CREATE_COST);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_EQ(Opened<SquadCreateScreen>(), nullptr);
    const std::optional<server::SquadMembership> membership = ServerMembership(Me());
    ASSERT_TRUE(membership);
    EXPECT_NE(membership->squadId, oldSquad);
    EXPECT_EQ(membership->rank, server::SquadRank::Owner);
    const server::SquadRecord squad = ServerSquad(membership->squadId);
    EXPECT_EQ(squad.icon, "SquadSymbols_05");
    EXPECT_EQ(squad.description, "the new ones");
    EXPECT_EQ(squad.minScore, GameConstants::SQUAD_CREATE_MIN_TROPHY_REQ);
    EXPECT_TRUE(squad.openEnrollment);
}

// The last letters of a quick typist come in the frame in which his click on the button begins: they are in the name
// all the same, where the press took the keyboard from the field before it read them.
TEST_F(SquadScreens, LettersTypedAsTheButtonIsPressedAreInTheName) {
    Begin();
    Show(New<SquadCreateScreen>(true));
    TypeInto("LabelInputNameSquad", "Night");
    const Vec2 pay = game.PointOfElement("BtnPay").value();
    engine::Input::QueueText("owls");
    game.Press(pay);
    game.Release(pay);
    game.Advance(3s);
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadName, "Nightowls");
    EXPECT_EQ(ServerSquad(ServerMembership(Me())->squadId).name, "Nightowls");
}

TEST_F(SquadScreens, AFailedLeaveBeforeFoundingClosesTheScreensAndTheSpinner) {
    Begin();
    JoinOthersSquad("Elders");
    RefuseTheLeave();

    Show(New<SquadCreateScreen>(true));
    TypeInto("LabelInputNameSquad", "Founders");
    game.Tap("BtnPay");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.Advance(3s);

    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_EQ(Opened<SquadCreateScreen>(), nullptr);
    EXPECT_EQ(Sent(ServerAction::GUILD_CREATE), 0);
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadName, "Elders");
}

TEST_F(SquadScreens, TheScoreStepsThroughTheMinimumAndStopsAtTheMaximumAndSurvivesJoinByRequest) {
    Begin();
    ScopedValue maximum(GameConstants::SQUAD_CREATE_MAX_TROPHY_REQ, GameConstants::SQUAD_CREATE_MIN_TROPHY_REQ + 200);
    Show(New<SquadCreateScreen>(true));
    const auto score = [&] { return Opened<SquadCreateScreen>()->ScoreReq(); };
    EXPECT_FALSE(game.CanTap("BtnDecrement"));

    game.Tap("BtnIncrement");
    EXPECT_EQ(score(), GameConstants::SQUAD_CREATE_MIN_TROPHY_REQ);
    game.Tap("BtnDecrement");
    EXPECT_EQ(score(), 0);
    for (int tap = 0; tap < 3; ++tap) {
        game.Tap("BtnIncrement");
    }
    EXPECT_EQ(score(), GameConstants::SQUAD_CREATE_MAX_TROPHY_REQ);
    EXPECT_FALSE(game.CanTap("BtnIncrement"));

    game.Tap("BtnScrollBack");
    EXPECT_EQ(score(), 0);
    EXPECT_FALSE(Opened<SquadCreateScreen>()->OpenEnrollment());
    EXPECT_FALSE(game.IsShown("BtnIncrement"));
    game.Tap("BtnScrollForward");
    EXPECT_EQ(score(), GameConstants::SQUAD_CREATE_MAX_TROPHY_REQ);
    EXPECT_TRUE(game.IsShown("BtnIncrement"));
}

TEST_F(SquadScreens, TheNameTakesNoSpacesNoMarksAndNoMoreUnitsThanTheServerKeeps) {
    Begin();
    const int32_t longest = GameConstants::SQUAD_NAME_LENGTH_MAX;
    const std::string full(longest, 'a');
    const std::string nearlyFull(longest - 1, 'a');
    const struct {
        std::string text;
        char32_t added;
        bool accepted;
    } cases[] = {
        {"", U'a', true},
        {"ab", U' ', false},
        {"ab", U'?', false},
        {"ab", U'@', false},
        {"ab", U'\u00e9', true},
        {nearlyFull, U'a', true},
        {full, U'a', false},
        // A character outside the basic plane takes two units: one short of the limit has no room for it.
        {nearlyFull, U'\U0001F680', false},
    };
    for (const auto& [text, added, accepted] : cases) {
        EXPECT_EQ(SquadCreateScreen::AcceptsNameCharacter(text, added), accepted)
            << Text::Utf16Length(text) << " units + U+" << std::hex << static_cast<uint32_t>(added);
    }
}

TEST_F(SquadScreens, AForbiddenNameOrDescriptionIsRefusedWithoutSending) {
    Begin();
    const struct {
        const char* name;
        const char* description;
        const char* refusal;
    } cases[] = {
        {"damnation", "", "That squad name can't be used"},
        {"Founders", "crap and more", "That description can't be used"},
        // What other players' games could not show as it is, such as a pasted override of direction.
        {"Over\u202Eride", "", "That squad name can't be used"},
        {"Founders", "two\u200Bparts", "That description can't be used"},
    };
    for (const auto& [name, description, refusal] : cases) {
        Show(New<SquadCreateScreen>(true));
        TypeInto("LabelInputNameSquad", name);
        TypeInto("LabelInputSquadDesc", description);
        game.Tap("BtnPay");
        game.Advance(1s);
        EXPECT_TRUE(Says(refusal)) << name;
        game.Tap("BtnPrimary");
        game.Advance(1s);
        CloseScreen();
    }
    EXPECT_EQ(Sent(ServerAction::GUILD_CREATE), 0);
}

// The server has the last word on names and descriptions: a refusal is the player's mistake, told in words, and
// the screen stays for another try.
TEST_F(SquadScreens, ANameOrDescriptionThatTheServerRefusesIsToldAndCanBeTriedAgain) {
    Begin();
    // The screen lets through a longer name than the server's rules keep.
    ScopedValue longest(GameConstants::SQUAD_NAME_LENGTH_MAX, 24);
    Show(New<SquadCreateScreen>(true));
    TypeInto("LabelInputNameSquad", "TheFarTooLongSquadName");
    game.Tap("BtnPay");
    game.Advance(2s);
    EXPECT_TRUE(Says("That squad name can't be used"));
    EXPECT_FALSE(Says("out of step"));
    EXPECT_EQ(game.Log().Take("Refused guild.create: the squad's name TheFarTooLongSquadName is refused: WrongLength"),
              1);
    game.Tap("BtnPrimary");
    game.Advance(1s);
    ASSERT_NE(Opened<SquadCreateScreen>(), nullptr);
    EXPECT_TRUE(game.CanTap("BtnPay"));
    EXPECT_EQ(CurrentSquad(), nullptr);
    CloseScreen();

    Show(New<SquadCreateScreen>(true));
    TypeInto("LabelInputNameSquad", "Keepers");
    TypeInto("LabelInputSquadDesc", "ours");
    game.Tap("BtnPay");
    game.Advance(2s);
    ASSERT_NE(CurrentSquad(), nullptr);
    const std::string squadId = CurrentSquad()->SquadID;

    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnEdit");
    game.Advance(1s);
    TypeInto("LabelInputSquadDesc", std::string(600, 'w'));
    game.Tap("BtnDone");
    game.Advance(2s);
    EXPECT_TRUE(Says("That description can't be used"));
    EXPECT_FALSE(Says("out of step"));
    EXPECT_EQ(game.Log().Take("Refused guild.edit: description is too long"), 1);
    game.Tap("BtnPrimary");
    game.Advance(1s);
    ASSERT_TRUE(game.CanTap("BtnDone"));
    EXPECT_EQ(ServerSquad(squadId).description, "ours");
    EXPECT_EQ(Sent(ServerAction::GUILD_EDIT), 1);
}

// The symbol panel of an edit opens with the squad's symbol ticked.
TEST_F(SquadScreens, EditingTheSquadTicksItsSymbol) {
    Begin();
    FoundOwnSquad("Keepers");
    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnEdit");
    game.Advance(1s);
    game.Tap("BtnSelectSymbol");
    game.Advance(1s);
    const ElementScope ui(Opened<SquadCreateScreen>());
    EXPECT_TRUE(ui.Checkbox("Toggle03")->Selected());
    EXPECT_FALSE(ui.Checkbox("Toggle01")->Selected());
    game.Tap("BtnConfirm");
    game.Tap("BtnDone");
    game.Advance(2s);
    EXPECT_EQ(CurrentSquad()->Symbol, "SquadSymbols_03");
}

// A squad of two cannot go to war: the war screen says why wherever it refuses, when the owner ticks a mate whose
// headquarters is below the war's level and when he looks for a match with a party that is short, where the mate could
// not be ticked and the search did nothing, and neither said why.
TEST_F(SquadScreens, TheWarPartyOfASquadOfTwoSaysWhyItCannotLookForAMatch) {
    Begin();
    const std::string squadId = FoundOwnSquad("Pair");
    const std::string ann =
        AddResident(squadId, {.name = "Ann", .headquarters = GameConstants::WAR_PARTICIPANT_MIN_LEVEL - 1});
    RefetchSquad();
    OpenPanelOn("SocialChatBtn");
    game.Tap("BtnStartWar");
    game.Advance(1s);
    ASSERT_TRUE(Squads()->WarManager->MatchMakingPrepMode);
    game.Screenshot("war_party_of_two");

    game.Tap(Row("BtnSelectMember", ann));
    game.Advance(1s);
    EXPECT_TRUE(Says(Service::Lang->Get("WAR_START_HQ_INELIGIBLE", GameConstants::WAR_PARTICIPANT_MIN_LEVEL)));
    game.Tap("BtnPrimary");
    game.Advance(1s);

    game.Tap("BtnStartWarConfirm");
    game.Advance(1s);
    game.Screenshot("war_party_short");
    EXPECT_TRUE(Says(Service::Lang->Get("WAR_PARTY_TOO_SMALL", GameConstants::WAR_PARTICIPANT_COUNT,
                                        GameConstants::WAR_PARTICIPANT_MIN_LEVEL)));
    EXPECT_EQ(Sent(ServerAction::GUILD_WAR_MATCHMAKING_START), 0);
}

// A mate plays while the player's game runs: the members tab shows his attacks won and the troops that he gave and
// was given as they stand when it is opened, where it showed them as they stood at the login until a restart.
TEST_F(SquadScreens, TheMembersTabShowsWhatTheMatesDidSinceTheLogin) {
    Begin();
    const std::string squadId = FoundOwnSquad("Keepers");
    const std::string ann = AddResident(squadId, {.name = "Ann"});
    RefetchSquad();
    OpenPanelOn("SocialMembersBtn");
    EXPECT_EQ(game.TextOf(Row("LabelAttacksWon", ann)), Service::Lang->Get("ATTACKS_WON", std::string("0")));
    game.Tap("BtnCloseSquad");
    game.Advance(1s);

    game.Server().WithWorld([&](server::World& world) {
        Json document = world.Player(ann);
        document["scalars"]["attacksWon"] = 5;
        world.SavePlayer(ann, document);
        server::SquadMembership member = *world.MembershipOf(ann);
        member.extra["troopsDonated"] = 7;
        member.extra["troopsReceived"] = 3;
        world.SaveMember(member);
    });
    OpenPanelOn("SocialMembersBtn");
    game.SyncWithServer();
    game.Advance(1s);
    EXPECT_EQ(game.TextOf(Row("LabelAttacksWon", ann)), Service::Lang->Get("ATTACKS_WON", std::string("5")));
    EXPECT_EQ(game.TextOf(Row("LabelTroopsDonated", ann)), Service::Lang->Get("TROOPS_DONATED", std::string("7")));
    EXPECT_EQ(game.TextOf(Row("LabelTroopsReceived", ann)), Service::Lang->Get("TROOPS_RECEIVED", std::string("3")));
    game.Screenshot("squad_members_as_they_stand");
}

// The description's box is several lines tall and shows the text on as many as it holds, while it is typed and when
// the owner edits it, where it showed one line that held only the description's last words; a text longer than the
// box shows its last whole lines, up to the caret.
TEST_F(SquadScreens, TheSquadsDescriptionShowsOnTheLinesOfItsBox) {
    Begin();
    const std::string description = "Founded to fight side by side: we play together and share every battle.";
    Show(New<SquadCreateScreen>(true));
    TypeInto("LabelInputNameSquad", "Founders");
    TypeInto("LabelInputSquadDesc", description);
    EXPECT_EQ(game.TextOf("LabelInputSquadDescText"), description);
    const std::string more =
        " Ask for troops when you need them, and give them when you can. Wars come each week, and every member who"
        " has a headquarters strong enough goes. Chat is open all day. Officers answer applications within the hour,"
        " and the owner picks the war party.";
    TypeInto("LabelInputSquadDesc", more);
    const std::string shown = game.TextOf("LabelInputSquadDescText");
    EXPECT_TRUE((description + more).ends_with(shown)) << shown;
    EXPECT_LT(shown.size(), (description + more).size());
    const std::string whole = description + more;
    const size_t at = whole.size() - shown.size();
    EXPECT_EQ(whole[at - 1], ' ') << "a whole line: " << shown;
    game.Screenshot("squad_create_description");
    game.Back();
    game.Advance(1s);

    const std::string squadId = FoundOwnSquad("Keepers");
    game.Server().WithWorld([&](server::World& world) {
        server::SquadRecord squad = world.ExistingSquad(squadId);
        squad.description = description;
        world.SaveSquad(squad);
    });
    RefetchSquad();
    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnEdit");
    game.Advance(1s);
    ASSERT_NE(Opened<SquadCreateScreen>(), nullptr);
    EXPECT_EQ(game.TextOf("LabelInputSquadDescText"), description);
}

TEST_F(SquadScreens, TheOwnerEditsTheSquadFromTheOverviewAndAMemberCannot) {
    Begin();
    const std::string squadId = FoundOwnSquad("Keepers");
    OpenPanelOn("SocialOverviewBtn");
    EXPECT_EQ(game.TextOf("LabelSquadName"), "Keepers");
    ASSERT_TRUE(game.CanTap("BtnEdit"));
    game.Tap("BtnEdit");
    game.Advance(1s);
    ASSERT_NE(Opened<SquadCreateScreen>(), nullptr);
    EXPECT_EQ(game.TextOf("LabelInputNameSquad"), "Keepers");
    TypeInto("LabelInputSquadDesc", " and friends");
    game.Tap("BtnScrollBack");
    game.Tap("BtnDone");
    game.Advance(2s);

    const server::SquadRecord edited = ServerSquad(squadId);
    EXPECT_EQ(edited.name, "Keepers");
    EXPECT_EQ(edited.description, "ours and friends");
    EXPECT_FALSE(edited.openEnrollment);
    EXPECT_EQ(Opened<SquadCreateScreen>(), nullptr);
    EXPECT_FALSE(ProcessingScreen::IsShowing());

    Act(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    JoinOthersSquad("Theirs");
    game.Advance(2s);
    OpenPanelOn("SocialOverviewBtn");
    EXPECT_EQ(game.TextOf("LabelSquadName"), "Theirs");
    EXPECT_FALSE(game.IsShown("BtnEdit"));
}

// The owner closes the squad and rewrites its description from another game of his while his edit view is open: his
// change of the symbol alone keeps them, where his game sent every setting as it had shown them and opened the squad
// again, and his game hears of the other edit at its next poll, where nothing told it and it showed the old ones.
TEST_F(SquadScreens, AnEditChangesOnlyWhatThePlayerChangedAndHisGameHearsOfHisEditElsewhere) {
    Begin();
    const std::string squadId = FoundOwnSquad("Keepers");
    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnEdit");
    game.Advance(1s);

    ProtocolPlayer elsewhere = game.OtherClientOf(Me(), PlayerCredentials::Secret());
    elsewhere.Do(ServerAction::GUILD_EDIT, {{"openEnrollment", false},
                                            {"minScoreAtEnrollment", 0},
                                            {"icon", "SquadSymbols_03"},
                                            {"description", "by request now"}});
    game.Tap("BtnSelectSymbol");
    game.Tap("Toggle05");
    game.Tap("BtnConfirm");
    game.Tap("BtnDone");
    game.Advance(1s);
    const server::SquadRecord edited = ServerSquad(squadId);
    EXPECT_EQ(edited.icon, "SquadSymbols_05");
    EXPECT_FALSE(edited.openEnrollment);
    EXPECT_EQ(edited.description, "by request now");

    if (!game.IsShown("LabelSquadDescription")) {
        OpenPanelOn("SocialOverviewBtn");
    }
    game.WaitUntil([&] { return game.TextOf("LabelSquadDescription") == "by request now"; }, "the other edit", 35s);
    EXPECT_EQ(game.TextOf("LabelType"), Service::Lang->Get("SQUAD_INVITE_ONLY"));
    EXPECT_EQ(CurrentSquad()->Symbol, "SquadSymbols_05");
}

// An officer's game shows no edit button, which the owner's alone shows, and hears of the owner's edit at its next
// poll.
TEST_F(SquadScreens, AnOfficersGameHearsOfTheOwnersEditAndOffersNone) {
    Begin();
    JoinOthersSquad("Theirs");
    other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Me()}});
    game.WaitUntil([] { return Squads()->StateManager->Role == SquadRole::Officer; }, "the promotion", 35s);
    other->Do(ServerAction::GUILD_EDIT, {{"description", "by the owner"}});
    OpenPanelOn("SocialOverviewBtn");
    EXPECT_FALSE(game.IsShown("BtnEdit"));
    game.WaitUntil([&] { return game.TextOf("LabelSquadDescription") == "by the owner"; }, "the owner's edit", 35s);
    EXPECT_FALSE(game.IsShown("BtnEdit"));
}

// Marks that JSON must escape, and letters beyond the first plane, reach the server as they were typed.
TEST_F(SquadScreens, ADescriptionWithMarksAndFarLettersReachesTheServerWhole) {
    Begin();
    const std::string squadId = FoundOwnSquad("Keepers");
    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnEdit");
    game.Advance(1s);
    const std::string typed = " \"quoted\" back\\slash \u00e9\U00020000~/";
    TypeInto("LabelInputSquadDesc", typed);
    game.Tap("BtnScrollBack");
    game.Tap("BtnDone");
    game.Advance(2s);
    EXPECT_EQ(ServerSquad(squadId).description, "ours" + typed);
    EXPECT_FALSE(Says("out of step"));
}

TEST_F(SquadScreens, TheMembersSortSixWays) {
    Begin();
    const std::string squadId = FoundOwnSquad("Sorters");
    const int64_t now = game.ServerNow();
    const std::string a = AddResident(squadId, {.name = "Ann",
                                                .medals = 900,
                                                .attacksWon = 1,
                                                .defensesWon = 30,
                                                .donated = 5,
                                                .received = 70,
                                                .lastLogin = now - 3600});
    const std::string b = AddResident(squadId, {.name = "Bob",
                                                .medals = 500,
                                                .attacksWon = 40,
                                                .defensesWon = 2,
                                                .donated = 80,
                                                .received = 1,
                                                .lastLogin = now - 60});
    const std::string c = AddResident(squadId, {.name = "Cid",
                                                .medals = 100,
                                                .attacksWon = 20,
                                                .defensesWon = 10,
                                                .donated = 40,
                                                .received = 30,
                                                .lastLogin = now - 86400});
    RefetchSquad();
    OpenPanelOn("SocialMembersBtn");
    const std::vector<std::string> residents = {a, b, c};
    // The default is by medals.
    EXPECT_EQ(MembersByRank(residents), (std::vector<std::string>{a, b, c}));

    const struct {
        const char* box;
        const char* name;
        std::vector<std::string> order;
    } sorts[] = {
        {"BtnAttacksWon", "Attacks won", {b, c, a}}, {"BtnDefensesWon", "Defenses won", {a, c, b}},
        {"BtnDonated", "Donated", {b, c, a}},        {"BtnReceived", "Received", {a, c, b}},
        {"BtnLastActive", "Last active", {b, a, c}}, {"BtnMedals", "Medals", {a, b, c}},
    };
    for (const auto& sort : sorts) {
        game.Tap("BtnFilterMembers");
        game.Tap(sort.box);
        game.Advance(0.5s);
        EXPECT_EQ(game.TextOf("LabelBtnFilterMembers"), sort.name);
        EXPECT_FALSE(game.IsShown("MemberFilterOptions"));
        EXPECT_EQ(MembersByRank(residents), sort.order) << sort.box;
    }
}

TEST_F(SquadScreens, TheRowsSortByTheMembersOfTheLatestFetch) {
    Begin();
    const std::string squadId = FoundOwnSquad("Movers");
    const std::string ann = AddResident(squadId, {.name = "Ann", .medals = 900});
    const std::string bob = AddResident(squadId, {.name = "Bob", .medals = 100});
    RefetchSquad();
    OpenPanelOn("SocialMembersBtn");
    EXPECT_EQ(MembersByRank({ann, bob}), (std::vector<std::string>{ann, bob}));

    // Bob has won big since; the next fetch brings new member records, and the rows sort by them.
    game.Server().WithWorld([&](server::World& world) {
        Json document = world.Player(bob);
        document["scalars"]["attackRating"] = 2000;
        world.SavePlayer(bob, document);
    });
    RefetchSquad();
    game.Tap("BtnFilterMembers");
    game.Tap("BtnMedals");
    game.Advance(0.5s);
    EXPECT_EQ(MembersByRank({ann, bob}), (std::vector<std::string>{bob, ann}));
    EXPECT_EQ(game.TextOf(Row("LabelMemberScore", bob)), "2,000");
}

TEST_F(SquadScreens, VisitingAMemberTakesThePlayerToTheirBase) {
    Begin();
    JoinOthersSquad("Hosts");
    OpenPanelOn("SocialMembersBtn");
    TapRow(other->Id());
    game.Tap(Row("Btn2", other->Id()));
    game.WaitForState<NeighborVisitState>();
    game.Advance(1s);
    EXPECT_EQ(Sent(ServerAction::PLAYER_NEIGHBOR_VISIT), 1);
    EXPECT_FALSE(Squads()->StateManager->SquadScreenOpen);
}

TEST_F(SquadScreens, TheOwnerPromotesDemotesAndRemovesMembers) {
    Begin();
    const std::string squadId = FoundOwnSquad("Ranks");
    const std::string ann = AddResident(squadId, {.name = "Ann", .medals = 300});
    const std::string bob = AddResident(squadId, {.name = "Bob", .medals = 200});
    RefetchSquad();
    OpenPanelOn("SocialMembersBtn");

    // The player's own row offers nothing to the player.
    EXPECT_FALSE(game.CanTap(Row("Btn1", Me())));
    EXPECT_FALSE(game.CanTap(Row("Btn2", Me())));
    EXPECT_FALSE(game.CanTap(Row("Btn3", Me())));
    EXPECT_FALSE(game.IsShown(Row("LabelMemberLastLogin", Me())));

    TapRow(ann);
    EXPECT_EQ(game.TextOf(Row("Btn1", ann)), "Promote");
    game.Tap(Row("Btn1", ann));
    game.Advance(0.5s);
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_EQ(ServerMembership(ann)->rank, server::SquadRank::Officer);
    EXPECT_EQ(game.TextOf(Row("Btn1", ann)), "Demote");
    EXPECT_FALSE(ProcessingScreen::IsShowing());

    TapRow(ann);
    game.Tap(Row("Btn1", ann));
    game.Advance(0.5s);
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_EQ(ServerMembership(ann)->rank, server::SquadRank::Member);

    TapRow(bob);
    game.Tap(Row("Btn3", bob));
    game.Advance(0.5s);
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_FALSE(ServerMembership(bob));
    EXPECT_FALSE(game.IsShown(Row("LabelMemberName", bob)));
    EXPECT_EQ(game.TextOf(Row("LabelMemberRank", ann)), "1");
}

// The server carried out the promotion and its answer was lost on the way back: the game sends the same batch
// again, and the server answers it as the first time, where it refused the promotion that it had already made.
TEST_F(SquadScreens, APromotionWhoseAnswerWasLostIsAnsweredWhenSentAgain) {
    Begin();
    const std::string squadId = FoundOwnSquad("Relay");
    const std::string ann = AddResident(squadId, {.name = "Ann", .medals = 300});
    RefetchSquad();
    OpenPanelOn("SocialMembersBtn");
    // Held by the interceptor itself, which the game may still call after a failed check has ended the test.
    const auto lost = std::make_shared<bool>(false);
    game.interceptor = [lost](const engine::HttpRequest& request,
                              const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        engine::HttpResponse response = serve(request);
        if (!*lost && Text::Contains(request.body, ServerAction::GUILD_PROMOTE)) {
            *lost = true;
            return engine::HttpResponse{.failure = "Connection reset"};
        }
        return response;
    };

    TapRow(ann);
    game.Tap(Row("Btn1", ann));
    game.Advance(0.5s);
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_TRUE(*lost);
    EXPECT_FALSE(Says("out of step"));
    EXPECT_EQ(game.Log().Take("Force Reload Popup"), 0);
    EXPECT_EQ(Sent(ServerAction::GUILD_PROMOTE), 2);
    EXPECT_EQ(game.Log().Take("Batch WWW Error"), 1);
    EXPECT_EQ(ServerMembership(ann)->rank, server::SquadRank::Officer);
    EXPECT_EQ(game.TextOf(Row("Btn1", ann)), "Demote");
    EXPECT_TRUE(Squads()->StateManager->SquadScreenOpen);
}

TEST_F(SquadScreens, WhatEachRoleMayDoToWhom) {
    Begin();
    const std::string squadId = JoinOthersSquad("Ladder");
    const std::string officer = AddResident(squadId, {.name = "Olga", .medals = 300}, server::SquadRank::Officer);
    const std::string member = AddResident(squadId, {.name = "Mel", .medals = 200});
    const std::string owner = other->Id();
    struct Allowed {
        bool promote;
        bool remove;
    };
    const struct {
        const char* viewer;
        std::vector<std::pair<std::string, Allowed>> rows;
    } cases[] = {
        {"Member", {{owner, {false, false}}, {officer, {false, false}}, {member, {false, false}}}},
        {"Officer", {{owner, {false, false}}, {officer, {false, false}}, {member, {false, true}}}},
    };
    for (const auto& [viewer, rows] : cases) {
        if (std::string_view(viewer) == "Officer") {
            other->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Me()}});
            RefetchSquad();
            ASSERT_EQ(Squads()->StateManager->Role, SquadRole::Officer);
        } else {
            RefetchSquad();
        }
        OpenPanelOn("SocialMembersBtn");
        for (const auto& [id, allowed] : rows) {
            TapRow(id);
            ASSERT_TRUE(game.IsShown(Row("ButtonContainer", id)));
            EXPECT_EQ(game.CanTap(Row("Btn1", id)), allowed.promote) << viewer << " on " << id;
            EXPECT_EQ(game.CanTap(Row("Btn3", id)), allowed.remove) << viewer << " on " << id;
            EXPECT_TRUE(game.CanTap(Row("Btn2", id))) << viewer << " on " << id;
        }
        game.Tap("BtnCloseSquad");
        game.Advance(1s);
    }
}

// A game that starts anew knows no content yet when its login makes the player's squad: the squad's size comes
// with the squad, and the level's badge stands clear of the description.
TEST_F(SquadScreens, AResidentSquadsOverviewCountsItsMembersAgainstItsLimitAfterAStart) {
    Begin();
    game.Server().WithWorld([&](server::World& world) {
        for (const server::SquadRecord& squad : world.Squads()) {
            if (squad.name == "Dust Runners") {
                world.AddMember(squad.id, Me(), server::SquadRank::Member, game.ServerNow());
            }
        }
    });
    const int32_t limit = GameConstants::SQUAD_MEMBER_LIMIT;
    {
        const ScopedValue unread(GameConstants::SQUAD_MEMBER_LIMIT, 0);
        game.Restart();
    }
    OpenPanelOn("SocialOverviewBtn");
    Look("squad_overview_resident");
    // The four residents and the player, who logged in just now.
    EXPECT_EQ(game.TextOf("LabelMembers"), Concat("5/", limit));
    EXPECT_EQ(game.TextOf("LabelActiveMembers"), Concat("5/", limit));
    const std::vector<Rect> badge = game.AreasOf("SpriteSquadLvlBadge");
    const std::vector<Rect> description = game.AreasOf("LabelSquadDescription");
    ASSERT_TRUE(badge.size() == 1 && description.size() == 1);
    EXPECT_FALSE(badge[0].Overlaps(description[0]));
}

TEST_F(SquadScreens, LeavingFromTheOverviewTakesThePanelAway) {
    Begin();
    const std::string squadId = JoinOthersSquad("Passers");
    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnLeave");
    game.Advance(1s);
    EXPECT_TRUE(Says("leave your squad"));
    game.Tap("BtnPrimary_2option");
    game.Advance(3s);

    EXPECT_EQ(CurrentSquad(), nullptr);
    EXPECT_FALSE(ServerMembership(Me()));
    EXPECT_FALSE(game.IsShown("ButtonChat"));
    EXPECT_NE(ServerSquad(squadId).id, "");
}

TEST_F(SquadScreens, CancellingTheLeaveKeepsTheSquadAndTheSlideButton) {
    Begin();
    JoinOthersSquad("Stayers");
    OpenPanelOn("SocialOverviewBtn");
    game.Tap("BtnLeave");
    game.Advance(1s);
    game.Tap("BtnSecondary");
    game.Advance(1s);
    EXPECT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(Sent(ServerAction::GUILD_LEAVE), 0);
    EXPECT_TRUE(game.IsShown("ButtonChat"));
}

TEST_F(SquadScreens, TheSlideButtonOpensAndClosesThePanelOnlyWhenItIsAtRest) {
    Begin();
    JoinOthersSquad("Sliders");
    auto* panel = Opened<SquadSlidingScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(game.IsShown("ButtonChat"));
    EXPECT_FALSE(game.IsShown("BgDialog"));
    // The tap's own frames leave the slide of 0.3 s a frame short of its end.
    game.Tap("ButtonChat");
    game.Step(1);
    EXPECT_TRUE(Opened<SquadSlidingScreen>()->IsOpening());
    // While it slides, its buttons do nothing.
    Opened<SquadSlidingScreen>()->ToggleSquadSlideScren();
    EXPECT_TRUE(Opened<SquadSlidingScreen>()->IsOpening());
    game.Advance(1s);
    EXPECT_TRUE(Opened<SquadSlidingScreen>()->IsOpen());
    EXPECT_TRUE(Squads()->StateManager->SquadScreenOpen);
    EXPECT_TRUE(game.IsShown("BgDialog"));

    game.Tap("BtnCloseSquad");
    game.Advance(1s);
    EXPECT_TRUE(Opened<SquadSlidingScreen>()->IsClosed());
    EXPECT_FALSE(Squads()->StateManager->SquadScreenOpen);
    EXPECT_FALSE(game.IsShown("BgDialog"));
    EXPECT_FALSE(game.IsShown("MemberContainer"));
}

TEST_F(SquadScreens, ThePanelDestroyedWhileOpenIsForgottenByTheHud) {
    Begin();
    JoinOthersSquad("Goners");
    OpenPanelOn("SocialMembersBtn");
    Service::UXController->HUD->DestroySquadScreen();
    game.Advance(1s);
    EXPECT_EQ(Opened<SquadSlidingScreen>(), nullptr);
    // The next one is made afresh, and opens.
    Service::UXController->HUD->CreateSquadScreen();
    game.Advance(1s);
    ASSERT_NE(Opened<SquadSlidingScreen>(), nullptr);
    game.Tap("ButtonChat");
    game.Advance(1s);
    EXPECT_TRUE(Opened<SquadSlidingScreen>()->IsOpen());
}

// The panel goes when the squad does, which may happen while it slides: the player left the squad from the
// overview and confirmed before the panel had slid shut, and the home screen, which the slide hides, stayed hidden.
TEST_F(SquadScreens, ThePanelTakenAwayWhileItSlidesGivesBackTheHomeScreen) {
    Begin();
    JoinOthersSquad("Sliders");
    for (const char* slide : {"BtnCloseSquad", "ButtonChat"}) {
        SCOPED_TRACE(slide);
        if (std::string_view(slide) == "BtnCloseSquad") {
            OpenPanelOn("SocialOverviewBtn");
        }
        game.Tap(slide);
        game.Step(1);
        ASSERT_TRUE(Opened<SquadSlidingScreen>()->IsAnimClosing() || Opened<SquadSlidingScreen>()->IsOpening());
        Service::UXController->HUD->DestroySquadScreen();
        game.Advance(1s);
        EXPECT_EQ(Opened<SquadSlidingScreen>(), nullptr);
        EXPECT_FALSE(Service::UserInputInhibitor->IsDenying());
        EXPECT_TRUE(game.CanTap("ButtonBattle"));
        EXPECT_FALSE(Squads()->StateManager->SquadScreenOpen);
        Service::UXController->HUD->CreateSquadScreen();
        game.Advance(1s);
    }
}

// The scrim under a modal screen is sized to the window; grown after the game had started, the window kept the
// panel's tab and the HUD's new edges within reach, and the settings button behind its own screen opened a
// second copy of the cached settings.
TEST_F(SquadScreens, AModalScreenInAGrownWindowKeepsThePanelAndTheHudBelowItFromTouches) {
    Begin();
    JoinOthersSquad("Growers");
    engine::Screen::Resize(2400, 1400);
    game.Advance(1s);
    const Vec2 tab = game.PointOfElement("ButtonChat").value();
    const Vec2 settings = game.PointOfElement("ButtonSettings").value();
    game.Tap("ButtonChat");
    game.Advance(1s);
    const Vec2 closePanel = game.PointOfElement("BtnCloseSquad").value();
    game.TapAt(closePanel);
    game.Advance(1s);
    ASSERT_TRUE(Opened<SquadSlidingScreen>()->IsClosed());

    game.Tap("ButtonSettings");
    game.Advance(1s);
    const auto* screen = Opened<SettingsScreen>();
    ASSERT_NE(screen, nullptr);
    for (const std::string& name : game.TappableElements()) {
        EXPECT_TRUE(name == "ButtonScrim" || screen->HasElement(name)) << name << " can be touched beside the settings";
    }
    // What a player reaching past the settings would do: open the panel, close it, and press the settings
    // button again. The first touch meets the scrim, which closes the settings.
    game.TapAt(tab);
    game.Advance(1s);
    EXPECT_TRUE(Opened<SquadSlidingScreen>()->IsClosed());
    EXPECT_EQ(Opened<SettingsScreen>(), nullptr);
    game.TapAt(closePanel);
    game.Advance(1s);
    game.TapAt(settings);
    game.Advance(1s);
    EXPECT_NE(Opened<SettingsScreen>(), nullptr);
    EXPECT_EQ(game.Log().Lines(), std::vector<std::string>());
}

TEST_F(SquadScreens, WithoutASquadTheBuildingFirstIntroducesSquadsThenOffersToFoundOrJoin) {
    Begin();
    Open(SQUAD_BUILDING, "Info");
    ASSERT_NE(Opened<SquadIntroScreen>(), nullptr);
    game.Tap("ButtonCreateSquad");
    game.Advance(1s);
    EXPECT_EQ(Opened<SquadIntroScreen>(), nullptr);
    ASSERT_NE(Opened<SquadCreateScreen>(), nullptr);
    CloseScreen();

    Open(SQUAD_BUILDING, "Info");
    ASSERT_NE(Opened<SquadBuildingScreen>(), nullptr);
    EXPECT_TRUE(game.IsShown("NoSquad"));
    EXPECT_FALSE(game.IsShown("StorageItemsPanel"));
    game.Tap("ButtonCreateSquad");
    game.Advance(1s);
    EXPECT_EQ(Opened<SquadBuildingScreen>(), nullptr);
    EXPECT_NE(Opened<SquadCreateScreen>(), nullptr);
}

TEST_F(SquadScreens, TheBuildingShowsDonatedTroopsAndPricesAnEarlyRequest) {
    Begin();
    const std::string squadId = JoinOthersSquad("Givers");
    game.Server().WithWorld([&](server::World& world) {
        Json document = world.Player(other->Id());
        document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                     {"capacity", -1}};
        world.SavePlayer(other->Id(), document);
    });
    Squads()->SendTroopRequest("", false);
    game.Advance(1s);
    const Json feed = other->Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    other->Do(
        ServerAction::GUILD_TROOPS_DONATE,
        {{"recipientId", Me()}, {"requestId", feed.back().at("id")}, {"troopsDonated", {{"empireRifleman1", 2}}}});
    game.Advance(31s);

    Open(SQUAD_BUILDING, "Info");
    ASSERT_NE(Opened<SquadBuildingScreen>(), nullptr);
    EXPECT_FALSE(game.IsShown("NoSquad"));
    EXPECT_TRUE(game.IsShown(On("StorageItemsCard", "empireRifleman1")));
    EXPECT_TRUE(game.IsShown(On("LabelBtnRequestTroops", SquadBuildingScreen::ITEM_UID_TROOP_REQUEST)));
    // The request was just made: asking again now costs crystals, fewer each second.
    const std::string cost = On("CostResendRequestLabel", SquadBuildingScreen::ITEM_UID_TROOP_REQUEST);
    ASSERT_TRUE(game.IsShown(On("CostResendRequest", SquadBuildingScreen::ITEM_UID_TROOP_REQUEST)));
    const int first = std::stoi(game.TextOf(cost));
    EXPECT_GT(first, 0);
    game.Advance(std::chrono::minutes(GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES / 2));
    EXPECT_LT(std::stoi(game.TextOf(cost)), first);
    game.Advance(std::chrono::minutes(GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES));
    EXPECT_FALSE(game.IsShown(On("CostResendRequest", SquadBuildingScreen::ITEM_UID_TROOP_REQUEST)));
    EXPECT_NE(squadId, "");
}

TEST_F(SquadScreens, ADonatedTroopNamesThreeMembersAndSumsTheRest) {
    Begin();
    auto* troop = New<SquadDonatedTroop>("empireRifleman1");
    OrderedMap<std::string, std::string> members = {{"a", "Ann"}, {"b", "Bob"}, {"c", "Cid"}, {"d", "Dan"}};
    troop->AddSenderAmount("a", 1);
    troop->AddSenderAmount("gone", 7);
    troop->AddSenderAmount("b", 2);
    troop->AddSenderAmount("c", 3);
    troop->AddSenderAmount("d", 4);
    EXPECT_EQ(SquadBuildingScreen::DonatedTroopTooltip("Rifleman", troop, &members),
              "Rifleman\nAnn: 1\nBob: 2\nCid: 3\nOthers: 11");

    auto* fromLeaver = New<SquadDonatedTroop>("empireRifleman1");
    fromLeaver->AddSenderAmount("gone", 5);
    EXPECT_EQ(SquadBuildingScreen::DonatedTroopTooltip("Rifleman", fromLeaver, &members), "Rifleman");
    EXPECT_EQ(SquadBuildingScreen::DonatedTroopTooltip("Rifleman", troop, nullptr), "Rifleman");
}

// Over the planets the squad panel stands above the other screens: the word that a troop request's text cannot be sent
// stands above it, where the player reads and answers it, and nothing is sent.
TEST_F(SquadScreens, ARequestsTextThatCannotBeSentIsToldAboveThePanelOverThePlanets) {
    Begin();
    JoinOthersSquad("Givers");
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.WaitUntil([] { return Service::GalaxyViewController->State() == GalaxyViewState::PlanetView; },
                   "the planet's view", 90s);
    game.Advance(1.5s);
    OpenPanelOn("BtnFilterChat");
    game.Tap("BtnRequests");
    game.Advance(0.5s);
    TypeInto("LabelRequestInput", "damn");
    game.Tap("BtnRequestTroops");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("INVALID_TEXT")));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_TRUE(game.CanTap("BtnRequestTroops"));
    game.SyncWithServer();
    EXPECT_EQ(Sent(ServerAction::GUILD_TROOPS_REQUEST), 0);
}

// Every screen of the squad frame, for each side: the pictures have come and no text is a bare string id.
class SquadScreenLooks : public SquadScreens, public testing::WithParamInterface<FactionType> {};

TEST_P(SquadScreenLooks, EveryScreenIsDressedForTheSide) {
    const FactionType side = GetParam();
    Begin(side);
    const std::string name = Text::ToLower(kelvos::ToString(side));

    Open(SQUAD_BUILDING, "Info");
    ASSERT_NE(Opened<SquadIntroScreen>(), nullptr);
    EXPECT_TRUE(game.BlankPictures().empty());
    Look("squad_intro_" + name);
    CloseScreen();
    Open(SQUAD_BUILDING, "Info");
    Look("squad_building_nosquad_" + name);
    CloseScreen();

    Show(New<SquadCreateScreen>(true));
    TypeInto("LabelInputNameSquad", "Lookers");
    Look("squad_create_" + name);
    game.Tap("BtnSelectSymbol");
    EXPECT_TRUE(game.IsShown(side == FactionType::Empire ? "ToggleMakerEmpire" : "ToggleMakerRovuz"));
    EXPECT_FALSE(game.IsShown(side == FactionType::Empire ? "ToggleMakerRovuz" : "ToggleMakerEmpire"));
    Look("squad_create_symbols_" + name);
    game.Tap("BtnConfirm");
    game.Tap("BtnPay");
    game.Advance(3s);
    ASSERT_NE(CurrentSquad(), nullptr);

    const std::string squadId = CurrentSquad()->SquadID;
    const int64_t now = game.ServerNow();
    const std::string ann = AddResident(
        squadId,
        {.name = "Ann", .medals = 900, .attacksWon = 3, .donated = 12, .lastLogin = now - 600, .headquarters = 4});
    const std::string bob =
        AddResident(squadId, {.name = "Bob", .medals = 400, .defensesWon = 8, .received = 6, .lastLogin = now - 90000});
    RefetchSquad();
    Look("squad_panel_closed_" + name);
    // Put away, the panel leaves no currency tray over the HUD's buttons; out, it has it.
    EXPECT_TRUE(game.AreasOf("CurrencyTrayBg").empty());
    OpenPanelOn("SocialMembersBtn");
    Look("squad_members_" + name);
    EXPECT_EQ(game.AreasOf("CurrencyTrayBg").size(), 1u);
    // Each row names the level of the member's headquarters, as his base on the server has it.
    for (const auto& [member, text] : {std::pair{ann, "Ann (HQ 4)"}, {bob, "Bob (HQ 3)"}, {Me(), "(HQ 5)"}}) {
        EXPECT_NE(game.TextOf(Row("LabelMemberName", member)).find(text), std::string::npos) << text;
    }
    // The reputation a member invested is the row's last line, inside the row and clear of the line above it.
    for (const std::string& member : {ann, bob, Me()}) {
        const std::vector<Rect> row = game.AreasOf(Concat("00000000_", SquadScreenMembersView::ITEM_PREFIX, member));
        const std::vector<Rect> invested = game.AreasOf(Row("LabelMemberRepAmt", member));
        const std::vector<Rect> donated = game.AreasOf(Row("LabelTroopsDonated", member));
        ASSERT_TRUE(!row.empty() && invested.size() == 1 && donated.size() == 1) << member;
        // The screen's y grows upward: a row's foot is its lowest y.
        EXPECT_GE(invested[0].y, row[0].y + 4) << member;
        EXPECT_GE(donated[0].y, invested[0].YMax() + 2) << member;
    }
    TapRow("resident-Ann");
    Look("squad_members_actions_" + name);
    game.Tap("BtnFilterMembers");
    Look("squad_members_sort_" + name);
    game.Tap("BtnFilterMembers");
    game.Tap("SocialOverviewBtn");
    game.Advance(0.5s);
    Look("squad_overview_" + name);
    game.Tap("BtnEdit");
    game.Advance(1s);
    Look("squad_edit_" + name);
    CloseScreen();

    Open(SQUAD_BUILDING, "Info");
    Look("squad_building_" + name);
}

INSTANTIATE_TEST_SUITE_P(BothSides, SquadScreenLooks, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace
}  // namespace kelvos
