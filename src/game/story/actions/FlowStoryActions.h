#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

class CampaignMissionVO;
class StoryActionVO;

// The story actions that shape the story: waits, side-by-side actions, branches, triggers, preferences and saved
// progress.

// Waits for some seconds.
class DelayStoryAction final : public AbstractStoryAction {
public:
    DelayStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    void OnTimer(uint32_t id, const Cookie& cookie);

    float seconds = 0.0f;
    uint32_t timerId = 0;
};

// Denies all input for some seconds and waits.
class DelayBlockingStoryAction final : public AbstractStoryAction {
public:
    DelayBlockingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    void OnTimer(uint32_t id, const Cookie& cookie);

    float seconds = 0.0f;
    uint32_t timerId = 0;
};

// Runs several actions side by side.
class ClusterANDStoryAction final : public AbstractStoryAction, public virtual IStoryReactor {
public:
    ClusterANDStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    void ChildPrepared(IStoryAction* action) override;
    void ChildComplete(IStoryAction* action) override;

private:
    enum class ChildState { CREATED, PREPARED, EXECUTED };
    struct Child {
        Ref<IStoryAction> action;
        ChildState state = ChildState::CREATED;
    };

    // False, with the error logged, when the list cannot be run.
    bool MakeChildren();
    bool AllChildrenAtLeast(ChildState state) const;
    void SetState(IStoryAction* action, ChildState state);

    // In the order they were made.
    std::vector<Child> children;
    bool executing = false;
};

// Activates a story trigger, kept with the player's quest or in memory only.
class ActivateTriggerStoryAction final : public AbstractStoryAction {
public:
    ActivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string triggerUid;
    bool save = false;
};

// Kills an active story trigger.
class DeactivateTriggerStoryAction final : public AbstractStoryAction {
public:
    DeactivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string triggerUid;
};

// Begins a campaign mission.
class ActivateMissionStoryAction final : public AbstractStoryAction {
public:
    ActivateMissionStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    Ref<CampaignMissionVO> mission;
};

// Ends the first-time experience on the server and here.
class EndFueStoryAction final : public AbstractStoryAction {
public:
    EndFueStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Stores the point where the first-time experience resumes.
class SaveProgressStoryAction final : public AbstractStoryAction {
public:
    SaveProgressStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Clears the resume point.
class ClearProgressStoryAction final : public AbstractStoryAction {
public:
    ClearProgressStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Sets or clears a shared preference of the player.
class EditPrefStoryAction final : public AbstractStoryAction {
public:
    static constexpr const char* SET_PREF = "SET_PREF";
    static constexpr const char* CLEAR_PREF = "CLEAR_PREF";

    EditPrefStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string savePrefType;
    std::string savePrefName;
    std::string saveValue;
};

// Goes on only when a preference holds a value.
class IfPrefGateStoryAction final : public AbstractStoryAction {
public:
    IfPrefGateStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    std::string Reaction() const override;

private:
    std::string reactionUID;
    // The fields could not be read: the action does nothing and the story ends after it.
    bool broken = false;
};

// Goes on only once the first-time experience is over.
class MainFUEGateStoryAction final : public AbstractStoryAction {
public:
    MainFUEGateStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    std::string Reaction() const override;

private:
    std::string reactionUID;
    // The fields could not be read: the action does nothing and the story ends after it.
    bool broken = false;
};

// Goes on with the branch of the player's faction.
class RovuzEmpireForkingStoryAction final : public AbstractStoryAction {
public:
    RovuzEmpireForkingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    std::string Reaction() const override;

private:
    std::string reactionUID;
    // The fields could not be read: the action does nothing and the story ends after it.
    bool broken = false;
};

// Goes on into a planet's intro story, once.
class PlayPlanetIntroStoryAction final : public AbstractStoryAction {
public:
    PlayPlanetIntroStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    std::string Reaction() const override;

private:
    std::string reactionUID;
    std::string planetUID;
    // The fields could not be read: the action does nothing and the story ends after it.
    bool broken = false;
};

}  // namespace kelvos
