#include <nlohmann/json.hpp>

#include "game/core/Service.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/analytics/BILog.h"
#include "game/platform/analytics/Event2LogCreator.h"
#include "game/player/GameConstants.h"
#include "support/CoreFixture.h"

namespace kelvos {
namespace {

using Document = nlohmann::json;

class AnalyticsLog : public CoreFixture {
protected:
    AnalyticsLog() { GameConstants::EVENT_2_BI_ENABLED = true; }

    static BILog Record(std::initializer_list<std::pair<std::string, std::optional<std::string>>> params) {
        BILog log;
        for (const auto& [key, value] : params) {
            log.AddParam(key, value);
        }
        return log;
    }

    // The one event of the document that the record becomes, or null when it becomes none.
    Document EventOf(const BILog& log) {
        const Ref<BILogData> data = creator->CreateWWWDataFromBILog(log);
        if (!data) {
            return nullptr;
        }
        last = Document::parse(data->postData);
        return last["events"][0]["event"];
    }

    Ref<Event2LogCreator> creator = New<Event2LogCreator>("http://collector/one", "http://collector/two");
    Document last;
};

TEST_F(AnalyticsLog, ATimingIsSentOnlyWhenItMeasuredAMillisecond) {
    const auto timing = [](std::optional<std::string> elapsed) {
        BILog log = Record({{"tag", "step_timing"}, {"context", "page_load"}, {"location", "end"}, {"path_name", ""}});
        if (elapsed) {
            log.AddParam("elapsed_time_ms", *elapsed);
        }
        return log;
    };
    EXPECT_TRUE(EventOf(timing(std::nullopt)).is_null());
    EXPECT_TRUE(EventOf(timing("0")).is_null());
    EXPECT_TRUE(EventOf(timing("soon")).is_null());
    EXPECT_EQ(creator->LogSequenceNumber(), 0);

    const Document event = EventOf(timing("1"));
    EXPECT_EQ(event["n"], "timing");
    EXPECT_EQ(event["event_prop"], Document::parse(R"({"c":"page_load","l":"end","pn":"u","etms":1,"r":1})"));
    EXPECT_EQ(event["sn"], 0);
}

TEST_F(AnalyticsLog, AnActionTakesItsColumnsFromTheRecordAndTheGame) {
    const Document event = EventOf(Record({{"tag", "game_action"},
                                           {"context", "UI_HUD"},
                                           {"action", std::nullopt},
                                           {"other_key", "kept in the record"},
                                           {"user_id", "p1"}}));
    EXPECT_EQ(event["n"], "action");
    EXPECT_EQ(event["s"], "mc");
    EXPECT_EQ(event["of"], "1");
    // Without a player or a squad: an unknown side, no level and no planet; a missing key reads "u", and a value
    // given as nothing is null.
    EXPECT_EQ(event["event_prop"],
              Document::parse(R"({"t1":"u|-1","t2":"u","t3":"UI_HUD","t4":null,"t5":"u","t6":"|"})"));
    EXPECT_EQ(last["guest"]["ply"], "u");
    // The blocks that need the environment and the server stay empty until both exist.
    EXPECT_TRUE(last["app"].is_null());
    EXPECT_TRUE(last["device"].is_null());

    const Document error = EventOf(Record({{"tag", "error"}, {"reason", "Severe warning"}, {"message", "a & b = c"}}));
    EXPECT_EQ(error["event_prop"]["t3"], "error");
    EXPECT_EQ(error["event_prop"]["t6"], "a & b = c");
    EXPECT_EQ(error["sn"], 1);
    EXPECT_NE(error["id"], event["id"]);
    EXPECT_EQ(error["id"].get<std::string>().size(), 36u);
}

TEST_F(AnalyticsLog, SummariesAndUnknownKindsBecomeNoEvent) {
    for (const char* tag : {"geo", "user_info", "player_info", "device_info", "nonsense"}) {
        BILog log = Record({{"tag", tag}});
        log.UseSecondaryUrl = true;
        EXPECT_FALSE(creator->CreateWWWDataFromBILog(log)) << tag;
    }
    EXPECT_FALSE(creator->CreateWWWDataFromBILog(BILog()));
    EXPECT_EQ(creator->LogSequenceNumber(), 0);

    BILog secondary = Record({{"tag", "performance"}});
    secondary.UseSecondaryUrl = true;
    EXPECT_EQ(creator->CreateWWWDataFromBILog(secondary)->url, "http://collector/two");
}

class AnalyticsLogService : public CoreFixture {
protected:
    AnalyticsLogService() {
        GameConstants::EVENT_2_BI_ENABLED = true;
        service = New<BILoggingController>();
    }

