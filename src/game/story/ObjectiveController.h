#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/story/goals/AbstractGoalManager.h"

namespace kelvos {

class BaseGoalProcessor;
class CurrentPlayer;
class Lang;
class ObjectiveGroup;
class ObjectiveProgress;
class ObjectiveVO;
class ObjectiveViewData;
class UXButton;

// Counts the player's progress on the objectives of the planet where the base stands, watches the
// group's grace and end times, claims rewards and fetches new groups from the server.
class ObjectiveManager final : public AbstractGoalManager, public virtual IEventObserver {
public:
    ObjectiveManager();

    // Hears, between the end of the base's round and the answer with the next one, of what the next round may count.
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void Login() override;
    void VerifyCurrentGoalsAgainstMeta() override;
    void Update() override;
    void Progress(BaseGoalProcessor* processor, int32_t amount, const Cookie& cookie) override;
    using AbstractGoalManager::Progress;
    void FillProcessorMap() override;
    void ClearProcessorMap(bool sendExpirationEvent) override;
    void AttemptRefreshFromServer() override;
    const std::string* GetGoalItem(const StaticRecord* goalVO) const override;
    GoalType GetGoalType(const StaticRecord* goalVO) const override;
    bool GetGoalAllowPvE(const StaticRecord* goalVO) const override;

    void Claim(ObjectiveProgress* objective);
    // 1-based, in the current planet's group; 0 with an error when it is not there.
    int32_t GetObjectiveProgressIndex(const std::string& objectiveUid) const;
    // Over all planets.
    int32_t GetCompletedObjectivesCount() const;

    // The controller stops the clock for a battle, which counts toward the round as it stood when the battle began,
    // and starts it again at home.
    void StopClock();
    void StartClock();

    // Each processor with the record that it counts into.
    OrderedMap<Ref<BaseGoalProcessor>, Ref<ObjectiveProgress>> processorMap;

private:
    // The moment of what happens now, by the time at which the clock stands.
    int64_t CountingMoment() const;
    // Whether the base's round counts what came about at that moment.
    bool IsCountingAt(int64_t moment) const;
    void Expire(const std::string& planetUid, ObjectiveGroup* group);
    void OnObjectivesRefreshed();
    void OnObjectivesFailed(uint32_t status, const Cookie& cookie);
    void OnForcedUpdate();
    void OnClaimed(CrateDataResponse* response, const Cookie& cookie);
    void ClaimFailed(uint32_t status, const Cookie& cookie);
    bool IsCurrentPlanet(const std::string& planetUid) const;
    void ListenUntilTheNextRound();
    void StopListening();

    bool listening = false;
    // Something that the next round may count happened while it was asked for.
    bool heardMeanwhile = false;
    // The server time at which the clock stopped for a battle; 0 while it runs.
    int32_t clockStoppedAt = 0;
};

// Shows objectives: drives the manager's clock outside battles, fills the objective entries of the
// planet screens, shows progress messages and toasts, and turns crate taps into a preview or a claim.
class ObjectiveController final : public Object, public virtual IEventObserver, public virtual IViewClockTimeObserver {
public:
    ObjectiveController();

    static constexpr const char* OBJECTIVE_COLLECTED = "OBJECTIVE_COLLECTED";
    static constexpr const char* OBJECTIVE_ACTIVE_UNLOCKED = "OBJECTIVE_ACTIVE_UNLOCKED";
    static constexpr const char* OBJECTIVE_GRACE_UNLOCKED = "OBJECTIVE_GRACE_UNLOCKED";
    static constexpr const char* OBJECTIVE_PROGRESS = "OBJECTIVE_PROGRESS";
    static constexpr const char* OBJECTIVE_PROGRESS_EXPIRED = "OBJECTIVE_EXPIRED";
    static constexpr const char* FRACTION = "FRACTION";
    static constexpr const char* EXPIRES_IN = "expires_in";
    static constexpr const char* GRACE_PERIOD = "grace_period";
    static constexpr const char* RED_X_SPRITE_NAME = "icoCancelRed";
    static constexpr const char* GREEN_CHECK_SPRITE_NAME = "IcoCheck";
    static constexpr const char* BI_LOG_DETAILS = "details";
    static constexpr const char* BI_LOG_PLAY = "play";
    static constexpr float FLY_BATTLE_PROGRESS_DELAY = 1.5f;
    static constexpr float FLY_BATTLE_PROGRESS_DURATION = 0.5f;
    static constexpr float OBJECTIVE_COLLECTED_DIM = 0.6f;
    static constexpr float ICON_ALPHA_FULL = 1.0f;
    static constexpr float ICON_ALPHA_DIM = 0.5f;

    static constexpr Color TEXT_WHITE_COLOR = Color::White();
    static constexpr Color TEXT_GREY_COLOR{140 / 255.0f, 140 / 255.0f, 140 / 255.0f};
    static constexpr Color FULL_BG_COLOR{0.0f, 49 / 255.0f, 67 / 255.0f};
    static constexpr Color DIM_BG_COLOR{0.0f, 29 / 255.0f, 38 / 255.0f};
    static constexpr Color TEXT_GREEN_COLOR{195 / 255.0f, 246 / 255.0f, 55 / 255.0f};
    static constexpr Color TEXT_RED_COLOR{231 / 255.0f, 0.0f, 0.0f};
    static constexpr Color TEXT_BLUE_COLOR{0.0f, 190 / 255.0f, 1.0f};
    static constexpr Color TEXT_RED_DIM_COLOR{131 / 255.0f, 29 / 255.0f, 37 / 255.0f};
    static constexpr Color TEXT_GREEN_DIM_COLOR{113 / 255.0f, 145 / 255.0f, 46 / 255.0f};
    static constexpr Color TEXT_YELLOW_COLOR{253 / 255.0f, 202 / 255.0f, 0.0f};

    void OnViewClockTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    static bool IsGracePeriod(int32_t now, const ObjectiveGroup* group);
    static int32_t GetRemainingTime(int32_t now, const ObjectiveGroup* group);
    void GetTimeData(Lang* lang, ObjectiveGroup* group, bool& isGrace, std::string& timeRemainingString) const;
    bool ShouldShowObjectives() const;
    void UpdateObjectiveEntry(ObjectiveViewData* data, bool isGrace);
    void DisplayCombatProgress(ObjectiveProgress* progress);
    void HandleCrateClicked(ObjectiveProgress* progress, UXButton* button);
    void OnCrateClickedFromDetail(UXButton* button);
    // The oldest completed objective that waits for its toast, taken off the list; null for none.
    ObjectiveProgress* GetNextCompletedObjective();
    std::string GetBILoggingMessageForCrates(ObjectiveProgress* progress, const std::string& location) const;
    static int32_t GetAnimStateFromObjectiveState(ObjectiveState state);
    // A debugging aid: toasts for empty objectives.
    void addTestDataForToast(int32_t count);

    Weak<ObjectiveManager> objectiveManager;
    Weak<CurrentPlayer> player;
    std::vector<Ref<ObjectiveProgress>> completedObjectiveProgress;
    // A claim started from a crate tap is on its way; further taps wait.
    bool currentlyClaiming = false;

private:
    static constexpr float CLOCK_TICK_SECONDS = 1.0f;

    void RefreshOpenPlanetScreen() const;
    void DrawModels(ObjectiveViewData* data, ObjectiveVO* objective, bool isGrace, float alpha) const;
};

}  // namespace kelvos
