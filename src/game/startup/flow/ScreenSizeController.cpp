namespace kelvos {

ScreenSizeController::ScreenSizeController() : screenSize(engine::Screen::Size()) {
    Service::ScreenSizeController = this;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void ScreenSizeController::OnViewFrameTime(float) {
    if (const Vec2 size = engine::Screen::Size(); size != screenSize) {
        Service::EventManager->SendEvent(EventId::ScreenSizeChanged, size);
        screenSize = size;
        resetGeometry = true;
    } else if (std::exchange(resetGeometry, false)) {
        if (auto* store = Service::ScreenController->GetHighestLevelScreen<StoreScreen>()) {
            store->ResetCurrentTab();
        }
        Service::EventManager->SendEvent(EventId::ForceGeometryReload);
    }
}

}  // namespace kelvos
