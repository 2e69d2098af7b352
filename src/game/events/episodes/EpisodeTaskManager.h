#pragma once

#include "game/core/IEventObserver.h"
#include "game/story/goals/AbstractGoalManager.h"

namespace kelvos {

class BaseGoalProcessor;
class EpisodeTaskProgressInfo;

// Counts the player's progress on the current episode task between the server's answers: one goal processor
// watches the events of the task's kind, and each report goes into the task's record, capped at its target.
class EpisodeTaskManager final : public AbstractGoalManager, public virtual IEventObserver {
public:
    EpisodeTaskManager();

    void Login() override;
    void Progress(BaseGoalProcessor* processor, int32_t amount, const Cookie& cookie) override;
    void FillProcessorMap() override;
    void ClearProcessorMap(bool sendExpirationEvent) override;
    const std::string* GetGoalItem(const StaticRecord* goalVO) const override;
    GoalType GetGoalType(const StaticRecord* goalVO) const override;
    bool GetGoalAllowPvE(const StaticRecord*) const override { return false; }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    // Null when the player has no current task.
    EpisodeTaskProgressInfo* GetCurrentEpisodeTaskProgress() const;
    // The processors that count, one at most: that of the current task until it reaches its target.
    size_t ProcessorCount() const { return processorMap.size(); }
    BaseGoalProcessor* Processor() const { return processorMap.empty() ? nullptr : processorMap.front().first.Get(); }

private:
    // At most one entry; the record is the one in the player's progress, written in place.
    std::vector<std::pair<Ref<BaseGoalProcessor>, Ref<EpisodeTaskProgressInfo>>> processorMap;
};

}  // namespace kelvos
