/*
 * Plays a route of waypoints against its own clock: Start empties it, AddWayPoint extends it, and
 * Update writes the current pose.
 */
#include "game/views/world/life/LinearSpline.h"

#include "game/economy/rules/Units.h"

namespace kelvos {

LinearSpline::LinearSpline(float speed) : speedBase(speed * Units::GRID_TO_WORLD) {}

void LinearSpline::Start() {
    waypoints.clear();
    curInterval = 0;
    curTime = 0;
    curIntervalStartTime = 0;
}

void LinearSpline::AddWayPoint(Vec3 position, Quat rotation, float speedRatio, float delay, WaypointReached callback,
                               const Cookie& cookie) {
    waypoints.push_back({position, rotation, speedBase * speedRatio, delay, std::move(callback), cookie});
}

bool LinearSpline::Update(float dt, Vec3& position, Quat& rotation) {
    curTime += dt;
    while (curInterval + 1 < waypoints.size()) {
        const Waypoint& from = waypoints[curInterval];
        Waypoint& to = waypoints[curInterval + 1];
        // A leg without speed takes no time, which also avoids a division by zero.
        const float flightTime = from.speed > 0 ? Distance(from.position, to.position) / from.speed : 0;
        const float elapsed = curTime - curIntervalStartTime;
        if (elapsed <= flightTime + to.delay) {
            const float share = flightTime > 0 ? elapsed / flightTime : 1;
            position = Lerp(from.position, to.position, share);
            rotation = Slerp(from.rotation, to.rotation, share);
            return false;
        }
        // Adds the planned time, not curTime, so a long frame carries over: after a 2 second leg
        // and 1 second dwell, 3.4 leaves 0.4.
        curIntervalStartTime += flightTime + to.delay;
        // Advanced before the callback, which may call Start and reset the index.
        ++curInterval;
        std::exchange(to.callback, nullptr)(std::exchange(to.cookie, {}));
    }
    if (!waypoints.empty()) {
        position = waypoints.back().position;
        rotation = waypoints.back().rotation;
    }
    return true;
}

}  // namespace kelvos
