#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/events/TournamentController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "server/NewsActions.h"
#include "server/World.h"

namespace kelvos {
namespace {

// The texts that the feed's analytics events carry, in order.
class FeedEvents final : public Object, public virtual IEventObserver {
public:
    FeedEvents() {
        Service::EventManager->RegisterObserver(this, {EventId::TelvaneTabOpened, EventId::TelvaneTabClosed,
                                                       EventId::TelvaneClosed, EventId::TelvaneIncomingTransmission,
                                                       EventId::TelvaneNextPrevTransmision, EventId::TelvaneDevNotes});
    }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override {
        seen.push_back(Concat(ToString(id), ":", cookie.TryAs<std::string>().value_or("")));
        return EatResponse::NotEaten;
    }
    std::vector<std::string> seen;
};

class NewsFeedScreen : public ScreensTest {
protected:
    static constexpr const char* CONFLICT = "conflict_planet1_20240101";

    static TelvaneController& Feed() { return *Service::TelvaneController; }
    static TransmissionsTelvaneController& Transmissions() { return *Feed().TransmissionsController; }

    // The server's news of a conflict that ended and of a daily crate that this content does not know, besides
    // the side's own welcome.
    void StartWithNews() {
        StartRich({}, [this](nlohmann::json& player) {
            const int64_t now = game.ServerNow();
            player["telvaneMessages"] = nlohmann::json::array(
                {{{"postingDate", now - 600}, {"eventType", "Conflict"}, {"tier", "tier02"}, {"uid", CONFLICT}},
                 {{"postingDate", now - 300},
                  {"eventType", "DailyCrateReward"},
                  {"crateId", "crateGoneAway"},
                  {"uid", "dailyGone"}},
                 {{"postingDate", now - 200}, {"eventType", "SquadChange"}, {"uid", "Ann\\Red Suns"}},
                 {{"postingDate", now - 100}, {"eventType", "SquadChange"}, {"uid", "Bo"}}});
        });
        // The player has had the daily crate's lesson, so the daily crate's news may play.
        Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
        auto* record = New<Tournament>();
        record->Uid = CONFLICT;
        record->RedeemedRewards = {"crateConflictGold"};
        Player().TournamentProgress->AddTournament(CONFLICT, record);
    }

    void Prepare() {
        Feed().PrepareContent({});
        game.SyncWithServer();
        game.Advance(1s);
    }

    // With the command center seen, the feed opens on the transmissions that came in.
    void SeeCommandCenter() {
        Service::SharedPlayerPrefs->SetPref(TelvaneController::COMMAND_CENTER_VIEWED_PREF,
                                            std::to_string(game.ServerNow()));
        game.Advance(2s);
        Prepare();
    }

    TelvaneScreen* OpenFeed() {
        game.Tap("Newspaper");
        game.Advance(2s);
        return Opened<TelvaneScreen>();
    }

    void TapTab(const std::string& group) {
        game.Tap(On("NavTapProperties", group));
        game.Advance(1s);
    }

    // The gold button of the popup's grid, which steps or dismisses: its label, and its root to tap.
    static std::string CurrentUid() {
        return Opened<TelvaneScreen>()->IncomingTransmissions()->CurrentTransmission()->Uid();
    }
    static std::string GoldButton() {
        return On("LabelBtnPrimary", CurrentUid() + TransmissionsTelvanePopupView::DISMISS_BTN_ID_POSTFIX);
    }
    void TapGold() { game.Tap("00000001_" + CurrentUid() + TransmissionsTelvanePopupView::DISMISS_BTN_ID_POSTFIX); }

    static TransmissionVO* Made(TransmissionType type, const std::string& uid) {
        auto* vo = New<TransmissionVO>();
        vo->SetType(type);
        vo->SetUid(uid);
        vo->SetFaction(Player().Faction());
        return vo;
    }

