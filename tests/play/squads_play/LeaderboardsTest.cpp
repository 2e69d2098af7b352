/*
 * Plays the leaderboards screen through the game harness, by taps and advanced time, against a
 * world held by the local server. The fixture starts a game for the side given as the test
 * parameter, and its helpers open the screen, wait for its rows and read them back as names or
 * factions. Tests act through the harness, then check the rows, the buttons and the requests that
 * went out. Time must be advanced between an action and its check, since lists are requested,
 * answered and filled over several frames. Some tests change the server's world first, and those
 * that visit a player's base go on through the game's state machine.
 */
#include "game/core/Service.h"
#include "game/events/TelvaneController.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GamePlayer.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/LeaderboardRows.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/squads/screens/SquadInfoView.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/io/Input.h"
#include "server/World.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// The leaderboards over the residents of the local world, for a player of either side.
class Leaderboards : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        // The side has to be in the options before the start, as the whole session is then played
        // for that side.
        game.options.faction = GetParam();
        game.Start();
    }

    // Ends the names of screenshots, so that the runs for the two sides do not write over each
    // other's pictures.
    std::string Side() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }

    // It opens on the conflict that runs; the sample game always has one live or closing.
    void OpenLeaderboards() {
        game.Tap("ButtonLeaderboard");
        // The screen is null until it opens, and its tab is Empty until a first list has been
        // chosen, so both are awaited before the rows get their time to appear.
        game.WaitUntil([this] { return Screen() && Screen()->CurrentTab() != SocialTabs::Empty; }, "the leaderboards");
        Settle();
    }

    void OpenTopSquads() {
        OpenLeaderboards();
        game.Tap("BtnSquads");
        Settle();
    }

    // Rows come two every third frame, after a fade of half a second.
    void Settle() { game.Advance(2s); }

    // Looked up anew at each call, and null when no leaderboards are open; the tests use this null
    // to tell that the screen has gone. Row pointers taken from it are for use while it stays
    // open.
    LeaderboardsScreen* Screen() const {
        return Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>();
    }

    // Names in the order of the rows on the screen, so that front() is the top of the list. A row
    // that is neither a squad's nor a player's adds nothing.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (AbstractLeaderboardRowView* row : Screen()->RowViews()) {
            if (const auto* squadRow = dynamic_cast<LeaderboardRowSquadView*>(row)) {
                names.push_back(squadRow->GetSquad()->SquadName);
            } else if (const auto* playerRow = dynamic_cast<LeaderboardRowPlayerView*>(row)) {
                names.push_back(playerRow->Player()->PlayerName);
            }
        }
        return names;
    }

    // Walks the rows as RowNames does, so that the same index in both results means the same row
    // as long as the rows have not changed between the calls.
    std::vector<FactionType> RowFactions() const {
        std::vector<FactionType> factions;
        for (AbstractLeaderboardRowView* row : Screen()->RowViews()) {
            if (const auto* squadRow = dynamic_cast<LeaderboardRowSquadView*>(row)) {
                factions.push_back(squadRow->GetSquad()->Faction);
            } else if (const auto* playerRow = dynamic_cast<LeaderboardRowPlayerView*>(row)) {
                factions.push_back(playerRow->Player()->Faction);
            }
        }
        return factions;
    }

    // The player joins the open squad of his side among the residents' ones, and plays on after a restart.
    std::string JoinOpenResidentSquad() {
        // Each side has its own open squad: an Empire player joins Dust Runners, the other side's
        // player joins Red Talons. The name is returned for the tests to look for in the rows.
        const std::string name = GetParam() == FactionType::Empire ? "Dust Runners" : "Red Talons";
        // The member is added in the server's world, behind the back of the running game; the
        // restart afterwards makes the game load its player again, now with a squad.
        game.Server().WithWorld([&](server::World& world) {
            for (const server::SquadRecord& squad : world.Squads()) {
                if (squad.name == name) {
                    world.AddMember(squad.id, Service::CurrentPlayer->PlayerId, server::SquadRank::Member, 0);
                }
            }
        });
        game.Restart();
        return name;
    }

    // Counts the requests of one action so far, not since the last call, so a test that follows
    // several steps expects 1, then 2, or compares with a count it took before.
    size_t Sent(std::string_view action) const { return std::ranges::count(game.SentActions(), action); }

    void Shot(const std::string& name) { game.Screenshot(Concat(name, "-", Side())); }

    // The counts of won battles in each row stand clear of the row's medals.
    void ExpectTheCountsClearOfTheMedals() {
        // Compares each shown area of a count with each shown area of a medal, across rows too.
        // With no areas to compare it passes, so a caller that depends on the labels being there
        // checks for them first.
        for (const char* count : {"LabelAttacksWon", "LabelDefensesWon"}) {
            for (const char* medal : {"SpriteSquadInfoMedalIcon", "SpriteSquadInfoTournamentMedalIcon"}) {
                for (const Rect& text : game.AreasOf(count)) {
                    for (const Rect& icon : game.AreasOf(medal)) {
                        EXPECT_FALSE(text.Overlaps(icon)) << count << " meets " << medal;
                    }
                }
            }
        }
    }

    // Googletest builds a new fixture for each test, so each one begins with its own harness.
    GameHarness game;
};

