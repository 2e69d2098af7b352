#pragma once

namespace kelvos {

class Lang;
class SquadSlidingScreen;

// One page or part of the sliding squad screen: the screen speaks to each only through these six calls,
// in this order of need. The base does nothing and is never visible.
class AbstractSquadScreenViewModule : public Object {
public:
    explicit AbstractSquadScreenViewModule(SquadSlidingScreen* screen);

    virtual void OnScreenLoaded() {}
    virtual void ShowView() {}
    virtual void HideView() {}
    virtual void RefreshView() {}
    virtual void OnDestroyElement() {}
    virtual bool IsVisible() const { return false; }

protected:
    // The screen holds its modules; a module's feed may outlive the screen for a moment.
    Weak<SquadSlidingScreen> screen;
    Ref<kelvos::Lang> lang;
};

}  // namespace kelvos