    static BattleEntry* Raid(const std::string& attacker, int32_t medals, int32_t conflictPoints, int64_t endedAt) {
        auto* battle = New<BattleEntry>();
        battle->Attacker = New<BattleParticipant>(attacker, "Raider " + attacker, FactionType::Rovuz);
        battle->Defender = New<BattleParticipant>(Player().PlayerId, "Me", Player().Faction());
        battle->Defender->DefenseRating = 1000;
        battle->Defender->DefenseRatingDelta = medals;
        battle->Defender->TournamentRatingDelta = conflictPoints;
        battle->EndBattleServerTime = static_cast<uint32_t>(endedAt);
        battle->PlanetId = "planet1";
        return battle;
    }
};

TEST_F(NewsFeedScreen, TheNewsButtonPlaysWhatCameInAndThenShowsTheCommandCenter) {
    StartWithNews();
    SeeCommandCenter();
    ASSERT_EQ(Transmissions().IncomingTransmissions().size(), 3u);
    const Ref<FeedEvents> events = New<FeedEvents>();
    TelvaneScreen* screen = OpenFeed();
    ASSERT_TRUE(screen);
    const Lang& lang = *Service::Lang;
    EXPECT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    EXPECT_FALSE(game.IsShown("CommandCenterTab"));
    // The log was stamped when the popup opened: its badge is gone. The tabs wait for the popup to end.
    EXPECT_GT(Service::SharedPlayerPrefs->GetPref<int32_t>(TelvaneController::TRANSMISSIONS_VIEWED_PREF), 0);
    EXPECT_FALSE(game.IsShown(On("BadgeGroup", "TransmissionsLogTab")));
    game.Tap(On("NavTapProperties", "NotesTab"));
    EXPECT_FALSE(game.IsShown("NotesTab"));
    EXPECT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    // And they look so: faint, where they are drawn in full once the popup is over.
    const auto tabsDrawnInFull = [this] { return game.AreasOf("NavItemLabel", 0.6f).size(); };
    EXPECT_EQ(tabsDrawnInFull(), 0u);

    // First the daily crate, whose crate this content does not know: it has no name, and no feed is lost.
    EXPECT_TRUE(Says(lang.Get("tq_inc_trans_header", 1, 3)));
    EXPECT_FALSE(game.IsShown("BtnTransmissionPrev"));
    EXPECT_TRUE(game.IsShown("BtnTransmissionNext"));
    EXPECT_TRUE(Says(lang.Get("tq_daily_crate_reward_title")));
    EXPECT_TRUE(Says(lang.Get("tq_daily_crate_reward_body", "")));
    EXPECT_TRUE(game.IsShown(On("LabelBtnPrimary", "DailyCrateReward_CTA")));
    Look("newsfeed_popup_daily_crate");

    // Then the conflict, with its tier and prize; the server has not ranked the player, so no percentile.
    game.Tap("BtnTransmissionNext");
    EXPECT_TRUE(Says(lang.Get("tq_inc_trans_header", 2, 3)));
    EXPECT_TRUE(game.IsShown("BtnTransmissionPrev"));
    EXPECT_TRUE(game.IsShown("BtnTransmissionNext"));
    EXPECT_TRUE(game.IsShown("EndConflictContainer"));
    EXPECT_EQ(game.TextOf("LabelFinalTier"),
              lang.Get("CONFLICT_LEAGUE_AND_DIVISION", lang.Get("s_TierCommander"), lang.Get("s_DivisionFirstSmall")));
    EXPECT_EQ(game.TextOf("LabelFinalTierPercent"), "");
    EXPECT_EQ(game.TextOf("LabelRewardTitle"), lang.Get("CONFLICT_END_PRIZE"));
    EXPECT_EQ(game.TextOf(GoldButton()), lang.Get("s_Next"));
    game.Advance(1s);
    Look("newsfeed_popup_conflict");

    // And the side's own welcome, the last: it is dismissed.
    TapGold();
    EXPECT_TRUE(Says(lang.Get("tq_inc_trans_header", 3, 3)));
    EXPECT_FALSE(game.IsShown("BtnTransmissionNext"));
    EXPECT_EQ(game.TextOf(GoldButton()), lang.Get("s_Dismiss"));
    EXPECT_TRUE(Says(lang.Get("transm_btn_galaxy")));
    Look("newsfeed_popup_welcome");
    game.Tap("BtnTransmissionPrev");
    EXPECT_TRUE(Says(lang.Get("tq_inc_trans_header", 2, 3)));
    game.Tap("BtnTransmissionNext");
    TapGold();

    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));
    EXPECT_TRUE(game.IsShown("CommandCenterTab"));
    EXPECT_EQ(tabsDrawnInFull(), 3u);
    EXPECT_TRUE(Transmissions().IncomingTransmissions().empty());
    EXPECT_FALSE(Transmissions().IsTransmissionPopupOpened());
    EXPECT_TRUE(Contains(events->seen, "TelvaneTabOpened:incoming_transmission"));
    EXPECT_TRUE(Contains(events->seen, "TelvaneIncomingTransmission:next|dailycratereward"));
    EXPECT_TRUE(Contains(events->seen, "TelvaneIncomingTransmission:dismiss|transm_welcome_e"));
    EXPECT_TRUE(Contains(events->seen, "TelvaneTabClosed:incoming_transmission"));

    // Closed and opened again, the feed has nothing waiting and shows its first tab.
    CloseScreen();
    EXPECT_FALSE(Opened<TelvaneScreen>());
    OpenFeed();
    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));
    EXPECT_TRUE(game.IsShown("CommandCenterTab"));
}

// The game's count of the server's time runs seconds behind the server's, whose stamps the news carries.
class NewsFeedBehind : public NewsFeedScreen {
protected:
    static constexpr int64_t BEHIND_SECONDS = 8;

    NewsFeedBehind() { game.options.loginLatencySeconds = static_cast<double>(BEHIND_SECONDS); }

    // News that the server posts for the player now, by its own clock.
    void Post(server::Document message) {
        game.Server().WithWorld([&](server::World& world) {
            server::news_actions::PostEventMessageTo(world, Player().PlayerId, std::move(message));
        });
    }

    // The player opens the feed and looks at its log: the popup, which plays what came in, marks the log as the
    // log's tab does.
    void LookAtTheLog() {
        OpenFeed();
        if (!game.IsShown("IncomingTransmissionsGroup")) {
            TapTab("TransmissionsLogTab");
        }
        CloseScreen();
    }

    int32_t NewInTheLog() const { return Feed().TabCount(TelvaneControllerType::Transmissions); }

    // A rich player, past the daily crate's word, who has seen the command center and looked at the log, and then
    // holds one new transmission there: a squad change, prepared.
    void LookAtTheLogAndHearOfASquadChange() {
        StartRich();
        Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
        SeeCommandCenter();
        LookAtTheLog();
        Post(server::news_actions::SquadChangeMessage(game.ServerNow(), "Ann", "Red Suns"));
        Prepare();
        ASSERT_EQ(NewInTheLog(), 1);
    }
};