// Every request that names a player names the player who plays: a server that reads the field takes no null for
// the session's player.
TEST_P(Leaderboards, TheSquadListsTheOffersAndTheNewsNameThePlayerWhoAsks) {
    // For each action, the playerId values as they were sent, kept as JSON so that a null is
    // recorded too and then fails the comparison with the player's id.
    std::map<std::string, std::vector<nlohmann::json>> named;
    // Listens to the requests and hands them on to the server, whose answer goes back unchanged,
    // so the game plays as it would without the interceptor.
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        constexpr std::string_view PREFIX = "batch=";
        if (request.body.starts_with(PREFIX)) {
            // The commands travel as a form field of URL-escaped JSON: from "batch=%7B%7D" the
            // prefix is cut and "%7B%7D" becomes "{}", which holds no commands.
            const nlohmann::json batch = nlohmann::json::parse(Text::UrlUnescape(request.body.substr(PREFIX.size())));
            for (const nlohmann::json& command : batch.value("commands", nlohmann::json::array())) {
                const nlohmann::json& args = command.value("args", nlohmann::json::object());
                // Only commands that carry the field are recorded; args that are missing or are
                // not an object are passed over.
                if (args.is_object() && args.contains("playerId")) {
                    named[command.value("action", "")].push_back(args["playerId"]);
                }
            }
        }
        return serve(request);
    };
    OpenTopSquads();
    // The leaderboards' way to the featured squads, which the join screen lists.
    game.Tap(LeaderboardsScreen::FEATURED_SQUADS_BUTTON);
    game.Advance(3s);
    game.Advance(1min);
    Service::TargetedBundleController->GetNewOffer(EventId::SquadLeft);
    // The news feed's entries and transmissions, as a squad change prepares them.
    Service::TelvaneController->PrepareContent({});
    game.Advance(5s);
    // The interceptor holds a reference to the local map, while the harness outlives this
    // function. It is taken off before the assertions, since a failed ASSERT returns at once.
    game.interceptor = nullptr;
    for (const char* action :
         {ServerAction::GUILD_LEADERBOARD_GET_LEADERS, ServerAction::GUILD_LIST_OPEN,
          ServerAction::PLAYER_STORE_OFFERS_GET, ServerAction::PLAYER_TELVANE_GET_COMMAND_CENTER_ENTRY,
          ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE}) {
        // An action that was not sent gets an empty list from the map's operator, and the loop
        // below would pass over it without a check.
        ASSERT_FALSE(named[action].empty()) << action;
        for (const nlohmann::json& playerId : named[action]) {
            EXPECT_EQ(playerId, Service::CurrentPlayer->PlayerId) << action;
        }
    }
}

