#pragma once

namespace kelvos {

class SmartEntity;

// The cookie of EntityHealthChanged.
class EntityHealthChangedData final : public Object {
public:
    Ref<SmartEntity> Source;
    Ref<SmartEntity> Target;
    int32_t Damage;     // health after minus health before
    int32_t RawDamage;  // before multipliers and buffs
    bool IsFromBeam;

    EntityHealthChangedData(SmartEntity* source, SmartEntity* target, int32_t damage, int32_t rawDamage,
                            bool isFromBeam);
};

}  // namespace kelvos
