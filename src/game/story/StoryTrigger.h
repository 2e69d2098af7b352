#pragma once

#include "game/core/IEventObserver.h"
#include "game/story/StoryAction.h"

namespace kelvos {

class AbstractRUFTask;
class IStoryTrigger;
class Json;
class Serializer;
class StoryTriggerVO;

// What a trigger reports to when its condition holds.
class ITriggerReactor {
public:
    virtual ~ITriggerReactor() = default;
    virtual void SatisfyTrigger(IStoryTrigger* trigger) = 0;
};

// A condition that the story waits for, with the story that runs when it holds.
class IStoryTrigger {
public:
    virtual ~IStoryTrigger() = default;
    virtual void Activate() = 0;
    // Stops watching; a destroyed trigger never reports again.
    virtual void Destroy() = 0;
    virtual bool HasReaction() const = 0;
    virtual std::string Reaction() const = 0;
    virtual StoryTriggerVO* VO() const = 0;
    virtual std::string Uid() const = 0;
    // The saved form: {"uid": ...} and the kind's own keys.
    virtual void ToJson(Serializer& serializer) const = 0;
};

// The base of every trigger kind, and the inert trigger of a kind that the factory does not know. It also runs
// the trigger's optional update action, which shows progress while the trigger waits.
class AbstractStoryTrigger : public Object,
                             public virtual IStoryTrigger,
                             public virtual IStoryReactor,
                             public virtual IEventObserver {
public:
    static constexpr const char* UID_KEY = "uid";

    AbstractStoryTrigger(StoryTriggerVO* vo, ITriggerReactor* parent);

    void Activate() override;
    void Destroy() override;
    bool HasReaction() const override;
    std::string Reaction() const override;
    void SetReaction(std::string value) { reaction = std::move(value); }
    StoryTriggerVO* VO() const override;
    std::string Uid() const override;
    bool IsDestroyed() const { return destroyed; }
    ITriggerReactor* Parent() const { return parent; }

    void ChildPrepared(IStoryAction* action) override;
    void ChildComplete(IStoryAction* action) override;

    // Kinds that watch events override it; the base ignores them.
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void ToJson(Serializer& serializer) const override;
    // Reads back the kind's own keys of the saved form; false, after a logged error, when one is missing.
    virtual bool FromObject(const Json& data);
    virtual bool IsPreSatisfied() const;

protected:
    void OnCreated() override;
    virtual void AddData(Serializer& serializer) const;
    // Executes the update action once it has reported prepared.
    void UpdateAction();
    // Tells the parent, unless the trigger has been destroyed.
    void Report();
    // Watches events until StopObserving, which Destroy also does.
    void Observe(EventId id, EventPriority priority = EventPriority::Default);
    void StopObserving();
    // Leaves the trigger inert after data that it cannot use; the reason is logged already.
    void MakeInert() { inert = true; }
    bool IsInert() const { return inert; }

    // The field at `index`; a missing one, or one that is no number, logs an error with the uid and gives false.
    bool ReadText(size_t index, std::string& out) const;
    bool ReadInt(size_t index, int32_t& out) const;
    bool ReadFloat(size_t index, float& out) const;

    Ref<StoryTriggerVO> vo;
    Weak<ITriggerReactor> parent;
    std::vector<std::string> prepareArgs;
    Ref<IStoryAction> updateAction;
    bool updateActionPrepared = false;

private:
    std::string uid;
    std::string reaction;
    std::vector<EventId> observed;
    bool destroyed = false;
    bool inert = false;
};

// Makes the trigger object that a story record names by its kind.
namespace StoryTriggerFactory {

// An unknown or empty kind logs an error and gives the inert base trigger.
AbstractStoryTrigger* GenerateStoryTrigger(StoryTriggerVO* vo, ITriggerReactor* parent);
// The inverse of ToJson; null, after a logged error, for data without a uid or a kind's own keys.
AbstractStoryTrigger* DeserializeStoryTrigger(const Json& data, ITriggerReactor* parent);
bool HasEntry(const std::string& triggerType);
std::vector<std::string> Keys();
}  // namespace StoryTriggerFactory

// Holds the triggers that are satisfied during start-up until the last quest has been restored.
class SessionStartTriggerParent final : public Object, public virtual ITriggerReactor {
public:
    void SatisfyTrigger(IStoryTrigger* trigger) override;
    void ReleaseSatisfiedTriggers();
    void KillAllTriggers();
    bool IsBuffering() const { return buffering; }

private:
    std::vector<Ref<IStoryTrigger>> triggerBuffer;
    bool buffering = true;
};

// A trigger that is tested once, at start-up, against a preference, and reports as soon as it is activated.
class AutoStoryTrigger final : public AbstractStoryTrigger {
public:
    AutoStoryTrigger(StoryTriggerVO* vo, ITriggerReactor* parent);

    void Activate() override;
    bool IsPreSatisfied() const override;

private:
    std::string savePrefName;
    std::string saveValueReq;
    bool usable = false;
};

// Turns the automatic triggers into steps of the returning-user flow, and keeps the preferences they read.
namespace AutoStoryTriggerUtils {

AbstractRUFTask* GetRUFTaskForAutoTrigger(StoryTriggerVO* vo);
void SaveTriggerValue(const std::string& prefName, const std::string& value);
void ClearTriggerValue(const std::string& prefName);
}  // namespace AutoStoryTriggerUtils

// A reactor for trying a trigger alone: only logs.
class DebugTriggerReactor final : public Object, public virtual ITriggerReactor {
public:
    void SatisfyTrigger(IStoryTrigger* trigger) override;
};

}  // namespace kelvos
