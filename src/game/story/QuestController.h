#pragma once

#include "game/story/StoryTrigger.h"

namespace kelvos {

class Json;
class StoryActionVO;
class UXLabel;

// Owns the story's active triggers: activates them, runs their story when they are satisfied, kills them,
// and resumes an interrupted quest from what the server kept.
class QuestController final : public Object, public virtual ITriggerReactor {
public:
    static constexpr const char* STEP_LABEL = "StepLabel";
    static constexpr size_t HISTORY_LENGTH = 40;

    QuestController();

    // The number for the next automatic end of a chain: 0, then 1, and so on.
    int32_t AutoIncrement();

    // Throws for a uid that names no trigger record.
    void ActivateTrigger(const std::string& triggerUid, bool save);
    void ActivateTrigger(IStoryTrigger* trigger, bool save);
    void SatisfyTrigger(IStoryTrigger* trigger) override;
    void DestroyTrigger(IStoryTrigger* trigger);
    // Kills the first active trigger with that uid: one held in memory first, then a saved one.
    void KillTrigger(const std::string& uid);
    void KillAllTriggers();
    std::vector<IStoryTrigger*> ActiveTriggers() const;

    // The trigger uids of the login answer; anything but a non-empty text is skipped.
    void SavePendingTriggers(const Json& triggers);
    bool HasPendingTriggers() const;
    bool DoesPendingTriggersContainPrefix(const std::string& prefix) const;
    void StartPendingTriggers();
    // Runs the quest that the server kept, then lets the triggers satisfied meanwhile go. True when it ran one.
    bool RestoreLastQuest();
    // The parent of triggers activated before the last quest is restored.
    ITriggerReactor* SessionBuffer() const;

    void LogAction(StoryActionVO* vo);
    const std::vector<std::string>& StepsHistory() const { return stepsHistory; }
    void ToggleStoryLabel();
    bool LogSteps = true;

private:
    std::vector<std::string> stepsHistory;
    std::vector<std::string> pendingTriggerIds;
    std::vector<Ref<IStoryTrigger>> activeTriggers;
    Ref<UXLabel> currentStepLabel;
    int32_t autoIncrement = 0;
    Ref<SessionStartTriggerParent> sessionBuffer;
};

}  // namespace kelvos