    // Events the converter made so far.
    int32_t Made() const { return service->Creator()->LogSequenceNumber(); }

    Ref<BILoggingController> service;
};

TEST_F(AnalyticsLogService, ThePageLoadNumbersItsIntermediaryStepsAndStartsAgainAtOne) {
    const auto step = [&](StepTimingType type) {
        service->TrackStepTiming("page_load", "x", "default", type);
        return service->PageLoadStepCounter();
    };
    EXPECT_EQ(step(StepTimingType::Start), 1);
    EXPECT_EQ(step(StepTimingType::Intermediary), 2);
    EXPECT_EQ(step(StepTimingType::Intermediary), 3);
    EXPECT_EQ(step(StepTimingType::End), 1);
    EXPECT_EQ(step(StepTimingType::Intermediary), 2);
    // Other contexts leave the count alone.
    service->TrackStepTiming("telvane", "start", "telvane", StepTimingType::Intermediary);
    EXPECT_EQ(service->PageLoadStepCounter(), 2);
}

TEST_F(AnalyticsLogService, ReportsWhatItIsToldUntilItIsDestroyed) {
    service->TrackGameAction("UI_HUD", "attack", std::nullopt, std::nullopt, true);
    service->TrackIAPGameAction("iap", "buy", "crystals");
    service->TrackError(LogLevel::Warn, "Something is off");
    // The one harmless message, exactly as written, is never reported.
    service->TrackError(LogLevel::Warn,
                        "Internal: JobTempAlloc has allocations that are more than 4 frames old - this is not allowed "
                        "and likely a leak");
    EXPECT_EQ(Made(), 3);
    // Without a player there is no side to report.
    service->TrackFaction();
    EXPECT_EQ(Made(), 3);

    service->SchedulePerformanceLogging(true);
    const uint32_t first = service->PendingSampleTimer();
    service->SchedulePerformanceLogging(false);
    EXPECT_NE(service->PendingSampleTimer(), first);

    service->Destroy();
    EXPECT_EQ(service->PendingSampleTimer(), 0u);
    service->TrackGameAction("UI_HUD", "attack", std::nullopt);
    Service::EventManager->SendEvent(EventId::HUDStoreButtonClicked);
    service->TrackError(LogLevel::Error, "During a reload");
    EXPECT_EQ(Made(), 3);
}

TEST_F(AnalyticsLogService, GameEventsBecomeActionsAsTheirCookiesSay) {
    Service::EventManager->SendEvent(EventId::HUDStoreButtonClicked);
    Service::EventManager->SendEvent(EventId::StoreCategorySelected, StoreTab::Protection);
    EXPECT_EQ(Made(), 1);
    Service::EventManager->SendEvent(EventId::StoreCategorySelected, StoreTab::Crystals);
    Service::EventManager->SendEvent(EventId::SettingsFacebookLoggedIn, false);
    EXPECT_EQ(Made(), 4);
    // Outside the start-up the end of a world load is no end of the page load.
    Service::EventManager->SendEvent(EventId::WorldLoadComplete);
    EXPECT_EQ(Made(), 4);
}

}  // namespace
}  // namespace kelvos
