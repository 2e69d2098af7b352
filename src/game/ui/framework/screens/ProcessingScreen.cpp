/*
 * Keeps a single spinner screen, held in the static instance. Showing it starts the load, and it
 * joins the screen stack only after its layout is there. Hiding goes through Close, which empties
 * instance at once, so the next Show builds a new spinner while the old one goes away.
 */
#include "game/ui/framework/screens/ProcessingScreen.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/ui/framework/screens/ScreenController.h"

namespace kelvos {

Ref<ProcessingScreen> ProcessingScreen::instance;

ProcessingScreen::ProcessingScreen() : ScreenBase(AssetConstants::GUI_LOADING_SMALL_ANIM_ASSET) {}

void ProcessingScreen::Show() {
    if (!instance) {
        instance = New<ProcessingScreen>();
    }
}

void ProcessingScreen::Hide() {
    if (instance) {
        instance->Close(false);
    }
}

bool ProcessingScreen::IsShowing() {
    return instance != nullptr;
}

void ProcessingScreen::StaticReset() {
    instance = nullptr;
}

void ProcessingScreen::OnScreenLoaded() {
    loaded = true;
    RefreshView();
}

void ProcessingScreen::RefreshView() {
    // A spinner hidden while loading is no longer instance and is never added; added keeps a
    // repeated refresh from stacking it twice.
    if (instance == this && loaded && !std::exchange(added, true)) {
        Service::ScreenController->AddScreen(this);
    }
}

void ProcessingScreen::Close(const Cookie& modalResult) {
    if (instance == this) {
        instance = nullptr;
    }
    ScreenBase::Close(modalResult);
}

}  // namespace kelvos
