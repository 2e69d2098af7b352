#pragma once

#include "game/core/IEventObserver.h"
#include "game/story/StoryAction.h"

namespace kelvos {

class CampaignMissionVO;
class Planet;
class SpecialAttackTypeVO;
class StoryActionVO;
class TroopTypeVO;

// The story actions that drive battles, the camera and the worlds for the story.

// Moves into a mission's defensive battle while preparing and begins it when executed.
class DefendBaseStoryAction final : public AbstractStoryAction {
public:
    DefendBaseStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    Ref<CampaignMissionVO> mission;
};

// Deploys a starship attack for the attacker.
class DeployStarshipAttackStoryAction final : public AbstractStoryAction {
public:
    DeployStarshipAttackStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    Ref<SpecialAttackTypeVO> specialAttack;
    int32_t boardX = 0;
    int32_t boardZ = 0;
};

// Spawns defending troops one after another.
class SpawnDefensiveTroopStoryAction final : public AbstractStoryAction {
public:
    SpawnDefensiveTroopStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    static constexpr uint32_t TIMER_DELAY = 1500;

    void OnTimer(uint32_t id, const Cookie& cookie);

    std::string troopUid;
    Ref<TroopTypeVO> troopType;
    int32_t gridX = 0;
    int32_t gridZ = 0;
    int32_t amount = 0;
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

private:
    int32_t boardX = 0;
    int32_t boardZ = 0;
};

// Zooms the base camera.
class ZoomCameraStoryAction final : public AbstractStoryAction {
public:
    ZoomCameraStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    float zoomAmount = 0.0f;
};

// Turns the galaxy until a planet is in front.
class PanToPlanetStoryAction final : public AbstractStoryAction, public virtual IEventObserver {
public:
    static constexpr const char* FIRST_PLANET_NAME = "1stPlaName";

    PanToPlanetStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void Pan();
    void StopListening();

    Ref<Planet> planet;
    std::vector<EventId> listening;
};

// Softly turns the galaxy to bring a planet to the front.
class SpinPlanetForwardStoryAction final : public AbstractStoryAction {
public:
    SpinPlanetForwardStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    Ref<Planet> planet;
};

// Moves into the battle world of a battle type.
class TransitionToWorldStoryAction final : public AbstractStoryAction {
public:
    TransitionToWorldStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    void OnArrived();

    std::string battleUid;
};

// Moves to the home base.
class TransitionToHomeStoryAction final : public AbstractStoryAction {
public:
    TransitionToHomeStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnArrived();
};

}  // namespace kelvos