// A look marks the newest of what the log showed: news stamped ahead of the game's count is not new again at the next
// preparation, and news posted after the log was prepared, which it did not show, is new however long before the look
// it was stamped.
TEST_F(NewsFeedBehind, ALookAtTheLogMarksTheNewestTransmissionThatItShowed) {
    ASSERT_NO_FATAL_FAILURE(LookAtTheLogAndHearOfASquadChange());
    LookAtTheLog();
    Prepare();
    EXPECT_EQ(NewInTheLog(), 0) << "shown, and new again";

    Post(server::news_actions::SquadChangeMessage(game.ServerNow(), "Bo", "Red Suns"));
    game.Advance(std::chrono::seconds(BEHIND_SECONDS + 4));
    LookAtTheLog();
    Prepare();
    EXPECT_EQ(NewInTheLog(), 1) << "posted after the log was prepared, and never shown";
}

// The news is asked for again while the game runs, with its next batch, and the player may look at the log before the
// answer comes: the answer counts only what lies beyond that look's mark.
TEST_F(NewsFeedBehind, ALookBeforeTheNewsIsAnsweredAgainStandsForTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(LookAtTheLogAndHearOfASquadChange());

    bool held = true;
    int32_t asked = 0;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (held && Text::Contains(request.body, ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE)) {
            ++asked;
            return std::nullopt;
        }
        return serve(request);
    };
    // The squad's new level has the news asked for again.
    Service::EventManager->SendEvent(EventId::SquadLeveledUp);
    game.Advance(5s);
    ASSERT_GT(asked, 0);
    LookAtTheLog();
    held = false;
    game.SyncWithServer();
    game.Advance(1s);
    game.interceptor = {};
    EXPECT_EQ(NewInTheLog(), 0) << "shown before the answer came, and new again";
}

// A conflict's end that the popup plays at once, seconds after the server posted it, is not played again at the next
// start.
TEST_F(NewsFeedBehind, AConflictsEndSeenAtOnceInThePopupIsNotPlayedAgain) {
    StartRich();
    Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
    SeeCommandCenter();
    LookAtTheLog();
    auto* record = New<Tournament>();
    record->Uid = CONFLICT;
    record->RedeemedRewards = {"crateConflictGold"};
    Player().TournamentProgress->AddTournament(CONFLICT, record);

    Post(server::news_actions::ConflictEndMessage(game.ServerNow(), CONFLICT, "tier02"));
    Prepare();
    OpenFeed();
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    ASSERT_EQ(Opened<TelvaneScreen>()->IncomingTransmissions()->CurrentTransmission()->Type(),
              TransmissionType::Conflict);
    TapGold();
    game.SyncWithServer();

    game.Restart();
    game.Advance(1s);
    EXPECT_TRUE(Transmissions().IncomingTransmissions().empty());
    EXPECT_EQ(NewInTheLog(), 0);
}

// A planet's speaker of the transmissions whom the content does not have: the news plays without his picture, and the
// feed closes as ever.
TEST_F(NewsFeedScreen, TheNewsPlaysWhereTheContentLacksThePlanetsSpeaker) {
    game.options.contentPatch = {{"TransmissionCharacters", "uid,characterId\ntc_empire_planet2,nobody"}};
    StartRich({}, [this](nlohmann::json& player) {
        player["map"]["planet"] = "planet2";
        player["unlockedPlanets"] = {"planet2"};
        player["telvaneMessages"] = nlohmann::json::array({{{"postingDate", game.ServerNow() - 100},
                                                            {"eventType", "DailyCrateReward"},
                                                            {"crateId", "crateGoneAway"},
                                                            {"uid", "dailyGone"}}});
    });
    ASSERT_EQ(Player().PlanetId(), "planet2");
    // The side's welcome and the daily crate's lesson have been seen.
    Service::SharedPlayerPrefs->SetPref(TelvaneController::TRANSMISSIONS_VIEWED_PREF,
                                        std::to_string(game.ServerNow() - 1000));
    Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
    SeeCommandCenter();
    ASSERT_TRUE(OpenFeed());
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    ASSERT_EQ(Opened<TelvaneScreen>()->IncomingTransmissions()->CurrentTransmission()->Type(),
              TransmissionType::DailyCrateReward);
    game.Advance(2s);
    EXPECT_EQ(game.Log().Take("Unknown hologram character: nobody"), 1);
    EXPECT_EQ(game.Log().Take("Failed to load character asset for hologram"), 1);
    CloseScreen();
    EXPECT_FALSE(Opened<TelvaneScreen>());
}

