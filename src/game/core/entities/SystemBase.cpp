/*
 * Chooses at run time which frame-mask bits a render system answers to: on low-end hardware entity
 * rendering keeps half of the sixteen and tracking a quarter.
 */
#include "game/core/entities/SystemBase.h"

#include "game/core/PlayerSettings.h"

namespace kelvos::SystemSchedulingPatterns {

uint16_t EntityRender() {
    return HardwareProfile::IsLowEndDevice() ? ALTERNATIVE_1_0 : ALL;
}

uint16_t TrackingRender() {
    return HardwareProfile::IsLowEndDevice() ? ALTERNATIVE_3_0 : ALL;
}

uint16_t HealthRender() {
    return TrackingRender();
}

uint16_t UpgradeFlagRender() {
    return TrackingRender();
}

}  // namespace kelvos::SystemSchedulingPatterns
