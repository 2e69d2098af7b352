#pragma once

namespace kelvos {

class AbstractRUFTask;
class Json;
class Serializer;
class StoryTriggerVO;

// Waits for something to happen and then starts a story chain.
class IStoryTrigger {
public:
    virtual ~IStoryTrigger() = default;
    virtual void ToJson(Serializer& serializer) const = 0;
};

// A trigger that is tested once, at start-up, against a preference.
class AutoStoryTrigger final : public Object, public virtual IStoryTrigger {
public:
    bool IsPreSatisfied() const;
    void ToJson(Serializer& serializer) const override;
};

// Turns the automatic triggers into steps of the returning-user flow.
namespace AutoStoryTriggerUtils {

AbstractRUFTask* GetRUFTaskForAutoTrigger(StoryTriggerVO* trigger);
}  // namespace AutoStoryTriggerUtils

// Keeps the story triggers that are armed, and resumes an interrupted quest.
class QuestController final : public Object {
public:
    QuestController();

    void ActivateTrigger(IStoryTrigger* trigger, bool save);
    void SavePendingTriggers(const Json& triggers);
    bool HasPendingTriggers() const;
    bool DoesPendingTriggersContainPrefix(const std::string& prefix) const;
    void StartPendingTriggers();
    void RestoreLastQuest();
};

}  // namespace kelvos
