#include <functional>

#include "game/core/Service.h"
#include "game/events/TelvaneController.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/Squad.h"
#include "game/squads/screens/LeaderboardRows.h"
#include "game/squads/screens/LeaderboardsScreen.h"
#include "game/squads/screens/SquadJoinRequestScreen.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/world/WorldViewUtils.h"
#include "play/squads_play/JoinScreenRows.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/Leaderboards.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// A player without a squad, and three squads of his side: one open, one that takes members by request, and one
// whose owner has invited him.
class SquadJoining : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        game.options.faction = GetParam();
        game.StartWith([this](nlohmann::json& model) {
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", Faction() + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
        });
        openSquad = Found("OpenLegion", true);
        closedSquad = Found("ClosedCircle", false);
        invitingSquad = Found("Inviters", true);
        owners.back()->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Service::CurrentPlayer->PlayerId}});
    }

    std::string Faction() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }
    std::string Shot(const std::string& name) const { return name + "_" + Faction(); }
    const Squad* CurrentSquad() const { return Service::SquadController->StateManager->GetCurrentSquad(); }
    SquadJoinScreen* JoinScreen() const { return Service::ScreenController->GetHighestLevelScreen<SquadJoinScreen>(); }

    std::string Found(const std::string& name, bool open) {
        owners.push_back(std::make_unique<ProtocolPlayer>(game.OtherPlayer()));
        owners.back()->SignUp(Faction());
        return owners.back()->FoundSquad(
            {.name = name, .icon = "SquadSymbols_03", .openEnrollment = open, .description = "we fight"});
    }

    // The id of the row that shows a squad's name, among the rows made with this prefix.
    std::string RowOf(const std::string& squadName, const std::string& prefix) const {
        return JoinScreenRowOf(game, squadName, prefix);
    }

    void OpenJoinScreen() {
        game.Tap("ButtonClans");
        game.Advance(2s);
        ASSERT_NE(JoinScreen(), nullptr);
    }

    AbstractSquadRequestScreen* JoinScreenRequest() const {
        return Service::ScreenController->GetHighestLevelScreen<SquadJoinRequestScreen>();
    }

    void Search(const std::string& text) {
        JoinScreen()->GetElement<UXInput>("LabelInputNameSquad")->SetText(text);
        game.Step(2);
    }

    GameHarness game;
    std::vector<std::unique_ptr<ProtocolPlayer>> owners;
    std::string openSquad;
    std::string closedSquad;
    std::string invitingSquad;
};

// Left on its invitations tab while it still waits for them, at any frame, the join screen takes its spinner
// along; and the featured squads, answered only once it is gone and its layout shows the leaderboards, fill
// nothing.
TEST_P(SquadJoining, LeftWhileItsListsAreOnTheirWayItLeavesNothingBehind) {
    using engine::HttpRequest;
    using engine::HttpResponse;
    bool holdFeatured = true;
    game.interceptor = [&](const HttpRequest& request, const GameHarness::Serve& serve) -> std::optional<HttpResponse> {
        if (holdFeatured && Text::Contains(request.body, ServerAction::GUILD_LIST_OPEN)) {
            return std::nullopt;
        }
        return serve(request);
    };
    for (int32_t shownFrames = 0; shownFrames <= 12; shownFrames += 3) {
        holdFeatured = true;
        Service::LeaderboardController->FeaturedSquads->List.clear();
        game.Tap("ButtonClans");
        game.Tap("BtnTournament");
        game.Step(shownFrames);
        engine::Input::QueueKey(engine::InputKey::Escape);
        game.WaitUntil([this] { return !JoinScreen(); }, Concat("the join screen gone after ", shownFrames));
        game.Advance(2s);
        EXPECT_FALSE(ProcessingScreen::IsShowing()) << "after " << shownFrames;

        game.Tap("ButtonLeaderboard");
        holdFeatured = false;
        game.Advance(5s);
        const auto* leaderboards = Service::ScreenController->GetHighestLevelScreen<LeaderboardsScreen>();
        ASSERT_TRUE(leaderboards);
        for (AbstractLeaderboardRowView* row : leaderboards->RowViews()) {
            EXPECT_FALSE(dynamic_cast<LeaderboardRowCreateSquadView*>(row)) << "a featured list in the leaderboards";
        }
        EXPECT_FALSE(leaderboards->RowViews().empty());
        engine::Input::QueueKey(engine::InputKey::Escape);
        game.Advance(3s);
    }
}

