#pragma once

#include "game/combat/conditions/AbstractCondition.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BattleInitializationData;
class CampaignMissionVO;
class EventManager;
class GetMissionMapResponse;
class MissionConductor;

// Runs the kind of a mission for its conductor: sets up the battle or the counting, decides success
// or failure, and asks for the stories at the right moments. This base is the processor of kinds
// that have none of their own, which never progress.
class AbstractMissionProcessor : public Object {
public:
    explicit AbstractMissionProcessor(MissionConductor* parent);

    virtual void Start();
    virtual void Resume();
    virtual void OnIntroHookComplete() {}
    virtual void OnSuccessHookComplete() {}
    virtual void OnFailureHookComplete() {}
    virtual void OnGoalFailureHookComplete() {}
    virtual void OnCancel() {}
    virtual void Destroy() {}

    Weak<MissionConductor> parent;

protected:
    static constexpr float GOAL_DELAY = 0.5f;
    static constexpr float GOAL_DURATION = 4.0f;
    static constexpr float GOAL_FADE = 0.5f;

    // Stops the battle clock and all input while a story plays.
    static void PauseBattle();
    static void ResumeBattle();
    CampaignMissionVO* Mission() const;
    void ShowGoalAfterDelay();
    // The goal is the running mission's; once the mission is cancelled or complete it is not shown.
    void StopShowingGoal();
    // Closes the planet screen and leaves the galaxy for home.
    static void LeaveMap();
    // The step that every battle mission ends with: a win completes it, and either plays its story.
    void OnBattleEnded();

private:
    void ShowGoal(uint32_t id, const Cookie& cookie);

    uint32_t goalTimer = 0;
};

// An attack on a computer's base.
class OffensiveCombatMissionProcessor final : public AbstractMissionProcessor, public virtual IEventObserver {
public:
    using AbstractMissionProcessor::AbstractMissionProcessor;

    void Start() override;
    void Resume() override { Start(); }
    void OnIntroHookComplete() override;
    void OnSuccessHookComplete() override { ResumeBattle(); }
    void OnFailureHookComplete() override { ResumeBattle(); }
    void OnGoalFailureHookComplete() override { ResumeBattle(); }
    void OnCancel() override;
    void Destroy() override { StopShowingGoal(); }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Ref<BattleInitializationData> data;

private:
    void OnMissionMap(GetMissionMapResponse* response, const Cookie& cookie);
    void LoadBattle();
    void OnWorldLoaded();
    void Begin();
    void StopObserving();

    // From the loaded world to the end of its battle.
    bool observing = false;
    // The map's answer and the world may still arrive for a mission that was cancelled on their way, whose
    // conductor may be gone by then.
    bool cancelled = false;
};

// Waves against the player's own base, the raids among them.
class DefensiveCombatMissionProcessor final : public AbstractMissionProcessor, public virtual IEventObserver {
public:
    using AbstractMissionProcessor::AbstractMissionProcessor;

    void Start() override;
    void Resume() override { Start(); }
    void OnIntroHookComplete() override;
    void OnSuccessHookComplete() override { ResumeBattle(); }
    void OnFailureHookComplete() override { ResumeBattle(); }
    void OnGoalFailureHookComplete() override { ResumeBattle(); }
    void OnCancel() override;
    void Destroy() override { StopShowingGoal(); }
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void OnGarbageCollected();
    void OnPreloaded();
    void Begin();
    void StopObserving();

    // From the start of the defence to the end of its battle.
    bool observing = false;
    // The collection and the preload may still end for a mission that was cancelled meanwhile.
    bool cancelled = false;
};

// Something to reach in the player's own base, counted by conditions.
class OwnMissionProcessor final : public AbstractMissionProcessor, public virtual IConditionParent {
public:
    using AbstractMissionProcessor::AbstractMissionProcessor;

    void Start() override;
    void Resume() override { Count(); }
    void OnIntroHookComplete() override;
    // Counting conditions would otherwise go on and count twice when the mission starts again.
    void OnCancel() override { Destroy(); }
    void Destroy() override;

    void ChildSatisfied(AbstractCondition* child) override;
    void ChildFailed(AbstractCondition*) override {}
    void ChildUpdated(AbstractCondition*, int32_t) override {}

    int32_t conditionCount = 0;
    // The conditions met so far, each once: one goes on reporting while it holds. The same goal listed twice is
    // two conditions, and both must be met.
    std::vector<Ref<AbstractCondition>> successes;
    std::vector<Ref<AbstractCondition>> conditions;

private:
    void Count();
};

// Several counted goals, whose counts are kept in the campaign progress from one run of the game to
// the next.
class MultiCombatEventMissionProcessor final : public AbstractMissionProcessor,
                                               public virtual IConditionParent,
                                               public virtual IEventObserver {
public:
    explicit MultiCombatEventMissionProcessor(MissionConductor* parent);

    void Start() override;
    void Resume() override;
    void OnIntroHookComplete() override;
    void OnCancel() override { Destroy(); }
    void Destroy() override;

    void ChildSatisfied(AbstractCondition* child) override;
    void ChildFailed(AbstractCondition*) override {}
    void ChildUpdated(AbstractCondition* child, int32_t delta) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    std::vector<std::string> successes;
    int32_t conditionCount = 0;
    std::vector<Ref<AbstractCondition>> conditions;
    OrderedMap<std::string, int32_t> startingValues;

private:
    void Count();
    void Succeed();
    void StopWaitingForHome();
};

// Stars to be won in battles against other players; lost battles do not end it.
class PvpStarsMissionProcessor final : public AbstractMissionProcessor, public virtual IEventObserver {
public:
    explicit PvpStarsMissionProcessor(MissionConductor* parent);

    void Start() override;
    void Resume() override;
    void OnIntroHookComplete() override;
    void OnSuccessHookComplete() override { ResumeBattle(); }
    void OnFailureHookComplete() override { ResumeBattle(); }
    void OnGoalFailureHookComplete() override { ResumeBattle(); }
    void OnCancel() override { Destroy(); }
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Weak<kelvos::EventManager> eventManager;
};

namespace MissionProcessorFactory {

AbstractMissionProcessor* CreateProcessor(MissionConductor* conductor, CampaignMissionVO* vo);

}  // namespace MissionProcessorFactory

}  // namespace kelvos