// Preparations before the player first opens the feed, as a research or a new level of the headquarters make them,
// keep the daily crate's lesson for him; once the popup has shown it, it counts as seen and leaves the log.
// A conflict's end is told when the player next asks for his news, after the end, and he may have looked at his
// transmissions in between: the news of the end, with the tier that he finished in, is new to him all the same.
TEST_F(NewsFeedScreen, AConflictsEndThatIsToldAfterALookIsNews) {
    constexpr const char* ENDING = "conflict_planet2_20240527";
    game.options.contentPatch = {{"TournamentData", Concat("uid,endDate\n", ENDING, ",\"13:00,01-06-2024\"")}};
    StartRich({}, [&](nlohmann::json& player) {
        player["tournaments"][ENDING] = {{"uid", ENDING}, {"rating", 1000}, {"collected", false}, {"bestTier", 0}};
    });
    Prepare();
    game.Advance(70min);
    // The game shows the conflict's end by itself.
    game.Tap("BtnClose");
    game.Advance(1s);
    OpenFeed();
    TapTab("TransmissionsLogTab");
    CloseScreen();
    ASSERT_EQ(Feed().TabCount(TelvaneControllerType::Transmissions), 0);

    Prepare();
    EXPECT_EQ(Feed().TabCount(TelvaneControllerType::Transmissions), 1);
    const std::vector<Ref<TransmissionVO>>& incoming = Transmissions().IncomingTransmissions();
    EXPECT_TRUE(std::ranges::any_of(incoming, [&](const Ref<TransmissionVO>& vo) {
        return vo->Type() == TransmissionType::Conflict && vo->Uid().find(ENDING) != std::string::npos;
    }));
}

TEST_F(NewsFeedScreen, TheDailyCrateLessonCountsAsSeenOnceThePopupHasShownIt) {
    StartRich();
    game.Advance(1s);
    Prepare();
    SeeCommandCenter();
    const std::string lesson = Player().Faction() == FactionType::Empire
                                   ? TransmissionsTelvaneController::TRANSM_TUT_DAILY_CRATE_EMPIRE_UID
                                   : TransmissionsTelvaneController::TRANSM_TUT_DAILY_CRATE_ROVUZ_UID;
    const auto seen = [] { return Service::SharedPlayerPrefs->GetPref<int32_t>("DailyCrateTransTutorialViewed"); };
    EXPECT_EQ(seen(), 0);

    OpenFeed();
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    for (int step = 0; step < 4 && CurrentUid() != lesson; ++step) {
        EXPECT_EQ(seen(), 0) << "counted as seen before it was shown";
        game.Tap("BtnTransmissionNext");
    }
    ASSERT_EQ(CurrentUid(), lesson);
    EXPECT_TRUE(Says(Service::Lang->Get("transm_daily_crate_title")));
    Look("newsfeed_popup_daily_crate_lesson");
    EXPECT_EQ(seen(), 1);

    CloseScreen();
    Prepare();
    const auto& log = Transmissions().Transmissions();
    EXPECT_FALSE(std::ranges::any_of(log, [&](const Ref<TransmissionVO>& vo) { return vo->Uid() == lesson; }));
}

TEST_F(NewsFeedScreen, APreparationThatEmptiesTheListWhileThePopupIsOpenReturnsToTheTabs) {
    StartWithNews();
    SeeCommandCenter();
    OpenFeed();
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    // Everything was stamped seen when the popup opened, so nothing is incoming any more.
    Prepare();
    EXPECT_TRUE(Transmissions().IncomingTransmissions().empty());
    game.Tap("BtnTransmissionNext");
    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));
    EXPECT_TRUE(game.IsShown("CommandCenterTab"));
    EXPECT_FALSE(Transmissions().IsTransmissionPopupOpened());
    EXPECT_FALSE(Opened<TelvaneScreen>()->IncomingTransmissions() && Transmissions().IsTransmissionPopupOpened());
}

TEST_F(NewsFeedScreen, TheLogSaysWhatEachKindOfTransmissionMeans) {
    StartWithNews();
    OpenFeed();
    TapTab("TransmissionsLogTab");
    const Lang& lang = *Service::Lang;
    // A squad's welcome names the squad; one whose data lacks its parts names nothing rather than the entry before.
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelTitle", "SquadChangeAnn\\Red Suns")),
              lang.Get("tq_squad_application_accepted_title", "Red Suns"));
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelBodyNoBtn", "SquadChangeAnn\\Red Suns")),
              lang.Get("tq_squad_application_accepted_body", "Ann", "Red Suns"));
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelTitle", "SquadChangeBo")),
              lang.Get("tq_squad_application_accepted_title", ""));
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelBodyNoBtn", "SquadChangeBo")),
              lang.Get("tq_squad_application_accepted_body", "Bo", ""));
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelBodyNoBtn", Concat("Conflicttier02", CONFLICT))),
              lang.Get("tq_transmission_conflict_body", LangUtils::GetPlanetDisplayName("planet1"),
                       Concat(lang.Get("s_TierCommander"), " ", lang.Get("s_DivisionFirst"))));
    // A sheet's transmission with a button keeps its body beside the button.
    EXPECT_EQ(game.TextOf(On("TransmissionsLogItemLabelBody", "transm_welcome_e")), lang.Get("transm_welcome_body_e"));
    EXPECT_FALSE(game.IsShown(On("TransmissionsLogItemLabelBodyNoBtn", "transm_welcome_e")));
    EXPECT_TRUE(game.IsShown(On("TransmissionsItemBtnAction", "transm_welcome_e")));
    EXPECT_FALSE(game.IsShown(On("TransmissionsItemBtnAction", "SquadChangeBo")));
    Look("newsfeed_log");
}

