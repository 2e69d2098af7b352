#include "game/core/Service.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/events/newsfeed/TransmissionsTelvanePopupView.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ServerActions.h"
#include "game/server/TournamentRank.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {
namespace {

// An Empire player who fought in planet1's conflict that ended two days before the harness's first of June, and who
// is a member of a squad of two other players that is about to go to war against the residents. What the server
// tells his news feed of both comes in by itself.
class WorldNews : public testing::Test {
protected:
    static constexpr const char* ENDED_CONFLICT = "conflict_planet1_20240520";
    static constexpr const char* SQUAD_NAME = "Home+Hearth";

    void SetUp() override {
        game.StartWith([](nlohmann::json& model) {
            for (nlohmann::json& building : model["map"]["buildings"]) {
                if (building["key"] == "bld_1") {
                    building["uid"] = "empireHQ4";
                }
            }
            model["tournaments"][ENDED_CONFLICT] = {
                {"uid", ENDED_CONFLICT}, {"rating", 1040}, {"collected", false}, {"bestTier", 0}};
        });
        for (int i = 0; i < 2; ++i) {
            others.push_back(std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                              [this] { return game.ServerNow(); }));
            others.back()->SignUp("empire");
            game.Server().WithWorld([&](server::World& world) {
                ProtocolPlayer::Json document = world.Player(others.back()->Id());
                for (ProtocolPlayer::Json& building : document["playerModel"]["map"]["buildings"]) {
                    if (building["key"] == "bld_1") {
                        building["uid"] = "empireHQ3";
                    }
                }
                world.SavePlayer(others.back()->Id(), document);
            });
        }
        squadId = others[0]->FoundSquad({.name = SQUAD_NAME, .icon = "SquadSymbols_02"});
        others[1]->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(2s);
    }

    static SquadWarManager* War() { return Service::SquadController->WarManager; }
    static TransmissionsTelvaneController& Transmissions() {
        return *Service::TelvaneController->TransmissionsController;
    }
    static TelvaneScreen* Feed() { return Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>(); }
    static TransmissionVO* Playing() { return Feed()->IncomingTransmissions()->CurrentTransmission(); }
    static std::string Uid(TransmissionType type) {
        for (const Ref<TransmissionVO>& vo : Transmissions().Transmissions()) {
            if (vo->Type() == type) {
                return vo->Uid();
            }
        }
        return "";
    }
    static std::string On(const std::string& element, const std::string& item) {
        return UXUtils::FormatAppendedName(element, item);
    }

    // The squad's owner signs its three players up, and the world finds the rival on its clock.
    void GoToWar() {
        ProtocolPlayer::Json party = {others[0]->Id(), others[1]->Id(), Service::CurrentPlayer->PlayerId};
        others[0]->Do(ServerAction::GUILD_WAR_MATCHMAKING_START,
                      {{"participantIds", party}, {"isSameFactionWarAllowed", false}});
        game.Advance(91s);
        game.WaitUntil([] { return War()->WarExists(); }, "the war", 90s);
    }

    // The game is closed until the war's action is over, and its server's clock runs on meanwhile.
    void AwayUntilTheWarIsOver() {
        rival = War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->SquadName;
        const int64_t away = War()->CurrentSquadWar->ActionEndTimeStamp - game.ServerNow() + 5 * 60;
        game.Quit();
        game.options.serverAheadSeconds += away;
        game.Start();
    }

    void OpenFeed() {
        game.Tap("Newspaper");
        game.WaitUntil([] { return Feed() && Feed()->IsLoaded(); }, "the news feed");
        game.Advance(2s);
    }

    void CloseFeed() {
        game.Tap("BtnClose");
        game.WaitUntil([] { return !Feed(); }, "the news feed to close");
    }

    void OpenLog() {
        game.Tap(On("NavTapProperties", "TransmissionsLogTab"));
        game.Advance(1s);
    }

    GameHarness game;
    std::vector<std::unique_ptr<ProtocolPlayer>> others;
    std::string squadId;
    std::string rival;
};