TEST_P(Leaderboards, OpenOnTheRunningConflictOfThePlayersPlanetOrTheOneThatEndsFirst) {
    OpenLeaderboards();
    Shot("leaderboards-conflict");
    EXPECT_EQ(Screen()->CurrentTab(), SocialTabs::Tournament);
    ExpectTheCountsClearOfTheMedals();
    EXPECT_TRUE(game.IsShown("BtnTournament"));
    EXPECT_EQ(Sent("player.leaderboard.tournament.getLeaders"), 1u);
    const std::string planet = Screen()->GetSelectedPlanetId();
    ASSERT_FALSE(planet.empty());
    // Which conflicts run depends on the game's data, so the test looks them up: the player's own
    // planet is expected only if one of the live or closing conflicts is fought there.
    bool ownPlanetFights = false;
    for (const TournamentVO* conflict : TournamentController::GetAllLiveAndClosingTournaments()) {
        ownPlanetFights = ownPlanetFights || conflict->PlanetId() == Service::CurrentPlayer->Planet()->Uid();
    }
    if (ownPlanetFights) {
        EXPECT_EQ(planet, Service::CurrentPlayer->Planet()->Uid());
    }
    // In the list of a conflict the rows show the medals of the conflict in place of the usual
    // ones.
    for (AbstractLeaderboardRowView* row : Screen()->RowViews()) {
        EXPECT_TRUE(row->tournamentMedalGroup->Visible());
        EXPECT_FALSE(row->medalGroup->Visible());
    }
}

TEST_P(Leaderboards, ShowTheTopSquadsPlayersAndFriends) {
    OpenTopSquads();
    Shot("leaderboards-squads");
    // The order counts as well as the names, and it is the same for both sides, as no faction
    // filter is set.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Quiet Stars", "The Iron Oath", "Red Talons", "Dust Runners"}));

    game.Tap("BtnLeaders");
    Settle();
    Shot("leaderboards-players");
    // Without this, the overlap check below could pass for want of labels.
    EXPECT_FALSE(game.AreasOf("LabelDefensesWon").empty());
    ExpectTheCountsClearOfTheMedals();
    // Kept in a variable because the search below compares its iterator with the end of the same
    // vector; two calls of RowNames would give two vectors.
    const std::vector<std::string> players = RowNames();
    ASSERT_FALSE(players.empty());
    EXPECT_EQ(players.front(), "Kord Maelis") << "the most medals";
    EXPECT_TRUE(std::ranges::find(players, Service::CurrentPlayer->PlayerName()) != players.end());
    EXPECT_TRUE(game.IsShown("BtnPlanetFilter"));

    game.Tap("BtnFriends");
    Settle();
    Shot("leaderboards-friends");
    EXPECT_TRUE(RowNames().empty()) << "nobody is a friend without the social network";
    EXPECT_TRUE(game.IsShown("LabelFriendsEmpty")) << "it says where friends come from";
    EXPECT_FALSE(game.IsShown("BtnSortTop"));
    EXPECT_FALSE(game.IsShown("BtnFindMe"));
    game.Tap("BtnSquads");
    // Checked with no time to settle after the tap: the hint has to go with the tab, not with the
    // arrival of the squads.
    EXPECT_FALSE(game.IsShown("LabelFriendsEmpty"));
}

