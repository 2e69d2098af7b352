#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

// Stands in for a screen that is still to come. It closes as soon as it has loaded, so that nobody
// is left under a scrim.
class UnbuiltScreen : public ClosableScreen {
public:
    // A screen that the player asked for says why nothing opened.
    enum class Notice { Shown, None };

    explicit UnbuiltScreen(Notice notice = Notice::Shown);

    void OnScreenLoaded() override;
    bool WantTransitions() const override { return false; }
    static void ShowNotice();

private:
    Notice notice;
};

}  // namespace kelvos