TEST_F(NewsFeedScreen, TheLogTextsOfEachKind) {
    StartRich();
    const Lang& lang = *Service::Lang;
    const std::string rifleman = LangUtils::GetTroopDisplayName(RecordOf<TroopTypeVO>("empireRifleman1"));
    struct Case {
        TransmissionType type;
        std::string transData;
        std::string btn1Data;
        std::string title;
        std::string body;
    };
    const std::vector<Case> cases = {
        {TransmissionType::Research, "empireRifleman1", "3", lang.Get("tq_transmission_research_title", rifleman),
         lang.Get("tq_transmission_research_body", rifleman, "3")},
        {TransmissionType::Research, "nothingKnown", "2", lang.Get("tq_transmission_research_title", ""),
         lang.Get("tq_transmission_research_body", "", "2")},
        {TransmissionType::HqUpgrade, "", "6", lang.Get("tq_transmission_hqupgrade_title"),
         lang.Get("tq_transmission_hqupgrade_body", "6")},
        {TransmissionType::NavigationCenterUpgrade, "", "2", lang.Get("tq_transmission_pcupgrade_title"),
         lang.Get("tq_transmission_pcupgrade_body", "2")},
        {TransmissionType::Conflict, "noSuchConflict", "tier02", lang.Get("tq_transmission_conflict_title"),
         lang.Get("tq_transmission_conflict_body", "", "")},
        {TransmissionType::WarPreparation, "", "", lang.Get("transm_war_prep_title_e"),
         lang.Get("transm_war_prep_body_e")},
        {TransmissionType::WarEnded, "", "", lang.Get("transm_war_end_title_e"), lang.Get("transm_war_end_body_e")},
        {TransmissionType::SquadChange, "", "", lang.Get("tq_squad_application_accepted_title", ""),
         lang.Get("tq_squad_application_accepted_body", "", "")},
    };
    for (const Case& row : cases) {
        TransmissionVO* vo = Made(row.type, "made");
        vo->SetTransData(row.transData);
        vo->SetBtn1Data(row.btn1Data);
        const TransmissionsTelvaneTab::Texts texts = TransmissionsTelvaneTab::TextsOf(vo);
        EXPECT_EQ(texts.title, row.title) << ToString(row.type) << " " << row.transData;
        EXPECT_EQ(texts.body, row.body) << ToString(row.type) << " " << row.transData;
    }
}

TEST_F(NewsFeedScreen, ANewPromotionComesBeforeTheTransmissionsWhichWaitForTheirTurn) {
    StartRich();
    ASSERT_TRUE(Feed().CommandCenterController->HasNewPromoEntry());
    ASSERT_FALSE(Transmissions().IncomingTransmissions().empty());
    OpenFeed();
    EXPECT_TRUE(game.IsShown("CommandCenterTab"));
    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));
    EXPECT_FALSE(Transmissions().IncomingTransmissions().empty());
    CloseScreen();
    Prepare();
    OpenFeed();
    EXPECT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
}

TEST_F(NewsFeedScreen, EachTabShowsItsBadgeUntilItIsOpened) {
    StartRich();
    const int32_t notes = Feed().TabCount(TelvaneControllerType::DevNotes);
    ASSERT_EQ(notes, 2);
    OpenFeed();
    EXPECT_TRUE(game.IsShown(On("BadgeGroup", "NotesTab")));
    EXPECT_EQ(game.TextOf(On("BadgeLabel", "NotesTab")), "2");
    Look("newsfeed_command_center_empire");
    // The tabs stand in one line, whether a badge sticks out of a tab's corner or not.
    EXPECT_FALSE(game.IsShown(On("BadgeGroup", "CommandCenterTab")));
    std::vector<float> middles;
    for (const char* tab : {"CommandCenterTab", "NotesTab", "TransmissionsLogTab"}) {
        const std::vector<Rect> label = game.AreasOf(On("NavItemLabel", tab));
        ASSERT_EQ(label.size(), 1u) << tab;
        middles.push_back(label[0].y + label[0].height / 2);
    }
    EXPECT_NEAR(middles[1], middles[0], 0.5f);
    EXPECT_NEAR(middles[2], middles[0], 0.5f);

    const Ref<FeedEvents> events = New<FeedEvents>();
    TapTab("NotesTab");
    EXPECT_TRUE(game.IsShown("NotesTab"));
    EXPECT_FALSE(game.IsShown("CommandCenterTab"));
    EXPECT_FALSE(game.IsShown(On("BadgeGroup", "NotesTab")));
    EXPECT_EQ(Feed().TabCount(TelvaneControllerType::DevNotes), 0);
    EXPECT_GT(Service::SharedPlayerPrefs->GetPref<int32_t>(TelvaneController::DEV_NOTES_VIEWED_PREF), 0);
    ASSERT_EQ(events->seen.size(), 3u);
    EXPECT_TRUE(events->seen[0].starts_with("TelvaneTabClosed:"));
    EXPECT_EQ(events->seen[1], "TelvaneTabOpened:dev_notes");
    EXPECT_EQ(events->seen[2], "TelvaneDevNotes:tab");
    Look("newsfeed_notes_empire");

    // The open tab's button opens nothing more.
    events->seen.clear();
    TapTab("NotesTab");
    EXPECT_TRUE(game.IsShown("NotesTab"));
    EXPECT_FALSE(Contains(events->seen, "TelvaneTabOpened:dev_notes"));

    TapTab("TransmissionsLogTab");
    EXPECT_TRUE(game.IsShown("TransmissionsLogTab"));
    EXPECT_FALSE(game.IsShown("NotesTab"));
    EXPECT_FALSE(game.IsShown(On("BadgeGroup", "TransmissionsLogTab")));
    EXPECT_EQ(Opened<TelvaneScreen>()->PreviousTab()->TabType(), TelvaneControllerType::DevNotes);
    Look("newsfeed_transmissions_empire");
    CloseScreen();
    EXPECT_TRUE(Contains(events->seen, "TelvaneClosed:transmission_log"));
}

