/*
 * Pulls a position towards its anchor, one time step per Move. The setters mark the spring as
 * moving, and Move clears the mark once a step becomes negligible.
 */
#include "game/core/math/DampedSpring.h"

namespace kelvos {

DampedSpring::DampedSpring(float m, float k) {
    SetSpring(m, k);
}

void DampedSpring::SetSpring(float m, float k) {
    mass = m;
    stiffness = k;
    // Critical damping, the least that avoids overshoot from rest: mass 1 and stiffness 100 give
    // 20.
    viscosity = 2.0f * std::sqrt(m * k);
}

void DampedSpring::SetAnchor(Vec3 value) {
    anchor = value;
    moving = true;
}

void DampedSpring::SetPosition(Vec3 value) {
    position = value;
    moving = true;
}

void DampedSpring::StopMoving() {
    anchor = position;
    velocity = {};
    moving = false;
}

void DampedSpring::Move(float dtSeconds) {
    const Vec3 pull = (anchor - position) * (stiffness / mass);
    const Vec3 damping = velocity * (-viscosity / mass);
    // The position below advances by this new velocity, which is steadier than using the old one.
    velocity = ClampLength(velocity + (damping + pull + force) * dtSeconds, SpeedLimit);

    const Vec3 step = velocity * dtSeconds;
    moving = step.LengthSquared() > ZERO;
    if (moving) {
        position += step;
    } else {
        position = anchor;
        velocity = {};
    }
}

}  // namespace kelvos
