#pragma once

namespace kelvos {

class DefenseEncounterVO;
class SmartEntity;

// Identical troops of a wave, and where and when they enter.
class DefenseTroopGroup final : public Object {
public:
    std::string TroopUid;
    int32_t Quantity = 0;
    // After the wave has begun.
    uint32_t Seconds = 0;
    // Degrees around the base: the middle of the group's approach, and how wide it fans out.
    int32_t Direction = 0;
    int32_t Spread = 0;
    // The side, in cells, of the square on which the group appears.
    int32_t Range = 0;
};

// One wave of attackers in a defence of the player's base.
class DefenseWave final : public Object {
public:
    DefenseWave(const std::string& encounterUid, float delay);

    // The wave's groups; none, with a line in the log, when its record is missing or unreadable.
    std::vector<DefenseTroopGroup*> ParseGroups(const std::string& sourceUid, int32_t directionOffset) const;

    // Seconds after the end of the wave before.
    float Delay;
    Ref<DefenseEncounterVO> Encounter;
    // Its living units, healers left out: they do not hold a wave open.
    std::vector<Ref<SmartEntity>> Troops;
};

}  // namespace kelvos
