#pragma once

#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class CurrentBattle;
class Json;
class Serializer;
class SmartEntity;

// How a battle turned out. A replay is exact when its attributes equal the recorded ones.
class BattleAttributes final : public Object, public virtual ISerializable {
public:
    struct Death {
        std::string Uid;
        uint32_t Time = 0;

        bool operator==(const Death&) const = default;
    };

    // Ignores the device. Two nulls are equal.
    static bool Equals(const BattleAttributes* a, const BattleAttributes* b);

    void AddToDeathLog(const SmartEntity* entity, uint32_t time);
    void AddDeviceInfo();
    // Takes the end time, damage and loot of a battle whose end is being processed.
    void TakeOutcomeOf(const CurrentBattle* battle);
    int32_t DeathLogCount() const { return CountOf(DeathLog); }

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;

    // Battle time in milliseconds.
    uint32_t BattleEndedAt = 0;
    int32_t DamagePercentage = 0;
    // Whole seconds.
    int32_t TimeLeft = 0;
    int32_t LootCreditsEarned = 0;
    int32_t LootMaterialsEarned = 0;
    int32_t LootContrabandEarned = 0;
    std::vector<Death> DeathLog;
    std::string DeviceInfo;
};

}  // namespace kelvos
