#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/story/StoryTrigger.h"

namespace kelvos {

class Json;
class PlanetVO;
class Serializer;

// Counts matching game events and reports once enough have been counted; the count is saved with the quest.
class EventCounterStoryTrigger final : public AbstractStoryTrigger {
public:
    static constexpr int32_t UNINITIALIZED_COUNT = -1;
    static constexpr size_t THRESHOLD_ARG = 0;
    static constexpr size_t RELEVANT_EVENT_ARG = 1;
    static constexpr size_t EVENT_DATA_ARG = 2;
    static constexpr const char* COUNTED_KEY = "cnt";

    using AbstractStoryTrigger::AbstractStoryTrigger;

    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    bool FromObject(const Json& data) override;
    int32_t EventCount() const { return eventCount; }

protected:
    void AddData(Serializer& serializer) const override;

private:
    std::string eventName;
    int32_t threshold = 0;
    std::vector<std::string> eventData;
    int32_t eventCount = UNINITIALIZED_COUNT;
};

// Reports after the next battle has been fully processed.
class BattleCompleteStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports once every listed trigger has reported.
class ClusterANDStoryTrigger final : public AbstractStoryTrigger, public virtual ITriggerReactor {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    void Destroy() override;
    void SatisfyTrigger(IStoryTrigger* trigger) override;

private:
    // Each child, in the order of the list, with whether it has reported.
    std::vector<std::pair<Ref<IStoryTrigger>, bool>> children;
    bool activating = false;
};

// Runs the listed triggers one after another and reports after the last.
class ClusterORDERStoryTrigger final : public AbstractStoryTrigger, public virtual ITriggerReactor {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    void Destroy() override;
    void SatisfyTrigger(IStoryTrigger* trigger) override;

private:
    void ActivateNextChild();

    std::vector<std::string> uids;
    int32_t index = -1;
    Ref<IStoryTrigger> current;
};

// Reports when the faction choice closes with the player on the named side.
class FactionChangedStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    FactionType faction = FactionType::Invalid;
};

// Reports when the galaxy map is open and no planet's details cover it.
class GalaxyMapOpenStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports on every change into the named game state.
class GameStateStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    bool IsInNamedState() const;
    std::string stateName;
};

// Reports once the headquarters has reached a level.
class HQLevelStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void ReportIfReached();
    int32_t level = 0;
    bool satisfied = false;
};

// Reports on every success of the named victory condition.
class MissionVictoryStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    std::string conditionUid;
};

// Reports on every relocation to a planet, or on any relocation at all.
class PlanetRelocateStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    Ref<PlanetVO> planet;
    bool firstRelocation = false;
    std::string prefName;
};

// Reports when every building has been repaired after a battle, or one of a type.
class BuildingRepairStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    BuildingType buildingType = BuildingType::Invalid;
    EventId awaited = EventId::AllPostBattleRepairFinished;
};

// Reports when one of a few screens of the galaxy and the navigation centre appears.
class ScreenAppearStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports when the scouting of a planet, or of any, begins.
class ScoutPlanetTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports after some seconds.
class TimerTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    void Destroy() override;

private:
    void OnTimer();
    uint32_t timerId = 0;
};

// Reports when a planet, or any, is unlocked.
class UnlockPlanetTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports whenever a world has loaded.
class WorldLoadStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports whenever a world transition has ended.
class WorldTransitionCompleteStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports when the player's place in a squad is the one named: out of one, in one, an officer, the owner.
class SquadMemberStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    bool Holds() const;
    int32_t situation = 0;
};

// Reports when a war is launched, and keeps the normal launch from seeing it for as long as it lives.
class BlockingWarStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports when the player's squad has between a least and a most of members, all or only the active ones.
class SquadSizeStoryTrigger : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    virtual bool CountsActiveMembersOnly() const { return false; }

private:
    bool Holds() const;
    int32_t least = 0;
    int32_t most = 0;
};

class SquadActiveMembersStoryTrigger final : public SquadSizeStoryTrigger {
public:
    using SquadSizeStoryTrigger::SquadSizeStoryTrigger;

protected:
    bool CountsActiveMembersOnly() const override { return true; }
};

// Reports when the squad screen is open.
class SquadUIOpenStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

// Reports when the headquarters begins its prestige upgrade.
class BespokePrestigeStoryTrigger final : public AbstractStoryTrigger {
public:
    using AbstractStoryTrigger::AbstractStoryTrigger;
    void Activate() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
};

}  // namespace kelvos