// The leaderboards' featured squads open the join screen a moment after the leaderboards have gone; asked for in that
// moment by the squad building's bubble, the screen comes up once, and the featured squads' ask shows the one that
// stands, where a second screen of that layout waited for it in vain and failed to load.
TEST_P(SquadJoining, AJoinScreenAskedForAgainWhileItStandsIsTheOneThatStands) {
    // The squad building stands low on the base: the view is dragged up to bring its bubble above the HUD.
    game.Drag({500, 400}, {500, 100});
    game.Advance(1s);
    const std::string tooltip =
        Concat("BuildingTooltip", WorldViewUtils::ModelOf(game.Entity("bld_squad"))->InstanceId());
    const std::string bubble = UXUtils::FormatAppendedName("TooltipButton", tooltip);
    ASSERT_TRUE(game.PointOfElement(bubble)) << "the squad building's bubble";
    EXPECT_EQ(game.TextOf(UXUtils::FormatAppendedName("TooltipLabel", tooltip)), "Join squad");
    game.Tap("ButtonLeaderboard");
    game.Advance(2s);
    game.Tap("BtnSquads");
    game.Advance(2s);
    game.Tap("BtnFeaturedSquads");
    game.Step(3);
    ASSERT_FALSE(Service::ScreenController->GetHighestLevelScreen<AbstractLeaderboardScreen>());
    game.Tap(bubble);
    game.Step(2);
    const Ref<SquadJoinScreen> standing = JoinScreen();
    ASSERT_TRUE(standing);
    game.Advance(2s);
    EXPECT_EQ(JoinScreen(), standing.Get());
    EXPECT_FALSE(standing->IsClosing());
    int32_t joinScreens = 0;
    for (UXElement* screen : Service::ScreenController->ScreensFromTop()) {
        joinScreens += dynamic_cast<SquadJoinScreen*>(screen) ? 1 : 0;
    }
    EXPECT_EQ(joinScreens, 1);
    EXPECT_TRUE(game.CanTap("BtnClose"));
    game.Tap("BtnClose");
    game.Advance(2s);
    EXPECT_FALSE(JoinScreen());
}

TEST_P(SquadJoining, AFeaturedOpenSquadIsJoinedAtOnce) {
    OpenJoinScreen();
    game.Screenshot(Shot("join_featured"));
    const std::string row = RowOf("OpenLegion", "squad_");
    // The row gives the squad's place on the squads' leaderboard.
    int64_t place = 0;
    game.Server().WithWorld([&](server::World& world) {
        const std::vector<server::leaderboards::Standing> standings =
            server::leaderboards::SquadStandings(world, game.ServerNow());
        place = std::ranges::find(standings, openSquad, &server::leaderboards::Standing::id) - standings.begin() + 1;
    });
    EXPECT_EQ(game.TextOf("LabelRank (" + row + ")"), std::to_string(place));
    game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
    game.Advance(1s);
    game.Screenshot(Shot("join_row_expanded"));
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(2s);
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, openSquad);
    EXPECT_EQ(JoinScreen(), nullptr) << "the screen closes on joining";
}