TEST_P(Leaderboards, FilterEachListByFaction) {
    OpenTopSquads();
    // Filtering by the side the player is not on also shows what becomes of his own row: an Empire
    // player taps BtnRovuz and should vanish from the players' list.
    const FactionType other = GetParam() == FactionType::Empire ? FactionType::Rovuz : FactionType::Empire;
    game.Tap("BtnFilter");
    game.Tap(other == FactionType::Empire ? "BtnEmpire" : "BtnRovuz");
    Settle();
    Shot("leaderboards-squads-filtered");
    // all_of holds for an empty list, so the rows have to be there before their factions say
    // anything.
    ASSERT_FALSE(RowFactions().empty());
    EXPECT_TRUE(std::ranges::all_of(RowFactions(), [&](FactionType faction) { return faction == other; }));
    EXPECT_FALSE(Screen()->FindMeButton()->Enabled()) << "the player is not of the filtered side";

    // The filter is not set again here: the choice made over the squads has to hold for the
    // players too.
    game.Tap("BtnLeaders");
    Settle();
    ASSERT_FALSE(RowFactions().empty());
    EXPECT_TRUE(std::ranges::all_of(RowFactions(), [&](FactionType faction) { return faction == other; }));
    EXPECT_EQ(std::ranges::count(RowNames(), Service::CurrentPlayer->PlayerName()), 0);

    game.Tap("BtnFilter");
    game.Tap("BtnBoth");
    Settle();
    // Exactly one, so the player is back and is not listed twice.
    EXPECT_EQ(std::ranges::count(RowNames(), Service::CurrentPlayer->PlayerName()), 1);
}

// The two buttons take turns: the one whose list is shown is disabled and the other leads back.
// The closer list is known by the player's own row, the top list by its leader.
TEST_P(Leaderboards, FindThePlayerAmongThoseAroundHimAndGoBackToTheTop50) {
    OpenLeaderboards();
    game.Tap("BtnLeaders");
    Settle();
    ASSERT_TRUE(Screen()->FindMeButton()->Enabled());
    game.Tap("BtnFindMe");
    Settle();
    Shot("leaderboards-find-me");
    EXPECT_TRUE(Screen()->Top50Button()->Enabled());
    EXPECT_FALSE(Screen()->FindMeButton()->Enabled());
    // The result points into the screen's own list of rows, so it is used before the next tap
    // fills that list anew.
    const auto own = std::ranges::find_if(Screen()->RowViews(), [](AbstractLeaderboardRowView* row) {
        const auto* playerRow = dynamic_cast<LeaderboardRowPlayerView*>(row);
        return playerRow && playerRow->Player()->PlayerID == Service::CurrentPlayer->PlayerId;
    });
    ASSERT_NE(own, Screen()->RowViews().end());
    // Five above, the player himself and five below make 11; near either end of the ranking there
    // can be fewer.
    EXPECT_LE(Screen()->RowViews().size(), 11u) << "five each way around the player";
    EXPECT_FALSE((*own)->buttonContainer->Visible()) << "nothing to do on one's own row";

    game.Tap("BtnSortTop");
    Settle();
    EXPECT_FALSE(Screen()->Top50Button()->Enabled());
    EXPECT_EQ(RowNames().front(), "Kord Maelis");
}

// Follows the count of requests to show how long a list is kept. The opening sends one; going to
// the players and back within a few seconds adds none; after 31 s on the other tab, the return
// sends the second.
TEST_P(Leaderboards, WithoutASquadTheSquadsAroundThePlayerAreNone) {
    OpenTopSquads();
    EXPECT_FALSE(Screen()->FindMeButton()->Enabled()) << "the player has no squad";
    EXPECT_EQ(Sent("guild.leaderboard.getLeaders"), 1u);
    game.Tap("BtnLeaders");
    game.Tap("BtnSquads");
    Settle();
    EXPECT_EQ(Sent("guild.leaderboard.getLeaders"), 1u) << "fetched again only after 30 s";
    EXPECT_EQ(RowNames().size(), 4u);
    game.Tap("BtnLeaders");
    game.Advance(31s);
    game.Tap("BtnSquads");
    Settle();
    EXPECT_EQ(Sent("guild.leaderboard.getLeaders"), 2u);
}

