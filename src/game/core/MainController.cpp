namespace kelvos {

MainController::MainController() {
    Service::MainController = this;
    New<GameStateMachine>()->SetState(New<ApplicationLoadState>());
    New<PerformanceSampler>();
}

void MainController::StaticReset() {
    for (engine::Camera* camera : engine::Camera::All()) {
        camera->SetEnabled(false);
    }
    SceneUtils::StaticReset();
    GameServicesManager::StaticReset();
    MultipleEmittersPool::StaticReset();
    if (Service::AudioManager) {
        Service::AudioManager->CleanUp();
    }
    if (Service::WWWManager) {
        Service::WWWManager->CancelAll();
    }
    if (Service::AssetManager) {
        Service::AssetManager->ReleaseAll();
    }
    if (Service::EntityController) {
        Service::EntityController->StaticReset();
    }
    if (Service::StaticDataController) {
        Service::StaticDataController->Exterminate();
    }
    if (Service::ISocialDataController) {
        Service::ISocialDataController->StaticReset();
    }
    ProcessingScreen::StaticReset();
    DynamicRadiusView::StaticReset();
}

void MainController::CleanupReferences() {
    if (Service::SquadController) {
        Service::SquadController->Destroy();
    }
    if (Service::ProjectileViewManager) {
        Service::ProjectileViewManager->Destroy();
    }
    if (Service::BILoggingController) {
        Service::BILoggingController->Destroy();
    }
}

}  // namespace kelvos
