#pragma once

// How an episode pays its points, which the game counts as the player plays and the local server counts again
// from the battles and objectives that it is told of: both go by these rules, so that their counts agree.
namespace kelvos::CellReaders {

// A span of time in seconds since 1970, held to 32 bits as the records hold it.
struct TimeWindow {
    int32_t start = 0;
    int32_t end = 0;
};

// An episode's window, or a point schedule's: without a start it opens at the earliest date, and without a
// duration it closes where it opens, so that it is never open.
TimeWindow EpisodeWindowOf(std::optional<DateTime> start, std::optional<TimeSpan> duration);

// A window in which another point scale replaces an episode's own.
struct PointSchedule {
    std::string scale;
    int32_t priority = 0;
    TimeWindow window;
};

// The uid of the point scale in force at `now`: of the schedules open then, the one of the lowest priority and,
// among equals, the earliest start, when `isScale` knows its scale; the episode's own scale otherwise.
std::string ScaleInForce(const std::vector<PointSchedule>& schedules, int64_t now, const std::string& episodeScale,
                         const std::function<bool(const std::string& uid)>& isScale);

// The points of a scale's list, each item a whole number; an item that is none pays 0, and `malformed` hears it.
std::vector<int32_t> ReadPoints(const std::vector<std::string>& items,
                                const std::function<void(const std::string& item)>& malformed = {});

// What an outcome pays, counted from 1: the last item pays for all later outcomes. Nothing for an outcome below 1
// or an empty list.
std::optional<int32_t> PointsAt(const std::vector<int32_t>& points, int64_t outcome);

}  // namespace kelvos::CellReaders