TEST_P(Leaderboards, FindThePlayersOwnSquadWhichIsFetchedAgainEachTime) {
    // Comes before the opening, since joining restarts the game.
    const std::string name = JoinOpenResidentSquad();
    OpenTopSquads();
    ASSERT_TRUE(Screen()->FindMeButton()->Enabled());
    game.Tap("BtnFindMe");
    Settle();
    Shot("leaderboards-squads-find-me");
    const auto own = std::ranges::find_if(Screen()->RowViews(), [&](AbstractLeaderboardRowView* row) {
        const auto* squadRow = dynamic_cast<LeaderboardRowSquadView*>(row);
        return squadRow && squadRow->GetSquad()->SquadName == name;
    });
    ASSERT_NE(own, Screen()->RowViews().end());
    EXPECT_EQ((*own)->bgSprite->SpriteName(), AbstractLeaderboardRowView::BG_SPRITE_HIGHLIGHT);
    // The cast cannot give null here, as the search above accepted this row only after the same
    // cast had succeeded.
    EXPECT_EQ(dynamic_cast<LeaderboardRowSquadView*>(own->Get())->GetSquad()->MemberMax, 30) << "the content's limit";

    // The opening and the search have sent requests of their own, so only the difference counts.
    // One quick change of tabs, which sends nothing for a player without a squad, adds exactly one
    // here.
    const size_t fetched = Sent("guild.leaderboard.getLeaders");
    game.Tap("BtnLeaders");
    game.Tap("BtnSquads");
    Settle();
    EXPECT_EQ(Sent("guild.leaderboard.getLeaders"), fetched + 1) << "a list that holds the player's squad";
}

TEST_P(Leaderboards, OfferOtherPlayersSquadsButNoInvitationsToLeaders) {
    const std::string own = JoinOpenResidentSquad();
    OpenLeaderboards();
    game.Tap("BtnLeaders");
    Settle();
    // At least one row has to exist before the second settling, which gives the remaining rows
    // their time to come.
    game.WaitUntil([this] { return !Screen()->RowViews().empty(); }, "the players");
    Settle();
    int withSquad = 0;
    int withoutSquad = 0;
    // Sorts the rows into three kinds: the player's own has no buttons; a player with no squad, or
    // in the squad the player has joined, has no second button; any other has one, whose tag holds
    // the id of that player's squad.
    for (AbstractLeaderboardRowView* row : Screen()->RowViews()) {
        const PlayerLBEntity* player = dynamic_cast<LeaderboardRowPlayerView*>(row)->Player();
        if (player->PlayerID == Service::CurrentPlayer->PlayerId) {
            EXPECT_FALSE(row->buttonContainer->Visible());
        } else if (player->SquadID.empty() || player->SquadName == own) {
            ++withoutSquad;
            EXPECT_FALSE(row->secondaryButton->Visible()) << player->PlayerName;
        } else {
            ++withSquad;
            EXPECT_TRUE(row->secondaryButton->Visible()) << player->PlayerName;
            EXPECT_EQ(row->secondaryButton->Tag.TryAs<std::string>(), player->SquadID);
        }
    }
    // Both kinds have to occur, or one of the branches above would have checked nothing.
    EXPECT_GT(withSquad, 0);
    EXPECT_GT(withoutSquad, 0);
}

TEST_P(Leaderboards, ExpandARowAndVisitThatPlayersBaseThenGoHome) {
    OpenLeaderboards();
    game.Tap("BtnLeaders");
    Settle();
    AbstractLeaderboardRowView* first = Screen()->RowViews().front();
    // Read before the visit, while the rows are still there, and compared afterwards with the
    // player whose base was loaded.
    const std::string name = RowNames().front();
    game.Tap(first->GetItem()->RootName());
    game.Advance(1s);
    Shot("leaderboards-row-expanded");
    EXPECT_EQ(Screen()->SelectedRow(), first);
    // The button belongs to the expanded part of the row, so it has to be within reach before the
    // visit is asked for.
    EXPECT_TRUE(game.CanTap(first->primaryButton->RootName()));

    game.Tap(first->primaryButton->RootName());
    game.WaitForState<NeighborVisitState>();
    game.Advance(2s);
    Shot("neighbor-visit");
    EXPECT_EQ(Service::NeighborVisitManager->NeighborPlayer->PlayerName(), name);
    EXPECT_EQ(Sent("player.neighbor.visit"), 1u);
    EXPECT_TRUE(Service::NeighborVisitManager->NeighborPlayer->Inventory) << "an inventory, even an empty one";

    game.Tap("ButtonHome");
    game.WaitForState<HomeState>();
    game.Advance(2s);
    Shot("neighbor-visit-home");
}