TEST_F(NewsFeedScreen, ANoteCutsItsBodyAroundItsPicturesAndItsLinksTakeTaps) {
    StartRich();
    OpenFeed();
    TapTab("NotesTab");
    // "text [img]src=picture[img] text": two labels, with the picture under the first.
    const std::string note = "devnote_welcome";
    const TelvaneScreen* screen = Opened<TelvaneScreen>();
    auto* screenFactory = const_cast<TelvaneScreen*>(screen);
    const ElementScope ui(screenFactory, note);
    EXPECT_EQ(ui.Label("NotesItemLabelBody")->Text(), "");
    const UXLabel* before = ui.Label("thisLabel #0");
    const UXLabel* after = ui.Label("thisLabel #1");
    EXPECT_EQ(before->Text(), "Build your base, train your troops and take the fight to the other side.");
    EXPECT_TRUE(after->Text().starts_with("Crystals speed everything up."));
    const UXTexture* picture = ui.Texture("newImage #1");
    EXPECT_EQ(picture->AssetName(), "telvane_note_galaxy");
    EXPECT_TRUE(game.IsShown(ui.FullName("newImage #1")));
    EXPECT_LT(picture->LocalPosition().y, before->LocalPosition().y);
    EXPECT_LT(after->LocalPosition().y, picture->LocalPosition().y);
    EXPECT_TRUE(game.IsShown(ui.FullName("thisButton #0")));
    EXPECT_TRUE(game.IsShown(ui.FullName("thisButton #1")));
    // Both labels of that note, and the plain body of the other, take link taps.
    const auto* notes = Cast<DevNotesTelvaneTab>(screen->Tab(TelvaneControllerType::DevNotes));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->BodyLabels().size(), 3u);

    // A tap on the text outside its link opens nothing.
    game.Tap(ui.FullName("thisButton #0"));
    EXPECT_FALSE(Opened<AlertScreen>());
    Look("newsfeed_note_with_picture");
}

TEST_F(NewsFeedScreen, ANotesButtonOpensTheStoreInPlaceOfTheFeed) {
    StartRich();
    OpenFeed();
    TapTab("NotesTab");
    const Ref<FeedEvents> events = New<FeedEvents>();
    game.Tap(On("NotesItemBtnAction", "devnote_welcome"));
    game.Advance(1s);
    EXPECT_TRUE(Opened<StoreScreen>());
    EXPECT_FALSE(Opened<TelvaneScreen>());
    EXPECT_TRUE(Contains(events->seen, "TelvaneDevNotes:store|devnote_welcome|cta_button"));
}

TEST_F(NewsFeedScreen, AReceivedRewardCannotBeClaimedAgainFromAnyTab) {
    StartRich();
    PatchSheet<DevNoteEntryVO>(
        "DevNotes",
        "uid,startDate,endDate,titleText,bodyText,image,btn1,btn1action,btn1data\n"
        "devnote_gift,\"00:00,01-01-2021\",\"00:00,01-01-2040\",cc_welcome_reward_title,cc_welcome_reward_body,,"
        "cc_btn_reward,reward,ltr_welcome\n"
        "devnote_lost,\"00:00,01-01-2021\",\"00:00,01-01-2040\",cc_welcome_reward_title,cc_welcome_reward_body,,"
        "cc_btn_reward,reward,ltr_gone\n");
    PatchSheet<TransmissionVO>(
        "Transmissions",
        "uid,faction,startDate,endDate,transType,npc,titleText,bodyText,btn1,btn1action,btn1data\n"
        "transm_gift_e,empire,\"00:00,01-01-2021\",\"00:00,01-01-2040\",Generic,empire_officer,"
        "cc_welcome_reward_title,cc_welcome_reward_body,cc_btn_reward,reward,ltr_welcome\n");
    Prepare();
    const int32_t crystals = Player().Prizes->GetResourceAmount("crystals");
    OpenFeed();
    TapTab("NotesTab");
    // A note without a picture shows no frame; a reward that the content lacks offers no button.
    EXPECT_FALSE(game.IsShown(On("NotesThumbTexture", "devnote_gift")));
    EXPECT_FALSE(game.IsShown(On("SpriteNotesThumbnailFrame", "devnote_gift")));
    EXPECT_FALSE(game.IsShown(On("NotesItemBtnAction", "devnote_lost")));

    game.Tap(On("NotesItemBtnAction", "devnote_gift"));
    ASSERT_TRUE(Opened<AlertScreen>());
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf(On("NotesItemBtnActionLabel", "devnote_gift")), Service::Lang->Get("tq_reward_been_claimed"));
    EXPECT_FALSE(game.CanTap(On("NotesItemBtnAction", "devnote_gift")));

    // The log was built before the claim and still offers it; pressed, it learns of the claim and claims nothing.
    TapTab("TransmissionsLogTab");
    game.Tap(On("TransmissionsItemBtnAction", "transm_gift_e"));
    game.Advance(1s);
    EXPECT_FALSE(Opened<AlertScreen>());
    EXPECT_EQ(game.TextOf(On("TransmissionsItemBtnActionLabel", "transm_gift_e")),
              Service::Lang->Get("tq_reward_been_claimed"));
    EXPECT_FALSE(game.CanTap(On("TransmissionsItemBtnAction", "transm_gift_e")));
    EXPECT_EQ(Sent("player.telvane.claimReward"), 1);
    EXPECT_EQ(Player().Prizes->GetResourceAmount("crystals"), crystals + 50);
}

