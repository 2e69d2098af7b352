#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

class StoryActionVO;

// The story actions that drive battles, the camera and the worlds for the story.

// Moves into a mission's defensive battle while preparing and begins it when executed.
class DefendBaseStoryAction final : public AbstractStoryAction {
public:
    DefendBaseStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Deploys a starship attack for the attacker.
class DeployStarshipAttackStoryAction final : public AbstractStoryAction {
public:
    DeployStarshipAttackStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Spawns defending troops one after another.
class SpawnDefensiveTroopStoryAction final : public AbstractStoryAction {
public:
    SpawnDefensiveTroopStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Stops the simulation clock.
class PauseBattleStoryAction final : public AbstractStoryAction {
public:
    PauseBattleStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Runs the simulation clock at normal speed.
class ResumeBattleStoryAction final : public AbstractStoryAction {
public:
    ResumeBattleStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Lets troop deployment through while input is denied.
class AllowDeployStoryAction final : public AbstractStoryAction {
public:
    AllowDeployStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Pans the base camera to a cell.
class MoveCameraStoryAction final : public AbstractStoryAction {
public:
    MoveCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Zooms the base camera.
class ZoomCameraStoryAction final : public AbstractStoryAction {
public:
    ZoomCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Turns the galaxy until a planet is in front.
class PanToPlanetStoryAction final : public AbstractStoryAction {
public:
    PanToPlanetStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Softly turns the galaxy to bring a planet to the front.
class SpinPlanetForwardStoryAction final : public AbstractStoryAction {
public:
    SpinPlanetForwardStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Moves into the battle world of a battle type.
class TransitionToWorldStoryAction final : public AbstractStoryAction {
public:
    TransitionToWorldStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Moves to the home base.
class TransitionToHomeStoryAction final : public AbstractStoryAction {
public:
    TransitionToHomeStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

}  // namespace kelvos