TEST_P(Leaderboards, ShowASquadsDetailsWithItsMembersToVisit) {
    OpenTopSquads();
    AbstractLeaderboardRowView* first = Screen()->RowViews().front();
    game.Tap(first->GetItem()->RootName());
    game.Advance(1s);
    // On a squad's row the second button opens the details of that squad, which are fetched by a
    // request of their own.
    game.Tap(first->secondaryButton->RootName());
    game.WaitUntil([this] { return game.IsShown("ContainerSquadInfo"); }, "the squad's details");
    game.Advance(1s);
    Shot("leaderboards-squad-info");
    EXPECT_EQ(Sent("guild.get.public"), 1u);
    EXPECT_GT(Screen()->GetSquadInfoView()->MemberGrid()->Count(), 0);
    EXPECT_TRUE(game.IsShown("LabelSquadNameTop"));
    game.Tap("BtnBack");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ContainerSquadInfo"));
    // Back leads to the same list: the row that was tapped is still there and shown again.
    EXPECT_TRUE(game.IsShown(first->GetItem()->RootName()));
}

TEST_P(Leaderboards, ClosedDuringItsFadeTheScreenHasNothingLeftToRun) {
    OpenTopSquads();
    game.Tap("BtnLeaders");
    // Three frames are too few for the fade to end, so the screen is closed with its loading still
    // pending. The two seconds that follow outlast the fade, and whatever it had left to run would
    // run then.
    game.Step(3);
    game.Tap("BtnClose");
    game.Advance(2s);
    EXPECT_FALSE(Screen());
}

// Left as they open, while the answer to their first list is still on its way, the leaderboards take no touch
// before their closing transition ends, though an animation that overlaps it may end first: a tab tapped then
// loads nothing, and nothing fills the lists of a screen that is gone.
TEST_P(Leaderboards, ATabTappedAsTheyCloseLoadsNothing) {
    // Serves as two limits: the frames the screen is shown before it is left, 0 to 12, and the
    // frames for which its closing is watched. With three tabs this makes 3 * 13 = 39 openings.
    constexpr int32_t LATEST_LEAVE = 12;
    JoinOpenResidentSquad();
    for (const char* tab : {"BtnLeaders", "BtnSquads", "BtnFriends"}) {
        int32_t tapsWhileClosing = 0;
        for (int32_t shownFrames = 0; shownFrames <= LATEST_LEAVE; ++shownFrames) {
            game.WaitUntil([this] { return game.PointOfElement("ButtonLeaderboard").has_value(); }, "the button");
            const Vec2 button = *game.PointOfElement("ButtonLeaderboard");
            game.Press(button);
            game.Release(button);
            // With shownFrames at 0, no frame is stepped here between the release and the queued
            // Escape, which is the earliest leave tried.
            game.Step(shownFrames);
            // Keeps hold of this very screen, so that the loop below can tell when Screen() gives
            // null or another one.
            const Ref<LeaderboardsScreen> closing = Screen();
            ASSERT_TRUE(closing);
            engine::Input::QueueKey(engine::InputKey::Escape);
            game.Step();
            for (int32_t frame = 0; frame < LATEST_LEAVE && Screen() == closing.Get(); ++frame) {
                const std::optional<Vec2> point = game.PointOfElement(tab);
                // Waits for the first frame in which the screen is closing and the tab has a place
                // to be tapped. A screen may be gone before that happens, and such a round ends
                // without a tap.
                if (closing->IsClosing() && point) {
                    EXPECT_FALSE(Service::CameraManager->UXCamera()->ReceiveEvents())
                        << tab << " after " << shownFrames;
                    game.TapAt(*point);
                    ++tapsWhileClosing;
                    // Empty is the tab from before the first list. Had the tap been taken, the
                    // current tab would have changed to the one tapped.
                    EXPECT_EQ(closing->CurrentTab(), SocialTabs::Empty) << tab << " after " << shownFrames;
                    break;
                }
                game.Step();
            }
            // Past the time for which a list is kept, so that the next opening fetches its list again.
            game.Advance(31s);
            ASSERT_FALSE(Screen()) << tab << " after " << shownFrames;
        }
        // Single rounds may pass without a tap, but each tab needs at least one, or its checks
        // would never have run.
        EXPECT_GT(tapsWhileClosing, 0) << tab << " was never shown while the leaderboards closed";
    }
}