TEST_F(NewsFeedScreen, TheBattleReportListsTheAttacksWhileThePlayerWasAway) {
    StartRich();
    SeeCommandCenter();
    // The planet's conflict, as the game holds it while one is on; one battle ended inside it, one before it began.
    TournamentVO* conflict = RecordOf<TournamentVO>(CONFLICT);
    Service::TournamentController->CurrentPlanetActiveTournament = conflict;
    const int64_t inside = conflict->StartTimestamp() + 3600;
    const Ref<BattleEntry> recent = Raid("raiderA", 30, 12, inside);
    const Ref<BattleEntry> older = Raid("raiderB", -20, 7, conflict->StartTimestamp() - 3600);
    Feed().InitBattlesTransmission({recent, older});
    OpenFeed();
    ASSERT_TRUE(game.IsShown("TransmissionBattleLogGroup"));
    EXPECT_FALSE(game.IsShown("TransmissionGenericGroup"));
    const auto medals = [](const BattleEntry* battle) {
        const BattleParticipant& me = *battle->Defender;
        return GameUtils::CalcuateMedals(me.AttackRating + me.AttackRatingDelta,
                                         me.DefenseRating + me.DefenseRatingDelta) -
               GameUtils::CalcuateMedals(me.AttackRating, me.DefenseRating);
    };
    EXPECT_EQ(game.TextOf(On("LabelOpponentName", "raiderA0")), "Raider raiderA");
    EXPECT_EQ(game.TextOf(On("LabelMedalCount", "raiderA0")), LangUtils::GetDeltaString(medals(recent)));
    EXPECT_EQ(game.TextOf(On("LabelMedalCount", "raiderB1")), LangUtils::GetDeltaString(medals(older)));
    EXPECT_EQ(game.TextOf("LabelMedalResult"), std::to_string(medals(recent) + medals(older)));
    EXPECT_EQ(game.TextOf(On("LabelBattleTime", "raiderA0")),
              Service::Lang->Get("TIME_AGO", LangUtils::FormatTime(Service::ServerAPI->ServerTime() - inside)));
    // Conflict points count only for the battle inside the live conflict.
    EXPECT_TRUE(game.IsShown(On("CampaignPoints", "raiderA0")));
    EXPECT_FALSE(game.IsShown(On("CampaignPoints", "raiderB1")));
    EXPECT_TRUE(game.IsShown("ConflictResult1"));
    EXPECT_EQ(game.TextOf("LabelConflictResult1"), LangUtils::GetDeltaString(12));
    EXPECT_EQ(game.TextOf("TransmissionBattlelogLabelBtnPrimary"), Service::Lang->Get("s_Next"));
    Look("newsfeed_popup_battles");

    // The battle log's button leaves the feed for the log.
    game.Tap("TransmissionBattlelogBtnSecondary");
    game.Advance(1s);
    EXPECT_FALSE(Opened<TelvaneScreen>());
    EXPECT_FALSE(Feed().HasNewBattles());
}

