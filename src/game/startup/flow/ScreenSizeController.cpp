/*
 * Compares the screen's size with the last one seen on each view frame, and turns a difference
 * into two steps. The new size is announced at once, while the costlier geometry reload waits for
 * a frame on which the size has stayed the same.
 */
#include "game/startup/flow/ScreenSizeController.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "runtime/engine/Backend.h"

namespace kelvos {

ScreenSizeController::ScreenSizeController() : screenSize(engine::Screen::Size()) {
    Service::ScreenSizeController = this;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ScreenSizeController::OnViewFrameTime(float) {
    if (const Vec2 size = engine::Screen::Size(); size != screenSize) {
        Service::EventManager->SendEvent(EventId::ScreenSizeChanged, size);
        screenSize = size;
        // Changes on frames 1, 2 and 3 send three size events but one reload, on frame 4, where
        // the exchange also clears the flag.
        resetGeometry = true;
    } else if (std::exchange(resetGeometry, false)) {
        if (auto* store = Service::ScreenController->GetHighestLevelScreen<StoreScreen>()) {
            store->ResetCurrentTab();
        }
        Service::EventManager->SendEvent(EventId::ForceGeometryReload);
    }
}

}  // namespace kelvos