TEST_P(Leaderboards, AVisitAlreadyUnderWayIgnoresTheNextAsk) {
    std::string kord;
    game.Server().WithWorld([&](server::World& world) {
        for (const std::string& residentId : world.ResidentIds()) {
            if (world.Player(residentId)["name"] == "Kord Maelis") {
                kord = residentId;
            }
        }
    });
    // Both calls are made with no frame between them, so the second finds the first still under
    // way and sends no request.
    Service::NeighborVisitManager->VisitNeighbor(kord);
    Service::NeighborVisitManager->VisitNeighbor(kord);
    game.WaitForState<NeighborVisitState>();
    game.Advance(1s);
    EXPECT_EQ(Sent("player.neighbor.visit"), 1u);
    EXPECT_EQ(Service::NeighborVisitManager->NeighborPlayer->PlayerName(), "Kord Maelis");
    EXPECT_EQ(Service::NeighborVisitManager->NeighborPlayer->Squad->SquadName, "Quiet Stars");
    game.Tap("ButtonHome");
    game.WaitForState<HomeState>();
    // The first visit ended with the arrival, so the same player can be asked for again, and the
    // count goes from 1 to 2.
    Service::NeighborVisitManager->VisitNeighbor(kord);
    game.WaitForState<NeighborVisitState>();
    EXPECT_EQ(Sent("player.neighbor.visit"), 2u) << "free again once there";
}

// A base that the server cannot show ends the attempt: the player stays at home and can visit another.
TEST_P(Leaderboards, AVisitThatTheServerCannotServeLeavesThePlayerAtHomeToTryAgain) {
    // No resident has this id. The request is sent all the same, and it counts in the total at the
    // end of the test.
    Service::NeighborVisitManager->VisitNeighbor("nobody-of-this-world");
    game.Advance(2s);
    EXPECT_EQ(game.Log().Take("Unable to parse response for neighbor.visit"), 1);
    EXPECT_TRUE(Service::GameStateMachine->IsIn<HomeState>());
    // The wait for the visit must not stay on the screen, or it would stand in the way of the taps
    // that follow.
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_FALSE(game.IsShown("ButtonHome"));

    OpenLeaderboards();
    game.Tap("BtnLeaders");
    Settle();
    AbstractLeaderboardRowView* first = Screen()->RowViews().front();
    game.Tap(first->GetItem()->RootName());
    game.Advance(1s);
    game.Tap(first->primaryButton->RootName());
    game.WaitForState<NeighborVisitState>();
    // One request for the base that could not be shown and one for the visit that worked.
    EXPECT_EQ(Sent("player.neighbor.visit"), 2u);
}

// Runs each test of the suite once per side. The side's name ends the name of the test, and
// googletest takes only letters, digits and underscores there, with no two alike.
INSTANTIATE_TEST_SUITE_P(BothSides, Leaderboards, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) {
                             return std::string(ToString(info.param));
                         });

}  // namespace
}  // namespace kelvos
