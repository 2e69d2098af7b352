#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/Logger.h"
#include "runtime/engine/scene/Routine.h"

namespace kelvos {

class BIFrameMonitor;
class BILog;
class BILogData;
class ContractEventData;
class Event2LogCreator;
class StoryActionVO;

// Two texts for the analytics log, travelling with an event.
class ActionMessageBIData final : public Object {
public:
    ActionMessageBIData(std::string action, std::string message)
        : Action(std::move(action)), Message(std::move(message)) {}

    std::string Action;
    std::string Message;
};

KELVOS_ENUM(StepTimingType, Start = 0, Intermediary = 1, End = 2);

// How long named steps take, in milliseconds of real time since start-up.
class StepTimingController final : public Object {
public:
    StepTimingController();

    void StartStep(const std::string& name);
    // Both add "elapsed_time_ms"; the end forgets the step.
    void IntermediaryStep(const std::string& name, BILog& log);
    void EndStep(const std::string& name, BILog& log);
    // A step that was never started starts now, and so measures 0.
    void AddElapsedTime(const std::string& name, BILog& log);
    bool IsStepStarted(const std::string& name) const;

private:
    OrderedMap<std::string, float> timeStamps;
};

// The game's own analytics log. Each record goes to the collector as one post, at once, and nobody hears how
// it went. Besides the operations that others call, it follows many game events of its own accord.
class BILoggingController final : public Object, public IEventObserver {
public:
    static constexpr const char* REASON_LOW_FPS = "Low FPS";
    static constexpr const char* REASON_ERROR = "Critical error";
    static constexpr const char* REASON_WARNING = "Severe warning";
    static constexpr const char* NO_PLAYER_ID = "NO_PLAYER_ID";
    static constexpr const char* TWO_VAR_STR = "{0}|{1}";
    static constexpr const char* THREE_VAR_STR = "{0}|{1}|{2}";
    // Posts that may be on their way at once; the rest wait their turn.
    static constexpr int32_t MAX_POSTS_IN_FLIGHT = 20;

    BILoggingController();

    void SetBIUrl(const std::string& event2Url, const std::string& event2SecondaryUrl);
    // For a reload: after it every Track operation does nothing.
    void Destroy();
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // A message or other data that is empty or nothing is left out of the record.
    void TrackGameAction(const std::optional<std::string>& context, const std::optional<std::string>& action,
                         const std::optional<std::string>& message, const std::optional<std::string>& otherData = {},
                         bool engaged = false);
    // The side that the player has chosen, once it is one of the two.
    void TrackFaction();
    // A game action whose further data is the count of such actions before it.
    void TrackIAPGameAction(const std::string& context, const std::string& action, const std::string& message);
    void TrackError(const std::string& reason, const std::string& message);
    void TrackError(LogLevel level, const std::string& message);
    void TrackAssetBundleCacheClean(int32_t version, bool isSuccess);
    // A step of signing in to the social network.
    void TrackAuthorization(const std::string& step, const std::string& type);
    void TrackSendMessage(const std::string& trackingCode, const std::string& recipientIds, int32_t numRecipients);
    void TrackAccountRestore(const std::string& provider, const std::string& playerId, const std::string& accountId);
    void TrackAccountDiscard(const std::string& provider, const std::string& playerId, const std::string& accountId);
    void TrackLowFPS(const std::string& errorMessage);
    void TrackPerformance(float fps, float memoryUsed);
    // Steps of "page_load" number their intermediary locations.
    void TrackStepTiming(const std::string& context, const std::string& location, const std::string& pathName,
                         StepTimingType type);
    void TrackStepTiming(const std::string& context, const std::string& location, const std::string& pathName,
                         StepTimingType type, bool engaged);
    void TrackStepTiming(const std::string& context, const std::string& location, const std::string& pathName,
                         int64_t timeElapsed);
    void SchedulePerformanceLogging(bool home);
    void UnschedulePerformanceLogging();

    int32_t PageLoadStepCounter() const { return pageLoadStepCounter; }
    uint32_t PendingSampleTimer() const { return sampleDelayTimerID; }
    Event2LogCreator* Creator() const { return event2LogCreator.Get(); }

private:
    void AddCommonParameters(BILog& log) const;
    void AddLangParameter(BILog& log) const;
    void AddLocaleParameter(BILog& log);
    // Converts the record and starts its post; nothing after Destroy, and nothing while another record is being
    // made, since a warning logged meanwhile would come back here.
    void StartCallBICoroutine(const BILog& log);
    engine::Routine CallBI(Ref<BILogData> data);
    void PerformanceLogCallback(uint32_t id, const Cookie& cookie);

    void TrackPvpGameAction(const std::string& action);
    void TrackPlayerVisit(bool isSquadMate, bool isFriend, const std::string& tabName, const std::string& playerId);
    void TrackSquadSocialGameAction(const std::string& context, const std::string& action, const std::string& source,
                                    bool addFriendIds);
    void TrackBattleLoadStepTiming(StepTimingType type);
    void HandleGameStateChanged();
    void TrackBattleStepTiming(StepTimingType type, const std::string& context);
    void TrackBuildingContractStepTiming(StepTimingType type, const ContractEventData& contractData);
    void HandleStoryAction(const StoryActionVO& vo);
    void TrackLogin();
    // Records that no collector takes: the converter drops them, as it should.
    void TrackSummary(const char* tag, bool useSecondaryUrl);
    static std::string GetHQLevel();
    // The game actions that take only the event's cookie; false for an event that is not among them.
    bool TrackSimpleGameAction(EventId id, const Cookie& cookie);

    Ref<Event2LogCreator> event2LogCreator;
    Ref<StepTimingController> stepTiming;
    Ref<BIFrameMonitor> biFrameMonitor;
    std::string locale;
    int32_t pageLoadStepCounter = 0;
    int32_t iapActionCounter = 0;
    uint32_t sampleDelayTimerID = 0;
    int32_t postsInFlight = 0;
    bool destroyed = false;
    bool converting = false;
};

}  // namespace kelvos
