#pragma once

#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/story/StoryAction.h"

namespace kelvos {

class RateAppScreen;
class StoreScreen;
class StoryActionVO;

// The story actions that open, drive and close the screens that a story needs.

// An action that waits for screens to load or close. Destroy lets go of whatever it waits for.
class ScreenStoryAction : public AbstractStoryAction, public virtual IEventObserver {
public:
    using AbstractStoryAction::AbstractStoryAction;

    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    void Await(EventId id);
    void StopAwaiting(EventId id);
    void StopAwaitingAll();
    virtual void OnAwaited(EventId id, const Cookie& cookie) = 0;

private:
    std::vector<EventId> awaited;
};

// Opens the faction choice.
class ShowChooseFactionScreenStoryAction final : public ScreenStoryAction {
public:
    ShowChooseFactionScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;
};

// Opens the call sign screen, with or without its server authentication.
class ShowSetCallSignScreenStoryAction final : public ScreenStoryAction {
public:
    ShowSetCallSignScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool doBackendAuth);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;

    bool doBackendAuth;
};

// Opens the screen of what comes after the first-time experience.
class ShowWhatsNextScreenStoryAction final : public ScreenStoryAction {
public:
    ShowWhatsNextScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;
};

// Asks for a rating when that is due.
class ShowRateAppScreenStoryAction final : public ScreenStoryAction {
public:
    static constexpr const char* RATE_APP_TRUE = "1";

    ShowRateAppScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    bool ShouldAsk() const;
    void ShowRatingScreen();
    void OnAwaited(EventId id, const Cookie& cookie) override;

    Ref<RateAppScreen> screen;
    int32_t numTimesViewed = 0;
};

// Asks whether to allow notifications.
class ShowPushNotificationsSettingsScreenStoryAction final : public AbstractStoryAction {
public:
    static constexpr const char* DEFAULT_PUSH_NOTIF_AUTH_MSG = "notif_auth_alert_message";

    ShowPushNotificationsSettingsScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAnswer(const Cookie& result, const Cookie& cookie);
};

// Opens the store.
class OpenStoreScreenStoryAction final : public ScreenStoryAction {
public:
    OpenStoreScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;
};

// Shows one item of the store and freezes the list.
class StoreLookupStoryAction final : public ScreenStoryAction {
public:
    StoreLookupStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void LookUp(StoreScreen* store);
    void OnAwaited(EventId id, const Cookie& cookie) override;

    StoreTab tab = StoreTab::NotInStore;
    std::string itemUid;
};

// Opens the episode information screen.
class OpenEpisodeInfoScreenStoryAction final : public ScreenStoryAction {
public:
    OpenEpisodeInfoScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;
};

// Opens the squad war information at a page.
class OpenWarInfoStoryAction final : public ScreenStoryAction {
public:
    OpenWarInfoStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;

    int32_t pageIndex = -1;
};

// Opens the planet details or the galaxy.
class ShowScreenStoryAction final : public ScreenStoryAction {
public:
    static constexpr const char* PLANET_DETAILS_SCREEN = "PlanetDetails";
    static constexpr const char* GALAXY_MAP = "GalaxyMap";

    ShowScreenStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    void OnAwaited(EventId id, const Cookie& cookie) override;

    std::string screenType;
    std::string param;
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