// The news feed's call to join a squad is for players without one: once the player is in a squad, by whichever
// road, the news button's badge counts it no more at once, as the next start does.
TEST_P(SquadJoining, ASquadTakesTheCallToJoinOffTheNewsButtonAsTheNextStartDoes) {
    const auto featured = [] {
        std::vector<std::string> uids;
        for (const Ref<CommandCenterVO>& entry : Service::TelvaneController->CommandCenterController->FeaturedItems) {
            uids.push_back(entry->Uid());
        }
        return uids;
    };
    const auto tapRow = [&](const std::string& row) {
        game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
        game.Advance(1s);
        game.Tap("BtnPrimary (" + row + ")");
    };
    const std::vector<std::pair<std::string, std::function<void()>>> roads = {
        {"joined", [&] { tapRow(RowOf("OpenLegion", "squad_")); }},
        {"invited",
         [&] {
             game.Tap("BtnTournament");
             game.Advance(2s);
             tapRow(RowOf("Inviters", "squad_invite_"));
         }},
        {"founded", [&] { FoundSquadOnTheJoinScreen(game, "Newcomers"); }},
    };
    for (const auto& [road, enter] : roads) {
        SCOPED_TRACE(road);
        if (CurrentSquad()) {
            Service::SquadController->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
            game.Advance(3s);
            ASSERT_EQ(CurrentSquad(), nullptr);
        }
        ASSERT_TRUE(Contains(featured(), "cc_join_squad"));
        const int32_t before = Service::TelvaneController->CalculateBadgeCount();
        ASSERT_EQ(game.TextOf("LabelMessageCountNewsHolo"), std::to_string(before));

        OpenJoinScreen();
        enter();
        game.Advance(3s);
        ASSERT_NE(CurrentSquad(), nullptr);
        EXPECT_FALSE(Contains(featured(), "cc_join_squad"));
        EXPECT_EQ(game.TextOf("LabelMessageCountNewsHolo"), std::to_string(before - 1));

        game.Restart();
        game.Advance(2s);
        EXPECT_FALSE(Contains(featured(), "cc_join_squad"));
        EXPECT_EQ(game.TextOf("LabelMessageCountNewsHolo"), std::to_string(before - 1)) << "nothing was seen";
    }
}

TEST_P(SquadJoining, ASquadFoundByNameIsAppliedToAndItsApplyButtonStaysOff) {
    OpenJoinScreen();
    game.Tap("BtnLeaders");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("ContainerSearchWindow"));
    EXPECT_EQ(game.TextOf("LabelSearchInstructions"), Service::Lang->Get("SEARCH_INSTRUCTIONS"));
    Search("Ci");
    EXPECT_EQ(game.TextOf("LabelSearchInstructions"), Service::Lang->Get("SEARCH_LENGTH_ISSUE"));
    EXPECT_FALSE(game.CanTap("BtnSearchWindow"));
    // Blanks and marks are refused as they are typed.
    Search("C @ir");
    EXPECT_EQ(JoinScreen()->GetElement<UXInput>("LabelInputNameSquad")->Text(), "Cir");
    EXPECT_FALSE(game.IsShown("LabelSearchInstructions"));
    game.Tap("BtnSearchWindow");
    game.Advance(1s);
    game.Screenshot(Shot("join_search"));
    const std::string row = RowOf("ClosedCircle", "squad_search_");
    EXPECT_EQ(row, "squad_search_1") << "the first place stays free under the search window";
    // The search window covers no part of the squad found.
    const std::vector<Rect> plate = game.AreasOf("SearchWindowPlate");
    ASSERT_EQ(plate.size(), 1u);
    for (const char* part : {"LabelName", "LabelType", "LabelRank"}) {
        for (const Rect& area : game.AreasOf(part)) {
            EXPECT_FALSE(area.Overlaps(plate[0])) << part;
        }
    }

    game.Tap("00000001_" + row);
    game.Advance(1s);
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(1s);
    JoinScreenRequest()->GetElement<UXInput>("LabelInputNameSquad")->SetText("let me in");
    game.Tap("BtnSend");
    game.Advance(2s);
    EXPECT_TRUE(Contains(game.SentActions(), std::string(ServerAction::GUILD_JOIN_REQUEST)));
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("APPLY_TO_SQUAD_CONFIRMATION", "ClosedCircle")));
    EXPECT_EQ(CurrentSquad(), nullptr);

    // Sent, the application closes the screens; found again, the squad's apply button is off.
    OpenJoinScreen();
    game.Tap("BtnLeaders");
    game.Advance(1s);
    Search("Cir");
    game.Tap("BtnSearchWindow");
    game.Advance(1s);
    EXPECT_FALSE(
        JoinScreen()->GetElement<UXButton>("BtnPrimary (" + RowOf("ClosedCircle", "squad_search_") + ")")->Enabled());

    // A name that no squad has.
    Search("Nobody");
    game.Tap("BtnSearchWindow");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelSearchInstructions"), Service::Lang->Get("SEARCH_NO_RESULTS"));
}

