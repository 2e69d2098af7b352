#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

class StoryActionVO;

// The story actions that show the story's characters, their lines, pictures and sounds.

// Shows a character on the dialogue screen.
class ShowHologramStoryAction final : public AbstractStoryAction {
public:
    ShowHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

    std::string Character;
};

// Hides the character.
class HideHologramStoryAction final : public AbstractStoryAction {
public:
    HideHologramStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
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
class DisplayButtonStoryAction final : public AbstractStoryAction {
public:
    DisplayButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Plays a sound of the story.
class PlayAudioStoryAction final : public AbstractStoryAction {
public:
    PlayAudioStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Sets the music to a share of the player's volume.
class SetMusicVolumeStoryAction final : public AbstractStoryAction {
public:
    SetMusicVolumeStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Plays the opening text crawl.
class TextCrawlStoryAction final : public AbstractStoryAction {
public:
    TextCrawlStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

}  // namespace kelvos
