#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

class StoryActionVO;

// The story actions that open, drive and close the screens that a story needs.

// Opens the faction choice.
class ShowChooseFactionScreenStoryAction final : public AbstractStoryAction {
public:
    ShowChooseFactionScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Opens the call sign screen, with or without its server authentication.
class ShowSetCallSignScreenStoryAction final : public AbstractStoryAction {
public:
    ShowSetCallSignScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool doBackendAuth);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    bool doBackendAuth;
};

// Opens the screen of what comes after the first-time experience.
class ShowWhatsNextScreenStoryAction final : public AbstractStoryAction {
public:
    ShowWhatsNextScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Asks for a rating when that is due.
class ShowRateAppScreenStoryAction final : public AbstractStoryAction {
public:
    ShowRateAppScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Asks whether to allow notifications.
class ShowPushNotificationsSettingsScreenStoryAction final : public AbstractStoryAction {
public:
    ShowPushNotificationsSettingsScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Opens the store.
class OpenStoreScreenStoryAction final : public AbstractStoryAction {
public:
    OpenStoreScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Shows one item of the store and freezes the list.
class StoreLookupStoryAction final : public AbstractStoryAction {
public:
    StoreLookupStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Opens the episode information screen.
class OpenEpisodeInfoScreenStoryAction final : public AbstractStoryAction {
public:
    OpenEpisodeInfoScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Opens the squad war information at a page.
class OpenWarInfoStoryAction final : public AbstractStoryAction {
public:
    OpenWarInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Opens the planet details or the galaxy.
class ShowScreenStoryAction final : public AbstractStoryAction {
public:
    ShowScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Closes the top closable screen and the squad screen.
class CloseScreenStoryAction final : public AbstractStoryAction {
public:
    CloseScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Returns the planet details screen to its main choice.
class PromptPvpStoryAction final : public AbstractStoryAction {
public:
    PromptPvpStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

}  // namespace kelvos
