#pragma once

namespace kelvos {

// A flight path of straight legs, each at its own speed, with a dwell and a callback per waypoint.
class LinearSpline final : public Object {
public:
    using WaypointReached = Delegate<void(const Cookie&)>;

    // In cells per second.
    explicit LinearSpline(float speed);

    // Forgets the previous route.
    void Start();
    // The ratio scales the speed of the leg that begins here. The callback runs once, when the path
    // leaves the waypoint after its dwell; that of the first waypoint never does.
    void AddWayPoint(Vec3 position, Quat rotation, float speedRatio = 1, float delay = 0, WaypointReached callback = {},
                     const Cookie& cookie = {});
    // True when the path has ended.
    bool Update(float dt, Vec3& position, Quat& rotation);

private:
    struct Waypoint {
        Vec3 position;
        Quat rotation;
        float speed = 0;
        float delay = 0;
        WaypointReached callback;
        Cookie cookie;
    };

    float speedBase;
    std::vector<Waypoint> waypoints;
    size_t curInterval = 0;
    float curTime = 0;
    float curIntervalStartTime = 0;
};

}  // namespace kelvos
