#pragma once

namespace kelvos {

class BuffTypeVO;
class SmartEntity;
class SummonDetailsVO;

// One buff on one unit or building: its stacks and its timers, in milliseconds of simulation time.
class Buff final : public Object {
public:
    static constexpr const char* ORIGINATOR = "originator";

    Ref<BuffTypeVO> BuffType;
    OrderedMap<std::string, Cookie> BuffData;
    int32_t ProcCount = 0;
    int32_t StackSize = 0;
    int32_t VisualPriority;
    Ref<SummonDetailsVO> Details;  // only for a buff that summons

    // It has no stack yet; the creator adds the first.
    Buff(BuffTypeVO* buffType, int32_t armorTypeIndex, int32_t visualPriority);

    void AddStack();
    // True when no stack is left.
    bool RemoveStack();
    void UpgradeBuff(BuffTypeVO* newType);
    // Reports at most one firing, however long the step.
    void UpdateBuff(int32_t dt, bool& proc, bool& done);
    void ApplyStacks(int32_t& value, int32_t maxValue) const;

private:
    int32_t msRemaining;   // negative: never runs out
    int32_t msToNextProc;  // negative: does not fire again
    int32_t armorTypeIndex;
};

// The cookie of the buff events.
class BuffEventData final : public Object {
public:
    Ref<Buff> BuffObj;
    Ref<SmartEntity> Target;

    BuffEventData(Buff* buff, SmartEntity* target);
};

}  // namespace kelvos
