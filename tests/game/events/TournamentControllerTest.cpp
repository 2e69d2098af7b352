/*
 * Checks which conflict a planet shows, how the tiers are ordered, what a battle sets off and
 * which viewed conflicts are remembered. The fixture loads seven conflicts placed around a fixed
 * clock, and makes the controller after the data and preferences are in place. A test then joins a
 * conflict by adding a progress record, calls the controller directly, and reads the outcome from
 * that record, the events, the log or the commands sent.
 */
#include "game/core/EventManager.h"
#include "game/events/TournamentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ScriptedServer.h"
#include "game/server/ServerTime.h"
#include "game/server/TournamentRank.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Keeps the number each event carries; one without a number is kept as -1, so it shows up in a
// comparison instead of vanishing.
class RaisedEvents final : public Object, public virtual IEventObserver {
public:
    explicit RaisedEvents(EventId id) { Service::EventManager->RegisterObserver(this, id); }

    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        cookies.push_back(cookie.TryAs<int32_t>().value_or(-1));
        return EatResponse::NotEaten;
    }

    std::vector<int32_t> cookies;
};

// The clock stands at noon on the first of June 2024; a conflict is upcoming for a day before it starts and
// closing for a day after it ends. Planet1 is the player's.
class Conflicts : public ScriptedServer {
protected:
    Conflicts() {
        // Seen from noon on 1 June: soonHere is 18 hours ahead, firstThere 12 and secondThere 14,
        // all within the day that makes them upcoming. The row laterHere is 19 days off,
        // closingYonder ended 12 hours ago, and everywhere names no planet. Moving a date can
        // change a conflict's state and with it several lists below.
        LoadSampleDataReplacing({{"TournamentData", R"(uid,planetId,startDate,endDate,startingRating:int,rewardGroupId
soonHere,planet1,"06:00,02-06-2024","00:00,10-06-2024",1000,group
liveHere,planet1,"00:00,01-06-2024","00:00,05-06-2024",900,group
laterHere,planet1,"00:00,20-06-2024","00:00,30-06-2024",1000,group
firstThere,planet2,"00:00,02-06-2024","00:00,10-06-2024",1000,group
secondThere,planet2,"02:00,02-06-2024","00:00,10-06-2024",1000,group
closingYonder,planet3,"00:00,20-05-2024","00:00,01-06-2024",1000,group
everywhere,,"00:00,01-06-2024","00:00,05-06-2024",1000,group
)"}});
        Service::CurrentPlayer->Map->ReinitializePlanet("planet1");
        New<SharedPlayerPrefs>();
        controller = New<TournamentController>();
        Wait(1);
    }

    ~Conflicts() override { Service::TournamentController.Clear(); }

    static std::vector<std::string> UidsOf(const std::vector<TournamentVO*>& conflicts) {
        std::vector<std::string> uids;
        for (const TournamentVO* conflict : conflicts) {
            uids.push_back(conflict->Uid());
        }
        return uids;
    }

    // The record returned is the one the player's progress holds, so a test can set it up or read
    // it after a call. Nothing but the uid is filled in.
    Tournament* Join(const std::string& uid) {
        auto* record = New<Tournament>();
        record->Uid = uid;
        Service::CurrentPlayer->TournamentProgress->AddTournament(uid, record);
        return record;
    }

    // A record as a battle's answer brings it. It is not added to the player's progress; the
    // controller has to carry its values over.
    static Tournament* FromServer(const std::string& json) {
        auto* record = New<Tournament>();
        record->FromObject(Json::Parse(json));
        return record;
    }

    Ref<TournamentController> controller;
};

TEST_F(Conflicts, APlanetsConflictIsItsLiveOneElseItsLastUpcomingOne) {
    // The sheet lists soonHere first for this planet, so being live outweighs the order. On
    // planet2 neither is live, and the last of the two upcoming ones is taken. A closing one is
    // shown where there is nothing else, as on planet3.
    EXPECT_EQ(TournamentController::GetActiveTournamentOnPlanet("planet1")->Uid(), "liveHere");
    EXPECT_EQ(TournamentController::GetActiveTournamentOnPlanet("planet2")->Uid(), "secondThere");
    EXPECT_EQ(TournamentController::GetActiveTournamentOnPlanet("planet3")->Uid(), "closingYonder");
    EXPECT_EQ(TournamentController::GetActiveTournamentOnPlanet("planet9"), nullptr);
    EXPECT_EQ(controller->CurrentPlanetActiveTournament->Uid(), "liveHere");

    // Only conflicts of a planet are listed; one that is a month away is hidden.
    EXPECT_EQ(UidsOf(TournamentController::GetTournamentVOs(TournamentFilter::Live)),
              std::vector<std::string>{"liveHere"});
    EXPECT_EQ(UidsOf(TournamentController::GetAllLiveAndClosingTournaments()),
              (std::vector<std::string>{"liveHere", "closingYonder"}));
    EXPECT_EQ(UidsOf(TournamentController::GetAllActiveTournaments()),
              (std::vector<std::string>{"soonHere", "liveHere", "firstThere", "secondThere", "closingYonder"}));
    // Six of the seven rows: laterHere counts here although the active list leaves it out, while
    // everywhere stays out for want of a planet.
    EXPECT_EQ(TournamentController::GetTournamentVOs(TournamentFilter::All).size(), 6u);
}

TEST_F(Conflicts, TheTiersRunFromTheNarrowestAndAreMadeAfreshForEachController) {
    const auto& tiers = TournamentController::Tiers();
    ASSERT_EQ(tiers.size(), 10u);
    TournamentTierVO* top = TournamentController::GetIdForTopTier();
    EXPECT_EQ(top->Uid(), "tier01");
    // Next means better, so the step goes towards the front of the list: from tier10, the widest,
    // to tier09.
    EXPECT_EQ(TournamentController::GetVOForNextTier(tiers.back())->Uid(), "tier09");
    EXPECT_EQ(TournamentController::GetVOForNextTier(top), top) << "nothing is better than the top";
    EXPECT_EQ(TournamentController::GetVOForNextTier(nullptr), nullptr);

    // A reload makes a new controller over the same records.
    Service::TournamentController.Clear();
    controller = New<TournamentController>();
    // The list is reached without a controller, so tiers added again by a second one would make
    // 20.
    EXPECT_EQ(TournamentController::Tiers().size(), 10u);
}

TEST_F(Conflicts, EachTierClimbedInABattleIsOneEventCountedFromTheBottom) {
    const Ref events = New<RaisedEvents>(EventId::TournamentTierReached);
    Tournament* record = Join("liveHere");
    // A lower number is a better tier, and an event carries 10 minus the tier reached. From 5 to 4
    // gives 10 - 4 = 6. From 0, no tier yet, to 3 gives 1 for tier 9 up to 7 for tier 3, and tier
    // 10 raises none. Staying, falling back, or an answer of 0 raises nothing.
    const struct {
        int32_t from;
        int32_t to;
        std::vector<int32_t> steps;
    } cases[] = {
        {0, 3, {1, 2, 3, 4, 5, 6, 7}}, {3, 3, {}}, {3, 0, {}}, {5, 4, {6}}, {4, 5, {}},
    };
    for (const auto& [from, to, steps] : cases) {
        // Set afresh in each round, so that no case starts from the tier the one before it
        // reached.
        record->BestTier = from;
        events->cookies.clear();
        controller->OnPvpBattleComplete(FromServer(Concat(R"({"uid":"liveHere","rating":950,"bestTier":)", to, "}")),
                                        0);
        EXPECT_EQ(events->cookies, steps) << from << " to " << to;
        EXPECT_EQ(record->Rating, 950);
    }
}

TEST_F(Conflicts, ABattleWithoutARecordOrOutsideALiveConflictChangesNothing) {
    // The player has not joined yet: the conflict is live, but there is no record to write to, and
    // a log line is all that comes of it.
    controller->OnPvpBattleComplete(FromServer(R"({"uid":"liveHere","rating":950})"), 5);
    EXPECT_EQ(log.Take("Conflict is live but we are missing progress for it (id):liveHere"), 1);

    // Put in by hand, as liveHere is the one the controller picks for this planet. This time a
    // record exists, so the conflict's state alone keeps the rating from being written.
    controller->CurrentPlanetActiveTournament = Service::StaticDataController->Get<TournamentVO>("soonHere");
    Tournament* record = Join("soonHere");
    controller->OnPvpBattleComplete(FromServer(R"({"uid":"soonHere","rating":950})"), 5);
    EXPECT_EQ(record->Rating, 0) << "an upcoming conflict";
}

TEST_F(Conflicts, AfterABattleTheRankIsAskedUnlessATierChangeWasShownWithinTheThrottle) {
    Join("liveHere");
    // The cases turn on a limit of 24 hours: a minute short of it no rank is asked, at exactly 24
    // hours it is. A throttle of 0 lets even a change shown this second through. For the time
    // ahead, now - (now + 3600) in 32 unsigned bits is 4294963696 seconds, far beyond 86400.
    const uint32_t now = ServerTime::Time();
    const struct {
        std::optional<std::string> lastShown;
        uint32_t throttleHours;
        bool asks;
    } cases[] = {
        {std::nullopt, 24, true},
        {Concat(now - (23 * 3600 + 59 * 60)), 24, false},
        {Concat(now - 24 * 3600), 24, true},
        {Concat(now), 0, true},
        // A time ahead of the clock wraps to a long time ago.
        {Concat(now + 3600), 24, true},
    };
    for (const auto& [lastShown, throttleHours, asks] : cases) {
        Service::SharedPlayerPrefs->SetPref(TournamentController::TIER_CHANGE_VIEWED_PREF, lastShown);
        GameConstants::TOURNAMENT_TIER_CHANGE_VIEW_THROTTLE = throttleHours;
        batches.clear();
        // There is no record from the battle here, and the rank is asked all the same when the
        // throttle allows it.
        controller->OnPvpBattleComplete(nullptr, 0);
        Wait(1);
        // The spaces at both ends let the command match as a whole word wherever it stands, first
        // and last included, and keep a longer name from passing for it.
        const std::string sent = " " + Text::Join(Sent(), " ") + " ";
        EXPECT_EQ(Text::Contains(sent, " player.leaderboard.tournament.getRank "), asks)
            << lastShown.value_or("none") << ": " << sent;
    }
}

TEST_F(Conflicts, ARankWithoutATierTakesTheWidestOne) {
    Tournament* record = Join("liveHere");
    std::vector<std::string> answered;
    // The ranks of all conflicts, asked at the start, go with it.
    script.push_back(Answering({{}, {.result = R"({"place":10})"}}));
    // The second scripted answer is for this call and gives a place but no percentile. The
    // percentile then reads as 100, which falls in tier10. The script has to be laid down before
    // the request goes out.
    controller->UpdatePlayerRank(
        Callback([&](TournamentRank* oldRank, TournamentRank* rank, const std::string& uid) {
            answered.push_back(Concat(oldRank ? "old " : "none ", rank->TierUid, " ", rank->Percentile, " ", uid));
        }),
        Service::StaticDataController->Get<TournamentVO>("liveHere"));
    Wait(1);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(log.Take("PERCENTILE value not found in TournamentRank response"), 1);
    EXPECT_EQ(record->CurrentRank->TierUid, "tier10");
    // The text starts with "old" because the callback is handed an earlier rank too, and not null,
    // although the test never set one.
    EXPECT_EQ(answered[0], "old tier10 100 liveHere");
}

TEST_F(Conflicts, TheViewedConflictsAreReadBackWithoutEmptiesOrRepeats) {
    // Set before the new controller is made, as the list is read back from the preference. Of the
    // five pieces, a and b remain. Viewing c adds it, while a, known already, and the empty uid
    // change nothing. When written, each uid is followed by a bar, hence the one at the end.
    Service::SharedPlayerPrefs->SetPref(TournamentController::VIEWED_PREF, "a||b|a|");
    Service::TournamentController.Clear();
    controller = New<TournamentController>();
    controller->OnTournamentViewed("c");
    controller->OnTournamentViewed("a");
    controller->OnTournamentViewed("");
    EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<std::string>(TournamentController::VIEWED_PREF), "a|b|c|");
}

TEST_F(Conflicts, AnEndedConflictWhoseRecordHasNoRankedTierShowsNoResult) {
    Tournament* record = Join("closingYonder");
    record->Collected = true;
    // Set by hand to put the notice in waiting. The record has no rank, so there is no tier to
    // show, and the notice must still be let go.
    controller->NotifyEndForTournamentVO = Service::StaticDataController->Get<TournamentVO>("closingYonder");
    controller->ShowTournamentEnded();
    EXPECT_EQ(controller->NotifyEndForTournamentVO, nullptr);
}

}  // namespace
}  // namespace kelvos
