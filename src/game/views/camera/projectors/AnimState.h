#pragma once

namespace kelvos {

// The values of a model's animator parameter "Motivation". The last three are poses for the interface.
KELVOS_ENUM(AnimState, Idle = 0, Walk = 1, Shoot = 3, WarmUp = 4, Repair = 8, Run = 9, AbilityPose = 95, Closed = 96,
            Unlocked = 98);

}  // namespace kelvos
