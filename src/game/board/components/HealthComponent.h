#pragma once

#include "game/core/entities/Entity.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// Something that damage and healing act on. Only the health controller keeps it in bounds.
class IHealthComponent : public ComponentBase {
public:
    static constexpr int32_t HEALTH_QUANTITY_DEATH = 0;

    IHealthComponent() = default;
    IHealthComponent(int32_t health, kelvos::ArmorType armorType)
        : Health(health), MaxHealth(health), ArmorType(armorType) {}

    bool IsDead() const { return Health <= HEALTH_QUANTITY_DEATH; }

    int32_t Health = 0;
    int32_t MaxHealth = 0;
    kelvos::ArmorType ArmorType = kelvos::ArmorType::Invalid;
};

// The health of a building, a troop or a shield border.
class HealthComponent final : public IHealthComponent {
public:
    using IHealthComponent::IHealthComponent;
};

// The separate health of a troop's personal shield.
class TroopShieldHealthComponent final : public IHealthComponent {
public:
    using IHealthComponent::IHealthComponent;
};

}  // namespace kelvos
