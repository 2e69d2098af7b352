#pragma once

namespace kelvos {

class SmartEntity;

KELVOS_ENUM(HealthType, Damaging, Healing);

// The damage or healing that a shot carries. The shooter's buffs count as they are when it fires.
struct HealthFragment {
    HealthFragment() = default;
    // The source may be null.
    HealthFragment(SmartEntity* source, HealthType type, int32_t quantity);

    HealthType Type = HealthType::Damaging;
    int32_t Quantity = 0;
    int32_t SplashQuantity = 0;
};

}  // namespace kelvos