TEST_P(SquadJoining, AnInvitationIsAcceptedFromItsTab) {
    OpenJoinScreen();
    EXPECT_EQ(game.TextOf("LabelMessageCountInvites"), "1");
    game.Tap("BtnTournament");
    game.Advance(2s);
    game.Screenshot(Shot("join_invites"));
    const std::string row = RowOf("Inviters", "squad_invite_");
    game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
    game.Advance(1s);
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(2s);
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, invitingSquad);
    EXPECT_EQ(JoinScreen(), nullptr);
}

// A tapped row's buttons slide out over its numbers and stay within the row, with two buttons (a featured squad)
// and with three (an invitation).
TEST_P(SquadJoining, ARowsButtonsStayWithinTheRow) {
    OpenJoinScreen();
    for (const auto& [tab, squad, prefix] : {std::tuple{"BtnSquads", "ClosedCircle", "squad_"},
                                             std::tuple{"BtnTournament", "Inviters", "squad_invite_"}}) {
        SCOPED_TRACE(squad);
        game.Tap(tab);
        game.Advance(2s);
        const std::string row = RowOf(squad, prefix);
        game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
        game.Advance(1s);
        game.Screenshot(Shot(Concat("join_row_buttons_", prefix)));
        const std::vector<Rect> rows = game.AreasOf("SpriteLeaderboardBg (" + row + ")");
        ASSERT_EQ(rows.size(), 1u);
        const Rect& whole = rows.front();
        for (const std::string part : {"ButtonsPlate", "BtnPrimary", "BtnSecondary"}) {
            const std::vector<Rect> areas = game.AreasOf(part + " (" + row + ")");
            ASSERT_FALSE(areas.empty()) << part;
            EXPECT_LE(areas.front().XMax(), whole.XMax() + 0.5f) << part << " runs past the row's right edge";
            EXPECT_GE(areas.front().x, whole.x - 0.5f) << part << " runs past the row's left edge";
        }
        // The buttons stand whole, at the row's right end, clear of the squad's name.
        const Rect primary = game.AreasOf("BtnPrimary (" + row + ")").front();
        EXPECT_EQ(primary.width, game.AreasOf("BtnSecondary (" + row + ")").front().width);
        EXPECT_GT(primary.x, game.AreasOf("LabelName (" + row + ")").front().XMax()) << "the buttons cover the name";
    }
}

// The invitation comes as a message in the answer of the next command, and again in the list fetched.
TEST_P(SquadJoining, AnInvitationThatCameAsAMessageAndInTheListIsListedOnce) {
    game.SyncWithServer();
    Service::SquadController->UpdateSquadInvitesReceived();
    game.Advance(2s);
    EXPECT_EQ(Service::SquadController->StateManager->SquadInvites.size(), 1u);
    OpenJoinScreen();
    EXPECT_EQ(game.TextOf("LabelMessageCountInvites"), "1");
    game.Tap("BtnTournament");
    game.Advance(2s);
    EXPECT_TRUE(game.IsShown("LabelName (squad_invite_0)"));
    EXPECT_FALSE(game.IsShown("LabelName (squad_invite_1)"));
}

