#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/Service.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "play/screens_play/ScreensFixture.h"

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
    // The log was stamped when the popup opened: its badge is gone.
    EXPECT_GT(Service::SharedPlayerPrefs->GetPref<int32_t>(TelvaneController::TRANSMISSIONS_VIEWED_PREF), 0);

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

TEST_F(NewsFeedScreen, ANoteCutsItsBodyAroundItsPicturesAndHidesAMissingThumbnail) {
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

}  // namespace
}  // namespace kelvos
