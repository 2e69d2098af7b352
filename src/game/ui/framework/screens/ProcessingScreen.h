#pragma once

#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

// The one spinner that covers the interface while the game waits.
class ProcessingScreen final : public ScreenBase {
public:
    ProcessingScreen();

    static void Show();
    static void Hide();
    static bool IsShowing();
    static void StaticReset();

    void OnScreenLoaded() override;
    void RefreshView() override;
    void Close(const Cookie& modalResult) override;

private:
    // The spinner that is wanted, loading or shown; empty when none is.
    static Ref<ProcessingScreen> instance;

    bool loaded = false;
    bool added = false;
};

}  // namespace kelvos