TEST_P(SquadJoining, AMemberLeavesHisSquadFirstOnlyAfterSayingSo) {
    OpenJoinScreen();
    std::string row = RowOf("Inviters", "squad_");
    game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
    game.Advance(1s);
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(2s);
    ASSERT_NE(CurrentSquad(), nullptr);

    // A member reaches the list from his squad's screens, which ask the HUD for it.
    Service::UXController->HUD->OpenJoinSquadPanel();
    game.Advance(2s);
    game.Screenshot(Shot("join_as_member"));
    row = RowOf("OpenLegion", "squad_");
    game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
    game.Advance(1s);
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(1s);
    game.Screenshot(Shot("join_leave_first"));
    // Cancelled, nothing changes and the button works again.
    game.Tap("BtnSecondary");
    game.Advance(1s);
    EXPECT_EQ(CurrentSquad()->SquadID, invitingSquad);
    EXPECT_TRUE(game.CanTap("BtnPrimary (" + row + ")"));

    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(1s);
    game.Tap("BtnPrimary_2option");
    game.Advance(3s);
    ASSERT_NE(CurrentSquad(), nullptr);
    EXPECT_EQ(CurrentSquad()->SquadID, openSquad);
    const std::vector<std::string>& sent = game.SentActions();
    const auto leave = std::ranges::find(sent, std::string(ServerAction::GUILD_LEAVE));
    ASSERT_NE(leave, sent.end());
    EXPECT_NE(std::find(leave, sent.end(), std::string(ServerAction::GUILD_JOIN)), sent.end())
        << "the join goes after the leave";
}

TEST_P(SquadJoining, AnInvitationWhoseSquadIsGoneDoesNotKeepTheTabWaiting) {
    // A squad invites the player, then its only member leaves and it is no more.
    Found("Ghosts", true);
    owners.back()->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Service::CurrentPlayer->PlayerId}});
    owners.back()->Do(ServerAction::GUILD_LEAVE);
    Service::SquadController->UpdateSquadInvitesReceived();
    game.Advance(2s);

    OpenJoinScreen();
    game.Tap("BtnTournament");
    game.Advance(2s);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_TRUE(JoinScreen()->SquadIdsRequiringDetails().empty());
    EXPECT_FALSE(RowOf("Inviters", "squad_invite_").empty());
    game.Log().Take("Refused guild.get.public");
}

// A new player has no medals: the residents' veterans, who ask for some, show an Apply that looks dimmed, and a tap
// on it says why and sends nothing; the squads that he may apply to or join show their buttons lit.
TEST_P(SquadJoining, OnlyASquadWhoseMedalsThePlayerLacksShowsADimmedButton) {
    OpenJoinScreen();
    const std::string veterans = GetParam() == FactionType::Empire ? "The Iron Oath" : "Quiet Stars";
    for (const auto& [squad, dimmed] : {std::pair{veterans, true}, std::pair{std::string("ClosedCircle"), false},
                                        std::pair{std::string("OpenLegion"), false}}) {
        const auto* button = JoinScreen()->GetElement<UXButton>("BtnPrimary (" + RowOf(squad, "squad_") + ")");
        EXPECT_EQ(button->VisuallyDisabled, dimmed) << squad;
        EXPECT_TRUE(button->Enabled()) << squad;
    }
    const std::string row = RowOf(veterans, "squad_");
    game.Tap("0000000" + row.substr(row.size() - 1) + "_" + row);
    game.Advance(1s);
    game.Screenshot(Shot("join_short_of_medals"));
    game.Tap("BtnPrimary (" + row + ")");
    game.Advance(1s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("INSUFFICIENT_TROPHIES")));
    EXPECT_EQ(JoinScreenRequest(), nullptr);
    EXPECT_FALSE(Contains(game.SentActions(), std::string(ServerAction::GUILD_JOIN_REQUEST)));
}

INSTANTIATE_TEST_SUITE_P(Faction, SquadJoining, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) {
                             return info.param == FactionType::Empire ? "Empire" : "Rovuz";
                         });

}  // namespace
}  // namespace kelvos
