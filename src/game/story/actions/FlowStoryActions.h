#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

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
};

// Denies all input for some seconds and waits.
class DelayBlockingStoryAction final : public AbstractStoryAction {
public:
    DelayBlockingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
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
};

// Activates a story trigger, kept with the player's quest or in memory only.
class ActivateTriggerStoryAction final : public AbstractStoryAction {
public:
    ActivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Kills an active story trigger.
class DeactivateTriggerStoryAction final : public AbstractStoryAction {
public:
    DeactivateTriggerStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Begins a campaign mission.
class ActivateMissionStoryAction final : public AbstractStoryAction {
public:
    ActivateMissionStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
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
    EditPrefStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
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
};

}  // namespace kelvos
