#pragma once

#include "game/ui/hud/HUDResourceView.h"

namespace kelvos {

class EpisodeTaskVO;
class TaskViewMoment;

using MomentCallback = Delegate<void(TaskViewMoment* moment, const Cookie& cookie)>;

// One timed step of the episode screen's animation: it waits, runs for a while, and calls back at its start,
// on each frame and at its end.
class TaskViewMoment final : public Object {
public:
    float Delay = 0;
    float Duration = 0;
    float Elapsed = 0;
    MomentCallback StartCallback;
    Cookie StartCookie;
    MomentCallback UpdateCallback;
    Cookie UpdateCookie;
    MomentCallback CompleteCallback;
    Cookie CompleteCookie;
};

// What the task view of the episode screen shows, and the steps that are still to play towards it.
class TaskViewState final : public Object {
public:
    Ref<EpisodeTaskVO> CurrentTaskInfo;
    bool IsGrind = false;
    int32_t GrindCount = 0;
    int32_t TaskIndex = 0;
    bool TaskComplete = false;
    bool ResearchComplete = false;
    bool IsTimeGated = false;
    bool ShowTop = false;
    bool ShowBottom = false;
    bool Reset = false;
    std::vector<Ref<TaskViewMoment>> Moments;

    // The same moments, in a list of its own.
    TaskViewState* Copy() const;
};

// A bar that runs from one amount to another, out of a maximum.
class TaskProgressTO final : public Object {
public:
    TaskProgressTO(HUDResourceView* view, int32_t start, int32_t end, int32_t count)
        : View(view), Start(start), End(end), Count(count) {}

    Ref<HUDResourceView> View;
    int32_t Start;
    int32_t End;
    int32_t Count;
};

}  // namespace kelvos