TEST_F(NewsFeedScreen, ThePopupHasAViewForEachKindOfNews) {
    StartWithNews();
    SeeCommandCenter();
    OpenFeed();
    TransmissionsTelvanePopupView* popup = Opened<TelvaneScreen>()->IncomingTransmissions();
    ASSERT_TRUE(popup);
    const Lang& lang = *Service::Lang;
    const auto war = [](int32_t empire, int32_t rovuz) {
        TransmissionVO* vo = Made(TransmissionType::WarEnded, Concat("war", empire, "to", rovuz));
        vo->SetEmpireSquadName("Iron Wing");
        vo->SetEmpireScore(empire);
        vo->SetRovuzSquadName("Red Suns");
        vo->SetRovuzScore(rovuz);
        vo->SetBtn1Action(TelvaneController::WAR_BOARD);
        return vo;
    };
    TransmissionVO* levelUp = Made(TransmissionType::GuildLevelUp, "levelUp");
    levelUp->SetSquadLevel(4);
    levelUp->SetBtn1Action(TelvaneController::SQUAD_LEVELUP);
    struct Case {
        Ref<TransmissionVO> vo;
        std::string message;  // what the war's container, else the text group, says
        std::string button;
        bool buttonMessage;
    };
    const std::vector<Case> cases = {
        {war(30, 12), lang.Get("WAR_END_RESULTS_EMPIRE_WIN", "Iron Wing"), lang.Get("WAR_END_TRANSMISSION_CTA"), false},
        {war(5, 9), lang.Get("WAR_END_RESULTS_ROVUZ_WIN", "Red Suns"), lang.Get("WAR_END_TRANSMISSION_CTA"), false},
        {war(7, 7), lang.Get("WAR_END_RESULTS_DRAW"), lang.Get("WAR_END_TRANSMISSION_CTA"), false},
        {levelUp, lang.Get("tq_perks_squad_level_up_body", 4), lang.Get("tq_perks_squad_level_up_cta"), true},
    };
    for (const Case& row : cases) {
        const std::string uid = row.vo->Uid();
        popup->RefreshView(row.vo);
        const bool warEnded = row.vo->Type() == TransmissionType::WarEnded;
        EXPECT_EQ(game.IsShown("EndSquadWarContainer"), warEnded) << uid;
        EXPECT_EQ(game.IsShown("TransmissionMessageText"), !warEnded) << uid;
        EXPECT_FALSE(game.IsShown("EndConflictContainer")) << uid;
        EXPECT_FALSE(game.IsShown("TransmissionMessageTitle")) << uid;
        EXPECT_EQ(game.TextOf(warEnded ? "EndSquadWarLabelMessage" : "TransmissionMessageBody"), row.message) << uid;
        EXPECT_EQ(game.IsShown("LabelBtnMessage"), row.buttonMessage) << uid;
        // One button, which acts; nothing steps or dismisses.
        EXPECT_EQ(game.TextOf(On("LabelBtnPrimary", uid + TransmissionsTelvanePopupView::CTA_BTN_ID_POSTFIX)),
                  row.button)
            << uid;
        EXPECT_FALSE(game.IsShown(On("LabelBtnPrimary", uid + TransmissionsTelvanePopupView::DISMISS_BTN_ID_POSTFIX)))
            << uid;
    }
    Look("newsfeed_popup_squad_level_up");

    // A kind without a view says so and leaves the last one as it was.
    popup->RefreshView(Made(TransmissionType::Research, "research"));
    EXPECT_EQ(game.Log().Take("Unkown Transmission Type Research"), 1);
    EXPECT_EQ(game.TextOf("TransmissionMessageBody"), lang.Get("tq_perks_squad_level_up_body", 4));

    // A reward's button, whatever the case of its action, claims it with the transmission as the claim's context.
    TransmissionVO* gift = Made(TransmissionType::Generic, "transm_gift");
    gift->SetTitleText("cc_welcome_reward_title");
    gift->SetBodyText("cc_welcome_reward_body");
    gift->SetBtn1("cc_btn_reward");
    gift->SetBtn1Action("Reward");
    gift->SetBtn1Data("ltr_welcome");
    popup->RefreshView(gift);
    EXPECT_EQ(game.TextOf(On("LabelBtnPrimary", "transm_gift_CTA")), lang.Get("cc_btn_reward"));
    game.Tap("00000000_transm_gift_CTA");
    EXPECT_TRUE(Opened<AlertScreen>());
    EXPECT_TRUE(Contains(Player().TelvaneRewards, "ltr_welcome"));
    EXPECT_EQ(Sent("player.telvane.claimReward"), 1);
    EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"));
    EXPECT_TRUE(Transmissions().IncomingTransmissions().empty());
}

TEST_F(NewsFeedScreen, WhatTheFeedHasWaitingGoesWithIt) {
    StartRich({}, [this](nlohmann::json& player) {
        player["telvaneMessages"] = nlohmann::json::array({{{"postingDate", game.ServerNow() - 60},
                                                            {"eventType", "Conflict"},
                                                            {"tier", "tier02"},
                                                            {"uid", CONFLICT}}});
    });
    auto* record = New<Tournament>();
    record->Uid = CONFLICT;
    Player().TournamentProgress->AddTournament(CONFLICT, record);
    SeeCommandCenter();
    game.Tap("Newspaper");
    game.WaitUntil([] { return Opened<TelvaneScreen>() && Opened<TelvaneScreen>()->IsLoaded(); }, "the feed");
    TelvaneScreen* screen = Opened<TelvaneScreen>();
    // The conflict's view waits to show its prize, and the notes wait to load their pictures.
    ASSERT_EQ(screen->IncomingTransmissions()->CurrentTransmission()->Type(), TransmissionType::Conflict);
    const Weak<TransmissionsTelvanePopupView> popup = screen->IncomingTransmissions();
    const Weak<AbstractTelvaneTab> notes = screen->Tab(TelvaneControllerType::DevNotes);
    screen->DestroyScreen();
    game.Step(2);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(notes);
    game.Log().Take("There is no reward given to player for tournament");
}

class NewsFeedSides : public NewsFeedScreen, public testing::WithParamInterface<FactionType> {};

TEST_P(NewsFeedSides, EveryTabAndThePopupForEachSide) {
    game.options.faction = GetParam();
    game.Start();
    // With the daily crate's lesson had, the side's welcome is all that comes in.
    Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
    SeeCommandCenter();
    const std::string side = Text::ToLower(ToString(GetParam()));
    OpenFeed();
    ASSERT_TRUE(game.IsShown("IncomingTransmissionsGroup"));
    // A single transmission has no arrows to step with.
    EXPECT_FALSE(game.IsShown("BtnTransmissionPrev"));
    EXPECT_FALSE(game.IsShown("BtnTransmissionNext"));
    Look("newsfeed_popup_" + side);
    TapGold();
    ASSERT_TRUE(game.IsShown("CommandCenterTab"));
    Look("newsfeed_command_center_" + side);
    TapTab("NotesTab");
    Look("newsfeed_notes_" + side);
    TapTab("TransmissionsLogTab");
    EXPECT_TRUE(game.IsShown(On("TransmissionsLogItemLabelTitle",
                                GetParam() == FactionType::Empire ? "transm_welcome_e" : "transm_welcome_r")));
    Look("newsfeed_transmissions_" + side);
    EXPECT_TRUE(game.OverlappingTexts().empty()) << game.OverlappingTexts().front();
}

INSTANTIATE_TEST_SUITE_P(Sides, NewsFeedSides, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
