#pragma once

namespace kelvos {

// A critically damped spring that pulls a position towards an anchor; it moves the cameras.
class DampedSpring {
public:
    DampedSpring(float m, float k);

    void SetSpring(float m, float k);
    Vec3 Anchor() const { return anchor; }
    void SetAnchor(Vec3 value);
    Vec3 Position() const { return position; }
    void SetPosition(Vec3 value);
    Vec3 Velocity() const { return velocity; }
    // The acceleration stays in effect until it is replaced.
    void ApplyForce(Vec3 f) { force = f; }

    void StopMoving();
    bool IsStillMoving() const { return moving; }
    void Move(float dtSeconds);

    float SpeedLimit = 1e10f;

private:
    static constexpr float ZERO = 1e-8f;  // a squared step this short is no movement

    Vec3 anchor{};
    Vec3 position{};
    Vec3 velocity{};
    Vec3 force{};
    bool moving = false;
    float mass = 1.0f;
    float stiffness = 0.0f;
    float viscosity = 0.0f;
};

}  // namespace kelvos
