namespace kelvos {

void ConfigureHud(std::vector<std::string> elementNames) {
    Service::UXController->HUD->ConfigureControls(New<HudConfig>(std::move(elementNames)));
}

}  // namespace kelvos
