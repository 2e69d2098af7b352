#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class ScreenBase;

class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;

    // True when it has dealt with the press.
    virtual bool HandleBackButtonPress() = 0;
};

class IBackButtonManager {
public:
    virtual ~IBackButtonManager() = default;

    // The handler that registered last is asked first.
    virtual void RegisterBackButtonHandler(IBackButtonHandler* handler) = 0;
    virtual void UnregisterBackButtonHandler(IBackButtonHandler* handler) = 0;
};

// For a device without a back button.
class DefaultBackButtonManager final : public Object, public virtual IBackButtonManager {
public:
    DefaultBackButtonManager();

    void RegisterBackButtonHandler(IBackButtonHandler* /*handler*/) override {}
    void UnregisterBackButtonHandler(IBackButtonHandler* /*handler*/) override {}
};

// Backs out of whatever is on top when Escape is pressed, and at the bottom asks whether to quit.
class BackButtonManager final : public Object,
                                public virtual IBackButtonManager,
                                public virtual IViewFrameTimeObserver,
                                public virtual IEventObserver {
public:
    BackButtonManager();

    void RegisterBackButtonHandler(IBackButtonHandler* handler) override;
    void UnregisterBackButtonHandler(IBackButtonHandler* handler) override;
    void OnViewFrameTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void HandleBackButton();
    // Each of these tells whether the press is dealt with.
    static bool BackOutOfIntro();
    bool OfferToHandlers();
    bool BackOutOfInterface();
    static bool BackOutOfWorld();
    static bool HandleScreenBack(ScreenBase* screen);
    void TryQuit();

    std::vector<Ref<IBackButtonHandler>> backButtonHandlers;
};

}  // namespace kelvos
