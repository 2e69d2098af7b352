#pragma once

namespace kelvos {

class EpisodeDataVO;
class EpisodePointScaleVO;
class EpisodeTaskProgressInfo;

// Runs the current episode.
class EpisodeController final : public Object {
public:
    EpisodeController();

    void ForceRefreshState();
    bool IsEpisodeWidgetActive() const;
    bool PlayIntroStoryAction();
    void AttemptToShowActiveEpisodeInfoScreen();
    // Null when no episode runs.
    EpisodePointScaleVO* GetCurrentEpisodePointScaleVO() const;

    Ref<EpisodeDataVO> CurrentEpisodeData;
};

// Counts the player's progress on the current task of the episode.
class EpisodeTaskManager final : public Object {
public:
    EpisodeTaskManager();

    // Null when the player has no current task.
    EpisodeTaskProgressInfo* GetCurrentEpisodeTaskProgress() const;
};

// Drives the episode widget of the HUD.
class EpisodeWidgetViewController final : public Object {
public:
    EpisodeWidgetViewController();
};

}  // namespace kelvos
