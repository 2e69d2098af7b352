/*
 * Works out when point scales apply and what they pay. Windows are built in seconds by
 * EpisodeWindowOf, compared with the present by ScaleInForce to choose a scale's uid, and the
 * chosen scale's items pass through ReadPoints before PointsAt looks up an outcome.
 */
#include "game/staticdata/cells/EpisodePoints.h"

#include "game/staticdata/cells/CellValues.h"

namespace kelvos::CellReaders {

TimeWindow EpisodeWindowOf(std::optional<DateTime> start, std::optional<TimeSpan> duration) {
    const DateTime opens = start.value_or(DateTime::MinValue());
    return {SecondsFromEpoch(opens), SecondsFromEpoch(opens + duration.value_or(TimeSpan()))};
}

std::string ScaleInForce(const std::vector<PointSchedule>& schedules, int64_t now, const std::string& episodeScale,
                         const std::function<bool(const std::string& uid)>& isScale) {
    std::vector<const PointSchedule*> running;
    for (const PointSchedule& schedule : schedules) {
        // The end is exclusive, so a schedule that starts where another ends never overlaps it.
        if (schedule.window.start <= now && schedule.window.end > now) {
            running.push_back(&schedule);
        }
    }
    if (running.empty()) {
        return episodeScale;
    }
    // Stable, so that schedules equal in priority and start keep the order of the list and the
    // first one wins.
    std::ranges::stable_sort(running, [](const PointSchedule* a, const PointSchedule* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->window.start < b->window.start;
    });
    // Only the front schedule is asked: if its scale is unknown, the next one is not tried.
    return isScale(running.front()->scale) ? running.front()->scale : episodeScale;
}

std::vector<int32_t> ReadPoints(const std::vector<std::string>& items,
                                const std::function<void(const std::string& item)>& malformed) {
    std::vector<int32_t> points;
    for (const std::string& item : items) {
        const std::optional<int32_t> number = ParseInt(item);
        if (!number && malformed) {
            malformed(item);
        }
        // A malformed item still takes its place, or every later outcome would pay its neighbour's
        // points.
        points.push_back(number.value_or(0));
    }
    return points;
}

std::optional<int32_t> PointsAt(const std::vector<int32_t>& points, int64_t outcome) {
    if (points.empty() || outcome < 1) {
        return std::nullopt;
    }
    // With points 10, 20, 30, outcome 2 pays 20 and outcome 7 pays 30.
    return points[static_cast<size_t>(std::min<int64_t>(outcome, std::ssize(points))) - 1];
}

}  // namespace kelvos::CellReaders
