#pragma once

#include "game/core/IEventObserver.h"
#include "game/story/StoryAction.h"

namespace kelvos {

class StoryActionVO;
class TextCrawlAnimation;

// The story actions that show the story's characters, their lines, pictures and sounds.

// Shows a character on the dialogue screen.
class ShowHologramStoryAction final : public AbstractStoryAction, public virtual IEventObserver {
public:
    static constexpr const char* GREET = "greet";
    static constexpr float SECONDS_DELAY_AFTER_TRANSITION = 1.5f;

    ShowHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    std::string Character;

private:
    // Shows the character once no world is on its way and the game has loaded; else waits for that.
    void ShowWhenSettled();
    void OnSettleTimer(uint32_t id, const Cookie& cookie);
    void Listen(EventId id);
    void StopListening();

    bool greet = false;
    uint32_t timerId = 0;
    std::vector<EventId> listening;
};

// Hides the character.
class HideHologramStoryAction final : public AbstractStoryAction, public virtual IEventObserver {
public:
    HideHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    bool waiting = false;
};

// Plays an animation of the character shown.
class PlayHoloAnimationStoryAction final : public AbstractStoryAction {
public:
    PlayHoloAnimationStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

    std::string AnimName;
};

// Adds a line of dialogue.
class ShowTranscriptStoryAction final : public AbstractStoryAction {
public:
    ShowTranscriptStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

    std::string Text;
    std::string Title;
};

// Removes the dialogue.
class HideTranscriptStoryAction final : public AbstractStoryAction {
public:
    HideTranscriptStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Shows the info panel of the dialogue screen, in its planet form or not.
class ShowHologramInfoStoryAction final : public AbstractStoryAction {
public:
    ShowHologramInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool PlanetPanel);
    void Prepare() override;
    void Execute() override;

    std::string ImageName;
    std::string DisplayText;
    std::string TitleText;
    bool PlanetPanel = false;
};

// Hides the info panel.
class HideHoloInfoPanelStoryAction final : public AbstractStoryAction {
public:
    HideHoloInfoPanelStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Shows the dialogue screen's next or store button and waits for the next button.
class DisplayButtonStoryAction final : public AbstractStoryAction, public virtual IEventObserver {
public:
    static constexpr const char* NEXT = "next";
    static constexpr const char* STORE = "store";

    DisplayButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // Lets the press end before the story goes on.
    static constexpr float SECONDS_AFTER_PRESS = 0.15f;

    void OnTimer(uint32_t id, const Cookie& cookie);

    std::string button;
    bool waiting = false;
    uint32_t timerId = 0;
};

// Plays a sound of the story.
class PlayAudioStoryAction final : public AbstractStoryAction {
public:
    PlayAudioStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string audioUid;
};

// Sets the music to a share of the player's volume.
class SetMusicVolumeStoryAction final : public AbstractStoryAction {
public:
    SetMusicVolumeStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    // A share of the player's own music volume.
    float volume = 1.0f;
};

// Plays the opening text crawl.
class TextCrawlStoryAction final : public AbstractStoryAction {
public:
    TextCrawlStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    void OnCrawlLoaded(const Cookie& cookie);
    void OnCrawlComplete();

    Ref<TextCrawlAnimation> crawl;
};

}  // namespace kelvos