TEST_F(WorldNews, AConflictsEndAndAWarsPhasesArePlayedWhenTheFeedOpensAndKeptInItsLog) {
    // The player has had the daily crate's lesson, which would otherwise play among the news.
    Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
    GoToWar();

    // The first look at the feed shows its command center, which has new promotions.
    OpenFeed();
    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));
    CloseFeed();

    // Started again, the feed plays what came in: the war first, and the side's own welcome last.
    game.Restart();
    const Lang& lang = *Service::Lang;
    ASSERT_TRUE(War()->WarExists());
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhasePrep);
    OpenFeed();
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    ASSERT_EQ(Transmissions().GetInCommingTransmissionCount(), 3);
    EXPECT_EQ(game.TextOf("CurrentTransmissionLabel"), lang.Get("tq_inc_trans_header", 1, 3));
    EXPECT_EQ(Playing()->Type(), TransmissionType::WarPreparation);
    EXPECT_EQ(game.TextOf("TransmissionMessageTitle"), lang.Get("transm_war_prep_title_e"));
    EXPECT_EQ(game.TextOf("TransmissionMessageBody"), lang.Get("transm_war_prep_body_e"));
    const std::string prepared = Playing()->Uid();
    EXPECT_EQ(game.TextOf(On("LabelBtnPrimary", prepared + TransmissionsTelvanePopupView::CTA_BTN_ID_POSTFIX)),
              lang.Get("WAR_END_TRANSMISSION_CTA"));
    game.Screenshot("newsfeed_server_war_prepared");

    // Then the conflict, in the tier that its redemption found, with the crate that it paid.
    game.Tap("BtnTransmissionNext");
    EXPECT_EQ(game.TextOf("CurrentTransmissionLabel"), lang.Get("tq_inc_trans_header", 2, 3));
    ASSERT_EQ(Playing()->Type(), TransmissionType::Conflict);
    const std::string conflict = Playing()->Uid();
    EXPECT_EQ(conflict, Uid(TransmissionType::Conflict));
    const Tournament* record = Service::CurrentPlayer->TournamentProgress->GetTournament(ENDED_CONFLICT);
    ASSERT_TRUE(record && record->Collected && record->FinalRank);
    EXPECT_EQ(Playing()->Btn1Data(), record->FinalRank->TierUid);
    const auto* tier = Service::StaticDataController->GetOptional<TournamentTierVO>(record->FinalRank->TierUid);
    ASSERT_TRUE(tier);
    EXPECT_TRUE(game.IsShown("EndConflictContainer"));
    EXPECT_EQ(game.TextOf("LabelFinalTier"),
              lang.Get("CONFLICT_LEAGUE_AND_DIVISION", lang.Get(tier->RankName()), lang.Get(tier->DivisionSmall())));
    EXPECT_TRUE(Text::Contains(game.TextOf("LabelReward"), "conflict crate")) << game.TextOf("LabelReward");
    game.Advance(1s);
    game.Screenshot("newsfeed_server_conflict_end");
    game.Tap(Concat("00000001_", conflict, TransmissionsTelvanePopupView::DISMISS_BTN_ID_POSTFIX));
    EXPECT_EQ(game.TextOf("CurrentTransmissionLabel"), lang.Get("tq_inc_trans_header", 3, 3));
    game.Tap(Concat("00000001_", Playing()->Uid(), TransmissionsTelvanePopupView::DISMISS_BTN_ID_POSTFIX));
    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));

    OpenLog();
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelTitle", prepared)), lang.Get("transm_war_prep_title_e"));
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelTitle", conflict)), lang.Get("tq_transmission_conflict_title"));
    CloseFeed();

    // Once the war is over, its end is what the feed plays, with the winner by his squad's name.
    AwayUntilTheWarIsOver();
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseCooldown);
    OpenFeed();
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    ASSERT_EQ(Playing()->Type(), TransmissionType::WarEnded);
    EXPECT_EQ(Transmissions().GetInCommingTransmissionCount(), 1) << "the war's earlier phases are over";
    const TransmissionVO* ended = Playing();
    const std::string expected =
        ended->EmpireScore() > ended->RovuzScore()   ? Service::Lang->Get("WAR_END_RESULTS_EMPIRE_WIN", SQUAD_NAME)
        : ended->RovuzScore() > ended->EmpireScore() ? Service::Lang->Get("WAR_END_RESULTS_ROVUZ_WIN", rival)
                                                     : Service::Lang->Get("WAR_END_RESULTS_DRAW");
    EXPECT_EQ(ended->EmpireSquadName(), SQUAD_NAME);
    EXPECT_EQ(ended->RovuzSquadName(), rival);
    EXPECT_EQ(game.TextOf("EndSquadWarLabelMessage"), expected);
    game.Screenshot("newsfeed_server_war_ended");
}

// While the game runs, and with its count of the server's time seconds behind the server's, the news of the war that
// the squad has gone to counts on the HUD's news button and stands in the log, where only the next start brought it.
class WorldNewsBehind : public WorldNews {
protected:
    WorldNewsBehind() { game.options.loginLatencySeconds = 4; }
};

TEST_F(WorldNewsBehind, AWarsNewsCountsOnTheNewsButtonWhileTheGameRuns) {
    Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
    // The squad's join has the feed prepared again.
    game.SyncWithServer();
    game.Advance(2s);
    const int32_t before = Service::TelvaneController->TabCount(TelvaneControllerType::Transmissions);
    GoToWar();
    game.Advance(5s);
    EXPECT_FALSE(Uid(TransmissionType::WarPreparation).empty());
    EXPECT_EQ(Service::TelvaneController->TabCount(TelvaneControllerType::Transmissions), before + 1);
}

}  // namespace
}  // namespace kelvos
